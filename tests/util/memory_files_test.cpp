// The file functions over the files kept in memory (util/platform_memory.cpp), which the
// browser page's module uses in place of a file system.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "util/file_lock.h"
#include "util/files.h"
#include "util/folder_list.h"
#include "util/platform_io.h"

using Lines = std::vector<std::string>;
using namespace std::string_literals;

namespace {

// The name of a new, empty folder of the running test's own in the data folder: the files
// stay in memory for the whole test program, repeated runs included.
std::string TestFolderName() {
    const std::string test = testing::UnitTest::GetInstance()->current_test_info()->name();
    for (int i = 0;; ++i) {
        const std::string name = test + "-" + std::to_string(i);
        if (!FileExists(LocalAppDataFolder() + "/" + name)) {
            EXPECT_TRUE(EnsureDirectory(LocalAppDataFolder() + "/" + name));
            return name;
        }
    }
}

// The path of that folder, with a trailing '/'.
std::string TestFolder() {
    return LocalAppDataFolder() + "/" + TestFolderName() + "/";
}

std::string Read(const std::string& path, ReadOutcome expected = ReadOutcome::Read) {
    std::string bytes;
    EXPECT_EQ(ReadFileStart(path, 1024, bytes), expected) << path;
    return bytes;
}

std::vector<std::string> Sorted(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

TEST(MemoryFiles, DataFolderExistsFromTheStart) {
    EXPECT_EQ(LocalAppDataFolder(), "/data");
    EXPECT_TRUE(IsDirectory(LocalAppDataFolder()));
    EXPECT_TRUE(IsDirectory("/"));
    EXPECT_EQ(WithTrailingSeparator("/data"), "/data/");
    EXPECT_FALSE(OpenLink("http://www.orvo.example"));
}

TEST(MemoryFiles, WritesReplaceOrCreateOnlyNew) {
    const std::string dir = TestFolder();
    const std::string path = dir + "a.replay";
    const std::string bytes = "VRBR\0\r\n\xFF"s;
    for (FileWrite mode : {FileWrite::Replace, FileWrite::ReplaceSynced}) {
        ASSERT_EQ(WriteFileBytes(path, "a longer first content", mode), WriteOutcome::Written);
        ASSERT_EQ(WriteFileBytes(path, bytes, mode), WriteOutcome::Written);
        EXPECT_EQ(Read(path), bytes); // nothing of the longer content is left at the end
    }
    std::string start;
    ASSERT_EQ(ReadFileStart(path, 4, start), ReadOutcome::Read);
    EXPECT_EQ(start, "VRBR");

    // A name taken by a file or a folder is refused, and what stands there stays.
    EXPECT_EQ(WriteFileBytes(path, "other", FileWrite::CreateNewSynced), WriteOutcome::OpenFailed);
    EXPECT_EQ(Read(path), bytes);
    ASSERT_TRUE(EnsureDirectory(dir + "sub"));
    for (FileWrite mode :
         {FileWrite::Replace, FileWrite::ReplaceSynced, FileWrite::CreateNewSynced}) {
        EXPECT_EQ(WriteFileBytes(dir + "sub", "x", mode), WriteOutcome::OpenFailed);
        EXPECT_EQ(WriteFileBytes(dir + "no-such-folder/f", "x", mode), WriteOutcome::OpenFailed);
        EXPECT_EQ(WriteFileBytes(path + "/f", "x", mode), WriteOutcome::OpenFailed); // in a file
        EXPECT_EQ(WriteFileBytes("/", "x", mode), WriteOutcome::OpenFailed);
        EXPECT_EQ(WriteFileBytes("", "x", mode), WriteOutcome::OpenFailed);
    }
    EXPECT_TRUE(IsDirectory(dir + "sub"));
    EXPECT_FALSE(FileExists(dir + "no-such-folder"));
    ASSERT_EQ(WriteFileBytes(dir + "new", "", FileWrite::CreateNewSynced), WriteOutcome::Written);
    EXPECT_TRUE(FileExists(dir + "new"));
    EXPECT_EQ(Read(dir + "new"), "");

    // A missing file, a folder and an empty path are read as the system's would be.
    EXPECT_EQ(Read(dir + "missing", ReadOutcome::Missing), "");
    EXPECT_EQ(Read(dir + "sub", ReadOutcome::OpenFailed), "");
    EXPECT_EQ(Read("", ReadOutcome::Missing), "");
    EXPECT_EQ(ReadWholeFile(dir + "sub", 100), std::nullopt);
    EXPECT_EQ(ReadWholeFile(dir + "missing", 100), std::nullopt);
    EXPECT_EQ(ReadWholeFile(path, 3), "VRBR"); // one byte past the limit tells it is larger
    EXPECT_TRUE(WriteWholeFile(path, "whole"));
    EXPECT_EQ(ReadWholeFile(path, 100), "whole");
    EXPECT_TRUE(WriteNewFile(dir + "b.replay", bytes));
    EXPECT_FALSE(WriteNewFile(dir + "b.replay", "other"));
    EXPECT_EQ(ReadWholeFile(dir + "b.replay", 100), bytes);
    // Sizes as the system's files give them: a file's bytes, nothing for a folder or no file.
    EXPECT_EQ(FileSizeOf(path), std::optional<std::uint64_t>(5));
    EXPECT_EQ(FileSizeOf(dir + "new"), std::optional<std::uint64_t>(0));
    EXPECT_EQ(FileSizeOf(dir + "sub"), std::nullopt);
    EXPECT_EQ(FileSizeOf(dir + "missing"), std::nullopt);
}

TEST(MemoryFiles, PathSpellingsNameTheSameEntry) {
    const std::string test = TestFolderName();
    const std::string dir = "/data/" + test + "/";
    ASSERT_TRUE(EnsureDirectory(dir + "sub"));
    const std::string name = "/data/" + test + "/sub/f.txt";
    const std::string spellings[] = {
        "//data//" + test + "///sub/f.txt",      "/data/./" + test + "/sub/./f.txt",
        "/data/" + test + "/other/../sub/f.txt", "/../data/" + test + "/sub/f.txt",
        "data/" + test + "/sub/f.txt",           name + "/",
    };
    for (const std::string& spelling : spellings) {
        SCOPED_TRACE(spelling);
        ASSERT_TRUE(WriteWholeFile(spelling, spelling));
        EXPECT_EQ(Read(name), spelling);
        EXPECT_TRUE(FileExists(spelling));
        EXPECT_EQ(WriteFileBytes(spelling, "x", FileWrite::CreateNewSynced),
                  WriteOutcome::OpenFailed);
    }
    EXPECT_TRUE(IsDirectory(dir + "sub/"));
    EXPECT_TRUE(IsDirectory(dir + "./sub//"));
    EXPECT_TRUE(EnsureDirectory(dir + "sub/../sub"));
    std::vector<std::string> names;
    ASSERT_TRUE(ListFiles(dir + "/sub/.", names));
    EXPECT_EQ(names, Lines{"f.txt"}); // one file, however it was spelt
}

TEST(MemoryFiles, FoldersOneLevelAtATimeAndTheirOwnFilesListed) {
    const std::string dir = TestFolder();
    std::vector<std::string> names{"stale"};
    ASSERT_TRUE(ListFiles(dir, names));
    EXPECT_TRUE(names.empty());

    EXPECT_FALSE(EnsureDirectory(dir + "missing/two"));
    EXPECT_FALSE(FileExists(dir + "missing")); // the parent was not made either
    ASSERT_TRUE(EnsureDirectory(dir + "sub"));
    EXPECT_TRUE(EnsureDirectory(dir + "sub")); // already there
    ASSERT_TRUE(EnsureDirectory(dir + "sub/deeper"));
    EXPECT_FALSE(EnsureDirectory(""));

    ASSERT_TRUE(WriteWholeFile(dir + "one.replay", "1"));
    ASSERT_TRUE(WriteWholeFile(dir + "two", "2"));
    ASSERT_TRUE(WriteWholeFile(dir + "sub/inner", "3"));
    ASSERT_TRUE(WriteWholeFile(dir + "sub/deeper/innermost", "4"));
    ASSERT_TRUE(WriteWholeFile(dir.substr(0, dir.size() - 1) + "-beside", "5"));
    // A plain file where the folder belongs is no folder, and stays as it is.
    EXPECT_FALSE(EnsureDirectory(dir + "two"));
    EXPECT_FALSE(IsDirectory(dir + "two"));
    EXPECT_TRUE(FileExists(dir + "two"));
    EXPECT_EQ(Read(dir + "two"), "2");

    ASSERT_TRUE(ListFiles(dir, names));
    EXPECT_EQ(Sorted(names), (Lines{"one.replay", "two"}));
    ASSERT_TRUE(ListFiles(dir + "sub", names));
    EXPECT_EQ(names, Lines{"inner"});
    EXPECT_FALSE(ListFiles(dir + "no-such-folder", names));
    EXPECT_TRUE(names.empty());
    EXPECT_FALSE(ListFiles(dir + "two", names)); // a file is no folder
    ASSERT_TRUE(ListFiles("/", names));
    EXPECT_TRUE(names.empty()); // the root holds only folders
}

TEST(MemoryFiles, ReplaceMovesAFileAndRemoveLeavesFoldersAlone) {
    const std::string dir = TestFolder();
    ASSERT_TRUE(WriteWholeFile(dir + "new", "new"));
    ASSERT_TRUE(WriteWholeFile(dir + "old", "old"));
    ASSERT_TRUE(ReplaceFileAtomically(dir + "new", dir + "old"));
    EXPECT_EQ(Read(dir + "old"), "new");
    EXPECT_FALSE(FileExists(dir + "new"));
    // Without a source nothing happens to the target.
    EXPECT_FALSE(ReplaceFileAtomically(dir + "new", dir + "old"));
    EXPECT_EQ(Read(dir + "old"), "new");
    // Onto a name not taken yet, and onto itself.
    ASSERT_TRUE(ReplaceFileAtomically(dir + "old", dir + "moved"));
    EXPECT_FALSE(FileExists(dir + "old"));
    ASSERT_TRUE(ReplaceFileAtomically(dir + "moved", dir + "./moved"));
    EXPECT_EQ(Read(dir + "moved"), "new");

    // A folder is neither moved nor replaced, and a file goes nowhere without its folder.
    ASSERT_TRUE(EnsureDirectory(dir + "folder"));
    EXPECT_FALSE(ReplaceFileAtomically(dir + "moved", dir + "folder"));
    EXPECT_FALSE(ReplaceFileAtomically(dir + "folder", dir + "elsewhere"));
    EXPECT_FALSE(ReplaceFileAtomically(dir + "moved", dir + "no-such-folder/moved"));
    EXPECT_EQ(Read(dir + "moved"), "new");
    EXPECT_TRUE(IsDirectory(dir + "folder"));

    EXPECT_FALSE(RemoveFile(dir + "folder"));
    EXPECT_TRUE(IsDirectory(dir + "folder"));
    EXPECT_TRUE(RemoveFile(dir + "moved"));
    EXPECT_FALSE(FileExists(dir + "moved"));
    EXPECT_FALSE(RemoveFile(dir + "moved"));
    EXPECT_FALSE(RemoveFile("/"));
}

TEST(MemoryFiles, LineFilesRoundTrip) {
    const std::string dir = TestFolder();
    LineFile file(dir + "Classifica.txt");
    EXPECT_TRUE(file.ReadLines().empty());
    EXPECT_TRUE(file.failed && file.openFailed && file.missing);

    ASSERT_TRUE(file.WriteNewLines({"00004500 MARIO        Livello 2", "", "\xB0 x"}));
    EXPECT_FALSE(file.failed || file.openFailed || file.missing);
    EXPECT_EQ(Read(file.path), "00004500 MARIO        Livello 2\r\n\r\n\xB0 x\r\n");
    EXPECT_EQ(file.ReadLines(), (Lines{"00004500 MARIO        Livello 2", "", "\xB0 x"}));
    EXPECT_FALSE(file.failed || file.openFailed || file.missing);

    // A name already taken is refused untouched; WriteLines rewrites it.
    EXPECT_FALSE(file.WriteNewLines({"B"}));
    EXPECT_TRUE(file.failed && file.openFailed && !file.missing);
    ASSERT_TRUE(file.WriteLines({"B"}));
    EXPECT_FALSE(file.failed || file.openFailed);
    EXPECT_EQ(Read(file.path), "B\r\n");
    ASSERT_TRUE(file.WriteLines({}));
    EXPECT_TRUE(FileExists(file.path));
    EXPECT_EQ(Read(file.path), "");

    LineFile nowhere(dir + "no-such-folder/out.txt");
    EXPECT_FALSE(nowhere.WriteLines({"A"}));
    EXPECT_TRUE(nowhere.failed && nowhere.openFailed);
    ASSERT_TRUE(EnsureDirectory(dir + "folder"));
    LineFile folder(dir + "folder");
    EXPECT_TRUE(folder.ReadLines().empty());
    EXPECT_TRUE(folder.failed && folder.openFailed && !folder.missing);
    EXPECT_FALSE(folder.WriteLines({"A"}));
    EXPECT_TRUE(folder.failed && folder.openFailed);
}

TEST(MemoryFiles, FileLockIsExclusiveAndReleased) {
    const std::string dir = TestFolder();
    const std::string path = dir + "Classifica.lock";
    {
        FileLock first(path, 0);
        ASSERT_TRUE(first.Held());
        FileLock second(path, 20); // waits 20 ms, then gives up
        EXPECT_FALSE(second.Held());
        FileLock otherSpelling(dir + "./Classifica.lock", 0);
        EXPECT_FALSE(otherSpelling.Held());
        FileLock otherFile(dir + "other.lock", 0);
        EXPECT_TRUE(otherFile.Held());
    }
    FileLock again(path, 0);
    EXPECT_TRUE(again.Held());
    EXPECT_TRUE(FileExists(path));
    EXPECT_EQ(Read(path), "");

    // Where no lock file can be: no lock.
    ASSERT_TRUE(EnsureDirectory(dir + "folder"));
    EXPECT_FALSE(FileLock(dir + "no-such-folder/test.lock", 0).Held());
    EXPECT_FALSE(FileLock(dir + "folder", 0).Held());
    EXPECT_FALSE(TryLockFile(kNoLock));
}
