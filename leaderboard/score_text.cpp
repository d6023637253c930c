// The leaderboard line and text of a finished game.
#include "leaderboard/score_text.h"

#include "util/text.h"

namespace {

constexpr unsigned kNameWidth = 12;

bool isControlByte(char c) {
    // Going through unsigned char keeps bytes of 0x80 and above positive, so they are not taken
    // for control bytes and stay in the name.
    const unsigned char byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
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

std::string scoreLine(int score, const std::string& text) {
    std::string field = FormatZeroPadded(score, 8);
    // A nine-digit score such as 123456789 loses its first character and is written as "23456789",
    // keeping the field eight characters wide.
    if (field.size() > 8)
        field.erase(0, field.size() - 8); // the last eight characters stay
    return field + " " + text;
}

std::string leaderboardLine(int score, const std::string& name, int level) {
    return scoreLine(score, leaderboardText(name, level));
}
