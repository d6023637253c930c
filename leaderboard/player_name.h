// The player's name: how a typed name is shown in the name box and kept on the leaderboard.
#pragma once

#include <string>

// The characters a name holds at most.
constexpr int MaxNameLength = 10;

// A character's capital: the one-character capital of a small letter, else the character
// itself. Within Latin-1 it is the same everywhere (the capitals of 'ÿ' and 'µ' lie beyond
// it); beyond Latin-1 it is the C library's (full Unicode in the browser module).
char32_t nameCapital(char32_t c);

// The typed text as the name box shows it: its first ten characters, as capitals.
std::u32string shownName(const std::u32string& typed);

// The 8-bit name kept for a typed name: its first ten characters as capitals, each one in
// U+0020..U+007E or U+00A0..U+00FF as its Latin-1 byte and every other one as '?', so the
// file never holds a different letter than the one typed. An empty result is no name.
std::string storedName(const std::u32string& typed);
// The same for the text of a Windows box (UTF-16 there: a surrogate pair is one character).
std::string storedName(const std::wstring& typed);

// True when `name` is what storedName keeps for some typed text: at most ten Latin-1 bytes,
// each printable and its own capital (empty too: a game recorded before any name was given).
bool isStoredName(const std::string& name);
