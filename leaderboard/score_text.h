// The leaderboard line of a finished game: its score field and its text.
#pragma once

#include <string>

// The name padded with blanks to at least 12 characters, " Livello " and the level
// ("MARIO        Livello 4"). Control bytes of the name (below 0x20, and 0x7F) are stored
// as '?': a typed character whose low 8 bits are LF, CR or NUL would otherwise split the
// line or cut it short in the file.
std::string leaderboardText(const std::string& name, int level);

// A leaderboard line: the score as eight zero-padded digits (only the last eight kept, as
// the file keeps them), a blank, then the text.
std::string scoreLine(int score, const std::string& text);

// The line a game adds: scoreLine of the score and leaderboardText of the name and level.
std::string leaderboardLine(int score, const std::string& name, int level);
