// A player that wins the game on its own, for the headless runner.
#pragma once

#include <functional>

#include "game/clock.h"
#include "game/game.h"
#include "game/input.h"
#include "game/recorder.h"
#include "session/game_session.h"

// Starts a new game unless one runs, then plays until the game ends. It acts only as the
// runner's user does: it holds input codes and runs ticks 30 ms apart on the clock. Each
// level is planned by a search over copies of the game run on simulated time, so the plan
// plays out exactly. False when it gave up: no safe way was found, or the game did not end
// within a generous number of ticks. With a recorder, the game is started and ticked through
// it, as a front end does; `afterTick`, when given, runs after each of the game's ticks.
bool autoplay(Game& game, ManualClock& clock, HeldInput& input, GameRecorder* recorder = nullptr,
              const std::function<void()>& afterTick = {});

// The same through a game session, as a front end plays: "GIOCA" is the session's play().
bool autoplay(GameSession& session, ManualClock& clock, HeldInput& input,
              const std::function<void()>& afterTick = {});

// One tick as the runner makes it: the clock moves 30 ms, then the game ticks (through the
// recorder, when there is one).
void runTick(Game& game, ManualClock& clock, GameRecorder* recorder = nullptr);
// The same through a game session.
void runTick(GameSession& session, ManualClock& clock);
