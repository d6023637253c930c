// Reading recording files, playing them without a display, and matching them to lines.
#include "tools/sim/replay_commands.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <system_error>
#include <vector>

#include "game/recording.h"
#include "game/replay.h"
#include "game/replay_file_name.h"
#include "leaderboard/score_text.h"
#include "tools/sim/runner.h"
#include "util/files.h"
#include "util/text.h"
#include "vorbin_version.h"

namespace {

// The file's bytes, at most one more than any recording holds (so that a huge file is
// refused, not read whole).
bool readFileBytes(const std::string& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    bytes.resize(MaxRecordingBytes + 1);
    in.read(&bytes[0], static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return !in.bad();
}

std::string clockText(std::int64_t ms) {
    LocalTime t;
    readingToLocalTime(ms, t);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%03d", t.year, t.month, t.day,
                  t.hour, t.minute, t.second, t.millisecond);
    return text;
}

// Why a recording file cannot be played here; empty when it can.
std::string unplayable(const std::string& path, Recording& rec) {
    std::string bytes;
    std::string why;
    if (!readFileBytes(path, bytes))
        return "cannot be read";
    if (!readRecording(bytes, rec, why))
        return "damaged recording: " + why;
    if (rec.header.gameVersion != VORBIN_VERSION_STRING)
        return "recorded by another version (" + rec.header.gameVersion + ")";
    return std::string();
}

struct Candidate {
    std::int64_t startCount;
    std::string fileName;
    bool operator<(const Candidate& o) const {
        return startCount != o.startCount ? startCount < o.startCount : fileName < o.fileName;
    }
};

// Every recording file of the folder by the line it names, earliest first.
bool listRecordings(const std::string& dir, std::map<std::string, std::vector<Candidate>>& out) {
    std::error_code ec;
    std::filesystem::directory_iterator it(dir, ec);
    if (ec)
        return false;
    for (; it != std::filesystem::directory_iterator(); it.increment(ec)) {
        if (ec)
            return false;
        const std::string name = it->path().filename().string();
        std::string key;
        LocalTime start;
        std::int64_t count = 0;
        if (it->is_regular_file(ec) && parseReplayFileName(name, key, start) &&
            calendarToHundredNs(start, count))
            out[key].push_back({count, name});
    }
    for (auto& entry : out)
        std::sort(entry.second.begin(), entry.second.end());
    return true;
}

// The verdict on one line and the recording found for it.
std::string verdict(const std::string& line, const Candidate& found, const std::string& dir) {
    const std::string path = WithTrailingSeparator(dir) + found.fileName;
    LocalTime named;
    calendarFromHundredNs(found.startCount, named);
    Recording rec;
    const std::string why = unplayable(path, rec);
    if (!why.empty())
        return why;
    LocalTime start;
    readingToLocalTime(rec.header.startMs, start);
    if (start != named)
        return "damaged recording: its name holds another start time";
    NullDisplay display;
    Replay replay(std::move(rec), display);
    if (!replay.playToEnd())
        return "differs at tick " + std::to_string(replay.differsAt()) + ": " + replay.difference();
    const Game& g = replay.game();
    const std::string reached =
        leaderboardLine(g.score, replay.recording().header.playerName, g.level);
    if (reached != line)
        return "differs at tick " + std::to_string(replay.ticksPlayed()) + ": the game ends as \"" +
               reached + "\"";
    return "reproduced";
}

} // namespace

std::string leaderboardLine(int score, const std::string& name, int level) {
    std::string field = FormatZeroPadded(score, 8);
    if (field.size() > 8)
        field.erase(0, field.size() - 8); // as the leaderboard keeps it
    return field + " " + leaderboardText(name, level);
}

int replayCommand(const std::string& path, CommandStreams io) {
    Recording rec;
    const std::string why = unplayable(path, rec);
    if (!why.empty()) {
        io.err << "error: " << path << ": " << why << "\n";
        return 1;
    }
    const RecordingHeader& h = rec.header;
    io.out << "version=" << h.gameVersion << " start=" << clockText(h.startMs)
           << " infinite=" << (h.infiniteLives ? "on" : "off")
           << " joystick=" << (h.joystick ? "on" : "off") << " ticks=" << h.tickCount << " name=\""
           << h.playerName << "\"\n";
    NullDisplay display;
    Replay replay(std::move(rec), display);
    const bool reproduced = replay.playToEnd();
    if (!reproduced)
        io.err << "error: " << path << ": differs at tick " << replay.differsAt() << ": "
               << replay.difference() << "\n";
    io.out << boardText(replay.game().board) << stateText(replay.game()) << "\n";
    return reproduced ? 0 : 1;
}

int verifyCommand(const std::string& scoreFile, const std::string& replayDir, CommandStreams io) {
    LineFile file(scoreFile);
    const std::vector<std::string> lines = file.ReadLines();
    if (file.failed) {
        io.err << "error: cannot read " << scoreFile << "\n";
        return 1;
    }
    std::map<std::string, std::vector<Candidate>> recordings;
    if (!listRecordings(replayDir, recordings)) {
        io.err << "error: cannot read the folder " << replayDir << "\n";
        return 1;
    }
    // Equal lines (the same score, name and level) each take a recording of their own.
    std::map<std::string, std::size_t> taken;
    bool all = true;
    for (const std::string& line : lines) {
        const std::string key = replayLineKey(line);
        const std::vector<Candidate>& found = recordings[key];
        std::size_t& next = taken[key];
        std::string result = "no recording";
        if (next < found.size()) {
            result = verdict(line, found[next++], replayDir);
        }
        all = all && result == "reproduced";
        io.out << line << ": " << result << "\n";
    }
    return all ? 0 : 1;
}
