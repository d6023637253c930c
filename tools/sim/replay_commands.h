// The runner's two file commands: play a recording, and check a leaderboard by its recordings.
#pragma once

#include <iosfwd>
#include <string>

// Where a command writes: its results, and its "error:" lines.
struct CommandStreams {
    std::ostream& out;
    std::ostream& err;
};

// The leaderboard line a game adds: the score as eight digits, a blank, then the name and
// the level as the leaderboard writes them.
std::string leaderboardLine(int score, const std::string& name, int level);

// vorbin-sim replay FILE: plays the recording and prints what it holds, then the final field
// (as "board" prints it) and the final state as its last line (as "state" prints it). 0 when
// the whole recording was reproduced; 1, with an "error:" line, when it cannot be read, is of
// another version or plays otherwise.
int replayCommand(const std::string& path, CommandStreams io);

// vorbin-sim verify SCOREFILE REPLAYDIR: one line per leaderboard line, telling whether its
// recording in REPLAYDIR reproduces its score, level and name, or why not. 0 when every line
// is reproduced, else 1.
int verifyCommand(const std::string& scoreFile, const std::string& replayDir, CommandStreams io);
