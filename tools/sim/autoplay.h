// A player that wins the game on its own, for the headless runner.
#pragma once

#include <functional>

#include "game/clock.h"
#include "game/game.h"
#include "game/input.h"
#include "game/recorder.h"
#include "session/game_session.h"

// Starts a new game (`newGame`) unless `game` runs, then plays until it ends. It acts only as
// a player does: it holds input codes and runs ticks (`runOneTick`) 30 ms apart on the clock
// `now` reads. Each level is planned by a search over copies of the game run on simulated
// time, so the plan plays out exactly. False when it gave up: no safe way was found, or the
// game did not end within a generous number of ticks. `afterTick`, when given, runs after
// each of the game's ticks.
bool playToEnd(const Game& game, const std::function<LocalTime()>& now, HeldInput& input,
               const std::function<void()>& newGame, const std::function<void()>& runOneTick,
               const std::function<void()>& afterTick);

// The autoplayer through a game session, as a front end plays: "GIOCA" is the session's
// play().
bool autoplay(GameSession& session, ManualClock& clock, HeldInput& input,
              const std::function<void()>& afterTick = {});

// One tick as the runner makes it: the clock moves 30 ms, then the game ticks (through the
// recorder, when there is one).
void runTick(Game& game, ManualClock& clock, GameRecorder* recorder = nullptr);
// The same through a game session.
void runTick(GameSession& session, ManualClock& clock);
