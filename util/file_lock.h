// An exclusive lock between processes, held through a lock file for the life of one object.
#pragma once

#include <string>

#include "util/platform_io.h"

// Takes the lock on construction, waiting up to `waitMs` milliseconds for another holder
// to let go, and releases it on destruction. The lock file itself stays; a lock left by a
// process that died is released by the system with the process.
class FileLock {
  public:
    FileLock(const std::string& path, int waitMs);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool Held() const { return held; }

  private:
    LockHandle handle = kNoLock;
    bool held = false;
};
