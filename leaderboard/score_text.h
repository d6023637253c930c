// The text a finished game puts on its leaderboard line, after the score, and the 8-bit
// name a typed name is stored as.
#pragma once

#include <string>

// The name padded with blanks to at least 12 characters, " Livello " and the level
// ("MARIO        Livello 4"). Control bytes of the name (below 0x20, and 0x7F) are stored
// as '?': a typed character whose low 8 bits are LF, CR or NUL would otherwise split the
// line or cut it short in the file.
std::string leaderboardText(const std::string& name, int level);

// The 8-bit name stored for a typed name: every character in U+0020..U+007E or
// U+00A0..U+00FF stays as its Latin-1 byte, every other one becomes '?' (a UTF-16 surrogate
// pair is one character), so the file never holds a different letter than the one typed.
std::string nameBytes(const std::wstring& typed);
