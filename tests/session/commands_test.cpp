// The player's commands: the table itself, what the session says each may do in every
// situation a player meets, the keys of both editions, and the field sent to a new view.
#include <array>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/commands.h"
#include "game/recording.h"
#include "session/game_session.h"
#include "tests/util/test_support.h"
#include "tools/sim/autoplay.h"
#include "vorbin_version.h"

namespace {

// A view without a screen: it remembers the last message, counts session changes and keeps every
// tile the session stores, so tests can compare its cells with the board.
class Screenless : public SessionView, public BoardView {
  public:
    // Each cell stays -1 until tileStored writes it.
    Screenless() { cells.fill(-1); }
    void showScoreBoxes(const std::string&, const std::string&, const std::string&) override {}
    void showMessage(const std::string& text) override { message = text; }
    void showMarquee(const std::string&) override {}
    void playSound(int) override {}
    void sessionChanged(SessionEvent) override { ++changes; }
    void nameWanted(NameTicket) override {}
    void tileStored(int index, TileCode code) override {
        // at() throws on any index outside the CellCount cells.
        cells.at(static_cast<std::size_t>(index)) = code;
        ++stores;
    }
    std::array<int, CellCount> cells{};
    std::string message;
    int changes = 0;
    int stores = 0;
};

// A missing id records a failure and falls back to the table's first row. The test then goes on
// with a valid reference instead of dereferencing null.
const CommandRow& byId(const char* id) {
    const CommandRow* row = Commands::byId(id);
    EXPECT_NE(row, nullptr) << id;
    return row != nullptr ? *row : Commands::table[0];
}

TEST(CommandTable, EveryRowHasItsOwnIdAndEveryMenuItemAndControlHasACommand) {
    std::set<std::string> ids;
    for (const CommandRow& row : Commands::table) {
        // insert reports false for an id already seen, and the message names that duplicate.
        EXPECT_TRUE(ids.insert(row.id).second) << "twice: " << row.id;
        if (row.place == Place::Menu) {
            EXPECT_NE(row.menuEntry, nullptr) << row.id;
        }
        // Bar rows, and only they, name a form box. Button rows, and only they, name a button.
        EXPECT_EQ(row.place == Place::Bar, row.formBox != nullptr) << row.id;
        EXPECT_EQ(row.place == Place::Button, row.button != nullptr) << row.id;
    }
    for (const Screen::MenuSpec& menu : Screen::menuBar)
        for (int i = 0; i < menu.itemCount; ++i) {
            bool found = false;
            for (const CommandRow& row : Commands::table)
                found = found || row.menuEntry == menu.items[i];
            EXPECT_TRUE(found) << menu.items[i]->caption;
        }
    // The speeds are the table's, slowest first, 1x among them.
    ASSERT_GT(playbackSpeedCount, playbackNormalSpeed);
    EXPECT_STREQ(Commands::speed(playbackNormalSpeed).caption, "1x");
    // The arguments must rise strictly from each speed to the next, which puts the slowest speed
    // at index 0.
    for (int i = 1; i < playbackSpeedCount; ++i)
        EXPECT_GT(Commands::speed(i).argument, Commands::speed(i - 1).argument);
}

// A session on a scratch folder, with a view attached.
class CommandsTest : public testing::Test {
  protected:
    // Each test begins with the view attached and the session started, which is the idle situation
    // the command tests check first.
    CommandsTest() {
        session.attachBoardView(&screen);
        session.start();
    }
    // Detaching first leaves the session with no pointer to screen while the members are
    // destroyed.
    ~CommandsTest() override { session.attachBoardView(nullptr); }

    std::string autoplayBytes() {
        Recording rec;
        std::string why;
        EXPECT_TRUE(readRecording(testsupport::ReadBytes(VORBIN_TEST_AUTOPLAY_REPLAY), rec, why));
        // The stored replay is stamped with this build's version string and encoded again, so the
        // bytes always carry the current version.
        rec.header.gameVersion = VORBIN_VERSION_STRING;
        return encodeRecording(rec.header, rec.records);
    }
    // "e" when the command may be given, "c" when checked: "", "e", "c" or "ec".
    std::string state(const char* id) {
        // For example, enabled but not checked yields "e", and checked alone yields "c".
        const CommandState s = session.commandState(byId(id));
        return std::string(s.enabled ? "e" : "") + (s.checked ? "c" : "");
    }

    // Members are built in declaration order, so the scratch folder and the XDG_DATA_HOME override
    // exist before the session below is constructed, and clock, input and screen exist before it
    // takes them.
    testsupport::ScratchDir scratch;
    testsupport::EnvOverride dataHome{"XDG_DATA_HOME", scratch.Path()};
    ManualClock clock;
    HeldInput input;
    Screenless screen;
    GameSession session{clock, input, screen, testsupport::UniqueName("VorbinCommands")};
};

TEST_F(CommandsTest, WhatMayBeGivenInEachSituation) {
    const char* ids[] = {
        "play",           "togglePause",   "pause",        "resume",          "infiniteLives",
        "openReplay",     "playbackPause", "playbackStep", "playbackForward", "playbackBack",
        "playbackFaster", "speed-1",       "playbackStop"};
    // Reads all thirteen ids in the column order of the tables below.
    auto states = [&] {
        std::vector<std::string> all;
        for (const char* id : ids)
            all.push_back(state(id));
        return all;
    };
    using S = std::vector<std::string>;
    //            play  toggle pause resume inf  open  pbPause step fwd  back faster 1x   stop
    EXPECT_EQ(states(), (S{"e", "", "", "", "e", "e", "", "", "", "", "", "", ""})) << "idle";
    // A running game checks play and enables both pause commands, while infiniteLives and
    // openReplay turn off.
    session.give(byId("play"));
    EXPECT_EQ(states(), (S{"ec", "e", "e", "", "", "", "", "", "", "", "", "", ""})) << "a game";
    session.give(byId("togglePause"));
    EXPECT_EQ(states(), (S{"ec", "ec", "", "e", "", "", "", "", "", "", "", "", ""})) << "paused";
    // Giving play while paused gives the game up and leaves the session idle before the recording
    // is watched.
    session.give(byId("play")); // given up, paused or not
    ASSERT_EQ(session.watch(autoplayBytes()), "");
    // While a recording plays, play is off, speed 1x is checked and every playback command can be
    // given.
    EXPECT_EQ(states(), (S{"", "e", "e", "", "e", "e", "e", "e", "e", "e", "e", "ec", "e"}))
        << "a recording plays";
    session.give(byId("togglePause"));
    EXPECT_EQ(states(), (S{"", "ec", "", "e", "e", "e", "ec", "e", "e", "e", "e", "ec", "e"}))
        << "a still recording";
    // This seeks to a position past any recording's end. Step and forward turn off there, and back
    // stays on.
    session.seekPlaybackTo(1'000'000'000);
    EXPECT_EQ(states(), (S{"", "ec", "", "e", "e", "e", "ec", "", "", "e", "e", "ec", "e"}))
        << "at its end nothing lies ahead";
    session.give(byId("playbackStop"));
    EXPECT_EQ(states(), (S{"e", "", "", "", "e", "e", "", "", "", "", "", "", ""})) << "idle again";
}

TEST_F(CommandsTest, ACommandThatMayNotBeGivenChangesNothing) {
    session.give(byId("play"));
    const int changes = screen.changes;
    // give returns false and leaves the flag unset. The change count stays the same across all
    // three refused commands.
    EXPECT_FALSE(session.give(byId("infiniteLives"))) << "locked while a game runs";
    EXPECT_FALSE(session.game().infiniteLives);
    EXPECT_FALSE(session.give(byId("playbackStep")));
    EXPECT_FALSE(session.give(byId("exit"))) << "the front end's own";
    EXPECT_EQ(screen.changes, changes);
    // The joystick is the accepted case, so the change count must rise past the saved value.
    EXPECT_TRUE(session.give(byId("joystick"))) << "the joystick may change at any time";
    EXPECT_TRUE(session.game().joystickEnabled);
    EXPECT_EQ(state("joystick"), "ec");
    EXPECT_GT(screen.changes, changes) << "the front end hears of the option";
}

TEST_F(CommandsTest, AStepPausesAndLeavingSightPausesARecordingAsAGame) {
    ASSERT_EQ(session.watch(autoplayBytes()), "");
    // After ten ticks, the step lands on tick 11 and leaves playback paused.
    for (int i = 0; i < 10; ++i)
        runTick(session, clock);
    session.give(byId("playbackStep"));
    EXPECT_TRUE(session.playback()->paused) << "a step is one tick on from a still picture";
    EXPECT_EQ(session.playback()->tick, 11);
    session.give(byId("playbackPause"));
    EXPECT_FALSE(session.playback()->paused);
    // pause returns true only when it changes something, so a second call while paused returns
    // false.
    EXPECT_TRUE(session.pause()) << "the window left the front, the page was hidden";
    EXPECT_TRUE(session.playback()->paused);
    EXPECT_FALSE(session.pause()) << "paused already";
    // resume, given as a command, lifts the pause that pause() set.
    EXPECT_TRUE(session.give(byId("resume")));
    EXPECT_FALSE(session.playback()->paused);
}

TEST_F(CommandsTest, KeysGiveWhatTheTableSaysInEachEdition) {
    struct Key {
        const char* code;
        const char* key;
    };
    // Page keys are looked up by their code and key strings, and "-" stands for no command.
    // `repeated` marks a key that is held down.
    auto page = [&](Key k, bool repeated = false) {
        const CommandRow* row = session.pageKeyCommand(k.code, k.key, repeated);
        return std::string(row != nullptr ? row->id : "-");
    };
    // Window keys are looked up by the key numbers that Commands defines.
    auto window = [&](int key, bool repeated = false) {
        const CommandRow* row = session.windowKeyCommand(key, repeated);
        return std::string(row != nullptr ? row->id : "-");
    };
    const Key p{"KeyP", "p"}, space{"Space", " "}, right{"ArrowRight", "ArrowRight"},
        pauseKey{"Pause", "Pause"};
    // Idle: no key gives anything; the arrows are the game's.
    EXPECT_EQ(page(p) + page(space) + page(right), "---");
    EXPECT_EQ(window(Commands::keyP) + window(Commands::keySpace), "--");

    session.give(byId("play"));
    EXPECT_EQ(page(p), "togglePause");
    EXPECT_EQ(page(p, true), "-") << "a held P pauses once";
    EXPECT_EQ(window(Commands::keyP), "togglePause");
    EXPECT_EQ(window(Commands::keyPause), "pause");
    EXPECT_EQ(page(pauseKey), "pause");
    EXPECT_EQ(page(space) + page(right), "--") << "Space and the arrows are not the game's pause";
    session.give(byId("play"));

    ASSERT_EQ(session.watch(autoplayBytes()), "");
    EXPECT_EQ(page(p), "togglePause");
    EXPECT_EQ(page(space), "playbackPause");
    EXPECT_EQ(window(Commands::keySpace), "playbackPause");
    // The right arrow depends on the playback state: forward while playing, even when repeated,
    // and a single step once paused.
    EXPECT_EQ(page(right), "playbackForward") << "while it plays, 10 s on";
    EXPECT_EQ(page(right, true), "playbackForward") << "held, again and again";
    session.give(byId("playbackPause"));
    EXPECT_EQ(page(right), "playbackStep") << "while it stands still, one step";
    // An empty code with the key "+" still finds playbackFaster, so this command goes by the key
    // string alone.
    EXPECT_EQ(page({"", "+"}), "playbackFaster");
}

TEST_F(CommandsTest, ANewViewAndAGameTakenUpGetTheWholeField) {
    Screenless late;
    session.attachBoardView(&late);
    // Attaching a view sends each cell once, making CellCount stores, and every stored cell
    // matches the board.
    EXPECT_EQ(late.stores, CellCount);
    for (int index = 0; index < CellCount; ++index)
        ASSERT_EQ(late.cells[static_cast<std::size_t>(index)], session.game().board.tileAt(index));

    // A game played a while, kept, and taken up by a session whose view shows the idle field.
    session.give(byId("play"));
    // Forty ticks with right held move the game on from its start before it is kept.
    input.hold(InputRight);
    for (int i = 0; i < 40; ++i)
        runTick(session, clock);
    // gameInProgress returns the game as bytes that a later session can take up.
    const std::string kept = session.gameInProgress();
    // Attaching the fixture's view again stops the session pointing at `late` before `late` goes
    // out of scope.
    session.attachBoardView(&screen);

    Screenless next;
    // A second session on the same clock and input, with its own view attached before it starts.
    GameSession taking{clock, input, next, testsupport::UniqueName("VorbinCommands")};
    taking.attachBoardView(&next);
    taking.start();
    // takeUpGame returns an empty string when it accepts the bytes. Afterwards `next` must hold
    // the kept game's cells, not the idle field.
    ASSERT_EQ(taking.takeUpGame(kept), "");
    for (int index = 0; index < CellCount; ++index)
        ASSERT_EQ(next.cells[static_cast<std::size_t>(index)], session.game().board.tileAt(index))
            << index;
    // Detaching leaves `taking` with no pointer to `next` at the end of the test.
    taking.attachBoardView(nullptr);
}

} // namespace
