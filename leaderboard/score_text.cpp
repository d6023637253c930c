// The leaderboard text of a finished game and the stored form of a typed name.
#include "leaderboard/score_text.h"

#include "util/text.h"

namespace {

constexpr unsigned kNameWidth = 12;

bool isControlByte(char c) {
    const unsigned char byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
}

bool isLatin1Printable(unsigned long code) {
    return (code >= 0x20 && code <= 0x7E) || (code >= 0xA0 && code <= 0xFF);
}

bool isHighSurrogate(unsigned long code) {
    return code >= 0xD800 && code <= 0xDBFF;
}
bool isLowSurrogate(unsigned long code) {
    return code >= 0xDC00 && code <= 0xDFFF;
}

} // namespace

std::string leaderboardText(const std::string& name, int level) {
    std::string shown = name;
    for (char& c : shown) {
        if (isControlByte(c))
            c = '?';
    }
    return PadRight(shown, ' ', kNameWidth) + " Livello " + FormatInt64(level);
}

std::string nameBytes(const std::wstring& typed) {
    std::string name;
    name.reserve(typed.size());
    for (std::size_t i = 0; i < typed.size(); ++i) {
        // Read as unsigned whatever the width of wchar_t (16 bits on Windows, 32 elsewhere).
        const unsigned long code = static_cast<unsigned long>(typed[i]) & 0xFFFFFFFFul;
        if (isLatin1Printable(code)) {
            name.push_back(static_cast<char>(static_cast<unsigned char>(code)));
            continue;
        }
        // A character beyond U+FFFF comes as two UTF-16 units: one '?' for both.
        if (isHighSurrogate(code) && i + 1 < typed.size() &&
            isLowSurrogate(static_cast<unsigned long>(typed[i + 1]) & 0xFFFFFFFFul))
            ++i;
        name.push_back('?');
    }
    return name;
}
