// Folder, file and link functions on POSIX systems.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "util/files.h"
#include "util/platform_io.h"
#include "util/platform_stdio.h"

extern char** environ;

std::string LocalAppDataFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg)
        return xdg;
    const char* home = std::getenv("HOME");
    if (home && *home)
        return std::string(home) + "/.local/share";
    return std::string();
}

const char* PathSeparator() {
    return "/";
}

bool FileExists(const std::string& p) {
    struct stat st;
    return !p.empty() && ::stat(p.c_str(), &st) == 0;
}

bool IsDirectory(const std::string& p) {
    struct stat st;
    return !p.empty() && ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool EnsureDirectory(const std::string& p) {
    if (IsDirectory(p))
        return true;
    if (p.empty())
        return false;
    if (::mkdir(p.c_str(), 0777) == 0)
        return true;
    // Another process may have made it a moment ago; a plain file in its place is no folder.
    return errno == EEXIST && IsDirectory(p);
}

bool OpenLink(const std::string& target) {
    // The target goes to xdg-open as one argument: no shell, so no quoting holes.
    const char* argv[] = {"xdg-open", target.c_str(), nullptr};
    pid_t pid = 0;
    if (::posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char* const*>(argv),
                       environ) != 0)
        return false;
    // Never wait for the opened program. A launcher that has already ended is reaped here;
    // one still running is collected by the system when this process ends.
    int status = 0;
    ::waitpid(pid, &status, WNOHANG);
    return true;
}

bool SyncFileToDisk(std::FILE* f) {
    return std::fflush(f) == 0 && ::fsync(fileno(f)) == 0;
}

bool ReplaceFileAtomically(const std::string& from, const std::string& to) {
    if (std::rename(from.c_str(), to.c_str()) != 0)
        return false;
    // The rename itself lives in the folder: write the folder out too, so that after a power
    // cut the name points at the new file. A folder that cannot be synced changes nothing.
    std::string::size_type slash = to.find_last_of('/');
    std::string folder = slash == std::string::npos ? "." : to.substr(0, slash + 1);
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
    return true;
}

// unlink, not remove: a directory standing where a file is expected must never go.
bool RemoveFile(const std::string& p) {
    return ::unlink(p.c_str()) == 0;
}

long CurrentProcessId() {
    return static_cast<long>(::getpid());
}

namespace {

// Closes a file descriptor at the end of a scope.
class FdCloser {
  public:
    explicit FdCloser(int fd) : fd(fd) {}
    ~FdCloser() { ::close(fd); }
    FdCloser(const FdCloser&) = delete;
    FdCloser& operator=(const FdCloser&) = delete;

  private:
    int fd;
};

} // namespace

ReadOutcome ReadFileStart(const std::string& path, std::size_t limit, std::string& bytes) {
    bytes.clear();
    // Non-blocking, so that opening a FIFO cannot hang; a regular file reads the same way.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? ReadOutcome::Missing : ReadOutcome::OpenFailed;
    FdCloser closer(fd);
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        return ReadOutcome::OpenFailed;
    char buf[16 * 1024];
    while (bytes.size() < limit) {
        std::size_t want = std::min(sizeof buf, limit - bytes.size());
        ssize_t got = ::read(fd, buf, want);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return ReadOutcome::ReadFailed;
        if (got == 0)
            break;
        bytes.append(buf, static_cast<std::size_t>(got));
    }
    return ReadOutcome::Read;
}

bool RegularFileSize(const std::string& path, std::uint64_t& size) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0)
        return false;
    size = static_cast<std::uint64_t>(st.st_size);
    return true;
}

std::FILE* CreateNewFile(const std::string& path) {
    // O_EXCL refuses every existing name, a link included, so nothing is written through one.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0)
        return nullptr;
    std::FILE* f = ::fdopen(fd, "wb");
    if (!f)
        ::close(fd);
    return f;
}

LockHandle OpenLockFile(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
    return fd < 0 ? kNoLock : fd;
}

bool TryLockFile(LockHandle h) {
#ifdef __EMSCRIPTEN__
    // Only the node runner uses the system's files here, and Emscripten has no lock
    // between processes to take: the lock is free.
    (void)h;
    return true;
#else
    int fd = static_cast<int>(h);
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            return true;
        if (errno != EINTR)
            return false;
    }
#endif
}

void CloseLockFile(LockHandle h) {
    ::close(static_cast<int>(h));
}
