// The lock-file lock: the platform takes it without waiting; the bounded wait is here.
#include "util/file_lock.h"

#include <chrono>
#include <thread>

FileLock::FileLock(const std::string& path, int waitMs) {
    handle = OpenLockFile(path);
    if (handle == kNoLock)
        return;
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(waitMs);
    // Polled rather than a blocking call: a blocking lock has no timeout on every platform.
    // The holder keeps it for one small read and write, a few milliseconds.
    while (!(held = TryLockFile(handle)) && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

FileLock::~FileLock() {
    if (handle != kNoLock)
        CloseLockFile(handle);
}
