// Fuzzer: arbitrary lines and file names through the recording file-name rule and the
// matching of leaderboard lines to their recordings. Every line's name must read back as its
// line and start; every recording goes to one line at most, of its own key, equal lines
// taking their key's recordings earliest first, as many as there are of both.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/clock.h"
#include "leaderboard/replay_file_name.h"
#include "leaderboard/replay_folder.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

std::int64_t startCount(const std::string& fileName) {
    std::string key;
    LocalTime start;
    std::int64_t count = 0;
    FUZZ_CHECK(parseReplayFileName(fileName, key, start));
    FUZZ_CHECK(calendarToHundredNs(start, count));
    return count;
}

// A start time made of two input bytes: few enough that equal lines share some.
LocalTime startOf(unsigned char a, unsigned char b) {
    LocalTime t;
    t.year = 2026;
    t.month = 1 + a % 12;
    t.day = 1 + b % 28;
    t.hour = a % 24;
    t.minute = b % 60;
    t.second = (a ^ b) % 60;
    t.millisecond = (a * 7 + b) % 1000;
    return t;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Items separated by '\n'; each is tried as a file name and as a line.
    std::vector<std::string> items(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == '\n')
            items.emplace_back();
        else
            items.back().push_back(static_cast<char>(data[i]));
    }
    std::vector<std::string> names;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::string& item = items[i];
        std::string key;
        LocalTime start;
        if (parseReplayFileName(item, key, start)) {
            FUZZ_CHECK(item.compare(0, key.size(), key) == 0);
            names.push_back(item);
        }
        // The line's own recording name reads back as its key and start.
        const std::string lineKey = replayLineKey(item);
        FUZZ_CHECK(lineKey.size() <= 97);
        for (char c : lineKey)
            FUZZ_CHECK((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                       c == '-' || c == '%' || c == '~');
        const unsigned char a = item.empty() ? 0 : static_cast<unsigned char>(item[0]);
        const LocalTime made = startOf(a, static_cast<unsigned char>(i));
        const std::string name = replayFileName(item, made);
        std::int64_t madeCount = 0;
        FUZZ_CHECK(calendarToHundredNs(made, madeCount));
        FUZZ_CHECK(parseReplayFileName(name, key, start) && key == lineKey);
        FUZZ_CHECK(startCount(name) == madeCount);
        if (a % 3 != 0) // some lines have no recording
            names.push_back(name);
    }

    // A folder holds each name once.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    const RecordingsByLine byLine = groupRecordings(names);
    for (const auto& [key, files] : byLine)
        for (std::size_t i = 1; i < files.size(); ++i)
            FUZZ_CHECK(startCount(files[i - 1]) <= startCount(files[i]));

    const std::vector<std::string>& lines = items;
    const std::vector<std::string> owned = recordingsOfLines(lines, byLine);
    FUZZ_CHECK(owned.size() == lines.size());
    std::set<std::string> seen;
    std::map<std::string, std::size_t> taken;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string key = replayLineKey(lines[i]);
        const auto found = byLine.find(key);
        const std::size_t available = found == byLine.end() ? 0 : found->second.size();
        std::size_t& next = taken[key];
        if (next < available) {
            // The next one of its key, in start order, never one given before.
            FUZZ_CHECK(owned[i] == found->second[next]);
            FUZZ_CHECK(seen.insert(owned[i]).second);
            ++next;
        } else {
            FUZZ_CHECK(owned[i].empty());
        }
    }
    return 0;
}
