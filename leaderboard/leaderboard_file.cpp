// The leaderboard file: load its lines, add a result, rank and rewrite it safely.
#include "leaderboard/leaderboard_file.h"

#include <algorithm>

#include "leaderboard/score_text.h"
#include "util/file_lock.h"
#include "util/files.h"

namespace {

const char kFileName[] = "Classifica.txt";
// Held by Add from its read to its write: a game that reads while another is between its
// own read and write would save over that game's result.
const char kLockName[] = "Classifica.lock";
// Another game holds the lock for one small read and write; this is ample.
const int kLockWaitMs = 2000;
const std::size_t kKeptLines = 10;

// The new content is written to a file of this process's own and then moved over the
// leaderboard in one step, so a crash, a full disk or another game saving at the same time
// never leaves a half-written leaderboard. Load never reads it.
std::string TempPathFor(const std::string& path) {
    return path + "." + std::to_string(CurrentProcessId()) + ".tmp";
}

// Byte-wise as unsigned values; a line that is a prefix of another ranks lower. Because
// the score field has a fixed width, this ranks score lines by score.
bool RanksHigher(const ScoreEntry& a, const ScoreEntry& b) {
    return std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), [](char x, char y) {
        return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
    });
}

} // namespace

std::string LeaderboardFile::ScoreFolder(const std::string& appName) {
    // One level at a time: nothing above the program's own folder is ever created. A file
    // standing where a folder belongs makes the folder unobtainable.
    std::string dir = WithTrailingSeparator(LocalAppDataFolder()) + appName;
    if (!EnsureDirectory(dir))
        return std::string();
    dir = WithTrailingSeparator(dir) + "Score";
    if (!EnsureDirectory(dir))
        return std::string();
    return WithTrailingSeparator(dir);
}

std::vector<ScoreEntry> LeaderboardFile::Load() {
    failed = false;
    readFailed = false;
    std::string folder = ScoreFolder(appName);
    if (folder.empty()) {
        failed = true;
        return {};
    }
    LineFile file(folder + kFileName);
    std::vector<ScoreEntry> lines = file.ReadLines();
    // A missing file is the first run: no results yet, and nothing is lost by writing one.
    readFailed = file.failed && !file.missing;
    return lines;
}

bool LeaderboardFile::Add(int score, std::string text, LineKeeper* keeper) {
    failed = false;
    readFailed = false;
    std::string folder = ScoreFolder(appName);
    if (folder.empty()) {
        failed = true;
        return false;
    }
    FileLock lock(folder + kLockName, kLockWaitMs);
    if (!lock.Held())
        return false;
    std::vector<ScoreEntry> lines = Load();
    // Saving what could be read of an unreadable file would throw the rest away.
    if (failed || readFailed)
        return false;
    const ScoreEntry added = scoreLine(score, text);
    lines.push_back(added);
    if (!SaveRanked(lines))
        return false;
    if (keeper != nullptr)
        keeper->linesSaved(folder, lines, added);
    return true;
}

bool LeaderboardFile::Save(std::vector<ScoreEntry> lines) {
    return SaveRanked(lines);
}

bool LeaderboardFile::SaveRanked(std::vector<ScoreEntry>& lines) {
    failed = false;
    std::sort(lines.begin(), lines.end(), RanksHigher);
    if (lines.size() > kKeptLines)
        lines.resize(kKeptLines);
    std::string folder = ScoreFolder(appName);
    if (folder.empty()) {
        failed = true;
        return false;
    }
    std::string path = folder + kFileName;
    std::string temp = TempPathFor(path);
    // A leftover of this name is from a crashed process that had the same id: it goes (a
    // link goes itself, never what it points to), and the new file is created exclusively.
    RemoveFile(temp);
    // The data reach the disk before the temp file replaces the old one.
    if (!LineFile(temp).WriteNewLines(lines) || !ReplaceFileAtomically(temp, path)) {
        RemoveFile(temp);
        return false;
    }
    return true;
}
