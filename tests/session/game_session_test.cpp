// The game session: a game's start, end and giving up, the option lock, and the ended games
// waiting for their names, each recorded with its own result and recording.
#include "session/game_session.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "game/recording.h"
#include "game/replay.h"
#include "leaderboard/leaderboard_file.h"
#include "tests/game/game_rig.h"
#include "tests/util/test_support.h"
#include "tools/sim/autoplay.h"

namespace {

// Keeps what the session shows and asks.
class ViewLog : public SessionView {
  public:
    void showScoreBoxes(const std::string&, const std::string&, const std::string& v) override {
        lives = v;
    }
    void showMessage(const std::string& text) override { message = text; }
    void showMarquee(const std::string& text) override { marquee = text; }
    void playSound(int) override {}
    void sessionChanged(SessionEvent event) override {
        static const char* names[] = {"started",        "abandoned",     "ended",
                                      "paused",         "resumed",       "watch started",
                                      "playback moved", "watch stopped", "option changed"};
        events.push_back(names[static_cast<int>(event)]);
    }
    void nameWanted(NameTicket ticket) override {
        events.push_back("name");
        tickets.push_back(ticket);
    }

    std::string lives, message, marquee;
    std::vector<std::string> events;
    std::vector<NameTicket> tickets;
};

// Where every test's clock starts: 2026-01-01 12:00.
LocalTime testStart() {
    LocalTime start;
    start.year = 2026;
    start.month = 1;
    start.day = 1;
    start.hour = 12;
    return start;
}

class GameSessionTest : public testing::Test {
  protected:
    GameSessionTest() {
        clock.set(testStart());
        session.start();
    }

    // Plays a game from "GIOCA" to its last life, lost inside a tick with `score` points on
    // `level`, as the rules end a game.
    void playAndLose(int score, int level) {
        session.play();
        runTick(session, clock); // the first tick starts the game's clocks
        Game& game = session.gameUnderTest();
        game.score = score;
        game.level = level;
        game.lives = 1;
        game.caught = true;
        stampNow(game.eventStamp, clock);
        clock.advanceMs(CaughtPauseMs + 1);
        session.tick();
        ASSERT_FALSE(session.game().running);
    }

    std::vector<std::string> lines() { return LeaderboardFile(boardName).Load(); }

    testsupport::ScratchDir scratch;
    testsupport::EnvOverride dataHome{"XDG_DATA_HOME", scratch.Path()};
    std::string boardName = testsupport::UniqueName("VorbinSession");
    ManualClock clock;
    HeldInput input;
    ViewLog view;
    GameSession session{clock, input, view, boardName};
};

TEST_F(GameSessionTest, PlayStartsAndGivesUpAndTheOptionIsLockedWhileAGameRuns) {
    EXPECT_EQ(session.state(), SessionState::Idle);
    EXPECT_EQ(session.playCaption(), "GIOCA");
    EXPECT_TRUE(session.setInfiniteLives(true));
    EXPECT_TRUE(session.setInfiniteLives(false));

    session.play();
    EXPECT_EQ(session.state(), SessionState::Running);
    EXPECT_EQ(session.playCaption(), "ABBANDONA");
    EXPECT_FALSE(session.infiniteLivesChangeable());
    EXPECT_FALSE(session.setInfiniteLives(true));
    EXPECT_FALSE(session.game().infiniteLives);
    session.setJoystick(true); // the joystick may change at any time
    EXPECT_TRUE(session.game().joystickEnabled);
    EXPECT_EQ(view.lives, "Vite: 3");

    runTick(session, clock);
    session.play();
    EXPECT_EQ(session.state(), SessionState::Idle);
    EXPECT_EQ(session.playCaption(), "GIOCA");
    EXPECT_TRUE(session.setInfiniteLives(true));
    EXPECT_EQ(view.events, (std::vector<std::string>{"started", "abandoned"}));
    EXPECT_TRUE(session.waitingNames().empty()) << "a game given up waits for no name";
}

TEST_F(GameSessionTest, AGameThatCountsWaitsForItsNameWithItsWholeRecording) {
    playAndLose(4500, 2);
    EXPECT_EQ(view.events, (std::vector<std::string>{"started", "ended", "name"}));
    EXPECT_EQ(view.message, "Fine gioco!");
    EXPECT_EQ(session.state(), SessionState::NameExpected);
    ASSERT_EQ(view.tickets.size(), 1u);

    // The recording is whole once the tick that ended the game has returned.
    FinishedRecording finished;
    ASSERT_TRUE(session.finishedRecording(view.tickets[0], "MARIO", finished));
    Recording rec;
    std::string why;
    ASSERT_TRUE(readRecording(finished.bytes, rec, why)) << why;
    EXPECT_EQ(rec.header.playerName, "MARIO");

    session.nameGiven(view.tickets[0], "MARIO");
    EXPECT_EQ(session.state(), SessionState::Idle);
    EXPECT_EQ(session.lastName(), "MARIO");
    EXPECT_EQ(lines(), (std::vector<std::string>{"00004500 MARIO        Livello 2"}));
    EXPECT_EQ(session.game().rankingLines, lines()) << "the marquee reads the new list";
}

TEST_F(GameSessionTest, SeveralEndedGamesEachKeepTheirOwnResultAndName) {
    playAndLose(1500, 1);
    playAndLose(3500, 2); // a second game ends while the first one's name is still asked
    ASSERT_EQ(view.tickets.size(), 2u);
    EXPECT_EQ(session.waitingNames(), view.tickets);

    // Named out of order; the one closed without a name takes the last name given.
    session.nameGiven(view.tickets[1], "LUIGI");
    EXPECT_EQ(session.state(), SessionState::NameExpected);
    session.nameRefused(view.tickets[0]);
    EXPECT_EQ(lines(), (std::vector<std::string>{"00003500 LUIGI        Livello 2",
                                                 "00001500 LUIGI        Livello 1"}));
    // A ticket is recorded once.
    session.nameGiven(view.tickets[0], "PEACH");
    EXPECT_EQ(lines().size(), 2u);
    EXPECT_EQ(session.state(), SessionState::Idle);
}

TEST_F(GameSessionTest, GamesThatDoNotCountAskNoName) {
    // With infinite lives, and without points.
    ASSERT_TRUE(session.setInfiniteLives(true));
    playAndLose(9000, 3);
    ASSERT_TRUE(session.setInfiniteLives(false));
    playAndLose(0, 1);
    EXPECT_EQ(view.events, (std::vector<std::string>{"started", "ended", "started", "ended"}));
    EXPECT_TRUE(session.waitingNames().empty());
    EXPECT_EQ(session.state(), SessionState::Idle);
}

TEST_F(GameSessionTest, AWholeGamePlayedThroughTheSessionReplaysToItsLine) {
    ASSERT_TRUE(autoplay(session, clock, input));
    ASSERT_EQ(view.tickets.size(), 1u);
    FinishedRecording finished;
    ASSERT_TRUE(session.finishedRecording(view.tickets[0], "AUTO", finished));
    Recording rec;
    std::string why;
    ASSERT_TRUE(readRecording(finished.bytes, rec, why)) << why;
    NullDisplay display;
    Replay replay(std::move(rec), display);
    EXPECT_TRUE(replay.playToEnd()) << replay.difference();
    EXPECT_EQ(replay.game().score, session.game().score);
    EXPECT_EQ(replay.game().level, 10);
}

// The input a session polls, logged per tick: what a twin must hold to play the same game.
class LoggedInput : public InputSource {
  public:
    InputCode pollInput() override {
        polled = held.pollInput();
        return polled;
    }
    // The code polled since the last call (none when there was no poll).
    InputCode take() {
        const InputCode code = polled;
        polled = InputNone;
        return code;
    }

    HeldInput held;

  private:
    InputCode polled = InputNone;
};

// Two sessions on clocks of their own that start together: `twin` plays `codes` tick by
// tick, pausing whenever `pauseNow` says so, for ten minutes each time.
struct PausedTwin {
    explicit PausedTwin(const std::string& boardName) : session(clock, input, view, boardName) {
        clock.set(testStart());
        session.start();
    }
    ManualClock clock;
    HeldInput input;
    ViewLog view;
    GameSession session;
};

// What the field and the boxes show after a tick.
std::string shown(const GameSession& s, const ViewLog& view) {
    std::string text = view.lives + "|" + view.message + "|" + std::to_string(s.game().score) +
                       "|" + std::to_string(s.game().level) + "|";
    for (int i = 0; i < CellCount; ++i)
        text += static_cast<char>('a' + s.game().board.tileAt(i));
    return text;
}

// Plays the codes on the twin, pausing for ten minutes of clock wherever `pauseAt` says,
// and checks every tick against what the unpaused game showed. The twin's recording.
std::string playWithPauses(PausedTwin& twin, const std::vector<InputCode>& codes,
                           const std::vector<std::string>& unpaused,
                           const std::function<bool(const Game&, std::size_t)>& pauseAt) {
    twin.session.play();
    for (std::size_t i = 0; i < codes.size(); ++i) {
        if (pauseAt(twin.session.game(), i)) {
            EXPECT_TRUE(twin.session.pause());
            EXPECT_EQ(twin.view.message, "Pausa");
            const std::string before = shown(twin.session, twin.view);
            for (int t = 0; t < 100; ++t) // ticks while paused change nothing
                runTick(twin.session, twin.clock);
            twin.clock.advanceMs(10 * 60 * 1000);
            EXPECT_EQ(shown(twin.session, twin.view), before) << "paused at tick " << i;
            EXPECT_TRUE(twin.session.resume());
        }
        twin.input.hold(codes[i]);
        runTick(twin.session, twin.clock);
        if (shown(twin.session, twin.view) != unpaused[i]) {
            ADD_FAILURE() << "tick " << i << " differs from the game never paused";
            break;
        }
    }
    const std::vector<NameTicket> waiting = twin.session.waitingNames();
    FinishedRecording finished;
    if (waiting.empty() || !twin.session.finishedRecording(waiting.back(), "P", finished))
        return std::string();
    return finished.bytes;
}

} // namespace

// The autoplayer's ten levels through a session, never paused: what it polled and showed
// after each tick, and its recording.
struct StraightGame {
    std::vector<InputCode> codes;
    std::vector<std::string> seen;
    std::string recording;
};

StraightGame playStraight(const std::string& boardName) {
    StraightGame straight;
    PausedTwin twin(boardName);
    LoggedInput logged;
    GameSession played(twin.clock, logged, twin.view, boardName);
    played.start();
    EXPECT_TRUE(autoplay(played, twin.clock, logged.held, [&] {
        straight.codes.push_back(logged.take());
        straight.seen.push_back(shown(played, twin.view));
    }));
    const std::vector<NameTicket> waiting = played.waitingNames();
    FinishedRecording finished;
    if (waiting.size() == 1 && played.finishedRecording(waiting[0], "P", finished))
        straight.recording = finished.bytes;
    return straight;
}

TEST(GameSessionPause, APausedGameGoesOnAsIfNoTimeHadPassedAndRecordsTheSameGame) {
    testsupport::ScratchDir scratch;
    testsupport::EnvOverride dataHome{"XDG_DATA_HOME", scratch.Path()};
    const std::string boardName = testsupport::UniqueName("VorbinPause");
    const StraightGame straight = playStraight(boardName);
    ASSERT_FALSE(straight.recording.empty());
    const std::vector<InputCode>& codes = straight.codes;
    const std::vector<std::string>& seen = straight.seen;
    const FinishedRecording unpaused{straight.recording, {}};

    // The same game paused for ten minutes at its first ticks, in the middle of a level and
    // in every pause after a door: tick for tick the same, and the same recording.
    PausedTwin twin(boardName);
    bool inDoorPause = false;
    const std::string recorded =
        playWithPauses(twin, codes, seen, [&](const Game& game, std::size_t tick) {
            const bool doorPauseBegins = game.levelDone && !inDoorPause;
            inDoorPause = game.levelDone;
            return tick == 0 || tick == 1 || tick == 500 || doorPauseBegins;
        });
    EXPECT_TRUE(recorded == unpaused.bytes) << "the paused game recorded other readings";
}

TEST(GameSessionPause, ACatchPauseSurvivesAPauseAndGivingUpEndsAPausedGame) {
    testsupport::ScratchDir scratch;
    testsupport::EnvOverride dataHome{"XDG_DATA_HOME", scratch.Path()};
    const std::string boardName = testsupport::UniqueName("VorbinPause");
    // Level 1: into walker 1's zone, caught, then standing while the pause runs out.
    std::vector<InputCode> codes(7, InputNone);
    for (const HeldMove& move : walkIntoFirstCatch)
        codes.insert(codes.end(), static_cast<std::size_t>(move.ticks), move.code);

    PausedTwin straight(boardName);
    std::vector<std::string> seen;
    straight.session.play();
    bool caught = false;
    for (InputCode code : codes) {
        straight.input.hold(code);
        runTick(straight.session, straight.clock);
        seen.push_back(shown(straight.session, straight.view));
        caught = caught || straight.session.game().caught;
    }
    ASSERT_TRUE(caught) << "the walk must end in a catch";
    EXPECT_EQ(straight.view.lives, "Vite: 2");

    PausedTwin twin(boardName);
    int pausesInCatch = 0;
    playWithPauses(twin, codes, seen, [&](const Game& game, std::size_t) {
        if (!game.caught || pausesInCatch == 2)
            return false;
        ++pausesInCatch; // twice in a row, in the catch's pause
        return true;
    });
    EXPECT_EQ(pausesInCatch, 2);

    // "ABBANDONA" gives a paused game up; the next game is not paused.
    ASSERT_TRUE(twin.session.pause());
    EXPECT_FALSE(twin.session.pause()) << "paused already";
    twin.session.play();
    EXPECT_FALSE(twin.session.game().running);
    EXPECT_FALSE(twin.session.paused());
    EXPECT_EQ(twin.view.message, "");
    EXPECT_FALSE(twin.session.resume());
    twin.session.play();
    EXPECT_TRUE(twin.session.game().running);
    EXPECT_FALSE(twin.session.paused());
}

TEST(GameSessionTakeUp, AKeptGameComesBackPausedWhereItWasAndEndsAsTheStraightOne) {
    testsupport::ScratchDir scratch;
    testsupport::EnvOverride dataHome{"XDG_DATA_HOME", scratch.Path()};
    const std::string boardName = testsupport::UniqueName("VorbinTakeUp");
    const StraightGame straight = playStraight(boardName);
    ASSERT_FALSE(straight.recording.empty());

    // The first program plays into level 2 and is gone; what it kept is its game so far.
    PausedTwin first(boardName);
    first.session.play();
    std::size_t tick = 0;
    for (; tick < straight.codes.size() && first.session.game().level < 2; ++tick) {
        first.input.hold(straight.codes[tick]);
        runTick(first.session, first.clock);
    }
    for (const std::size_t more = tick + 100; tick < more; ++tick) {
        first.input.hold(straight.codes[tick]);
        runTick(first.session, first.clock);
    }
    const std::string kept = first.session.gameInProgress();
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(PausedTwin(boardName).session.gameInProgress(), "") << "no game, nothing kept";

    // Damaged or cut short, it is refused, and nothing changes.
    PausedTwin next(boardName);
    next.clock.advanceMs(60 * 60 * 1000); // an hour later
    EXPECT_NE(next.session.takeUpGame(kept.substr(0, kept.size() / 2)), "");
    EXPECT_EQ(next.session.state(), SessionState::Idle);

    // Whole, it comes back paused on level 2, every box and cell as it was.
    ASSERT_EQ(next.session.takeUpGame(kept), "");
    EXPECT_TRUE(next.session.paused());
    EXPECT_EQ(next.session.state(), SessionState::Running);
    EXPECT_EQ(next.session.game().level, 2);
    EXPECT_EQ(next.view.message, "Pausa");
    EXPECT_EQ(next.view.lives, first.view.lives);
    next.session.resume();
    EXPECT_EQ(shown(next.session, next.view), straight.seen[tick - 1]);

    // It goes on, ends as the straight game did, and its recording is that game's.
    for (; tick < straight.codes.size(); ++tick) {
        next.input.hold(straight.codes[tick]);
        runTick(next.session, next.clock);
        ASSERT_EQ(shown(next.session, next.view), straight.seen[tick]) << "tick " << tick;
    }
    const std::vector<NameTicket> waiting = next.session.waitingNames();
    ASSERT_EQ(waiting.size(), 1u);
    FinishedRecording finished;
    ASSERT_TRUE(next.session.finishedRecording(waiting[0], "P", finished));
    EXPECT_TRUE(finished.bytes == straight.recording);
}
