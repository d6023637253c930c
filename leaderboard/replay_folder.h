// The recordings of the leaderboard's lines, in the folder Replay beside the leaderboard file.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "game/clock.h"
#include "leaderboard/leaderboard_file.h"

// The recording folder inside a leaderboard folder (which ends with a separator), without a
// separator at its end.
std::string replayFolderOf(const std::string& scoreFolder);

// Saves the added line's recording, if it has one, and removes the recordings of lines no
// longer among the ten. A line that appears k times keeps k recordings, the earliest started
// ones; files whose names are not recording names are left alone.
class ReplayKeeper : public LineKeeper {
  public:
    // No recording: only the folder is brought in step with the lines.
    ReplayKeeper() = default;
    ReplayKeeper(std::string bytes, const LocalTime& start)
        : bytes(std::move(bytes)), start(start), hasRecording(true) {}

    void linesSaved(const std::string& scoreFolder, const std::vector<ScoreEntry>& lines,
                    const ScoreEntry& added) override;

    // After linesSaved: the added line's recording is in the folder.
    bool saved = false;

  private:
    std::string bytes;
    LocalTime start;
    bool hasRecording = false;
};

// The folder's recordings grouped by the line their name carries, each group oldest first
// (files that are not recordings are left out): a line that stands k times owns the k oldest.
// False when the folder could not be listed.
bool recordingsByLine(const std::string& folder,
                      std::map<std::string, std::vector<std::string>>& byLine);

// Removes from `folder` every recording beyond those the lines keep (see ReplayKeeper).
// False when the folder could not be listed or a file could not be removed.
bool pruneReplays(const std::string& folder, const std::vector<ScoreEntry>& lines);
