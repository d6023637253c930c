// Leaderboard line and start time -> a file name that is safe on Windows and POSIX, and back.
#include "leaderboard/replay_file_name.h"

#include <cstdint>
#include <cstdio>

namespace {

const char Extension[] = ".replay";
constexpr std::size_t MaxKeyLength = 96;
// A key longer than MaxKeyLength is cut to at most this many characters, and the 17-character tail
// is added after it.
constexpr std::size_t KeptPrefix = 80;

// Only ASCII letters and digits stay as they are. Every '-' is escaped, so a '-' in a key always
// stands for a blank.
bool isPlain(unsigned char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// FNV-1a, 64 bits: the same on every platform.
std::uint64_t hashOf(const std::string& s) {
    std::uint64_t h = 14695981039346656037ull;
    for (char c : s) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    return h;
}

// Reads exactly count decimal digits starting at pos. It fails when they would run past the end or
// when any of them is not a digit, and value may then hold a partial number.
bool digitsAt(const std::string& s, std::size_t pos, std::size_t count, int& value) {
    if (pos + count > s.size())
        return false;
    value = 0;
    for (std::size_t i = pos; i < pos + count; ++i) {
        if (s[i] < '0' || s[i] > '9')
            return false;
        value = value * 10 + (s[i] - '0');
    }
    return true;
}

} // namespace

std::string replayLineKey(const std::string& line) {
    static const char hex[] = "0123456789ABCDEF";
    std::string key;
    for (char ch : line) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (isPlain(c)) {
            key.push_back(ch);
        } else if (c == ' ') {
            key.push_back('-');
        } else {
            key.push_back('%');
            // Each byte becomes '%' and its high and low nibble in hex; '-' (0x2D) becomes "%2D".
            key.push_back(hex[c >> 4]);
            key.push_back(hex[c & 15]);
        }
    }
    // Escaping can triple the length: a line of 40 escaped bytes gives a key of 120 characters.
    if (key.size() > MaxKeyLength) {
        // Cut before a half escape, so that the kept part reads back as bytes.
        std::size_t cut = KeptPrefix;
        // If index 79 is '%', the cut would keep a bare '%', so the cut moves to 79. If index 78
        // is '%', only one hex digit would stay, so the cut moves to 78.
        if (key[cut - 1] == '%')
            cut -= 1;
        else if (key[cut - 2] == '%')
            cut -= 2;
        // Room for '~', 16 hex digits and the terminator.
        char tail[20];
        // The hash covers the whole raw line, not the key, so two lines with the same first 80 key
        // characters still get different names.
        std::snprintf(tail, sizeof tail, "~%016llX", static_cast<unsigned long long>(hashOf(line)));
        key = key.substr(0, cut) + tail;
    }
    return key;
}

std::string replayFileName(const std::string& line, const LocalTime& start) {
    char time[96];
    // %04d gives at least four year digits; a year above 9999 gives five, which the parser
    // accepts.
    std::snprintf(time, sizeof time, "_%04d%02d%02d-%02d%02d%02d-%03d", start.year, start.month,
                  start.day, start.hour, start.minute, start.second, start.millisecond);
    return replayLineKey(line) + time + Extension;
}

bool parseReplayFileName(const std::string& fileName, std::string& lineKey, LocalTime& start) {
    const std::size_t ext = sizeof Extension - 1;
    // The last '_' is the one before the time, because the key escapes '_' and never holds one.
    const std::size_t under = fileName.rfind('_');
    if (fileName.size() < ext || fileName.compare(fileName.size() - ext, ext, Extension) != 0 ||
        under == std::string::npos)
        return false;
    // "_YYYYMMDD-HHMMSS-mmm", with a fifth year digit after the year 9999.
    const std::string time = fileName.substr(under + 1, fileName.size() - ext - under - 1);
    // "20260101-120000-000" is 19 characters and means four year digits; 20 characters means five.
    // Any other length is rejected below.
    const std::size_t yearDigits = time.size() == 19 ? 4 : 5;
    LocalTime t;
    // y is where the month starts; every later field is found at a fixed offset from it.
    const std::size_t y = yearDigits;
    if ((time.size() != 19 && time.size() != 20) || !digitsAt(time, 0, yearDigits, t.year) ||
        !digitsAt(time, y, 2, t.month) || !digitsAt(time, y + 2, 2, t.day) || time[y + 4] != '-' ||
        !digitsAt(time, y + 5, 2, t.hour) || !digitsAt(time, y + 7, 2, t.minute) ||
        !digitsAt(time, y + 9, 2, t.second) || time[y + 11] != '-' ||
        !digitsAt(time, y + 12, 3, t.millisecond))
        return false;
    std::int64_t count = 0;
    // A date that the calendar conversion refuses makes the name invalid.
    if (!calendarToHundredNs(t, count))
        return false;
    lineKey = fileName.substr(0, under);
    // start is set from the converted count, not copied from the parsed fields.
    calendarFromHundredNs(count, start);
    return true;
}
