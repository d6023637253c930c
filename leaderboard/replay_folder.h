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

// The file name the recording of a game started at `start` is kept under once its line
// (`score` points under `name` at `level`) is added: the name ReplayKeeper saves it as.
std::string lineRecordingFileName(int score, const std::string& name, int level,
                                  const LocalTime& start);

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

// Recording file names grouped by the line key they carry (replayLineKey), each group
// earliest started first; names that are not recording names are left out.
using RecordingsByLine = std::map<std::string, std::vector<std::string>>;

// The given file names grouped as RecordingsByLine.
RecordingsByLine groupRecordings(const std::vector<std::string>& fileNames);

// The folder's recordings grouped by their line. False when the folder could not be listed.
bool recordingsByLine(const std::string& folder, RecordingsByLine& byLine);

// The recording of each line, in the lines' order; an empty name for a line without one.
// Equal lines each own a recording of their own: the first of them the earliest started,
// the next the one after, and so on.
std::vector<std::string> recordingsOfLines(const std::vector<ScoreEntry>& lines,
                                           const RecordingsByLine& byLine);

// The path of each line's recording in `folder`, in the lines' order, matched as
// recordingsOfLines matches them; an empty path for a line without one (every line when the
// folder cannot be listed).
std::vector<std::string> recordingPathsOfLines(const std::vector<ScoreEntry>& lines,
                                               const std::string& folder);

// Removes from `folder` every recording beyond those the lines keep (see ReplayKeeper).
// False when the folder could not be listed or a file could not be removed.
bool pruneReplays(const std::string& folder, const std::vector<ScoreEntry>& lines);
