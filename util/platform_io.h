// Small platform hooks used by the portable file code. Each platform library implements
// them: the system's files (platform_posix.cpp or platform_win32.cpp, with
// file_write_stdio.cpp) or files kept in memory (platform_memory.cpp, the browser page).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// How reading a whole file ended.
enum class ReadOutcome { Read, Missing, OpenFailed, ReadFailed };
// Reads at most `limit` bytes from the start of a regular file into `bytes`. Anything that
// is not a regular file (a folder, a pipe, a device) is OpenFailed and is never read from.
ReadOutcome ReadFileStart(const std::string& path, std::size_t limit, std::string& bytes);
// The size in bytes of a regular file, without reading any of it; false when it cannot be
// had or the path is not a regular file.
bool RegularFileSize(const std::string& path, std::uint64_t& size);

// How a whole file is written.
enum class FileWrite {
    Replace,       // created, or emptied and rewritten
    ReplaceSynced, // as Replace, the data on disk before the call returns
    // Only under a name nothing stands under yet (a file, a folder, a link, even a dangling
    // one): created exclusively, so never written through a link; synced as above.
    CreateNewSynced,
};
// How writing a whole file ended: OpenFailed when the file could not be opened or made at
// all, WriteFailed when it was, but its bytes were not all written (or synced).
enum class WriteOutcome { Written, OpenFailed, WriteFailed };
// Writes `bytes` as the whole file in one go.
WriteOutcome WriteFileBytes(const std::string& path, const std::string& bytes, FileWrite mode);

// A lock file held open; the lock goes with the handle (also when the process dies).
using LockHandle = std::intptr_t;
const LockHandle kNoLock = -1;
// Opens or creates the lock file (never through a link); kNoLock when it cannot.
LockHandle OpenLockFile(const std::string& path);
// Takes the exclusive lock without waiting; false when another holder has it.
bool TryLockFile(LockHandle h);
// Closes the lock file, which releases the lock.
void CloseLockFile(LockHandle h);
