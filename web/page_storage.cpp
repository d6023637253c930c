// PageLeaderboardStorage: the leaderboard file and its recordings filled from, and kept in,
// the page's storage.
#include "web/page_storage.h"

#include <optional>
#include <vector>

#include "game/recording.h"
#include "leaderboard/leaderboard_file.h"
#include "leaderboard/replay_folder.h"
#include "util/files.h"
#include "util/folder_list.h"
#include "web/replay_store.h"

namespace {

constexpr char LeaderboardFileName[] = "Classifica.txt";
// The game writes ten short lines; anything near this is no leaderboard it wrote.
constexpr std::size_t MaxLeaderboardBytes = 1024 * 1024;

// Every folder of an absolute path, made one level at a time where missing: the leaderboard
// code makes only its own two, below the data folder.
void ensureFolders(const std::string& path) {
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1))
        EnsureDirectory(path.substr(0, slash));
    EnsureDirectory(path);
}

} // namespace

std::string PageLeaderboardStorage::filePath() const {
    ensureFolders(LocalAppDataFolder());
    const std::string folder = LeaderboardFile::ScoreFolder(leaderboardName);
    return folder.empty() ? folder : folder + LeaderboardFileName;
}

std::string PageLeaderboardStorage::replayFolder() const {
    return replayFolderOf(LeaderboardFile::ScoreFolder(leaderboardName));
}

void PageLeaderboardStorage::fillReplays(const std::string& folder) {
    if (!EnsureDirectory(folder))
        return;
    std::vector<std::string> names;
    ListFiles(folder, names);
    for (const std::string& name : names)
        RemoveFile(folder + "/" + name);
    std::string text;
    const StoredFile stored = page.loadReplays(text);
    // Recordings that could not be read must not be stored over with the folder's few.
    replaysUnread = stored == StoredFile::Unreadable;
    if (stored != StoredFile::Loaded)
        return;
    for (const auto& [name, bytes] : replayFilesOf(text))
        WriteWholeFile(folder + "/" + name, bytes);
}

void PageLeaderboardStorage::keepReplays(const std::string& folder) {
    std::vector<std::string> names;
    if (replaysUnread || !ListFiles(folder, names))
        return;
    ReplayFiles files;
    for (const std::string& name : names)
        if (const std::optional<std::string> bytes =
                ReadWholeFile(folder + "/" + name, MaxRecordingBytes);
            bytes && bytes->size() <= MaxRecordingBytes)
            files[name] = *bytes;
    // What replayFilesOf would not read back is not stored either.
    page.storeReplays(replayStoreText(files));
}

bool PageLeaderboardStorage::fill() {
    const std::string path = filePath();
    if (path.empty())
        return false;
    fillReplays(replayFolder());
    std::string bytes;
    switch (page.loadLeaderboard(bytes)) {
    case StoredFile::Loaded:
        if (WriteWholeFile(path, bytes))
            return true;
        break;
    case StoredFile::None:
        return RemoveFile(path) || !FileExists(path);
    case StoredFile::Unreadable:
        break;
    }
    RemoveFile(path); // no stale or half-written lines are read in their place
    return false;
}

bool PageLeaderboardStorage::keep() {
    const std::string path = filePath();
    if (path.empty())
        return false;
    // An unread file is not an empty one: storing "" would drop every stored line.
    const std::optional<std::string> bytes = ReadWholeFile(path, MaxLeaderboardBytes);
    if (!bytes.has_value() || bytes->size() > MaxLeaderboardBytes || !page.storeLeaderboard(*bytes))
        return false;
    // Only after the line is stored: a recording never takes the line's place.
    keepReplays(replayFolder());
    return true;
}
