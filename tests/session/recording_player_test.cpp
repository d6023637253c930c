// Watching a recording: a seek lands where a straight play does, a step is one tick, the
// speeds, the refusals in the player's words, and the session's own screen given back.
#include "session/recording_player.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/recording.h"
#include "game/replay.h"
#include "game/texts.h"
#include "session/game_session.h"
#include "tests/util/test_support.h"
#include "tools/sim/autoplay.h"
#include "tools/sim/runner.h"
#include "vorbin_version.h"

namespace {

// Everything the screen shows: the cells, the three boxes, the message line and the marquee.
class ScreenLog : public SessionView, public BoardView {
  public:
    ScreenLog() { cells.fill(-1); }
    void showScoreBoxes(const std::string& s, const std::string& l, const std::string& v) override {
        boxes = s + "|" + l + "|" + v;
    }
    void showMessage(const std::string& text) override { message = text; }
    void showMarquee(const std::string& text) override { marquee = text; }
    void playSound(int) override { ++sounds; }
    void sessionChanged(SessionEvent event) override { events.push_back(event); }
    void nameWanted(NameTicket) override {}
    void tileStored(int index, TileCode code) override {
        cells.at(static_cast<std::size_t>(index)) = code;
    }

    // What a player sees, as one text.
    std::string picture() const {
        std::string text = boxes + "\n" + message + "\n";
        for (int code : cells)
            text += std::to_string(code) + ",";
        return text;
    }

    std::array<int, CellCount> cells{};
    std::string boxes, message, marquee;
    int sounds = 0;
    std::vector<SessionEvent> events;
};

// The committed recording of the autoplayer's ten-level game, as this version's.
Recording autoplayRecording(const std::string& version = VORBIN_VERSION_STRING) {
    Recording rec;
    std::string why;
    EXPECT_TRUE(readRecording(testsupport::ReadBytes(VORBIN_TEST_AUTOPLAY_REPLAY), rec, why))
        << why;
    rec.header.gameVersion = version;
    return rec;
}

std::string autoplayBytes(const std::string& version = VORBIN_VERSION_STRING) {
    const Recording rec = autoplayRecording(version);
    return encodeRecording(rec.header, rec.records);
}

TEST(RecordingPlayerTest, ASeekLandsExactlyWhereAStraightPlayStands) {
    ScreenLog straightScreen;
    RecordingPlayer straight(autoplayRecording(), straightScreen, &straightScreen);
    ScreenLog seekScreen;
    RecordingPlayer seeking(autoplayRecording(), seekScreen, &seekScreen);
    const std::int64_t last = straight.status().lastTick;
    ASSERT_GT(last, 3000) << "the autoplayer's game crosses ten levels";
    EXPECT_EQ(seekScreen.picture(), straightScreen.picture()) << "both open on the game begun";

    // Forward and back, in an order that seeks both ways; the straight one only plays on.
    std::vector<std::int64_t> targets = {1, 37, 500, last / 3, last / 2, last - 1, last};
    const std::vector<std::int64_t> seekOrder = {last / 2, 37, last, 1, last / 3, 500, last - 1};
    std::vector<std::string> pictures, states;
    for (std::int64_t target : targets) {
        while (straight.status().tick < target)
            ASSERT_TRUE(straight.step());
        pictures.push_back(straightScreen.picture());
        states.push_back(stateText(straight.game()));
    }
    for (std::int64_t target : seekOrder) {
        seeking.seekToTick(target);
        const std::size_t i = static_cast<std::size_t>(
            std::find(targets.begin(), targets.end(), target) - targets.begin());
        EXPECT_EQ(seeking.status().tick, target);
        EXPECT_EQ(stateText(seeking.game()), states[i]) << "tick " << target;
        EXPECT_EQ(seekScreen.picture(), pictures[i]) << "tick " << target;
    }
    seeking.seekToTick(last);
    EXPECT_TRUE(seeking.status().ended);
    EXPECT_EQ(seekScreen.message, MessageGameWon) << "the autoplayer wins";
    EXPECT_FALSE(seeking.step()) << "nothing plays past the end";
    EXPECT_EQ(straight.game().score, seeking.game().score);
}

TEST(RecordingPlayerTest, StepsSpeedsAndTheClockOfTheGame) {
    ScreenLog screen;
    RecordingPlayer player(autoplayRecording(), screen, &screen);
    const PlaybackStatus& at = player.status();
    EXPECT_EQ(at.tick, 0);
    EXPECT_EQ(playbackTimeText(at).substr(0, 8), "00:00 / ");

    // The speeds, slowest first: ticks played over eight timer ticks.
    const struct {
        int speed;
        std::int64_t ticks;
    } speeds[] = {{0, 4}, {1, 8}, {2, 16}, {3, 32}, {4, 64}};
    for (const auto& s : speeds) {
        player.setSpeed(s.speed);
        const std::int64_t from = at.tick;
        for (int i = 0; i < 8; ++i)
            player.timerTick();
        EXPECT_EQ(at.tick - from, s.ticks) << "speed " << s.speed;
    }

    // Paused, the timer moves nothing and a step moves exactly one tick.
    player.setPaused(true);
    const std::int64_t from = at.tick;
    EXPECT_FALSE(player.timerTick());
    EXPECT_EQ(at.tick, from);
    EXPECT_TRUE(player.step());
    EXPECT_EQ(at.tick, from + 1);
    EXPECT_TRUE(at.paused);

    // Ten seconds of game time forward and back, by the recorded clock.
    const std::int64_t msBefore = at.positionMs;
    player.seekBy(10000);
    EXPECT_GE(at.positionMs, msBefore + 10000);
    EXPECT_LT(at.positionMs, msBefore + 10000 + 100);
    player.seekBy(-10000);
    EXPECT_GE(at.positionMs, msBefore);
    EXPECT_LT(at.positionMs, msBefore + 100);
    player.seekBy(-3600000);
    EXPECT_EQ(at.tick, 0) << "back past the start: the start";
    player.seekBy(3600000);
    EXPECT_TRUE(at.ended) << "forward past the end: the end";
    EXPECT_EQ(at.positionMs, at.lengthMs);
    EXPECT_EQ(playbackTimeText(at).substr(0, 5), playbackTimeText(at).substr(8));
}

TEST(RecordingPlayerTest, EveryRefusalIsInThePlayersWords) {
    RecordingHeader empty;
    empty.gameVersion = VORBIN_VERSION_STRING;
    std::string otherFormat = "VRBR\x02";
    otherFormat += std::string(4, '\0');
    const struct {
        const char* what;
        std::string bytes;
        std::string refusal;
    } cases[] = {
        {"another version", autoplayBytes("1.0.0.0"),
         "Replay della versione 1.0.0.0, non riproducibile dalla versione " VORBIN_VERSION_STRING},
        {"no recording", "Classifica", "Questo file non contiene un replay"},
        {"cut short", "VRBR", "Replay danneggiato: file troncato o modificato"},
        {"changed", autoplayBytes().substr(0, 500) + "1234",
         "Replay danneggiato: file troncato o modificato"},
        {"another format", otherFormat, "Replay in un formato che questa versione non legge"},
        {"sealed, but no record", encodeRecording(empty, ""),
         "Replay danneggiato: contenuto non valido"},
        {"too large", "VRBR" + std::string(MaxRecordingBytes, '\0'),
         "File troppo grande per un replay"},
    };
    for (const auto& c : cases) {
        Recording rec;
        EXPECT_EQ(whyNotWatchable(c.bytes, VORBIN_VERSION_STRING, rec), c.refusal) << c.what;
    }
}

// A session watching a recording, on a scratch data folder.
class SessionWatchTest : public testing::Test {
  protected:
    SessionWatchTest() {
        session.attachBoardView(&screen);
        // The cells are made showing the field as it is, as a front end's are.
        for (int index = 0; index < CellCount; ++index)
            screen.tileStored(index, session.game().board.tileAt(index));
        session.start();
    }
    ~SessionWatchTest() override { session.attachBoardView(nullptr); }

    testsupport::ScratchDir scratch;
    testsupport::EnvOverride dataHome{"XDG_DATA_HOME", scratch.Path()};
    ManualClock clock;
    HeldInput input;
    ScreenLog screen;
    GameSession session{clock, input, screen, testsupport::UniqueName("VorbinWatch")};
};

TEST_F(SessionWatchTest, WatchingTakesTheScreenAndStopGivesTheIdleScreenBack) {
    for (int i = 0; i < 40; ++i)
        runTick(session, clock); // the marquee and the idle picture as they stand
    const std::string idle = screen.picture();
    const std::string marquee = screen.marquee;

    // Refused: nothing changes.
    EXPECT_EQ(session.watch("Classifica"), "Questo file non contiene un replay");
    EXPECT_FALSE(session.watching());
    EXPECT_EQ(screen.picture(), idle);

    ASSERT_EQ(session.watch(autoplayBytes()), "");
    EXPECT_EQ(session.state(), SessionState::Watching);
    EXPECT_EQ(screen.boxes, "Punteggio: 00000|Livello: 01|Vite: 3");
    EXPECT_NE(screen.picture(), idle);

    // The play button waits; the timer plays the recording, not the session's own game.
    session.play();
    EXPECT_FALSE(session.game().running);
    for (int i = 0; i < 100; ++i)
        runTick(session, clock);
    EXPECT_EQ(session.playback()->tick, 100);
    EXPECT_TRUE(session.shownGame().running);

    // The pause key pauses the recording; a step is one tick; back to the start.
    session.togglePause();
    EXPECT_TRUE(session.playback()->paused);
    runTick(session, clock);
    EXPECT_EQ(session.playback()->tick, 100);
    session.stepPlayback();
    EXPECT_EQ(session.playback()->tick, 101);
    session.restartPlayback();
    EXPECT_EQ(session.playback()->tick, 0);
    EXPECT_TRUE(session.playback()->paused) << "a seek keeps the pause";

    // Played to its end at 8x: the line's score and "Fine gioco!" stay on the screen.
    session.setPlaybackSpeed(4);
    session.togglePause();
    while (!session.playback()->ended)
        runTick(session, clock);
    EXPECT_EQ(screen.message, MessageGameWon);
    NullDisplay nowhere;
    Replay straight(autoplayRecording(), nowhere);
    ASSERT_TRUE(straight.playToEnd());
    EXPECT_EQ(stateText(session.shownGame()), stateText(straight.game()));
    EXPECT_EQ(screen.boxes.substr(0, screen.boxes.find('|')), scoreBoxText(straight.game().score));
    EXPECT_FALSE(session.game().running) << "the session's own game never started";

    session.stopWatching();
    EXPECT_EQ(session.state(), SessionState::Idle);
    EXPECT_EQ(screen.picture(), idle);
    EXPECT_EQ(screen.marquee, marquee);
    EXPECT_EQ(screen.events.back(), SessionEvent::WatchStopped);
    session.play();
    EXPECT_TRUE(session.game().running) << "the play button works again";
    EXPECT_EQ(session.watch(autoplayBytes()), "Partita in corso");
}

// A shared recording opened while a game runs: the game waits beside it, paused and kept as it
// was, and is back, still paused, once the watching stops. A refused one changes nothing.
TEST_F(SessionWatchTest, ARunningGameWaitsPausedBesideARecordingAndComesBack) {
    session.play();
    for (int i = 0; i < 60; ++i)
        runTick(session, clock);
    const std::string kept = session.gameInProgress();
    const std::string running = screen.picture();
    ASSERT_FALSE(kept.empty());

    EXPECT_EQ(session.watchBesideGame("Classifica"), "Questo file non contiene un replay");
    EXPECT_FALSE(session.paused()) << "refused: nothing changed";
    EXPECT_EQ(screen.picture(), running);

    ASSERT_EQ(session.watchBesideGame(autoplayBytes()), "");
    EXPECT_EQ(session.state(), SessionState::Watching);
    EXPECT_TRUE(session.paused());
    EXPECT_EQ(session.playbackVerdict(), "Partita valida per la classifica");
    EXPECT_FALSE(session.resume()) << "the game waits until the watching stops";
    session.play(); // the play button waits too: the game is not given up
    for (int i = 0; i < 30; ++i)
        runTick(session, clock);
    EXPECT_EQ(session.playback()->tick, 30);
    EXPECT_EQ(session.gameInProgress(), kept) << "the game stands where it was";

    session.stopWatching();
    EXPECT_EQ(session.state(), SessionState::Running);
    EXPECT_TRUE(session.paused());
    EXPECT_EQ(screen.message, MessagePaused);
    EXPECT_TRUE(session.resume());
    runTick(session, clock);
    EXPECT_NE(session.gameInProgress(), kept) << "and it goes on";
}

// A game that does not play to its end (a kept game in progress, here) is watched, and named
// as one the game would not count. One longer than the first slice judged is named over the
// next ticks, while it plays or stands paused, and the front end is told when.
TEST_F(SessionWatchTest, ARecordingThatDoesNotEndIsWatchedButNotValid) {
    session.setInfiniteLives(true); // no catch ends it
    session.play();
    for (int i = 0; i < 21000; ++i)
        runTick(session, clock);
    const std::string unfinished = session.gameInProgress();
    session.play(); // given up
    ASSERT_EQ(session.watch(unfinished), "");
    EXPECT_EQ(session.playbackVerdict(), CountVerdictPending);
    session.setPlaybackPaused(true);
    screen.events.clear();
    runTick(session, clock);
    EXPECT_EQ(session.playbackVerdict(), "Non valida: la partita non si riproduce fino alla fine");
    EXPECT_EQ(screen.events, std::vector<SessionEvent>{SessionEvent::PlaybackMoved});
    EXPECT_EQ(session.playback()->tick, 0) << "still paused";
}

} // namespace
