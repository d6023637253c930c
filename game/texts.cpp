// Formatting of the score boxes and the marquee line, and the marquee's rotation.
#include "game/texts.h"

#include "util/text.h"

const char* const MessageLevelDone = "Livello completato!";
const char* const MessageGameWon = "Bravo. Gioco completato!";
const char* const MessageGameOver = "Fine gioco!";
const char* const MessagePaused = "Pausa";

std::string scoreBoxText(int score) {
    return "Punteggio: " + FormatZeroPadded(score, 5);
}

std::string levelBoxText(int level) {
    return "Livello: " + FormatZeroPadded(level, 2);
}

std::string livesBoxText(int lives) {
    return "Vite: " + FormatInt64(lives);
}

std::string marqueeLineText(int rank, const std::string& line) {
    return "Classifica: " + FormatInt64(rank) + "\xB0 Punteggio " + line;
}

bool advanceMarquee(const std::vector<std::string>& lines, int& index, std::string& text) {
    if (lines.empty())
        return false;
    // An index that is negative or past the end, as after the lines shrink on reload, blanks the
    // strip for one period and restarts at 0. The next call then shows rank 1.
    if (index < 0 || static_cast<std::size_t>(index) >= lines.size()) {
        text.clear();
        index = 0;
        return true;
    }
    // The rank is the index plus one, so index 0 shows rank 1. After the last line the index
    // equals the size, which the next call turns into the empty period.
    text = marqueeLineText(index + 1, lines[static_cast<std::size_t>(index)]);
    ++index;
    return true;
}
