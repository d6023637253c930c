// vorbin-sim: reads runner commands from standard input and prints what they ask for, or
// plays a recording file, or checks a leaderboard by its recordings.
#include <iostream>
#include <string>

#include "tools/sim/console.h"
#include "tools/sim/replay_commands.h"
#include "tools/sim/runner.h"
#include "vorbin_identity.h"

int main(int argc, char** argv) {
    useBinaryOutput();
    const std::string command = argc > 1 ? argv[1] : "";
    if (argc == 3 && command == "replay")
        return replayCommand(argv[2], {std::cout, std::cerr});
    if (argc == 4 && command == "verify")
        return verifyCommand(argv[2], argv[3], {std::cout, std::cerr});
    if (argc != 1) {
        std::cerr << "usage: vorbin-sim              (commands on standard input)\n"
                     "       vorbin-sim replay FILE\n"
                     "       vorbin-sim verify SCOREFILE REPLAYDIR\n";
        return 2;
    }
    SimRunner runner(VORBIN_NAME);
    runner.run(std::cin, std::cout, std::cerr);
    return 0;
}
