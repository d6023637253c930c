// What "verify" and "replay" say of recordings the game would or would not have counted, and
// how they print what a recording holds.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "game/recorder.h"
#include "game/recording.h"
#include "game/recording_display.h"
#include "leaderboard/replay_file_name.h"
#include "leaderboard/score_text.h"
#include "tests/game/game_rig.h"
#include "tests/util/test_support.h"
#include "tools/sim/autoplay.h"
#include "tools/sim/replay_commands.h"
#include "tools/sim/runner.h"
#include "util/text.h"

namespace {

using testsupport::ScratchDir;
using testsupport::WriteBytes;

using Front = RecordedRig;

// Level 1: walks into the first walker's zone and waits there until caught.
void walkIntoCaught(Front& f) {
    for (const HeldMove& move : walkIntoFirstCatch) {
        f.input.hold(move.code);
        f.ticks(move.ticks);
    }
}

// A game played to its end from what `before` leaves, saved in `dir` as the recording of
// the line the game adds under `name`; that line (and the recording's bytes in `bytes`).
std::string recordGame(const std::string& dir, const std::string& name,
                       const std::function<void(Front&)>& before,
                       const std::function<void(Front&)>& play, std::string* bytes = nullptr) {
    Front f;
    before(f);
    play(f);
    EXPECT_FALSE(f.game.running) << name;
    FinishedRecording done;
    EXPECT_TRUE(f.recorder.finishedRecording(f.game.score, f.game.level, name, done)) << name;
    const std::string line = leaderboardLine(f.game.score, name, f.game.level);
    WriteBytes(dir + "/" + replayFileName(line, done.start), done.bytes);
    if (bytes != nullptr)
        *bytes = done.bytes;
    return line;
}

void autoplayed(Front& f) {
    EXPECT_TRUE(autoplay(f.game, f.clock, f.input, &f.recorder));
}

void lost(Front& f) {
    f.recorder.newGame(f.game);
    f.ticks(7);
    for (int life = 0; life < StartLives && f.game.running; ++life)
        walkIntoCaught(f);
}

void nothingBefore(Front&) {}

// The taken-over stamps of a game given up 100 ms after its last step, the clock then set
// back 200 ms before "GIOCA": the last step's time lies after the new game's start.
void clockSetBack(Front& f) {
    f.recorder.newGame(f.game);
    f.ticks(10);
    f.game.abandonGame(); // the play button, pressed during the game
    f.recorder.drop();
    f.clock.advanceMs(-200);
}

struct VerdictCase {
    const char* what;
    std::string name;
    std::function<void(Front&)> before;
    std::function<void(Front&)> play;
    std::string verdict;
    std::string words; // the same verdict on the playback controls
};

TEST(VerifyVerdicts, OnlyALineTheGameWouldHaveWrittenIsReproduced) {
    const std::string notStored = "not counted: a name the game does not store";
    const std::string notStoredWords = "Non valida: nome che il gioco non registra";
    const std::string valid = "Partita valida per la classifica";
    const std::vector<VerdictCase> cases = {
        {"a genuine game", "AUTO", nothingBefore, autoplayed, "reproduced", valid},
        {"a Latin-1 capital is a stored name", "\xC8VA", nothingBefore, autoplayed, "reproduced",
         valid},
        {"infinite lives", "INF", [](Front& f) { f.game.infiniteLives = true; }, autoplayed,
         "not counted: infinite lives", "Non valida: vite infinite"},
        {"small letters", "mario", nothingBefore, autoplayed, notStored, notStoredWords},
        {"a control byte (its line reads MARIO?)", "MARIO\x01", nothingBefore, autoplayed,
         notStored, notStoredWords},
        {"eleven characters", "MARIOMARIOM", nothingBefore, autoplayed, notStored, notStoredWords},
        {"a taken-over time after the start", "LATE", clockSetBack, autoplayed,
         "not counted: taken-over values no idle screen leaves: the last step's time after "
         "the start",
         "Non valida: valori iniziali impossibili (ultimo passo dopo l'inizio)"},
        {"a marquee time after the start", "MARQUEE",
         [](Front& f) {
             f.ticks(1);
             f.clock.advanceMs(5100);
             f.ticks(1); // the idle marquee moves on; the last step stays at the first tick
             f.clock.advanceMs(-200);
         },
         autoplayed,
         "not counted: taken-over values no idle screen leaves: the marquee's time after the "
         "start",
         "Non valida: valori iniziali impossibili (scritta scorrevole dopo l'inizio)"},
        {"a stamp before the first tick", "EARLY",
         [](Front& f) {
             // The first tick stamps every clock anyway: the game plays the same.
             f.game.marqueeStamp.isNull = false;
             f.game.marqueeStamp.time = makeTime(2026, 1, 1, 11, 0, 0);
         },
         autoplayed,
         "not counted: taken-over values no idle screen leaves: a stamp or step count before "
         "the first tick",
         "Non valida: valori iniziali impossibili (tempi prima del primo turno)"},
        {"a stamp missing after the first tick", "NOSTAMP",
         [](Front& f) {
             f.ticks(1);
             f.game.marqueeStamp.isNull = true;
         },
         autoplayed,
         "not counted: taken-over values no idle screen leaves: a stamp missing after the "
         "first tick",
         "Non valida: valori iniziali impossibili (tempi mancanti dopo il primo turno)"},
        {"no points", "LOST", nothingBefore, lost, "not counted: no points",
         "Non valida: nessun punto"},
    };
    ScratchDir dir;
    const std::string replays = dir.Path("Replay");
    ASSERT_TRUE(std::filesystem::create_directory(replays));
    std::string board;
    std::string expected;
    // The session that plays a recording on the screen says the same, in the player's words.
    // (Watching writes nothing; natively its folder is the scratch one all the same.)
#ifndef _WIN32
    testsupport::EnvOverride dataHome{"XDG_DATA_HOME", dir.Path()};
#endif
    ManualClock clock;
    HeldInput input;
    TextView view;
    GameSession session(clock, input, view, testsupport::UniqueName("VorbinVerdicts"));
    for (const VerdictCase& c : cases) {
        std::string bytes;
        const std::string line = recordGame(replays, c.name, c.before, c.play, &bytes);
        board += line + "\r\n";
        expected += EscapedText(line) + ": " + c.verdict + "\n";
        ASSERT_EQ(session.watch(bytes), "") << c.what;
        EXPECT_EQ(session.playbackVerdict(), c.words) << c.what;
        session.stopWatching();
    }
    EXPECT_EQ(session.playbackVerdict(), "") << "none watched";
    WriteBytes(dir.Path("Classifica.txt"), board);
    std::ostringstream out, err;
    EXPECT_EQ(verifyCommand(dir.Path("Classifica.txt"), replays, {out, err}), 1);
    EXPECT_EQ(out.str(), expected);
    EXPECT_EQ(err.str(), "");

    // Only the genuine lines: every one reproduced, exit 0.
    WriteBytes(dir.Path("good.txt"), leaderboardLine(35000, "AUTO", 10) + "\r\n" +
                                         leaderboardLine(35000, "\xC8VA", 10) + "\r\n");
    std::ostringstream goodOut, goodErr;
    EXPECT_EQ(verifyCommand(dir.Path("good.txt"), replays, {goodOut, goodErr}), 0) << goodOut.str();
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TEST(ReplayCommand, PrintsTheNameEscapedAndWhetherTheGameCountedIt) {
    ScratchDir dir;
    // ESC, a newline and a line that reads like a state line, in a recording's name.
    const std::string name = "X\x1B[1A\nrunning=0 level=10 score=99999999";
    const std::string line = recordGame(
        dir.Path(), name, [](Front& f) { f.game.infiniteLives = true; }, autoplayed);
    std::ostringstream out, err;
    const std::string path = dir.Path(replayFileName(line, makeTime(2026, 1, 1, 12, 0, 0)));
    EXPECT_EQ(replayCommand(path, {out, err}), 0) << err.str();
    const std::vector<std::string> lines = linesOf(out.str());
    ASSERT_EQ(lines.size(), 1u + BoardSide + 1u) << out.str();
    EXPECT_NE(lines[0].find(" name=\"X\\x1B[1A\\x0Arunning=0 level=10 score=99999999\" "),
              std::string::npos)
        << lines[0];
    EXPECT_NE(lines[0].find(" counted=no why=\"infinite lives\""), std::string::npos) << lines[0];
    for (std::size_t i = 0; i + 1 < lines.size(); ++i)
        EXPECT_NE(lines[i].rfind("running=", 0), 0u) << "only the last line is a state line";
    EXPECT_EQ(lines.back().rfind("running=0 level=10 score=35000 lives=999 ", 0), 0u);
}

} // namespace
