// The runner's two file commands: play a recording, and check a leaderboard by its recordings.
#pragma once

#include <iosfwd>
#include <string>

// Where a command writes: its results, and its "error:" lines.
struct CommandStreams {
    std::ostream& out;
    std::ostream& err;
};

// vorbin-sim replay FILE: plays the recording and prints what it holds (the name escaped, as
// EscapedText does) and whether the game would have counted it, then the final field (as
// "board" prints it) and the final state as its last line (as "state" prints it). 0 when the
// whole recording was reproduced, counted or not; 1, with an "error:" line, when it cannot be
// read, is of another version or plays otherwise.
int replayCommand(const std::string& path, CommandStreams io);

// vorbin-sim verify SCOREFILE REPLAYDIR: one line per leaderboard line (escaped), telling
// whether its recording in REPLAYDIR reproduces it as the game would have written it:
// "reproduced" when the replay ends with its score, level and name and the game would have
// counted it (whyNotCounted); "not counted: <reason>" when the line follows from the
// recording but the game would never have written it; otherwise why not. 0 when every line
// is reproduced, else 1.
int verifyCommand(const std::string& scoreFile, const std::string& replayDir, CommandStreams io);
