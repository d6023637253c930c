// The game session: a game's start, end and giving up, the option lock, and the ended games
// waiting for their names, each recorded with its own result and recording.
#include "session/game_session.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/recording.h"
#include "game/replay.h"
#include "leaderboard/leaderboard_file.h"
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
        static const char* names[] = {"started", "abandoned", "ended"};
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

class GameSessionTest : public testing::Test {
  protected:
    GameSessionTest() {
        LocalTime start;
        start.year = 2026;
        start.month = 1;
        start.day = 1;
        start.hour = 12;
        clock.set(start);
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

} // namespace
