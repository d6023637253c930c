// Reading recording files, playing them without a display, and judging lines by them.
#include "tools/sim/replay_commands.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <ostream>
#include <vector>

#include "game/recording.h"
#include "game/replay.h"
#include "leaderboard/recording_counts.h"
#include "leaderboard/replay_file_name.h"
#include "leaderboard/replay_folder.h"
#include "leaderboard/score_text.h"
#include "tools/sim/runner.h"
#include "util/files.h"
#include "util/text.h"
#include "vorbin_version.h"

namespace {

// Formats a clock reading in milliseconds as "YYYY-MM-DD HH:MM:SS.mmm" for the start= field, using
// the same conversion verdict uses to compare a recording's start with the time in its file name.
std::string clockText(std::int64_t ms) {
    LocalTime t;
    readingToLocalTime(ms, t);
    // The fixed widths fill 23 characters; the 64-byte buffer leaves room for a field printing
    // wider than its width, and snprintf never writes past it.
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%03d", t.year, t.month, t.day,
                  t.hour, t.minute, t.second, t.millisecond);
    return text;
}

// Why a recording file cannot be played here; empty when it can.
std::string unplayable(const std::string& path, Recording& rec) {
    // Filled by readRecording with its reason when the bytes do not parse.
    std::string why;
    // Refused by its size before any of it is read.
    const std::optional<std::uint64_t> size = FileSizeOf(path);
    // When the size cannot be learned, the file is not refused here; the read below still carries
    // the same limit.
    if (size && *size > MaxRecordingBytes)
        return std::string("damaged recording: ") + TooLargeRecording;
    const std::optional<std::string> bytes = ReadWholeFile(path, MaxRecordingBytes);
    if (!bytes)
        return "cannot be read";
    if (!readRecording(*bytes, rec, why))
        return "damaged recording: " + why;
    // Only an exact match of the version string is played; any other version is refused before a
    // single tick runs.
    if (rec.header.gameVersion != VORBIN_VERSION_STRING)
        return "recorded by another version (" + rec.header.gameVersion + ")";
    return std::string();
}

// The verdict on one line and the recording found for it.
std::string verdict(const std::string& line, const std::string& fileName, const std::string& dir) {
    std::string key;
    LocalTime named;
    parseReplayFileName(fileName, key, named); // recordingsByLine took only such names
    Recording rec;
    const std::string why = unplayable(WithTrailingSeparator(dir) + fileName, rec);
    if (!why.empty())
        return why;
    LocalTime start;
    // The file name carries a start time of its own, so a recording renamed onto another line's
    // name is caught here before it is played.
    readingToLocalTime(rec.header.startMs, start);
    if (start != named)
        return "damaged recording: its name holds another start time";
    NullDisplay display;
    Replay replay(std::move(rec), display);
    // When the replay departs from what was recorded, differsAt names the first tick that
    // disagreed.
    if (!replay.playToEnd())
        return "differs at tick " + std::to_string(replay.differsAt()) + ": " + replay.difference();
    const Game& g = replay.game();
    const RecordingHeader& h = replay.recording().header;
    // The line the game would write is rebuilt from the final score, the recorded name and the
    // final level, and must equal the leaderboard line byte for byte; otherwise the tick named is
    // the last one played, since the play itself matched throughout.
    const std::string reached = leaderboardLine(g.score, h.playerName, g.level);
    if (reached != line)
        return "differs at tick " + std::to_string(replay.ticksPlayed()) + ": the game ends as \"" +
               EscapedText(reached) + "\"";
    // The line follows from the recording; it is the game's only if the game would keep it.
    const std::string uncounted = whyNotCounted(h, g);
    if (!uncounted.empty())
        return "not counted: " + uncounted;
    return "reproduced";
}

} // namespace

// Prints the header even when playback departs, with counted=no and the reason "it does not play
// to its end"; the board and state are printed in both cases, so a departing replay shows where it
// stopped.
int replayCommand(const std::string& path, CommandStreams io) {
    Recording rec;
    const std::string why = unplayable(path, rec);
    if (!why.empty()) {
        io.err << "error: " << EscapedText(path) << ": " << EscapedText(why) << "\n";
        return 1;
    }
    // Copied before the recording is moved into the Replay, since rec must not be read after the
    // move.
    const RecordingHeader h = rec.header;
    NullDisplay display;
    Replay replay(std::move(rec), display);
    const bool reproduced = replay.playToEnd();
    const std::string uncounted =
        reproduced ? whyNotCounted(h, replay.game()) : "it does not play to its end";
    io.out << "version=" << h.gameVersion << " start=" << clockText(h.startMs)
           << " infinite=" << (h.infiniteLives ? "on" : "off")
           << " joystick=" << (h.joystick ? "on" : "off") << " ticks=" << h.tickCount << " name=\""
           << EscapedText(h.playerName)
           << "\" counted=" << (uncounted.empty() ? "yes" : "no why=\"" + uncounted + "\"") << "\n";
    if (!reproduced)
        io.err << "error: " << EscapedText(path) << ": differs at tick " << replay.differsAt()
               << ": " << replay.difference() << "\n";
    io.out << boardText(replay.game().board) << stateText(replay.game()) << "\n";
    return reproduced ? 0 : 1;
}

int verifyCommand(const std::string& scoreFile, const std::string& replayDir, CommandStreams io) {
    LineFile file(scoreFile);
    const std::vector<std::string> lines = file.ReadLines();
    // The failure flag is checked only after ReadLines, which returns whatever it managed to read.
    if (file.failed) {
        io.err << "error: cannot read " << EscapedText(scoreFile) << "\n";
        return 1;
    }
    RecordingsByLine recordings;
    if (!recordingsByLine(replayDir, recordings)) {
        io.err << "error: cannot read the folder " << EscapedText(replayDir) << "\n";
        return 1;
    }
    // Parallel to lines: entry i names the recording file for line i, or is empty when none was
    // found in the folder.
    const std::vector<std::string> owned = recordingsOfLines(lines, recordings);
    bool all = true;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string result =
            owned[i].empty() ? "no recording" : verdict(lines[i], owned[i], replayDir);
        // Stays true only if every line was reproduced; an empty score file prints nothing and
        // returns 0.
        all = all && result == "reproduced";
        // The line is the file's bytes: escaped, like the line a verdict names.
        io.out << EscapedText(lines[i]) << ": " << result << "\n";
    }
    return all ? 0 : 1;
}
