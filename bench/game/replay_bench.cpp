// What recording costs per tick, and how long one recorded game takes to check.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>

#include "game/clock.h"
#include "game/game.h"
#include "game/input.h"
#include "game/recorder.h"
#include "game/recording.h"
#include "game/replay.h"
#include "session/recording_player.h"

namespace {

// The field's cells, stored and never shown.
class Cells : public BoardView {
  public:
    void tileStored(int index, TileCode code) override { codes[index] = code; }
    TileCode codes[CellCount] = {};
};

// A game being played: the input turns every few ticks, lives are infinite so that it runs
// on, and a new game starts should it end anyway.
struct Playing {
    ManualClock clock;
    HeldInput input;
    NullDisplay display;
    GameRecorder recorder{clock, input};
    Game plain{clock, input, display};
    Game recorded{recorder.clock(), recorder.input(), display};
    long ticks = 0;

    Playing() {
        plain.infiniteLives = recorded.infiniteLives = true;
        plain.newGame();
        recorder.newGame(recorded);
    }
    void steer() {
        static const InputCode codes[] = {InputUp, InputRight, InputDown, InputLeft};
        if (++ticks % 7 == 0)
            input.hold(codes[(ticks / 7) % 4]);
        clock.advanceMs(30);
    }
};

void BM_TickPlaying_WithoutRecorder(benchmark::State& state) {
    Playing p;
    for ([[maybe_unused]] auto _ : state) {
        p.steer();
        p.plain.tick();
        if (!p.plain.running)
            p.plain.newGame();
    }
    benchmark::DoNotOptimize(p.plain.score);
}
BENCHMARK(BM_TickPlaying_WithoutRecorder);

void BM_TickPlaying_WithRecorder(benchmark::State& state) {
    Playing p;
    for ([[maybe_unused]] auto _ : state) {
        p.steer();
        p.recorder.tick(p.recorded);
        if (!p.recorded.running)
            p.recorder.newGame(p.recorded);
    }
    benchmark::DoNotOptimize(p.recorded.score);
}
BENCHMARK(BM_TickPlaying_WithRecorder);

// The autoplayer's whole game (tests/sim/replays), as the file holds it.
std::string autoplayedGame() {
    std::ifstream in(VORBIN_SOURCE_DIR "/tests/sim/replays/autoplay.replay", std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The autoplayer's whole game: read, checked and played to its end, as "vorbin-sim verify"
// does for each line.
void BM_ReplayAutoplayedGame(benchmark::State& state) {
    const std::string bytes = autoplayedGame();
    for ([[maybe_unused]] auto _ : state) {
        Recording rec;
        std::string why;
        if (!readRecording(bytes, rec, why)) {
            state.SkipWithError(why.c_str());
            return;
        }
        NullDisplay display;
        Replay replay(std::move(rec), display);
        if (!replay.playToEnd()) {
            state.SkipWithError(replay.difference().c_str());
            return;
        }
        benchmark::DoNotOptimize(replay.game().score);
    }
    state.SetLabel(std::to_string(bytes.size()) + " bytes");
}
BENCHMARK(BM_ReplayAutoplayedGame)->Unit(benchmark::kMillisecond);

// Watching the same game: back to its start, then a seek to its end, as the playback
// controls do (nothing drawn on the way; the field and the boxes shown once it lands).
void BM_SeekStartToEnd(benchmark::State& state) {
    Recording rec;
    std::string why;
    if (!readRecording(autoplayedGame(), rec, why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    NullDisplay display;
    Cells cells;
    RecordingPlayer player(std::move(rec), display, &cells);
    for ([[maybe_unused]] auto _ : state) {
        player.seekToTick(0);
        player.seekToTick(player.status().lastTick);
        benchmark::DoNotOptimize(player.game().score);
    }
    state.SetLabel(std::to_string(player.status().lastTick) + " ticks");
}
BENCHMARK(BM_SeekStartToEnd)->Unit(benchmark::kMillisecond);

} // namespace
