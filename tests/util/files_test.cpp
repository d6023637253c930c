// Line files, folders, the per-user data folder and links, on the real file system.
#include "util/files.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tests/util/test_support.h"
#include "util/file_lock.h"
#include "util/folder_list.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

using testsupport::ReadBytes;
using testsupport::ScratchDir;
using testsupport::WriteBytes;
using Lines = std::vector<std::string>;
using namespace std::string_literals;

TEST(LineFile, ReadLinesSplitsAtLf) {
    const struct {
        std::string bytes;
        Lines lines;
    } cases[] = {
        {"", {}},
        {"A\r\n\r\nB", {"A", "", "B"}},
        {"A\nB\n", {"A", "B"}},
        {"\n", {""}},
        {"\r\n\r\n", {"", ""}},
        {"A\r\r\n", {"A\r"}},                   // only one CR is the break
        {"A\rB\r", {"A\rB\r"}},                 // CR alone is no break
        {"A\0B\r\nC\0\n\0\n"s, {"A", "C", ""}}, // an entry ends at a NUL
        {"X\0\r"s, {"X"}},                      // NUL in an unfinished line
        {"\xB0\xF2\xFF\n", {"\xB0\xF2\xFF"}},
    };
    ScratchDir dir;
    LineFile file(dir.Path("lines.txt"));
    for (const auto& c : cases) {
        WriteBytes(file.path, c.bytes);
        EXPECT_EQ(file.ReadLines(), c.lines) << testing::PrintToString(c.bytes);
        EXPECT_FALSE(file.failed);
    }
}

TEST(LineFile, ReadLinesOfAMissingFileFailsThenRecovers) {
    ScratchDir dir;
    LineFile file(dir.Path("missing.txt"));
    EXPECT_TRUE(file.ReadLines().empty());
    EXPECT_TRUE(file.failed);
    EXPECT_TRUE(file.openFailed);

    WriteBytes(file.path, "A\r\n");
    EXPECT_EQ(file.ReadLines(), Lines{"A"});
    EXPECT_FALSE(file.failed); // each read starts by clearing both flags
    EXPECT_FALSE(file.openFailed);
}

TEST(LineFile, ReadLinesReadsOnlyTheStartOfAHugeFile) {
    const std::size_t limit = LineFile::kReadLimit;
    std::string many; // 10-byte lines, numbered, to twice the limit
    for (int i = 0; many.size() < 2 * limit; ++i)
        many += "L" + std::string(8 - std::to_string(i).size(), '0') + std::to_string(i) + "\n";
    const std::size_t linesWithin = limit / 10; // those that end within the limit
    const struct {
        const char* what;
        std::string bytes;
        std::size_t lines;
        std::string last;
    } cases[] = {
        {"exactly the limit, no final break", std::string(limit - 2, 'x') + "\nY", 2, "Y"},
        {"one byte over: the cut line is left out", std::string(limit - 2, 'x') + "\nYZ", 1,
         std::string(limit - 2, 'x')},
        {"many lines", many, linesWithin, many.substr((linesWithin - 1) * 10, 9)},
        {"one endless line", std::string(1 << 20, '9') + "\r\nshort\r\n", 0, ""},
    };
    ScratchDir dir;
    LineFile file(dir.Path("big.txt"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes(file.path, c.bytes);
        Lines lines = file.ReadLines();
        EXPECT_FALSE(file.failed);
        ASSERT_EQ(lines.size(), c.lines);
        if (!lines.empty()) {
            EXPECT_EQ(lines.back(), c.last);
        }
    }
}

TEST(LineFile, WriteLinesEndsEveryLineWithCrLf) {
    ScratchDir dir;
    LineFile file(dir.Path("out.txt"));
    WriteBytes(file.path, "old content that is longer than the new one\r\n");
    ASSERT_TRUE(file.WriteLines({"A", "", "\xB0 x"}));
    EXPECT_FALSE(file.failed);
    EXPECT_EQ(ReadBytes(file.path), "A\r\n\r\n\xB0 x\r\n");
    EXPECT_EQ(file.ReadLines(), (Lines{"A", "", "\xB0 x"}));

    ASSERT_TRUE(file.WriteLines({}));
    EXPECT_TRUE(std::filesystem::exists(file.path));
    EXPECT_EQ(std::filesystem::file_size(file.path), 0u);
}

TEST(LineFile, WriteLinesIntoAMissingFolderFails) {
    ScratchDir dir;
    LineFile file(dir.Path("no-such-folder/out.txt"));
    EXPECT_FALSE(file.WriteLines({"A"}));
    EXPECT_TRUE(file.failed);
    EXPECT_TRUE(file.openFailed);
}

TEST(Folders, WithTrailingSeparator) {
#ifdef _WIN32
    const std::string sep = "\\";
#else
    const std::string sep = "/";
#endif
    EXPECT_EQ(WithTrailingSeparator(""), "");
    EXPECT_EQ(WithTrailingSeparator("a/"), "a/");
    EXPECT_EQ(WithTrailingSeparator("a\\"), "a\\");
    EXPECT_EQ(WithTrailingSeparator("a"), "a" + sep);
}

TEST(Folders, FileExistsForFilesAndFolders) {
    ScratchDir dir;
    WriteBytes(dir.Path("f.txt"), "x");
    EXPECT_TRUE(FileExists(dir.Path("f.txt")));
    EXPECT_TRUE(FileExists(dir.Path()));
    EXPECT_FALSE(FileExists(dir.Path("nothing")));
    EXPECT_FALSE(FileExists(""));
}

TEST(Folders, EnsureDirectoryMakesOneLevelOnly) {
    ScratchDir dir;
    std::string one = WithTrailingSeparator(dir.Path()) + "one";
    EXPECT_FALSE(IsDirectory(one));
    EXPECT_TRUE(EnsureDirectory(one));
    EXPECT_TRUE(IsDirectory(one));
    EXPECT_TRUE(EnsureDirectory(one)); // already there

    // A plain file where the folder belongs is no folder, and stays as it is.
    std::string file = WithTrailingSeparator(dir.Path()) + "file";
    WriteBytes(file, "x");
    EXPECT_FALSE(IsDirectory(file));
    EXPECT_FALSE(EnsureDirectory(file));
    EXPECT_EQ(ReadBytes(file), "x");

    std::string deep = WithTrailingSeparator(dir.Path()) + "missing";
    EXPECT_FALSE(EnsureDirectory(WithTrailingSeparator(deep) + "two"));
    EXPECT_FALSE(FileExists(deep)); // the parent was not made either
}

// Games starting at the same moment each make the same folder: whichever loses the race
// finds it made by another, and that is a folder obtained, not a failure.
TEST(Folders, EnsureDirectoryMadeByAnotherMeanwhileIsSuccess) {
    ScratchDir dir;
    const int kThreads = 4;
    int failures = 0;
    for (int round = 0; round < 100; ++round) {
        const std::string folder = WithTrailingSeparator(dir.Path()) + std::to_string(round);
        std::atomic<bool> go{false};
        std::atomic<int> failed{0};
        std::vector<std::thread> threads;
        for (int i = 0; i < kThreads; ++i)
            threads.emplace_back([&] {
                while (!go)
                    std::this_thread::yield();
                if (!EnsureDirectory(folder))
                    ++failed;
            });
        go = true;
        for (std::thread& t : threads)
            t.join();
        failures += failed;
    }
    EXPECT_EQ(failures, 0);
}

TEST(Files, ReplaceFileAtomically) {
    ScratchDir dir;
    WriteBytes(dir.Path("new"), "new");
    WriteBytes(dir.Path("old"), "old");
    ASSERT_TRUE(ReplaceFileAtomically(dir.Path("new"), dir.Path("old")));
    EXPECT_EQ(ReadBytes(dir.Path("old")), "new");
    EXPECT_FALSE(FileExists(dir.Path("new")));

    // Without a source nothing happens to the target.
    EXPECT_FALSE(ReplaceFileAtomically(dir.Path("new"), dir.Path("old")));
    EXPECT_EQ(ReadBytes(dir.Path("old")), "new");
}

TEST(Files, WriteNewLinesOnlyIntoANewName) {
    ScratchDir dir;
    LineFile file(dir.Path("new.txt"));
    ASSERT_TRUE(file.WriteNewLines({"A"}));
    EXPECT_EQ(ReadBytes(file.path), "A\r\n");

    // A name already taken, even by a file of the same writer, is refused untouched.
    EXPECT_FALSE(file.WriteNewLines({"B"}));
    EXPECT_TRUE(file.failed);
    EXPECT_TRUE(file.openFailed);
    EXPECT_EQ(ReadBytes(file.path), "A\r\n");
}

TEST(Files, WriteNewFileKeepsEveryByteAndOnlyIntoANewName) {
    ScratchDir dir;
    const std::string bytes = "VRBR\0\r\n\xFF"s;
    ASSERT_TRUE(WriteNewFile(dir.Path("a.replay"), bytes));
    EXPECT_EQ(ReadBytes(dir.Path("a.replay")), bytes);
    EXPECT_FALSE(WriteNewFile(dir.Path("a.replay"), "other"));
    EXPECT_EQ(ReadBytes(dir.Path("a.replay")), bytes);
    EXPECT_FALSE(WriteNewFile(dir.Path("no-such-folder/a.replay"), bytes));
}

// A caller tells a file of exactly `limit` bytes from a larger one by the byte past it.
TEST(Files, ReadWholeFileReadsOneBytePastTheLimit) {
    const std::size_t limit = 20000; // more than one piece of the read
    const struct {
        std::size_t size;
        std::size_t read;
    } cases[] = {{0, 0}, {1, 1}, {limit, limit}, {limit + 1, limit + 1}, {3 * limit, limit + 1}};
    ScratchDir dir;
    const std::string path = dir.Path("a.replay");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        std::string bytes(c.size, 'x');
        for (std::size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<char>(i % 251);
        WriteBytes(path, bytes);
        const std::optional<std::string> read = ReadWholeFile(path, limit);
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(read->size(), c.read);
        EXPECT_TRUE(*read == bytes.substr(0, c.read)); // (no print of 60 KB on a failure)
    }
    EXPECT_EQ(ReadWholeFile(dir.Path("missing"), limit), std::nullopt);
}

// A reader refuses a file too large by its size, before any of it is read: the size comes from
// the file system, whatever the file holds (sparse files here, one byte over a recording's
// 16 MiB and one past 32 bits).
TEST(Files, FileSizeOfNeedsNoRead) {
    ScratchDir dir;
    const std::string path = dir.Path("huge.replay");
    WriteBytes(path, "VRBR");
    EXPECT_EQ(FileSizeOf(path), std::optional<std::uint64_t>(4));
    for (std::uint64_t size : {std::uint64_t{0}, std::uint64_t{16} << 20,
                               (std::uint64_t{16} << 20) + 1, (std::uint64_t{5} << 30) + 7}) {
        std::filesystem::resize_file(path, size);
        EXPECT_EQ(FileSizeOf(path), std::optional<std::uint64_t>(size));
    }
    EXPECT_EQ(FileSizeOf(dir.Path("missing")), std::nullopt);
    EXPECT_EQ(FileSizeOf(dir.Path("")), std::nullopt) << "a folder";
}

TEST(Folders, ListFilesNamesOnlyTheFiles) {
    ScratchDir dir;
    std::vector<std::string> names{"stale"};
    ASSERT_TRUE(ListFiles(dir.Path(""), names));
    EXPECT_TRUE(names.empty());

    WriteBytes(dir.Path("one.replay"), "1");
    WriteBytes(dir.Path("two"), "2");
    std::filesystem::create_directory(dir.Path("sub"));
    WriteBytes(dir.Path("sub/inner"), "3");
    ASSERT_TRUE(ListFiles(dir.Path(""), names));
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (Lines{"one.replay", "two"}));

    EXPECT_FALSE(ListFiles(dir.Path("no-such-folder"), names));
    EXPECT_FALSE(ListFiles(dir.Path("two"), names)); // a file is no folder
}

TEST(Files, FileLockIsExclusiveAndReleased) {
    ScratchDir dir;
    const std::string path = dir.Path("test.lock");
    {
        FileLock first(path, 0);
        ASSERT_TRUE(first.Held());
        FileLock second(path, 50); // waits 50 ms, then gives up
        EXPECT_FALSE(second.Held());
    }
    FileLock again(path, 0);
    EXPECT_TRUE(again.Held());
    EXPECT_TRUE(FileExists(path));

    // A folder where no lock file can be made: no lock.
    FileLock nowhere(dir.Path("no-such-folder/test.lock"), 0);
    EXPECT_FALSE(nowhere.Held());
}

TEST(Files, RemoveFileLeavesFoldersAlone) {
    ScratchDir dir;
    WriteBytes(dir.Path("f"), "x");
    EXPECT_TRUE(RemoveFile(dir.Path("f")));
    EXPECT_FALSE(FileExists(dir.Path("f")));
    EXPECT_FALSE(RemoveFile(dir.Path("f")));

    std::filesystem::create_directory(dir.Path("d"));
    EXPECT_FALSE(RemoveFile(dir.Path("d")));
    EXPECT_TRUE(std::filesystem::is_directory(dir.Path("d")));
}

#ifdef _WIN32

TEST(LocalAppData, IsTheShellsExistingFolder) {
    std::string folder = LocalAppDataFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_TRUE(FileExists(folder));
    EXPECT_NE(folder.back(), '\\');
}

TEST(LocalAppData, FoldersNamedOutsideTheCodePageStayReachable) {
    // A user folder named in Latin, Polish, Chinese or Cyrillic letters: its 8-bit name must
    // lead the file functions to that very folder, or no result could ever be kept there.
    const wchar_t* const names[] = {L"plain", L"Jos\u00E9", L"\u0141ukasz", L"\u4E2D\u6587",
                                    L"\u0418\u0432\u0430\u043D"};
    ScratchDir dir;
    const std::wstring base = std::filesystem::path(dir.Path()).wstring() + L"\\";
    for (std::size_t i = 0; i < std::size(names); ++i) {
        SCOPED_TRACE(testing::Message() << "folder " << i);
        const std::wstring folder = base + names[i];
        ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
        const std::string narrow = AnsiPathOf(folder);
        EXPECT_TRUE(FileExists(narrow));
        const std::string sub = WithTrailingSeparator(narrow) + "Vorbin";
        ASSERT_TRUE(EnsureDirectory(sub));
        LineFile file(WithTrailingSeparator(sub) + "Classifica.txt");
        ASSERT_TRUE(file.WriteLines({"00001500 MARIO"}));
        EXPECT_EQ(LineFile(file.path).ReadLines(), Lines{"00001500 MARIO"});
        EXPECT_TRUE(
            std::filesystem::exists(std::filesystem::path(folder) / L"Vorbin" / L"Classifica.txt"));
    }
}

TEST(Links, OpeningAMissingFileFails) {
    ScratchDir dir;
    EXPECT_FALSE(OpenLink(dir.Path("no-such-file.txt")));
}

#else

using testsupport::EnvOverride;

// Things that are not a regular file, or that fail to open or to read, in place of a line
// file or a recording: each read fails at once, without hanging, spinning or filling the
// memory.
TEST(Files, ReadsFailFastOnStrangeFiles) {
    ScratchDir dir;
    const std::string path = dir.Path("strange");
    const struct {
        const char* what;
        bool openFailed; // false: opened, then a read failed
        void (*make)(const std::string& path);
    } cases[] = {
        {"FIFO", true, [](const std::string& p) { ::mkfifo(p.c_str(), 0666); }},
        {"link to /dev/zero", true,
         [](const std::string& p) { ::symlink("/dev/zero", p.c_str()); }},
        {"link to /dev/urandom", true,
         [](const std::string& p) { ::symlink("/dev/urandom", p.c_str()); }},
        {"folder", true, [](const std::string& p) { std::filesystem::create_directory(p); }},
        {"link to itself", true, [](const std::string& p) { ::symlink(p.c_str(), p.c_str()); }},
        {"read error", false, // a regular file whose first read fails (EIO)
         [](const std::string& p) { ::symlink("/proc/self/mem", p.c_str()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
        c.make(path);
        LineFile file(path);
        EXPECT_TRUE(file.ReadLines().empty());
        EXPECT_TRUE(file.failed);
        EXPECT_EQ(file.openFailed, c.openFailed);
        EXPECT_FALSE(file.missing);
        EXPECT_EQ(ReadWholeFile(path, 1024), std::nullopt);
        if (c.openFailed) {
            EXPECT_EQ(FileSizeOf(path), std::nullopt);
        }
    }
    // A link to nowhere is a missing file.
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
    ::symlink(dir.Path("nothing").c_str(), path.c_str());
    LineFile dangling(path);
    EXPECT_TRUE(dangling.ReadLines().empty());
    EXPECT_TRUE(dangling.missing);
    EXPECT_EQ(ReadWholeFile(path, 1024), std::nullopt);
}

TEST(LocalAppData, FollowsXdgThenHome) {
    {
        EnvOverride xdg("XDG_DATA_HOME", "/data/xdg");
        EnvOverride home("HOME", "/home/someone");
        EXPECT_EQ(LocalAppDataFolder(), "/data/xdg");
    }
    {
        EnvOverride xdg("XDG_DATA_HOME", "");
        EnvOverride home("HOME", "/home/someone");
        EXPECT_EQ(LocalAppDataFolder(), "/home/someone/.local/share");
    }
    {
        EnvOverride xdg("XDG_DATA_HOME", std::nullopt);
        EnvOverride home("HOME", std::nullopt);
        EXPECT_EQ(LocalAppDataFolder(), "");
    }
}

// A stand-in xdg-open that records the one argument it was given.
TEST(Links, HandsTheTargetToXdgOpenAsOneArgument) {
    ScratchDir dir;
    std::string opener = dir.Path("xdg-open");
    WriteBytes(opener, "#!/bin/sh\n"
                       "printf '%s|%s' \"$#\" \"$1\" > \"$0.part\"\n"
                       "mv \"$0.part\" \"$0.arg\"\n");
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    const char* oldPath = std::getenv("PATH");
    EnvOverride path("PATH", dir.Path() + ":" + (oldPath ? oldPath : "/usr/bin:/bin"));

    // Quotes, blanks and shell syntax must reach the opener untouched.
    const std::string target = "http://example.com/a b?x='1';touch \"$HOME\"/pwned&y=`id`";
    ASSERT_TRUE(OpenLink(target));
    std::string recorded;
    for (int i = 0; i < 500 && recorded.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        recorded = ReadBytes(opener + ".arg");
    }
    EXPECT_EQ(recorded, "1|" + target);
}

TEST(Links, FailsWithoutAnOpener) {
    ScratchDir dir;
    EnvOverride path("PATH", dir.Path());
    EXPECT_FALSE(OpenLink("http://example.com/"));
}

#endif
