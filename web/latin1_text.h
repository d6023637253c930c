// Latin-1 and UTF-8 text for the page: conversions, JSON quoting and the name box.
#pragma once

#include <string>

// Every byte becomes the code point of the same value.
std::string utf8FromLatin1(const std::string& bytes);
// UTF-8 of code points; a surrogate or a value beyond U+10FFFF becomes U+FFFD.
std::string utf8FromCodePoints(const std::u32string& text);
// The code points of UTF-8 text; a malformed sequence is one U+FFFD per bad byte.
std::u32string codePointsOfUtf8(const std::string& utf8);
// Every code point up to U+00FF becomes its byte, any other one '?'.
std::string latin1FromUtf8(const std::string& utf8);
// A JSON string literal (quotes included) of Latin-1 text, as UTF-8.
std::string jsonString(const std::string& latin1);
// The typed text (UTF-8) as the name dialog's box shows it (shownName), as UTF-8.
std::string nameBoxText(const std::string& utf8);
