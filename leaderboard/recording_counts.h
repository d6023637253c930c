// Whether the game would have put a recorded game on its leaderboard, by its own rules.
#pragma once

#include <string>

#include "game/game.h"
#include "game/recording.h"

// Why the game would not have written a leaderboard line for this recording, played to its
// end as `ended`; empty when it would have. The game keeps a result only:
// - when it counts (Game::scoreCounts: points, and no infinite lives);
// - under a name the name rule stores (isStoredName);
// - when the values taken over from before "GIOCA" are ones an idle screen can leave: no
//   stamp or step before the first tick, both stamps after it, and no stamp later than the
//   start (the clock only moves on; a clock set back by hand or by the end of summer time
//   is the one case a real game is refused for).
std::string whyNotCounted(const RecordingHeader& header, const Game& ended);
