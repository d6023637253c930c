// The platform's file hooks over files kept in memory, for the browser page: the leaderboard
// and the recordings live there between their copies in the page's storage, and the module
// needs no file system of Emscripten's. One page, one thread: no locking inside.
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "util/files.h"
#include "util/folder_list.h"
#include "util/platform_io.h"

namespace {

constexpr char kDataFolder[] = "/data";

// The files and folders by normalised path ("/a/b"; the root is "/"). The root and the data
// folder are there from the start, as a system's user folder is.
struct MemoryDisk {
    std::map<std::string, std::string> files;
    std::set<std::string> folders{"/", kDataFolder};
};

MemoryDisk& Disk() {
    static MemoryDisk disk;
    return disk;
}

// The one spelling of a path: "//", "." and ".." resolved and no trailing '/', relative
// paths taken from the root. None for an empty path, which names nothing.
std::optional<std::string> Normalised(const std::string& path) {
    if (path.empty())
        return std::nullopt;
    std::vector<std::string> parts;
    std::string::size_type begin = 0;
    while (begin <= path.size()) {
        std::string::size_type end = path.find('/', begin);
        if (end == std::string::npos)
            end = path.size();
        const std::string part = path.substr(begin, end - begin);
        if (part == "..") {
            if (!parts.empty())
                parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        begin = end + 1;
    }
    std::string normalised;
    for (const std::string& part : parts)
        normalised += "/" + part;
    return normalised.empty() ? "/" : normalised;
}

// The folder a normalised path lies in ("/" for the root itself).
std::string ParentOf(const std::string& normalised) {
    const std::string::size_type slash = normalised.rfind('/');
    return slash == 0 || slash == std::string::npos ? "/" : normalised.substr(0, slash);
}

bool IsFolder(const std::string& normalised) {
    return Disk().folders.count(normalised) != 0;
}

bool IsFile(const std::string& normalised) {
    return Disk().files.count(normalised) != 0;
}

// A new entry may be made at the path: its folder exists and the root is not the path.
bool CanMake(const std::string& normalised) {
    return normalised != "/" && IsFolder(ParentOf(normalised));
}

// The lock files open and the locks taken: a second handle on a held lock is refused, as
// another process's would be.
struct LockTable {
    std::map<LockHandle, std::string> open; // handle -> lock file's path
    std::map<std::string, LockHandle> held; // lock file's path -> its holder
    LockHandle next = 0;
};

LockTable& Locks() {
    static LockTable locks;
    return locks;
}

} // namespace

ReadOutcome ReadFileStart(const std::string& path, std::size_t limit, std::string& bytes) {
    bytes.clear();
    const std::optional<std::string> at = Normalised(path);
    if (at && IsFolder(*at))
        return ReadOutcome::OpenFailed;
    const auto file = at ? Disk().files.find(*at) : Disk().files.end();
    if (file == Disk().files.end())
        return ReadOutcome::Missing;
    bytes = file->second.substr(0, limit);
    return ReadOutcome::Read;
}

bool RegularFileSize(const std::string& path, std::uint64_t& size) {
    const std::optional<std::string> at = Normalised(path);
    const auto file = at ? Disk().files.find(*at) : Disk().files.end();
    if (file == Disk().files.end())
        return false;
    size = file->second.size();
    return true;
}

WriteOutcome WriteFileBytes(const std::string& path, const std::string& bytes, FileWrite mode) {
    const std::optional<std::string> at = Normalised(path);
    if (!at || !CanMake(*at) || IsFolder(*at))
        return WriteOutcome::OpenFailed;
    if (mode == FileWrite::CreateNewSynced && IsFile(*at))
        return WriteOutcome::OpenFailed;
    Disk().files[*at] = bytes;
    return WriteOutcome::Written;
}

std::string LocalAppDataFolder() {
    return kDataFolder;
}

const char* PathSeparator() {
    return "/";
}

bool FileExists(const std::string& p) {
    const std::optional<std::string> at = Normalised(p);
    return at && (IsFile(*at) || IsFolder(*at));
}

bool IsDirectory(const std::string& p) {
    const std::optional<std::string> at = Normalised(p);
    return at && IsFolder(*at);
}

bool EnsureDirectory(const std::string& p) {
    const std::optional<std::string> at = Normalised(p);
    if (!at || IsFile(*at))
        return false;
    if (IsFolder(*at))
        return true;
    if (!CanMake(*at))
        return false;
    Disk().folders.insert(*at);
    return true;
}

bool OpenLink(const std::string& /*target*/) {
    return false; // the page opens its own links
}

bool ReplaceFileAtomically(const std::string& from, const std::string& to) {
    const std::optional<std::string> source = Normalised(from);
    const std::optional<std::string> target = Normalised(to);
    if (!source || !target || !IsFile(*source) || !CanMake(*target) || IsFolder(*target))
        return false;
    if (*source != *target) {
        std::map<std::string, std::string>& files = Disk().files;
        files[*target] = std::move(files[*source]);
        files.erase(*source);
    }
    return true;
}

bool RemoveFile(const std::string& p) {
    const std::optional<std::string> at = Normalised(p);
    return at && Disk().files.erase(*at) != 0;
}

long CurrentProcessId() {
    return 1; // the page's one module
}

bool ListFiles(const std::string& folder, std::vector<std::string>& names) {
    names.clear();
    const std::optional<std::string> at = Normalised(folder);
    if (!at || !IsFolder(*at))
        return false;
    const std::string prefix = *at == "/" ? *at : *at + "/";
    const std::map<std::string, std::string>& files = Disk().files;
    // The folder's paths sort together, right after the prefix itself.
    for (auto file = files.lower_bound(prefix);
         file != files.end() && file->first.compare(0, prefix.size(), prefix) == 0; ++file) {
        const std::string name = file->first.substr(prefix.size());
        if (name.find('/') == std::string::npos) // not in a sub-folder
            names.push_back(name);
    }
    return true;
}

LockHandle OpenLockFile(const std::string& path) {
    const std::optional<std::string> at = Normalised(path);
    if (!at || IsFolder(*at))
        return kNoLock;
    if (!IsFile(*at)) {
        if (!CanMake(*at))
            return kNoLock;
        Disk().files[*at] = std::string();
    }
    LockTable& locks = Locks();
    const LockHandle handle = locks.next++;
    locks.open[handle] = *at;
    return handle;
}

bool TryLockFile(LockHandle h) {
    LockTable& locks = Locks();
    const auto file = locks.open.find(h);
    if (file == locks.open.end())
        return false;
    const auto [holder, taken] = locks.held.emplace(file->second, h);
    return taken || holder->second == h;
}

void CloseLockFile(LockHandle h) {
    LockTable& locks = Locks();
    const auto file = locks.open.find(h);
    if (file == locks.open.end())
        return;
    const auto holder = locks.held.find(file->second);
    if (holder != locks.held.end() && holder->second == h)
        locks.held.erase(holder);
    locks.open.erase(file);
}
