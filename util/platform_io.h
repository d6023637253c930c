// Small platform hooks used by the portable file code (implemented per platform).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

// Flushes the C stream and asks the system to write the file's data to disk.
bool SyncFileToDisk(std::FILE* f);

// How reading a whole file ended.
enum class ReadOutcome { Read, Missing, OpenFailed, ReadFailed };
// Reads at most `limit` bytes from the start of a regular file into `bytes`. Anything that
// is not a regular file (a folder, a pipe, a device) is OpenFailed and is never read from.
ReadOutcome ReadFileStart(const std::string& path, std::size_t limit, std::string& bytes);

// Creates a file that does not exist yet and opens it for binary writing; null when the
// name is taken by anything at all (a file, a folder, a link, even a dangling one).
std::FILE* CreateNewFile(const std::string& path);

// A lock file held open; the lock goes with the handle (also when the process dies).
using LockHandle = std::intptr_t;
const LockHandle kNoLock = -1;
// Opens or creates the lock file (never through a link); kNoLock when it cannot.
LockHandle OpenLockFile(const std::string& path);
// Takes the exclusive lock without waiting; false when another holder has it.
bool TryLockFile(LockHandle h);
// Closes the lock file, which releases the lock.
void CloseLockFile(LockHandle h);
