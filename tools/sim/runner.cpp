// The runner's commands: parsing a line and acting on the game as the main form would.
#include "tools/sim/runner.h"

#include <cstdint>
#include <fstream>
#include <istream>
#include <optional>
#include <ostream>
#include <sstream>

#include "game/commands.h"
#include "game/recording.h"
#include "game/screen.h"
#include "leaderboard/replay_folder.h"
#include "leaderboard/score_text.h"
#include "tools/sim/autoplay.h"
#include "tools/sim/replay_commands.h"
#include "util/files.h"
#include "util/text.h"

namespace {

// A decimal integer filling the whole token, within [low, high].
bool parseInt(const std::string& token, std::int64_t low, std::int64_t high, std::int64_t& out) {
    // Skips one leading sign, so "+5" and "-5" are read as digits after it.
    std::size_t i = !token.empty() && (token[0] == '-' || token[0] == '+') ? 1 : 0;
    // An empty token or a sign alone is refused; the largest value 18 digits can hold,
    // 999999999999999999, is below INT64_MAX of about 9.22e18, so value * 10 never overflows.
    if (i == token.size() || token.size() - i > 18) // 18 digits cannot overflow
        return false;
    std::int64_t value = 0;
    for (; i < token.size(); ++i) {
        if (token[i] < '0' || token[i] > '9')
            return false;
        value = value * 10 + (token[i] - '0');
    }
    // The token cannot be empty here, since an empty one returned above.
    if (token[0] == '-')
        value = -value;
    // The range is checked after the sign is applied: with low 0, "-5" becomes -5 and is refused,
    // and out is left unchanged.
    if (value < low || value > high)
        return false;
    out = value;
    return true;
}

// "YYYY-MM-DD HH:MM:SS.mmm", every field with exactly its digits.
bool parseClock(const std::string& date, const std::string& time, LocalTime& out) {
    // The date must be 10 characters and the time 12, with separators at fixed places; each field
    // is then taken by offset from the joined text.
    if (date.size() != 10 || time.size() != 12 || date[4] != '-' || date[7] != '-' ||
        time[2] != ':' || time[5] != ':' || time[8] != '.')
        return false;
    const std::string text = date + " " + time;
    int* fields[] = {&out.year,   &out.month,  &out.day,        &out.hour,
                     &out.minute, &out.second, &out.millisecond};
    // Offsets into "YYYY-MM-DD HH:MM:SS.mmm": year 0 to 3, month 5 to 6, day 8 to 9, hour 11 to
    // 12, minute 14 to 15, second 17 to 18, millisecond 20 to 22.
    const std::size_t starts[] = {0, 5, 8, 11, 14, 17, 20};
    const std::size_t lengths[] = {4, 2, 2, 2, 2, 2, 3};
    for (int f = 0; f < 7; ++f) {
        const std::string digits = text.substr(starts[f], lengths[f]);
        for (char c : digits)
            if (c < '0' || c > '9')
                return false;
        *fields[f] = std::stoi(digits);
    }
    return true;
}

// Maps a hold word to its input code; "none" holds InputNone, and any other word leaves out
// unchanged.
bool parseInput(const std::string& name, InputCode& out) {
    static const struct {
        const char* name;
        InputCode code;
    } names[] = {{"left", InputLeft}, {"right", InputRight}, {"up", InputUp},
                 {"down", InputDown}, {"fire", InputFire},   {"none", InputNone}};
    for (const auto& n : names)
        if (name == n.name) {
            out = n.code;
            return true;
        }
    return false;
}

} // namespace

// session receives clock, input and display, which the class declares before it, so they are
// already constructed; putting session ahead of them in runner.h would pass it members not yet
// built.
SimRunner::SimRunner(const std::string& leaderboardName)
    : session(clock, input, display, leaderboardName) {
    // The clock is set to a fixed reading before session.start(), so every run begins from the
    // same time and its output can be compared run to run.
    LocalTime start;
    start.year = 2026;
    start.month = 1;
    start.day = 1;
    start.hour = 12;
    clock.set(start);
    session.start();
}

void SimRunner::run(std::istream& in, std::ostream& out, std::ostream& err) {
    std::string line;
    // Output is flushed after each line, so a process driving the runner through pipes sees each
    // answer before it sends its next command.
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back(); // scripts written on Windows
        execute(line, out, err);
        out.flush();
    }
}

void SimRunner::execute(const std::string& line, std::ostream& out, std::ostream& err) {
    // Split on whitespace, so extra spaces or tabs between words do not change a command.
    std::istringstream words(line);
    std::vector<std::string> args;
    for (std::string w; words >> w;)
        args.push_back(w);
    // Words read with >> are never empty, so args[0][0] exists; a line whose first word starts
    // with '#' is a comment.
    if (args.empty() || args[0][0] == '#')
        return;
    const std::string& cmd = args[0];
    const std::size_t n = args.size();
    std::int64_t value = 0;

    // Table words are tried before the runner's own. giveCommand returns false for a known word
    // given the wrong arguments, so the chain goes on and such a line usually ends at the
    // unknown-command error.
    if (giveCommand(args, err)) {
        // a player's command, by its word in the table of commands
    } else if (cmd == "leave" && n == 1) {
        session.pause(); // the window left the front, the page was hidden
    } else if (cmd == "watch" && n == 2) {
        watch(args[1], err);
    } else if ((cmd == "seek" || cmd == "playback") && !session.watching()) {
        // Checked before the argument count, so seek or playback of any length errors while
        // nothing is watched; a "+" or "-" sign makes seek relative, so "+0" stays put while "0"
        // goes to the start.
        err << "error: no recording is being watched\n";
    } else if (cmd == "seek" && n == 2) {
        // The runner's own: no control moves to a given time.
        if (!parseInt(args[1], -INT64_MAX / 10000, INT64_MAX / 10000, value))
            err << "error: seek takes milliseconds of game time (+MS or -MS: from here)\n";
        else if (args[1][0] == '+' || args[1][0] == '-')
            session.seekPlayback(value);
        else
            session.seekPlaybackTo(value);
    } else if (cmd == "playback" && n == 1) {
        printPlayback(out);
    } else if (cmd == "hold" && n == 2) {
        InputCode code = InputNone;
        // An unknown word writes an error and leaves the held code as it was.
        if (parseInput(args[1], code))
            input.hold(code);
        else
            err << "error: hold takes left, right, up, down, fire or none\n";
    } else if (cmd == "tick" && n <= 2) {
        // The count defaults to 1, and "tick 0" runs none; each runTick moves the clock 30 ms and
        // then ticks the session.
        value = 1;
        if (n == 2 && !parseInt(args[1], 0, 100000000, value))
            err << "error: tick takes a count from 0 to 100000000\n";
        else
            for (std::int64_t i = 0; i < value; ++i)
                runTick(session, clock);
    } else if (cmd == "advance" && n == 2) {
        // Only the clock moves, with no tick; advanceMs refuses a move that would take the clock
        // out of its range.
        if (!parseInt(args[1], -INT64_MAX / 10000, INT64_MAX / 10000, value))
            err << "error: advance takes a number of milliseconds\n";
        else if (!clock.advanceMs(value))
            err << "error: the clock cannot go that far\n";
    } else if (cmd == "clock" && n == 3) {
        LocalTime t;
        // Both steps must pass: a well-formed text carrying values clock.set refuses gets the same
        // error as a malformed one.
        if (!parseClock(args[1], args[2], t) || !clock.set(t))
            err << "error: clock takes a valid time as YYYY-MM-DD HH:MM:SS.mmm\n";
    } else if (cmd == "state" && n == 1) {
        printState(out);
    } else if (cmd == "board" && n == 1) {
        printBoard(out);
    } else if (cmd == "hud" && n == 1) {
        printHud(out);
    } else if (cmd == "sounds" && n == 1) {
        printSounds(out);
    } else if (cmd == "autoplay" && n == 1) {
        // The state is printed whether autoplay succeeded or gave up, so the point where it
        // stopped is visible.
        if (!autoplay(session, clock, input))
            err << "error: autoplay found no safe way to the end of the game\n";
        printState(out);
    } else if (cmd == "savereplay" && n == 3) {
        saveReplay(args, {out, err});
    } else {
        err << "error: unknown command or wrong arguments: " << line << "\n";
    }
}

namespace {

// "1/2x, 1x, 2x, 4x or 8x": the speeds' captions.
std::string speedList() {
    // Joins the speed captions in table order: the first gets no separator, the last gets " or ",
    // the rest ", ", giving "a, b, c, d or e" for five speeds.
    std::string list;
    for (int i = 0; i < playbackSpeedCount; ++i)
        list += std::string(i == 0                        ? ""
                            : i + 1 == playbackSpeedCount ? " or "
                                                          : ", ") +
                Commands::speed(i).caption;
    return list;
}

} // namespace

// Scans the whole table, since one word can have several rows. For a word that is not a speed, the
// last matching row is the one used; for "speed", only the row whose caption equals the argument
// is chosen.
bool SimRunner::giveCommand(const std::vector<std::string>& args, std::ostream& err) {
    const std::string& word = args[0];
    const std::size_t n = args.size();
    // The rows of the word: "speed" has one a speed, told apart by its caption.
    bool known = false;
    bool playbackControl = false;
    const CommandRow* row = nullptr;
    for (const CommandRow& candidate : Commands::table) {
        if (candidate.runnerWord == nullptr || word != candidate.runnerWord)
            continue;
        known = true;
        // Taken from the last row with this word, so all rows sharing a word need the same place.
        playbackControl = candidate.place == Place::Bar || candidate.place == Place::BarSpeed;
        if (candidate.command != Command::PlaybackSpeed || (n == 2 && args[1] == candidate.caption))
            row = &candidate;
    }
    if (!known)
        return false;
    // Checked before the arguments, so a playback word while nothing is watched errors even when
    // its arguments are wrong.
    if (playbackControl && !session.watching()) {
        err << "error: no recording is being watched\n";
        return true;
    }
    // Only "speed" can know its word yet find no row: with an unknown caption it lists the valid
    // ones; with the wrong count it returns false.
    if (row == nullptr) {
        if (word != "speed" || n != 2)
            return false;
        err << "error: speed takes " << speedList() << "\n";
        return true;
    }
    const CommandState state = session.commandState(*row);
    switch (row->command) {
    case Command::Joystick:
    case Command::InfiniteLives: {
        if (n != 2 || (args[1] != "on" && args[1] != "off"))
            return false;
        if (!state.enabled)
            err << "error: option disabled while a game runs\n";
        else if (state.checked != (args[1] == "on"))
            session.give(*row);
        return true;
    }
    case Command::PlaybackStep: {
        std::int64_t count = 1;
        // A step count of 0 is allowed and gives no step; more than one argument is refused with
        // the same message.
        if (n > 2 || (n == 2 && !parseInt(args[1], 0, 100000000, count))) {
            err << "error: step takes a count from 0 to 100000000\n";
            return true;
        }
        for (std::int64_t i = 0; i < count; ++i)
            session.give(*row);
        return true;
    }
    case Command::PlaybackSpeed:
        session.give(*row);
        return true;
    default:
        break;
    }
    // Every remaining command takes no argument; any extra word returns false.
    if (n != 1)
        return false;
    // A recording already paused or playing stays as it is; a game has nothing to say so.
    if (!session.give(*row) && !session.watching()) {
        if (row->command == Command::Pause)
            err << "error: no running game to pause\n";
        else if (row->command == Command::Resume)
            err << "error: no paused game\n";
    }
    return true;
}

// Booleans print as 0 or 1 through the stream's default format; walkers and traps are printed only
// as counts.
std::string stateText(const Game& game) {
    std::ostringstream out;
    out << "running=" << game.running << " level=" << game.level << " score=" << game.score
        << " lives=" << game.lives << " hasKey=" << game.hasKey << " caught=" << game.caught
        << " levelDone=" << game.levelDone << " player=" << game.playerCol << "," << game.playerRow
        << " walkers=" << game.walkers.size() << " traps=" << game.traps.size();
    return out.str();
}

void SimRunner::printState(std::ostream& out) const {
    out << stateText(session.shownGame()) << "\n";
}

void SimRunner::printPlayback(std::ostream& out) const {
    // playback() is dereferenced unchecked; execute reaches this only after confirming a recording
    // is being watched.
    const PlaybackStatus& at = *session.playback();
    out << "tick=" << at.tick << "/" << at.lastTick << " time=" << playbackTimeText(at)
        << " speed=" << Commands::speed(at.speed).caption << " paused=" << at.paused
        << " ended=" << at.ended << "\n";
}

void SimRunner::watch(const std::string& path, std::ostream& err) {
    // Refused by its size before any of it is read.
    const std::optional<std::uint64_t> size = FileSizeOf(path);
    // A size the session refuses stops here; when the size cannot be learned, this check is
    // skipped and session.watch judges the bytes.
    const std::string tooLarge = size ? session.whyNotWatchableOfSize(*size) : std::string();
    if (!tooLarge.empty()) {
        err << "error: recording refused: " << EscapedText(tooLarge) << "\n";
        return;
    }
    const std::optional<std::string> bytes = ReadWholeFile(path, MaxRecordingBytes + 1);
    if (!bytes) {
        err << "error: cannot read " << EscapedText(path) << "\n";
        return;
    }
    const std::string why = session.watch(*bytes);
    if (!why.empty())
        err << "error: recording refused: " << EscapedText(why) << "\n";
}

void SimRunner::saveReplay(const std::vector<std::string>& args, CommandStreams io) {
    const std::string& dir = args[1];
    const std::string& name = args[2];
    // The game that ended last, when it went on the leaderboard as the window would keep it.
    const Game& game = session.game();
    const std::vector<NameTicket> waiting = session.waitingNames();
    FinishedRecording finished;
    // Needs an ended game and at least one name ticket; the newest ticket is the one finished with
    // NAME.
    if (game.running || waiting.empty() ||
        !session.finishedRecording(waiting.back(), name, finished)) {
        io.err << "error: no finished game to save\n";
        return;
    }
    const std::string line = leaderboardLine(game.score, name, game.level);
    const std::string fileName =
        lineRecordingFileName(game.score, name, game.level, finished.start);
    // trunc overwrites any file of the same name, so saving the same line twice keeps only the
    // newer recording.
    std::ofstream file(dir + "/" + fileName, std::ios::binary | std::ios::trunc);
    file.write(finished.bytes.data(), static_cast<std::streamsize>(finished.bytes.size()));
    file.close();
    // The stream is tested after close, so a failure while flushing the bytes is also reported.
    if (!file)
        io.err << "error: cannot write " << EscapedText(dir) << "/" << fileName << "\n";
    else
        io.out << EscapedText(line) << " -> " << fileName << " (" << finished.bytes.size()
               << " bytes)\n";
}

// BoardSide rows of BoardSide tile codes separated by single spaces, each row ending in a line
// break, read row by row through cellIndex.
std::string boardText(const Board& board) {
    std::ostringstream out;
    for (int row = 0; row < BoardSide; ++row) {
        for (int col = 0; col < BoardSide; ++col)
            out << (col ? " " : "") << board.tileAt(cellIndex(col, row));
        out << "\n";
    }
    return out.str();
}

void SimRunner::printBoard(std::ostream& out) const {
    out << boardText(session.shownGame().board);
}

// Prints the last text the session showed, as the view kept it, not values read from the game.
void SimRunner::printHud(std::ostream& out) const {
    out << "score: " << display.shown.scoreText << "\n"
        << "level: " << display.shown.levelText << "\n"
        << "lives: " << display.shown.livesText << "\n"
        << "message: " << display.shown.message << "\n"
        << "marquee: " << display.shown.marquee << "\n";
}

// The list is cleared after printing, so each call reports only sounds played since the previous
// one; this is why the method is not const.
void SimRunner::printSounds(std::ostream& out) {
    if (display.shown.sounds.empty())
        out << "none";
    for (std::size_t i = 0; i < display.shown.sounds.size(); ++i)
        out << (i ? " " : "") << display.shown.sounds[i];
    out << "\n";
    display.shown.sounds.clear();
}
