// The leaderboard file on the real file system: folders, ranking, the ten kept lines, bad
// files and failed writes that must never lose the old leaderboard.
#include "leaderboard/leaderboard_file.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <system_error>
#include <thread>

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "tests/util/test_support.h"
#include "util/file_lock.h"
#include "util/files.h"
#include "util/text.h"

using testsupport::ReadBytes;
using testsupport::ScratchDir;
using testsupport::WriteBytes;
using Lines = std::vector<ScoreEntry>;
using namespace std::string_literals;

#ifdef _WIN32
const std::string kSep = "\\";
#else
const std::string kSep = "/";
#endif

namespace {

// Every test gets its own program folder. Natively the data folder itself is a fresh
// scratch folder; under Windows it is the real local application-data folder, so the
// program folder gets a unique name and is removed afterwards.
class LeaderboardTest : public testing::Test {
  protected:
    LeaderboardTest()
#ifndef _WIN32
        : dataHome("XDG_DATA_HOME", scratch.Path())
#endif
    {
        appName = testsupport::UniqueName("VorbinTest");
        appFolder = WithTrailingSeparator(LocalAppDataFolder()) + appName;
        scoreFolder = WithTrailingSeparator(WithTrailingSeparator(appFolder) + "Score");
        filePath = scoreFolder + "Classifica.txt";
    }
    ~LeaderboardTest() override {
        std::error_code ec;
        std::filesystem::remove_all(appFolder, ec);
    }

    // This process's temporary file beside the leaderboard.
    std::string TempPath() const {
        return filePath + "." + std::to_string(CurrentProcessId()) + ".tmp";
    }

    // Makes the folders and puts these exact bytes in the leaderboard file.
    void WriteFile(const std::string& bytes) {
        ASSERT_EQ(LeaderboardFile::ScoreFolder(appName), scoreFolder);
        WriteBytes(filePath, bytes);
    }

    ScratchDir scratch;
#ifndef _WIN32
    testsupport::EnvOverride dataHome;
#endif
    std::string appName, appFolder, scoreFolder, filePath;
};

// The line text FormMain records: the name in 12 columns, then the level.
std::string Result(const std::string& name, int level) {
    return PadRight(name, ' ', 12) + " Livello " + FormatInt64(level);
}

long long MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 start)
        .count();
}

std::string CrLfJoined(const Lines& lines) {
    std::string bytes;
    for (const std::string& line : lines)
        bytes += line + "\r\n";
    return bytes;
}

} // namespace

TEST_F(LeaderboardTest, FirstRunMakesTheFoldersAndTheFirstAddOneLine) {
    LeaderboardFile board(appName);
    EXPECT_TRUE(board.Load().empty());
    EXPECT_FALSE(board.failed); // a missing file is no failure
    EXPECT_TRUE(std::filesystem::is_directory(scoreFolder));
    EXPECT_FALSE(FileExists(filePath));

    ASSERT_TRUE(board.Add(150, Result("MARIO", 2)));
    EXPECT_EQ(ReadBytes(filePath), "00000150 MARIO        Livello 2\r\n");
    EXPECT_EQ(board.Load(), Lines{"00000150 MARIO        Livello 2"});
    EXPECT_FALSE(board.failed);
}

TEST_F(LeaderboardTest, ScoreFieldIsEightCharacters) {
    const struct {
        int score;
        const char* line;
    } cases[] = {
        {0, "00000000 X"},
        {-5, "000000-5 X"},
        {99999999, "99999999 X"},
        {123456789, "23456789 X"}, // only the last eight characters stay
    };
    for (const auto& c : cases) {
        std::error_code ec;
        std::filesystem::remove(filePath, ec);
        LeaderboardFile board(appName);
        ASSERT_TRUE(board.Add(c.score, "X"));
        EXPECT_EQ(board.Load(), Lines{c.line}) << c.score;
    }
}

TEST_F(LeaderboardTest, SaveRanksLinesByteWiseDescending) {
    const Lines ranked = {
        "\xE0 high byte", // bytes above 0x7F rank above letters
        "Zeta",           // a letter ranks above every score
        "00000999 " + Result("ANNA", 1),
        "00000150 " + Result("ZORRO", 1),
        "00000150 " + Result("ANNALISA", 1),
        "00000150 " + Result("ANNA", 9), // level 9 above level 10 (text order)
        "00000150 " + Result("ANNA", 10),
        "00000150 ANNA", // a prefix ranks below the longer line
        " blank first",
        "",
    };
    Lines shuffled = {ranked[7], ranked[9], ranked[2], ranked[0], ranked[5],
                      ranked[8], ranked[3], ranked[6], ranked[1], ranked[4]};
    LeaderboardFile board(appName);
    ASSERT_TRUE(board.Save(shuffled));
    EXPECT_EQ(board.Load(), ranked);
    EXPECT_EQ(ReadBytes(filePath), CrLfJoined(ranked));
}

TEST_F(LeaderboardTest, KeepsTheTenBestAndIdenticalLines) {
    LeaderboardFile board(appName);
    ASSERT_TRUE(board.Add(500, Result("TWIN", 3)));
    for (int score = 100; score <= 1000; score += 100)
        ASSERT_TRUE(board.Add(score, Result("P", 1)));
    // Eleven results: the lowest (100) is gone, both identical 500 lines stay.
    Lines lines = board.Load();
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines.front(), "00001000 " + Result("P", 1));
    EXPECT_EQ(lines.back(), "00000200 " + Result("P", 1));
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "00000500 " + Result("TWIN", 3)), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "00000500 " + Result("P", 1)), 1);

    ASSERT_TRUE(board.Add(300, Result("P", 1)));
    lines = board.Load();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "00000300 " + Result("P", 1)), 2);

    // A result below the tenth is ranked out, and that is no failure: Add says true.
    const std::string before = ReadBytes(filePath);
    EXPECT_TRUE(board.Add(50, Result("LOW", 1)));
    EXPECT_FALSE(board.failed || board.readFailed);
    EXPECT_EQ(ReadBytes(filePath), before);
}

TEST_F(LeaderboardTest, HandEditedFileLoadsAsIsAndIsCutOnSave) {
    // LF line ends, twelve lines, two of them empty, no final break.
    WriteFile("00000001 A\n\n00000012 L\n00000003 C\n00000004 D\n00000005 E\n"
              "00000006 F\n00000007 G\n\n00000009 I\n00000010 J\n00000011 K");
    LeaderboardFile board(appName);
    Lines lines = board.Load();
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[0], "00000001 A");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[11], "00000011 K");

    ASSERT_TRUE(board.Save(lines));
    EXPECT_EQ(ReadBytes(filePath),
              "00000012 L\r\n00000011 K\r\n00000010 J\r\n00000009 I\r\n00000007 G\r\n"
              "00000006 F\r\n00000005 E\r\n00000004 D\r\n00000003 C\r\n00000001 A\r\n");
}

TEST_F(LeaderboardTest, BadFilesLoadAndSaveSafely) {
    std::string many;
    for (int i = 0; i < 5000; ++i)
        many += FormatZeroPadded(i, 8) + " N\r\n";
    const struct {
        const char* what;
        std::string bytes;
        std::size_t loaded; // lines Load returns
    } cases[] = {
        {"binary", "\x01\xFF\x7F\x80\r\x1B[0m\n\xC3\xA8"s, 2},
        {"NULs", "00000005 A\0hidden\r\n\0\0\0\r\n00000007 B"s, 3},
        // Only the first 64 KiB are read; a line cut there is left out.
        {"long line", std::string(1 << 20, '9') + "\r\nshort\r\n", 0},
        {"long line after a short one", "short\r\n" + std::string(1 << 20, '9'), 1},
        {"thousands of lines", many, 5000},
        {"CR only", "00000001 A\r00000002 B\r00000003 C\r", 1},
        {"no final break", "00000001 A\r\n00000002 B", 2},
        {"empty", "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(c.bytes);
        LeaderboardFile board(appName);
        Lines lines = board.Load();
        EXPECT_FALSE(board.failed);
        EXPECT_EQ(lines.size(), c.loaded);

        ASSERT_TRUE(board.Save(lines));
        Lines saved = board.Load();
        EXPECT_LE(saved.size(), 10u);
        EXPECT_TRUE(std::is_sorted(saved.begin(), saved.end(), std::greater<>()));
        EXPECT_EQ(ReadBytes(filePath), CrLfJoined(saved));
    }
}

TEST_F(LeaderboardTest, UnobtainableFolderFailsWithoutWriting) {
    // Each case puts something in the way of the folders (or nothing, where the program
    // folder's parent is missing) and names the board that must fail and the file in the
    // way, which must stay as it was.
    const std::string missingParent = appName + kSep + "App";
    const std::string scoreFile = WithTrailingSeparator(appFolder) + "Score";
    const struct {
        const char* what;
        std::string board;
        std::string inTheWay; // a plain file put there first; empty for none
    } cases[] = {
        {"the program folder's parent is missing", missingParent, ""},
        {"a plain file where the program folder belongs", appName, appFolder},
        {"a plain file named Score inside the program folder", appName, scoreFile},
    };
    for (const auto& c : cases) {
        std::error_code ec;
        std::filesystem::remove_all(appFolder, ec);
        if (!c.inTheWay.empty()) {
            std::filesystem::create_directories(std::filesystem::path(c.inTheWay).parent_path());
            WriteBytes(c.inTheWay, "in the way");
        }
        LeaderboardFile board(c.board);
        EXPECT_TRUE(board.Load().empty()) << c.what;
        EXPECT_TRUE(board.failed) << c.what;
        EXPECT_FALSE(board.Add(150, "X")) << c.what;
        EXPECT_TRUE(board.failed) << c.what;
        EXPECT_FALSE(board.Save({"A"})) << c.what;
        EXPECT_EQ(LeaderboardFile::ScoreFolder(c.board), "") << c.what;
        if (c.inTheWay.empty())
            EXPECT_FALSE(FileExists(appFolder)) << c.what;
        else
            EXPECT_EQ(ReadBytes(c.inTheWay), "in the way") << c.what;
    }
}

TEST_F(LeaderboardTest, FailedWriteKeepsTheOldFileAndAddSaysSo) {
    const std::string old = "00000900 OLD\r\n00000100 OLDER\r\n";
    WriteFile(old);
    // A folder where this process's temporary file would go: the new content cannot be
    // written.
    const std::string temp = TempPath();
    std::filesystem::create_directory(temp);
    WriteBytes(temp + kSep + "keep", "x");

    LeaderboardFile board(appName);
    EXPECT_FALSE(board.Save({"00000500 NEW"}));
    EXPECT_FALSE(board.failed); // the folder was there; only the write failed
    EXPECT_FALSE(board.Add(500, "NEW"));
    EXPECT_FALSE(board.failed);
    EXPECT_EQ(ReadBytes(filePath), old);
    EXPECT_EQ(board.Load(), (Lines{"00000900 OLD", "00000100 OLDER"}));
}

TEST_F(LeaderboardTest, UnreplaceableFileLeavesNoTemporaryFile) {
    // A folder stands where the file belongs: the finished temporary file cannot replace it.
    ASSERT_EQ(LeaderboardFile::ScoreFolder(appName), scoreFolder);
    std::filesystem::create_directory(filePath);
    WriteBytes(filePath + kSep + "keep", "x");

    LeaderboardFile board(appName);
    EXPECT_TRUE(board.Load().empty());
    EXPECT_TRUE(board.readFailed); // a folder is no leaderboard
    EXPECT_FALSE(board.Save({"00000500 NEW"}));
    EXPECT_FALSE(board.failed);
    EXPECT_FALSE(board.Add(500, "NEW"));
    EXPECT_TRUE(std::filesystem::is_directory(filePath));
    EXPECT_EQ(ReadBytes(filePath + kSep + "keep"), "x");
    EXPECT_FALSE(FileExists(TempPath()));
}

TEST_F(LeaderboardTest, LeftoverTemporaryFilesAreIgnoredOrRemoved) {
    // What crashes between writing and replacing leave behind: the name older versions
    // used, another process's file, and one of this process's id (a process that had it
    // before).
    WriteFile("00000300 REAL\r\n");
    const std::string oldName = filePath + ".tmp";
    const std::string otherName = filePath + ".0.tmp";
    WriteBytes(oldName, "99999999 HALF WRIT");
    WriteBytes(otherName, "99999999 HALF WRIT");
    WriteBytes(TempPath(), "99999999 HALF WRIT");
    LeaderboardFile board(appName);
    EXPECT_EQ(board.Load(), Lines{"00000300 REAL"});
    ASSERT_TRUE(board.Add(200, "NEXT"));
    EXPECT_EQ(ReadBytes(filePath), "00000300 REAL\r\n00000200 NEXT\r\n");
    EXPECT_FALSE(FileExists(TempPath()));
    EXPECT_EQ(ReadBytes(oldName), "99999999 HALF WRIT");
    EXPECT_EQ(ReadBytes(otherName), "99999999 HALF WRIT");
}

// Another game holds the lock (a second lock handle, as another process has one): Add waits
// for it within its bound. The durations are lower bounds, which a busy machine cannot
// break; the upper bound only catches a wait without end.
TEST_F(LeaderboardTest, AddWaitsForTheLockThenGivesUp) {
    using Clock = std::chrono::steady_clock;
    const std::string old = "00000300 REAL\r\n";
    WriteFile(old);
    {
        // Held for longer than Add waits.
        FileLock other(scoreFolder + "Classifica.lock", 0);
        ASSERT_TRUE(other.Held());
        LeaderboardFile board(appName);
        EXPECT_EQ(board.Load(), Lines{"00000300 REAL"}); // Load takes no lock
        const Clock::time_point start = Clock::now();
        EXPECT_FALSE(board.Add(500, "NEW"));
        const long long waitedMs = MillisecondsSince(start);
        EXPECT_GE(waitedMs, 2000);
        EXPECT_LT(waitedMs, 30000);
        EXPECT_EQ(ReadBytes(filePath), old);
    }
    {
        // Let go after about a second, well within the wait.
        auto other = std::make_unique<FileLock>(scoreFolder + "Classifica.lock", 0);
        ASSERT_TRUE(other->Held());
        // Timed from before the thread starts: the lock is held for at least its sleep from
        // here, however soon the thread runs.
        const Clock::time_point start = Clock::now();
        std::thread release([&other] {
            std::this_thread::sleep_for(std::chrono::milliseconds(1000));
            other.reset();
        });
        LeaderboardFile board(appName);
        const bool added = board.Add(500, "NEW");
        const long long waitedMs = MillisecondsSince(start);
        release.join();
        EXPECT_TRUE(added);
        EXPECT_GE(waitedMs, 1000);
        EXPECT_EQ(ReadBytes(filePath), "00000500 NEW\r\n" + old);
    }
}

#ifdef _WIN32
// Another program holds the leaderboard open without sharing its reading: Load reports it,
// and Add keeps nothing because it could not read the file (not because the replace failed
// later), leaving it byte for byte as it was.
TEST_F(LeaderboardTest, UnreadableFileIsReportedAndNeverOverwritten) {
    std::string old;
    for (int i = 9; i >= 0; --i)
        old += FormatZeroPadded(i * 100, 8) + " " + Result("OLD", i) + "\r\n";
    WriteFile(old);
    HANDLE other = CreateFileA(filePath.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_DELETE,
                               nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(other, INVALID_HANDLE_VALUE);
    LeaderboardFile board(appName);
    EXPECT_TRUE(board.Load().empty());
    EXPECT_TRUE(board.readFailed);
    EXPECT_FALSE(board.failed);
    // Wine refuses to replace an open file at all, so the refusal must come before any new
    // file is begun: a watcher would see one during the replace's retries.
    std::atomic<bool> done{false}, tempSeen{false};
    std::thread watcher([&] {
        for (; !done; Sleep(1))
            tempSeen = tempSeen || FileExists(TempPath());
    });
    EXPECT_FALSE(board.Add(5000, "NEW"));
    done = true;
    watcher.join();
    EXPECT_TRUE(board.readFailed);
    EXPECT_FALSE(tempSeen);
    CloseHandle(other);
    EXPECT_EQ(ReadBytes(filePath), old);
}

// A file of this process's temporary name that another program holds open and will not let
// go (it cannot be removed): Save never writes into it, and the leaderboard stays as it was.
TEST_F(LeaderboardTest, SaveCreatesItsTemporaryFileAnew) {
    WriteFile("00000300 REAL\r\n");
    WriteBytes(TempPath(), "someone else's");
    HANDLE other = CreateFileA(TempPath().c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                               nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(other, INVALID_HANDLE_VALUE);
    LeaderboardFile board(appName);
    EXPECT_FALSE(board.Save({"00000500 NEW"}));
    CloseHandle(other);
    EXPECT_EQ(ReadBytes(TempPath()), "someone else's");
    EXPECT_EQ(ReadBytes(filePath), "00000300 REAL\r\n");
}
#else
// What can stand in place of the leaderboard, or make it unreadable: Load reports it at
// once (no hang, no endless read), Add keeps nothing and leaves it exactly as it was.
TEST_F(LeaderboardTest, UnreadableFilesAreReportedAndNeverOverwritten) {
    const std::string old = "00000900 OLD\r\n00000100 OLDER\r\n";
    const struct {
        const char* what;
        void (*make)(const std::string& path);
    } cases[] = {
        {"FIFO", [](const std::string& p) { ::mkfifo(p.c_str(), 0666); }},
        {"link to /dev/zero", [](const std::string& p) { ::symlink("/dev/zero", p.c_str()); }},
        {"link to /dev/urandom",
         [](const std::string& p) { ::symlink("/dev/urandom", p.c_str()); }},
        {"link to itself", [](const std::string& p) { ::symlink(p.c_str(), p.c_str()); }},
        {"read error", [](const std::string& p) { ::symlink("/proc/self/mem", p.c_str()); }},
    };
    ASSERT_EQ(LeaderboardFile::ScoreFolder(appName), scoreFolder);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::error_code ec;
        std::filesystem::remove(filePath, ec);
        c.make(filePath);
        const auto type = std::filesystem::symlink_status(filePath).type();
        LeaderboardFile board(appName);
        EXPECT_TRUE(board.Load().empty());
        EXPECT_TRUE(board.readFailed);
        EXPECT_FALSE(board.failed);
        EXPECT_FALSE(board.Add(500, "NEW"));
        EXPECT_EQ(std::filesystem::symlink_status(filePath).type(), type);
        EXPECT_FALSE(FileExists(TempPath()));
    }

    // A real leaderboard that cannot be opened now: too many files are open.
    std::error_code ec;
    std::filesystem::remove(filePath, ec);
    WriteFile(old);
    int freeFd = ::dup(0); // the lowest free descriptor: with the limit there, none is left
    ASSERT_GE(freeFd, 0);
    ::close(freeFd);
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
    rlimit tight = saved;
    tight.rlim_cur = static_cast<rlim_t>(freeFd);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &tight), 0);
    LeaderboardFile board(appName);
    Lines loaded = board.Load();
    bool readFailed = board.readFailed;
    // One descriptor more: Add gets its lock, then cannot open the leaderboard.
    tight.rlim_cur = static_cast<rlim_t>(freeFd + 1);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &tight), 0);
    bool added = board.Add(500, "NEW");
    bool addReadFailed = board.readFailed;
    ::setrlimit(RLIMIT_NOFILE, &saved);
    EXPECT_TRUE(loaded.empty());
    EXPECT_TRUE(readFailed);
    EXPECT_FALSE(added);
    EXPECT_TRUE(addReadFailed);
    EXPECT_EQ(ReadBytes(filePath), old);
}

// Another writer keeps putting a link to the leaderboard under this process's temporary name
// (between Save's removal of the old name and its create): a create that followed the link
// would write the new lines into the leaderboard itself and then move the link over it.
TEST_F(LeaderboardTest, SaveCreatesItsTemporaryFileAnew) {
    WriteFile("00000300 REAL\r\n");
    const std::string temp = TempPath();
    std::atomic<bool> stop{false};
    std::thread linker([&] {
        while (!stop)
            ::symlink(filePath.c_str(), temp.c_str());
    });
    LeaderboardFile board(appName);
    int saved = 0;
    for (int i = 0; i < 200; ++i)
        saved += board.Save({"00000300 REAL", "00000" + FormatZeroPadded(i, 3) + " NEW"});
    stop = true;
    linker.join();
    RemoveFile(temp);
    // Whatever the race gave, the leaderboard is a regular file holding one whole save.
    ASSERT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(filePath)));
    const Lines lines = board.Load();
    ASSERT_EQ(lines.size(), saved > 0 ? 2u : 1u);
    EXPECT_EQ(lines[0], "00000300 REAL");
}

// A leftover temporary file that links to the leaderboard: the save never writes through
// it, so the leaderboard is not cut short, and the link goes.
TEST_F(LeaderboardTest, SaveNeverWritesThroughALeftoverLink) {
    WriteFile("00000300 REAL\r\n");
    ASSERT_EQ(::symlink(filePath.c_str(), TempPath().c_str()), 0);
    ASSERT_EQ(::symlink(filePath.c_str(), (filePath + ".tmp").c_str()), 0);
    LeaderboardFile board(appName);
    ASSERT_TRUE(board.Add(200, "NEXT"));
    EXPECT_EQ(ReadBytes(filePath), "00000300 REAL\r\n00000200 NEXT\r\n");
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(filePath)));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(TempPath())));
}

// Without any data folder the leaderboard lives below the current directory.
TEST_F(LeaderboardTest, NoDataFolderUsesTheCurrentDirectory) {
    testsupport::EnvOverride xdg("XDG_DATA_HOME", std::nullopt);
    testsupport::EnvOverride home("HOME", std::nullopt);
    std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(scratch.Path());

    LeaderboardFile board("Vorbin");
    EXPECT_EQ(LeaderboardFile::ScoreFolder("Vorbin"), "Vorbin/Score/");
    EXPECT_TRUE(board.Add(10, "HERE"));
    EXPECT_EQ(ReadBytes(scratch.Path("Vorbin/Score/Classifica.txt")), "00000010 HERE\r\n");

    std::filesystem::current_path(before);
}
#endif
