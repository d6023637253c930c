// A game on a manual clock with a held input and a recording display, for the game tests.
#pragma once

#include <functional>

#include "game/clock.h"
#include "game/game.h"
#include "game/input.h"
#include "game/recorder.h"
#include "game/recording_display.h"
#include "tools/sim/autoplay.h"

// Level 1 from the start: into the first walker's zone, then standing there until caught.
// Each move is an input held for that many ticks.
struct HeldMove {
    InputCode code;
    int ticks;
};
inline constexpr HeldMove walkIntoFirstCatch[] = {
    {InputUp, 6},    {InputRight, 24}, {InputUp, 6},    {InputRight, 24}, {InputUp, 18},
    {InputLeft, 24}, {InputDown, 6},   {InputLeft, 12}, {InputNone, 150}};

inline LocalTime makeTime(int year, int month, int day, int hour, int minute, int second,
                          int ms = 0) {
    LocalTime t;
    t.year = year;
    t.month = month;
    t.day = day;
    t.hour = hour;
    t.minute = minute;
    t.second = second;
    t.millisecond = ms;
    return t;
}

struct GameRig {
    ManualClock clock;
    HeldInput input;
    RecordingDisplay display;
    Game game{clock, input, display};

    GameRig() { clock.set(makeTime(2026, 1, 1, 12, 0, 0, 0)); }

    // n ticks, 30 ms apart, as the game timer makes them.
    void tick(int n = 1) {
        for (int i = 0; i < n; ++i) {
            clock.advanceMs(30);
            game.tick();
        }
    }
    TileCode tileAt(int col, int row) const { return game.board.tileAt(cellIndex(col, row)); }
    void put(int col, int row, TileCode code) { game.board.setTile(cellIndex(col, row), code); }
    // A running game on an empty level 1 field with no figures, the player drawn at (col, row).
    void emptyField(int col, int row) {
        game.newGame();
        game.board.clearInterior();
        game.walkers.clear();
        game.traps.clear();
        game.playerCol = col;
        game.playerRow = row;
        put(col, row, PlayerUp);
    }
};

// A front end's game, recorded, on a clock of its own: ticks go through the recorder as the
// game session sends them.
struct RecordedRig {
    ManualClock clock;
    HeldInput input;
    RecordingDisplay display;
    GameRecorder recorder{clock, input};
    Game game{recorder.clock(), recorder.input(), display};

    RecordedRig() { clock.set(makeTime(2026, 1, 1, 12, 0, 0)); }
    // n ticks, 30 ms apart.
    void ticks(int n) {
        for (int i = 0; i < n; ++i) {
            clock.advanceMs(30);
            recorder.tick(game);
        }
    }
};

// The autoplayer on a bare game, as the rule and recording tests drive it: started and ticked
// through `recorder` when there is one, as a front end does; `afterTick`, when given, runs
// after each of the game's ticks. False when it gave up.
inline bool autoplay(Game& game, ManualClock& clock, HeldInput& input,
                     GameRecorder* recorder = nullptr,
                     const std::function<void()>& afterTick = {}) {
    const auto newGame = [&] {
        if (recorder != nullptr)
            recorder->newGame(game);
        else
            game.newGame();
    };
    return playToEnd(
        game, [&] { return clock.now(); }, input, newGame, [&] { runTick(game, clock, recorder); },
        afterTick);
}
