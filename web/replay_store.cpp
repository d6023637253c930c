// The leaderboard's recordings as one text for the browser's storage: name and base64.
#include "web/replay_store.h"

#include "game/clock.h"
#include "leaderboard/replay_file_name.h"

namespace {

// The standard base64 alphabet: the character at index n stands for the 6-bit value n.
constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

} // namespace

// Three bytes at a time form a 24-bit value, cut into four 6-bit digits; a tail of one or two
// bytes is padded with '='. For example the single byte 0x4D gives v = 0x4D0000, digits 19 and 16,
// so "TQ=="; empty input gives empty text.
std::string toBase64(const std::string& bytes) {
    std::string out;
    std::size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        const unsigned v = static_cast<unsigned char>(bytes[i]) << 16 |
                           static_cast<unsigned char>(bytes[i + 1]) << 8 |
                           static_cast<unsigned char>(bytes[i + 2]);
        out += {kDigits[v >> 18], kDigits[(v >> 12) & 63], kDigits[(v >> 6) & 63], kDigits[v & 63]};
    }
    if (i + 1 == bytes.size()) {
        const unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        out += {kDigits[v >> 18], kDigits[(v >> 12) & 63], '=', '='};
    } else if (i + 2 == bytes.size()) {
        const unsigned v = static_cast<unsigned char>(bytes[i]) << 16 |
                           static_cast<unsigned char>(bytes[i + 1]) << 8;
        out += {kDigits[v >> 18], kDigits[(v >> 12) & 63], kDigits[(v >> 6) & 63], '='};
    }
    return out;
}

namespace {

// A linear search of the 64 digits; any other character, '=' included, gives -1.
int digitValue(char c) {
    for (int i = 0; i < 64; ++i)
        if (kDigits[i] == c)
            return i;
    return -1;
}

} // namespace

// Only the last group may carry '=' padding, as its fourth character or as its third and fourth.
// Padded places count as zero and drop one or two bytes. A '=' anywhere else, or in the third
// place alone, fails through digitValue. out is cleared first, and on false it may hold the groups
// decoded so far.
bool fromBase64(const std::string& text, std::string& out) {
    out.clear();
    if (text.size() % 4 != 0)
        return false;
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        const int pad = last ? (text[i + 3] == '=') + (text[i + 2] == '=') : 0;
        unsigned v = 0;
        for (int k = 0; k < 4; ++k) {
            const int d = k >= 4 - pad ? 0 : digitValue(text[i + static_cast<std::size_t>(k)]);
            if (d < 0)
                return false;
            v = v << 6 | static_cast<unsigned>(d);
        }
        out.push_back(static_cast<char>(v >> 16));
        if (pad < 2)
            out.push_back(static_cast<char>((v >> 8) & 255));
        if (pad < 1)
            out.push_back(static_cast<char>(v & 255));
    }
    return true;
}

// Lines come out in the map's name order.
std::string replayStoreText(const ReplayFiles& files) {
    std::string text;
    for (const auto& [name, bytes] : files)
        text += name + " " + toBase64(bytes) + "\n";
    return text;
}

// Splits on newlines, and the last line needs none. A line with no blank is skipped; the text
// after the first blank is the base64, and a repeated name keeps its last line.
ReplayFiles replayFilesOf(const std::string& text) {
    ReplayFiles files;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        const std::size_t blank = line.find(' ');
        if (blank == std::string::npos)
            continue;
        const std::string name = line.substr(0, blank);
        std::string key;
        LocalTime when;
        std::string bytes;
        // Only a recording's own name: it can never reach outside the recordings' folder.
        if (parseReplayFileName(name, key, when) && fromBase64(line.substr(blank + 1), bytes))
            files[name] = bytes;
    }
    return files;
}
