// Folder, file and link functions on Windows: the shell's local application-data folder,
// the ANSI file-system calls and ShellExecuteW.
#include <windows.h>

#include <algorithm>
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>
#include <shlobj.h>
#include <sys/stat.h>

#include "util/files.h"
#include "util/platform_io.h"
#include "util/platform_stdio.h"
#include "util/text.h"

namespace {

// `w` in the system code page, the one the ANSI file functions read; false when a
// character has no place in it.
bool ToSystemCodePage(const std::wstring& w, std::string& out) {
    const UINT codePage = GetACP();
    // UTF-8 holds every character, and refuses the two loss-reporting arguments.
    const bool utf8 = codePage == CP_UTF8;
    const DWORD flags = utf8 ? 0 : WC_NO_BEST_FIT_CHARS;
    BOOL lost = FALSE;
    BOOL* lostOut = utf8 ? nullptr : &lost;
    const int length = static_cast<int>(w.size());
    const int size =
        WideCharToMultiByte(codePage, flags, w.data(), length, nullptr, 0, nullptr, lostOut);
    if (size <= 0 || lost)
        return false;
    out.assign(static_cast<std::size_t>(size), '\0');
    return WideCharToMultiByte(codePage, flags, w.data(), length, &out[0], size, nullptr,
                               lostOut) == size &&
           !lost;
}

} // namespace

std::string AnsiPathOf(const std::wstring& path) {
    std::string narrow;
    if (ToSystemCodePage(path, narrow))
        return narrow;
    // A character the code page lacks (a user name in another script): the short form of an
    // existing path is spelt with characters every code page has.
    wchar_t shortPath[MAX_PATH] = {};
    const DWORD length = GetShortPathNameW(path.c_str(), shortPath, MAX_PATH);
    if (length > 0 && length < MAX_PATH && ToSystemCodePage(shortPath, narrow))
        return narrow;
    return ToNarrow(path);
}

std::string LocalAppDataFolder() {
    wchar_t buf[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathW(nullptr, CSIDL_LOCAL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, buf)))
        return std::string();
    // The low byte of each character (ToNarrow) names the folder only where the code page
    // maps those bytes back to the same characters; elsewhere, for a user name in Polish or in
    // Cyrillic, it names a folder that does not exist and no result could ever be kept.
    return AnsiPathOf(buf);
}

const char* PathSeparator() {
    return "\\";
}

bool FileExists(const std::string& p) {
    return GetFileAttributesA(p.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool IsDirectory(const std::string& p) {
    const DWORD attributes = GetFileAttributesA(p.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool EnsureDirectory(const std::string& p) {
    if (IsDirectory(p))
        return true;
    if (CreateDirectoryA(p.c_str(), nullptr))
        return true;
    // Another process may have made it a moment ago; a plain file in its place is no folder.
    return GetLastError() == ERROR_ALREADY_EXISTS && IsDirectory(p);
}

bool OpenLink(const std::string& target) {
    HINSTANCE r =
        ShellExecuteW(nullptr, L"open", ToWide(target).c_str(), nullptr, nullptr, SW_SHOW);
    // The shell's convention: a value above 32 means success.
    return reinterpret_cast<INT_PTR>(r) > 32;
}

bool SyncFileToDisk(std::FILE* f) {
    return std::fflush(f) == 0 && _commit(_fileno(f)) == 0;
}

bool ReplaceFileAtomically(const std::string& from, const std::string& to) {
    // A reader in another process (a game starting up) may hold the old file open for a
    // moment, which refuses the replace: try again for up to about a second.
    for (int attempt = 0;; ++attempt) {
        if (MoveFileExA(from.c_str(), to.c_str(),
                        MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return true;
        const DWORD error = GetLastError();
        const bool busy = error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION;
        // A folder in the file's place refuses in the same words, and for good.
        if (!busy || attempt >= 100 || IsDirectory(to))
            return false;
        Sleep(10);
    }
}

bool RemoveFile(const std::string& p) {
    return DeleteFileA(p.c_str()) != FALSE;
}

long CurrentProcessId() {
    return static_cast<long>(GetCurrentProcessId());
}

namespace {

// Closes a file handle at the end of a scope.
class HandleCloser {
  public:
    explicit HandleCloser(HANDLE h) : h(h) {}
    ~HandleCloser() { CloseHandle(h); }
    HandleCloser(const HandleCloser&) = delete;
    HandleCloser& operator=(const HandleCloser&) = delete;

  private:
    HANDLE h;
};

} // namespace

ReadOutcome ReadFileStart(const std::string& path, std::size_t limit, std::string& bytes) {
    bytes.clear();
    // Full sharing: a reader must never stand in the way of a writer replacing the file.
    HANDLE h = CreateFileA(path.c_str(), GENERIC_READ,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND
                   ? ReadOutcome::Missing
                   : ReadOutcome::OpenFailed;
    }
    HandleCloser closer(h);
    BY_HANDLE_FILE_INFORMATION info;
    if (GetFileType(h) != FILE_TYPE_DISK || !GetFileInformationByHandle(h, &info) ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return ReadOutcome::OpenFailed;
    char buf[16 * 1024];
    while (bytes.size() < limit) {
        const DWORD want = static_cast<DWORD>(std::min(sizeof buf, limit - bytes.size()));
        DWORD got = 0;
        if (!ReadFile(h, buf, want, &got, nullptr))
            return ReadOutcome::ReadFailed;
        if (got == 0)
            break;
        bytes.append(buf, got);
    }
    return ReadOutcome::Read;
}

bool RegularFileSize(const std::string& path, std::uint64_t& size) {
    // Opened as a reader opens it, so that a device or a pipe is told apart the same way.
    HANDLE h = CreateFileA(path.c_str(), GENERIC_READ,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    HandleCloser closer(h);
    BY_HANDLE_FILE_INFORMATION info;
    if (GetFileType(h) != FILE_TYPE_DISK || !GetFileInformationByHandle(h, &info) ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return false;
    size = (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    return true;
}

std::FILE* CreateNewFile(const std::string& path) {
    // _O_EXCL is CREATE_NEW: every existing name is refused, a link included.
    int fd = _open(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                   _S_IREAD | _S_IWRITE);
    if (fd < 0)
        return nullptr;
    std::FILE* f = _fdopen(fd, "wb");
    if (!f)
        _close(fd);
    return f;
}

LockHandle OpenLockFile(const std::string& path) {
    // The link itself, never what it points to, is opened or made.
    HANDLE h =
        CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE,
                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                    FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    return h == INVALID_HANDLE_VALUE ? kNoLock : reinterpret_cast<LockHandle>(h);
}

bool TryLockFile(LockHandle h) {
    OVERLAPPED at = {};
    return LockFileEx(reinterpret_cast<HANDLE>(h),
                      LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at) != FALSE;
}

void CloseLockFile(LockHandle h) {
    // Closing the handle releases the lock.
    CloseHandle(reinterpret_cast<HANDLE>(h));
}
