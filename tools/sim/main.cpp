// vorbin-sim: reads runner commands from standard input and prints what they ask for.
#include <iostream>

#include "leaderboard/leaderboard_file.h"
#include "tools/sim/console.h"
#include "tools/sim/runner.h"
#include "vorbin_identity.h"

int main() {
    useBinaryOutput();
    SimRunner runner(LeaderboardFile(VORBIN_NAME).Load());
    runner.run(std::cin, std::cout, std::cerr);
    return 0;
}
