// A leaderboard whose read fails part-way through (an I/O error of the disk): Load says so,
// and Add keeps nothing rather than save the part it read over the whole. The failure is
// injected at the system's read call, which this test program wraps at link time.
#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "leaderboard/leaderboard_file.h"
#include "tests/util/test_support.h"
#include "util/files.h"
#include "util/text.h"

namespace {
int readsBeforeFailure = -1; // reads that still succeed; -1: none fails
} // namespace

// The linker's --wrap=read names these two: reserved names, and needed exactly so.
// NOLINTBEGIN(bugprone-reserved-identifier)
extern "C" ssize_t __real_read(int fd, void* buf, size_t count);
extern "C" ssize_t __wrap_read(int fd, void* buf, size_t count) {
    // NOLINTEND(bugprone-reserved-identifier)
    if (readsBeforeFailure == 0) {
        errno = EIO;
        return -1;
    }
    if (readsBeforeFailure > 0)
        --readsBeforeFailure;
    return __real_read(fd, buf, count);
}

TEST(ReadFault, FailedReadMidFileKeepsTheFileAsItWas) {
    testsupport::ScratchDir scratch;
    testsupport::EnvOverride dataHome("XDG_DATA_HOME", scratch.Path());
    const std::string folder = LeaderboardFile::ScoreFolder("Vorbin");
    ASSERT_FALSE(folder.empty());
    const std::string path = folder + "Classifica.txt";
    // A hand-made file long enough to take several reads.
    std::string old;
    for (int i = 3000; i > 0; --i)
        old += FormatZeroPadded(i, 8) + " OLD\r\n";
    testsupport::WriteBytes(path, old);

    for (int goodReads : {0, 1}) {
        SCOPED_TRACE(goodReads ? "second read fails" : "first read fails");
        LeaderboardFile board("Vorbin");
        readsBeforeFailure = goodReads;
        std::vector<ScoreEntry> lines = board.Load();
        readsBeforeFailure = goodReads;
        bool added = board.Add(99999999, "NEW");
        readsBeforeFailure = -1;
        EXPECT_TRUE(board.readFailed);
        EXPECT_FALSE(added);
        EXPECT_LT(lines.size(), 3000u); // what was read before the failure, whole lines only
        for (const ScoreEntry& line : lines)
            EXPECT_EQ(line.size(), 12u);
        EXPECT_EQ(testsupport::ReadBytes(path), old);
    }
    // With the disk well again the next result is kept.
    LeaderboardFile board("Vorbin");
    EXPECT_TRUE(board.Add(99999999, "NEW"));
    EXPECT_EQ(board.Load().size(), 10u);
}
