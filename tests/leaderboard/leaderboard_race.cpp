// Several games adding results to one leaderboard at the same time.
//
//   leaderboard_race run APP PROCESSES ADDS [ROUNDS]
// starts PROCESSES copies of itself on a fresh leaderboard APP-<pid>-<round> in the user's
// data folder, each adding ADDS distinct results and reading the file after every add, then
// checks that the file holds exactly the ten best of the results whose Add said they were
// kept, that no read ever saw a torn file and that nearly every read succeeded. Each result comes
// with a recording: the recordings folder must end holding exactly one per line of the file, each
// its own line's. One line of figures per round; exit code 0 when every round passed. (`worker` is
// the part each copy runs.)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "leaderboard/leaderboard_file.h"
#include "leaderboard/replay_file_name.h"
#include "leaderboard/replay_folder.h"
#include "tests/leaderboard/race_spawn.h"
#include "util/files.h"
#include "util/folder_list.h"
#include "util/text.h"

namespace {

const int kMaxProcesses = 64;
// A reader never waits for the lock: writers replace the file whole, so a read sees the old
// file or the new one and should all but always succeed. Fewer successful reads than this
// share (in percent) fail the round: reading would then be broken, not raced.
const int kMinReadsSucceededPercent = 95;

// Distinct scores in a mixed order, so that the ten best keep changing during the run:
// multiplying by an odd number is a one-to-one map modulo 2^26.
int ScoreOf(int worker, int add) {
    unsigned n = static_cast<unsigned>(add * kMaxProcesses + worker);
    return static_cast<int>((n * 2654435761u) & 0x3FFFFFFu);
}

std::string TextOf(int worker, int add) {
    return "W" + FormatZeroPadded(worker, 2) + " N" + FormatZeroPadded(add, 4);
}

// A distinct start for each result's recording, whose bytes are its own line.
LocalTime StartOf(int worker, int add) {
    LocalTime t;
    std::int64_t count = 0;
    calendarToHundredNs(LocalTime{2026, 1, 0, 1, 12, 0, 0, 0}, count);
    calendarFromHundredNs(count + (add * kMaxProcesses + worker) * 10000LL, t);
    return t;
}

// The recordings folder holds one recording per line, named after it, holding that line.
bool ReplaysMatch(const std::string& app, const std::vector<ScoreEntry>& lines) {
    const std::string folder = replayFolderOf(LeaderboardFile::ScoreFolder(app));
    std::vector<std::string> names;
    if (!ListFiles(folder, names) || names.size() != lines.size())
        return false;
    for (const std::string& name : names) {
        std::string key;
        LocalTime start;
        std::ifstream in(WithTrailingSeparator(folder) + name, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (!parseReplayFileName(name, key, start) || replayLineKey(bytes) != key ||
            std::find(lines.begin(), lines.end(), bytes) == lines.end())
            return false;
    }
    return true;
}

// A line as the workers write it: eight digits, " W", two digits, " N", four digits.
bool WellFormed(const std::string& line) {
    const std::string shape = "99999999 W99 N9999";
    if (line.size() != shape.size())
        return false;
    for (std::size_t i = 0; i < shape.size(); ++i) {
        bool digit = line[i] >= '0' && line[i] <= '9';
        if (shape[i] == '9' ? !digit : line[i] != shape[i])
            return false;
    }
    return true;
}

// What a reader may see: at most ten well-formed, distinct lines, best first, and since
// results are only ever added, no rank worse than the same rank at the reader's last look.
bool Sound(const std::vector<ScoreEntry>& now, const std::vector<ScoreEntry>& before) {
    if (now.size() > 10 || now.size() < before.size() ||
        !std::all_of(now.begin(), now.end(), WellFormed) ||
        !std::is_sorted(now.begin(), now.end(), std::greater<ScoreEntry>()) ||
        std::adjacent_find(now.begin(), now.end()) != now.end())
        return false;
    for (std::size_t i = 0; i < before.size(); ++i)
        if (now[i] < before[i])
            return false;
    return true;
}

int Worker(const std::string& app, int id, int adds, const std::string& outPath) {
    std::ofstream out(outPath, std::ios::binary);
    int kept = 0, torn = 0, readFailed = 0;
    std::vector<ScoreEntry> seen;
    for (int i = 0; i < adds; ++i) {
        LeaderboardFile board(app);
        ReplayKeeper recording(FormatZeroPadded(ScoreOf(id, i), 8) + ' ' + TextOf(id, i),
                               StartOf(id, i));
        if (board.Add(ScoreOf(id, i), TextOf(id, i), &recording)) {
            ++kept;
            out << "kept " << FormatZeroPadded(ScoreOf(id, i), 8) << ' ' << TextOf(id, i) << '\n';
        }
        std::vector<ScoreEntry> now = board.Load();
        if (board.failed || board.readFailed) {
            ++readFailed;
        } else if (!Sound(now, seen)) {
            ++torn;
            out << "torn";
            for (const ScoreEntry& line : now)
                out << " [" << line << ']';
            out << '\n';
        } else {
            seen = now;
        }
    }
    out << "counts " << kept << ' ' << torn << ' ' << readFailed << '\n';
    return out.good() ? 0 : 1;
}

struct RoundFigures {
    int kept = 0, notKept = 0, torn = 0, readFailed = 0;
    bool finalRight = false, replaysRight = false, workersRan = true;
};

RoundFigures Round(const std::string& app, int processes, int adds, const std::string& outBase) {
    RoundFigures r;
    std::vector<ChildProcess> children;
    for (int id = 0; id < processes; ++id) {
        ChildProcess child = SpawnSelf({"worker", app, std::to_string(id), std::to_string(adds),
                                        outBase + std::to_string(id)});
        if (child == kNoChild)
            r.workersRan = false;
        else
            children.push_back(child);
    }
    for (ChildProcess child : children)
        r.workersRan = WaitSucceeded(child) && r.workersRan;

    std::vector<ScoreEntry> kept;
    for (int id = 0; id < processes; ++id) {
        std::ifstream in(outBase + std::to_string(id), std::ios::binary);
        bool counted = false;
        for (std::string line; std::getline(in, line);) {
            if (line.rfind("kept ", 0) == 0) {
                kept.push_back(line.substr(5));
            } else if (line.rfind("torn", 0) == 0) {
                std::printf("  worker %d saw %s\n", id, line.c_str());
            } else if (line.rfind("counts ", 0) == 0) {
                int k = 0, t = 0, f = 0;
                counted = std::sscanf(line.c_str(), "counts %d %d %d", &k, &t, &f) == 3;
                r.torn += t;
                r.readFailed += f;
            }
        }
        r.workersRan = counted && r.workersRan;
        in.close(); // Windows removes no file that is still open
        std::remove((outBase + std::to_string(id)).c_str());
    }
    r.kept = static_cast<int>(kept.size());
    r.notKept = processes * adds - r.kept;
    std::sort(kept.begin(), kept.end(), std::greater<ScoreEntry>());
    if (kept.size() > 10)
        kept.resize(10);
    LeaderboardFile board(app);
    std::vector<ScoreEntry> onDisk = board.Load();
    r.finalRight = !board.failed && !board.readFailed && onDisk == kept;
    r.replaysRight = ReplaysMatch(app, onDisk);
    return r;
}

int Run(const std::string& app, int processes, int adds, int rounds) {
    bool allPassed = true;
    const std::string base = WithTrailingSeparator(LocalAppDataFolder());
    for (int round = 1; round <= rounds; ++round) {
        const std::string roundApp =
            app + "-" + std::to_string(CurrentProcessId()) + "-" + std::to_string(round);
        const std::string outBase = base + roundApp + "-worker";
        const auto start = std::chrono::steady_clock::now();
        RoundFigures r = Round(roundApp, processes, adds, outBase);
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::steady_clock::now() - start)
                            .count();
        const int reads = processes * adds;
        const int readsSucceeded = reads - r.readFailed;
        const bool readsRight = readsSucceeded * 100 >= reads * kMinReadsSucceededPercent;
        const bool passed =
            r.workersRan && r.finalRight && r.replaysRight && r.torn == 0 && readsRight;
        std::printf(
            "round %d: %d x %d adds, kept %d, not kept %d, torn reads %d, reads that "
            "succeeded %d of %d%s, final file %s, recordings %s, %lld ms: %s\n",
            round, processes, adds, r.kept, r.notKept, r.torn, readsSucceeded, reads,
            readsRight
                ? ""
                : (" (TOO FEW: under " + std::to_string(kMinReadsSucceededPercent) + "%)").c_str(),
            r.finalRight ? "= ten best kept" : "WRONG", r.replaysRight ? "= one per line" : "WRONG",
            static_cast<long long>(ms), passed ? "passed" : "FAILED");
        std::fflush(stdout);
        allPassed = allPassed && passed;
        std::error_code ec;
        std::filesystem::remove_all(base + roundApp, ec);
    }
    return allPassed ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 5 && args[0] == "worker")
        return Worker(args[1], std::atoi(args[2].c_str()), std::atoi(args[3].c_str()), args[4]);
    if ((args.size() == 4 || args.size() == 5) && args[0] == "run") {
        const int processes = std::atoi(args[2].c_str());
        const int adds = std::atoi(args[3].c_str());
        const int rounds = args.size() == 5 ? std::atoi(args[4].c_str()) : 1;
        if (processes >= 1 && processes <= kMaxProcesses && adds >= 1 && adds <= 9999 &&
            rounds >= 1)
            return Run(args[1], processes, adds, rounds);
    }
    std::fprintf(stderr, "usage: leaderboard_race run APP PROCESSES ADDS [ROUNDS]\n");
    return 2;
}
