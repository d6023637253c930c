// The player's name: capitals, at most ten characters, each one Latin-1 byte.
#include "leaderboard/player_name.h"

#include <cwctype>

namespace {

bool isLatin1Printable(char32_t code) {
    return (code >= 0x20 && code <= 0x7E) || (code >= 0xA0 && code <= 0xFF);
}

bool isHighSurrogate(char32_t code) {
    return code >= 0xD800 && code <= 0xDBFF;
}
bool isLowSurrogate(char32_t code) {
    return code >= 0xDC00 && code <= 0xDFFF;
}

// The characters of a wide string, whatever the width of wchar_t (16 bits on Windows, 32
// elsewhere): a surrogate pair joins into one character, a lone half stays itself.
std::u32string charactersOf(const std::wstring& text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t code = static_cast<char32_t>(text[i]) & 0xFFFFFFFFu;
        const char32_t next =
            i + 1 < text.size() ? static_cast<char32_t>(text[i + 1]) & 0xFFFFFFFFu : 0;
        if (isHighSurrogate(code) && isLowSurrogate(next)) {
            out.push_back(0x10000 + ((code - 0xD800) << 10) + (next - 0xDC00));
            ++i;
        } else {
            out.push_back(code);
        }
    }
    return out;
}

} // namespace

char32_t nameCapital(char32_t c) {
    if (c >= U'a' && c <= U'z')
        return c - 0x20;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) // but the division sign
        return c - 0x20;
    if (c == 0xB5) // micro sign: GREEK CAPITAL LETTER MU
        return 0x39C;
    if (c == 0xFF) // y with diaeresis: its capital is U+0178
        return 0x178;
    if (c <= 0xFF)
        return c;
    // Only what the box shows: a character beyond Latin-1 is kept as '?' anyway.
    const std::wint_t wide = static_cast<std::wint_t>(c);
    if (static_cast<char32_t>(wide) != c) // beyond a 16-bit wint_t
        return c;
    return static_cast<char32_t>(std::towupper(wide));
}

std::u32string shownName(const std::u32string& typed) {
    std::u32string shown = typed.substr(0, MaxNameLength);
    for (char32_t& c : shown)
        c = nameCapital(c);
    return shown;
}

std::string storedName(const std::u32string& typed) {
    std::string name;
    for (char32_t c : typed.substr(0, MaxNameLength)) {
        // Only the Latin-1 capitals: the same bytes on every platform.
        const char32_t capital = c <= 0xFF ? nameCapital(c) : c;
        name.push_back(isLatin1Printable(capital)
                           ? static_cast<char>(static_cast<unsigned char>(capital))
                           : '?');
    }
    return name;
}

std::string storedName(const std::wstring& typed) {
    return storedName(charactersOf(typed));
}

bool isStoredName(const std::string& name) {
    std::u32string typed;
    for (char c : name)
        typed.push_back(static_cast<unsigned char>(c));
    return storedName(typed) == name;
}
