// The recordings of the leaderboard's lines: saved crash-safe, pruned to the lines kept.
#include "leaderboard/replay_folder.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <utility>

#include "leaderboard/replay_file_name.h"
#include "leaderboard/score_text.h"
#include "util/files.h"
#include "util/folder_list.h"

std::string lineRecordingFileName(int score, const std::string& name, int level,
                                  const LocalTime& start) {
    return replayFileName(leaderboardLine(score, name, level), start);
}

std::string replayFolderOf(const std::string& scoreFolder) {
    return scoreFolder + "Replay";
}

RecordingsByLine groupRecordings(const std::vector<std::string>& fileNames) {
    // Each recording's start as a 100-ns count and its name, so that sorting dates them.
    std::map<std::string, std::vector<std::pair<std::int64_t, std::string>>> dated;
    for (const std::string& name : fileNames) {
        std::string key;
        LocalTime start;
        std::int64_t count = 0;
        if (parseReplayFileName(name, key, start) && calendarToHundredNs(start, count))
            dated[key].emplace_back(count, name);
    }
    RecordingsByLine byLine;
    for (auto& [key, files] : dated) {
        std::sort(files.begin(), files.end());
        std::vector<std::string>& sorted = byLine[key];
        for (auto& file : files)
            sorted.push_back(std::move(file.second));
    }
    return byLine;
}

bool recordingsByLine(const std::string& folder, RecordingsByLine& byLine) {
    byLine.clear();
    std::vector<std::string> names;
    if (!ListFiles(folder, names))
        return false;
    byLine = groupRecordings(names);
    return true;
}

std::vector<std::string> recordingsOfLines(const std::vector<ScoreEntry>& lines,
                                           const RecordingsByLine& byLine) {
    std::map<std::string, std::size_t> taken;
    std::vector<std::string> files;
    files.reserve(lines.size());
    for (const ScoreEntry& line : lines) {
        const std::string key = replayLineKey(line);
        const auto found = byLine.find(key);
        std::size_t& next = taken[key];
        if (found != byLine.end() && next < found->second.size())
            files.push_back(found->second[next++]);
        else
            files.emplace_back();
    }
    return files;
}

std::vector<std::string> recordingPathsOfLines(const std::vector<ScoreEntry>& lines,
                                               const std::string& folder) {
    RecordingsByLine byLine;
    recordingsByLine(folder, byLine); // an unlisted folder holds no recording
    std::vector<std::string> paths = recordingsOfLines(lines, byLine);
    const std::string prefix = WithTrailingSeparator(folder);
    for (std::string& path : paths)
        if (!path.empty())
            path = prefix + path;
    return paths;
}

bool pruneReplays(const std::string& folder, const std::vector<ScoreEntry>& lines) {
    RecordingsByLine found;
    if (!recordingsByLine(folder, found))
        return false;
    const std::vector<std::string> owned = recordingsOfLines(lines, found);
    const std::set<std::string> kept(owned.begin(), owned.end());
    bool ok = true;
    const std::string prefix = WithTrailingSeparator(folder);
    for (const auto& [key, files] : found)
        for (const std::string& file : files)
            if (kept.count(file) == 0)
                ok = RemoveFile(prefix + file) && ok;
    return ok;
}

void ReplayKeeper::linesSaved(const std::string& scoreFolder, const std::vector<ScoreEntry>& lines,
                              const ScoreEntry& added) {
    saved = false;
    const std::string folder = replayFolderOf(scoreFolder);
    if (!EnsureDirectory(folder))
        return;
    if (hasRecording && std::find(lines.begin(), lines.end(), added) != lines.end()) {
        const std::string path = WithTrailingSeparator(folder) + replayFileName(added, start);
        // As the leaderboard itself: a file of this process's own, then one move over the
        // name, so a crash never leaves half a recording under a recording's name.
        const std::string temp = path + "." + std::to_string(CurrentProcessId()) + ".tmp";
        RemoveFile(temp);
        saved = WriteNewFile(temp, bytes) && ReplaceFileAtomically(temp, path);
        if (!saved)
            RemoveFile(temp);
    }
    // A line equal to others may have just fallen off with the added line kept in its place:
    // the count per line decides, so prune whether or not this one was saved.
    pruneReplays(folder, lines);
    // The added recording may itself be the one beyond its line's count.
    saved = saved && FileExists(WithTrailingSeparator(folder) + replayFileName(added, start));
}
