// Random games recorded and played back: the replay must match the game after every tick.
//
// Each seed plays a series of games on one game object, as a front end does: random held
// input, tick gaps of 20 to 60 ms, now and then a game given up and the next one started at
// once (so that the values a game leaves behind carry into the next). Some start times cross
// midnight or the year's end, some games see the local clock jump by an hour as at a
// daylight-saving change, and some have infinite lives (the autoplayer then wins them).
// A failure prints its seed; VORBIN_REPLAY_SEED=<seed> plays that seed alone.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "game/recorder.h"
#include "game/recording.h"
#include "game/recording_display.h"
#include "game/replay.h"
#include "tests/game/game_rig.h"
#include "tools/sim/autoplay.h"

namespace {

constexpr int SeedCount = 80;
constexpr int MaxTicksPerGame = 3000;

// What a game holds and shows after one tick, as one comparable text.
std::string snapshot(const Game& g, const RecordingDisplay& d) {
    std::ostringstream s;
    s << g.running << ' ' << g.level << ' ' << g.score << ' ' << g.lives << ' ' << g.hasKey << ' '
      << g.caught << ' ' << g.levelDone << ' ' << g.playerCol << ',' << g.playerRow << " ["
      << d.scoreText << '|' << d.levelText << '|' << d.livesText << '|' << d.message << '|'
      << d.sounds.size() << "] ";
    for (int i = 0; i < CellCount; ++i)
        s << static_cast<char>('A' + g.board.tileAt(i));
    return s.str();
}

// A front end on a manual clock whose local time may jump as at a daylight-saving change.
struct LiveGame {
    ManualClock clock;
    HeldInput input;
    RecordingDisplay display;
    GameRecorder recorder{clock, input};
    Game game{recorder.clock(), recorder.input(), display};
    std::vector<std::string> states; // after the new game, then after each tick
    std::int64_t jumpAfterTick = -1;
    int jumpMs = 0;

    void tickAfter(int ms) {
        clock.advanceMs(ms);
        if (static_cast<std::int64_t>(states.size()) == jumpAfterTick)
            clock.advanceMs(jumpMs);
        recorder.tick(game);
        states.push_back(snapshot(game, display));
    }
    void start() {
        states.clear();
        display.sounds.clear(); // the replay's display hears this game's sounds only
        recorder.newGame(game);
        states.push_back(snapshot(game, display));
    }
};

// The way to `target` over the interior that walls and the door leave open: the direction
// of the first step from `from`, or InputNone when there is none.
InputCode stepTowards(const Board& board, CellPos from, int target) {
    std::vector<int> dist(CellCount, -1);
    std::vector<int> queue{target};
    dist[static_cast<std::size_t>(target)] = 0;
    for (std::size_t head = 0; head < queue.size(); ++head) {
        const int cell = queue[head];
        for (int n : {cell - 1, cell + 1, cell - BoardSide, cell + BoardSide}) {
            const TileCode t = board.tileAt(n);
            if (!isInteriorCell(n) || t == Wall || t == Door ||
                dist[static_cast<std::size_t>(n)] >= 0)
                continue;
            dist[static_cast<std::size_t>(n)] = dist[static_cast<std::size_t>(cell)] + 1;
            queue.push_back(n);
        }
    }
    const struct {
        InputCode code;
        int dc, dr;
    } moves[] = {{InputLeft, -1, 0}, {InputRight, 1, 0}, {InputUp, 0, -1}, {InputDown, 0, 1}};
    InputCode best = InputNone;
    int bestDist = 1 << 20;
    for (const auto& m : moves) {
        const int d = dist[static_cast<std::size_t>(cellIndex(from.col + m.dc, from.row + m.dr))];
        if (d >= 0 && d < bestDist) {
            bestDist = d;
            best = m.code;
        }
    }
    return best;
}

// Mostly towards a Walker's home (so that games end in lives lost), else any code.
InputCode randomInput(const Game& g, std::mt19937& rng) {
    static const InputCode codes[] = {InputLeft, InputRight, InputUp,
                                      InputDown, InputFire,  InputNone};
    if (g.walkers.empty() || std::uniform_int_distribution<int>(0, 99)(rng) < 25)
        return codes[std::uniform_int_distribution<int>(0, 5)(rng)];
    const Walker& w = g.walkers[rng() % g.walkers.size()];
    return stepTowards(g.board, {g.playerCol, g.playerRow}, cellIndex(w.homeCol, w.homeRow));
}

// Plays the recording back and compares every tick with the live game's states.
void expectSameReplay(const LiveGame& live, const std::string& bytes, std::uint32_t seed) {
    Recording rec;
    std::string why;
    ASSERT_TRUE(readRecording(bytes, rec, why)) << "seed " << seed << ": " << why;
    ASSERT_EQ(rec.header.tickCount + 1, static_cast<std::int64_t>(live.states.size()));
    RecordingDisplay display;
    Replay replay(std::move(rec), display);
    for (std::size_t i = 0; i < live.states.size(); ++i) {
        ASSERT_TRUE(replay.step())
            << "seed " << seed << ", tick " << i << ": " << replay.difference();
        ASSERT_EQ(snapshot(replay.game(), display), live.states[i])
            << "seed " << seed << ", tick " << i;
    }
    EXPECT_TRUE(replay.reproduced()) << "seed " << seed;
    EXPECT_FALSE(replay.step());
}

struct Tally {
    int finished = 0;
    int abandoned = 0;
    int infinite = 0;
    int jumped = 0;
    int jumpedAndReplayed = 0;
};

void playSeed(std::uint32_t seed, Tally& tally) {
    std::mt19937 rng(seed);
    auto chance = [&rng](int percent) {
        return std::uniform_int_distribution<int>(0, 99)(rng) < percent;
    };
    auto between = [&rng](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(rng);
    };
    static const LocalTime starts[] = {makeTime(2026, 1, 1, 12, 0, 0),
                                       makeTime(2026, 3, 9, 23, 59, 50), // across midnight
                                       makeTime(2026, 12, 31, 23, 59, 58),
                                       makeTime(2028, 2, 28, 23, 59, 59), // year's end, leap day
                                       makeTime(2026, 3, 29, 1, 59, 55),
                                       makeTime(2026, 10, 25, 2, 59, 57)}; // around a DST change
    LiveGame live;
    live.clock.set(starts[seed % 6]);
    for (int i = between(0, 3); i > 0; --i) // idle ticks before the first game, or none
        live.tickAfter(between(20, 60));

    const int games = between(2, 5);
    for (int g = 0; g < games; ++g) {
        live.game.infiniteLives = chance(3);
        live.game.joystickEnabled = chance(50);
        live.jumpAfterTick = -1;
        if (chance(15)) {
            // The local clock goes forward or back by an hour, as at a daylight-saving change.
            live.jumpAfterTick = between(1, 200);
            live.jumpMs = chance(50) ? 3600000 : -3600000;
            ++tally.jumped;
        }
        live.start();
        const bool giveUp = chance(20);
        const int giveUpAt = between(1, 400);
        int ticks = 0;
        while (live.game.running && ticks < MaxTicksPerGame) {
            if (giveUp && ticks == giveUpAt)
                break;
            if (live.game.infiniteLives && ticks == 60) {
                // 999 lives take too long to lose: the autoplayer wins from here, when it
                // finds a way (else the game is given up below).
                autoplay(live.game, live.clock, live.input, &live.recorder,
                         [&live] { live.states.push_back(snapshot(live.game, live.display)); });
                tally.infinite += live.game.running ? 0 : 1;
                break;
            }
            if (chance(40))
                live.input.hold(randomInput(live.game, rng));
            live.tickAfter(between(20, 60));
            ++ticks;
        }
        if (live.game.running) {
            live.game.abandonGame();
            live.recorder.drop();
            EXPECT_FALSE(live.recorder.recording());
            ++tally.abandoned;
        } else {
            FinishedRecording done;
            ASSERT_TRUE(
                live.recorder.finishedRecording(live.game.score, live.game.level, "P", done))
                << "seed " << seed;
            expectSameReplay(live, done.bytes, seed);
            ++tally.finished;
            tally.jumpedAndReplayed += live.jumpAfterTick >= 0 ? 1 : 0;
        }
        // Sometimes the next game starts at once, sometimes after idle ticks.
        for (int i = chance(50) ? 0 : between(1, 20); i > 0; --i)
            live.tickAfter(between(20, 60));
    }
}

TEST(ReplayProperty, RandomGamesReplayTickForTick) {
    std::uint32_t first = 1;
    int count = SeedCount;
    if (const char* fixed = std::getenv("VORBIN_REPLAY_SEED")) {
        first = static_cast<std::uint32_t>(std::strtoul(fixed, nullptr, 10));
        count = 1;
    }
    Tally tally;
    for (int i = 0; i < count; ++i) {
        const std::uint32_t seed = first + static_cast<std::uint32_t>(i);
        playSeed(seed, tally);
        if (HasFatalFailure() || HasNonfatalFailure()) {
            std::cout << "replay property: failed with seed " << seed
                      << " (VORBIN_REPLAY_SEED=" << seed << " plays it alone)\n";
            return;
        }
    }
    std::cout << "replay property: seeds " << first << ".." << first + count - 1 << ", "
              << tally.finished << " games replayed, " << tally.abandoned << " given up, "
              << tally.infinite << " with infinite lives, " << tally.jumped
              << " with an hour's jump (" << tally.jumpedAndReplayed << " of them replayed)\n";
    if (count == SeedCount) {
        EXPECT_GE(tally.finished, 150);
        EXPECT_GE(tally.infinite, 2);
        EXPECT_GE(tally.jumpedAndReplayed, 5);
    }
}

} // namespace
