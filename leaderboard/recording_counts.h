// Whether the game would have put a recorded game on its leaderboard, by its own rules.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "game/display.h"
#include "game/game.h"
#include "game/recording.h"
#include "game/replay.h"

// Why the game would not have written a leaderboard line for this recording, played to its
// end as `ended`; empty when it would have. The game keeps a result only:
// - when it counts (Game::scoreCounts: points, and no infinite lives);
// - under a name the name rule stores (isStoredName);
// - when the values taken over from before "GIOCA" are ones an idle screen can leave: no
//   stamp or step before the first tick, both stamps after it, and no stamp later than the
//   start (the clock only moves on; a clock set back by hand or by the end of summer time
//   is the one case a real game is refused for).
std::string whyNotCounted(const RecordingHeader& header, const Game& ended);

// Each reason the game has not to count a recorded game, as whyNotCounted names them.
enum class CountFault {
    None, // it counts
    InfiniteLives,
    NoPoints,
    NameNotStored,
    StampBeforeFirstTick,
    StampMissing,
    StepAfterStart,
    MarqueeAfterStart,
    NotPlayedToEnd, // the recording plays otherwise than it was recorded
};

// The reason behind whyNotCounted; None when the game would have counted it.
CountFault countFault(const RecordingHeader& header, const Game& ended);

// The verdict in the player's words, for both editions' playback controls: "Partita valida
// per la classifica", or "Non valida: " and the reason.
std::string countVerdictText(CountFault fault);

// What the playback controls say while the verdict is still being found.
extern const char* const CountVerdictPending; // "Verifica della partita in corso..."

// The verdict on a recording, found as `verify` finds it, by playing the whole game on the
// quiet, but a slice at a time: a long recording must not hold a front end up.
class CountJudge {
  public:
    explicit CountJudge(const Recording& recording);
    ~CountJudge();
    CountJudge(const CountJudge&) = delete;
    CountJudge& operator=(const CountJudge&) = delete;

    // Plays up to `calls` more of the recording; true when this found the verdict.
    bool judge(std::int64_t calls);
    bool done() const { return replay == nullptr; }
    // The reason it does not count (None: it counts); meaningful once done.
    CountFault fault() const { return verdict; }

  private:
    NullDisplay quiet;
    RecordingHeader header;
    std::unique_ptr<Replay> replay; // null once the verdict is found
    CountFault verdict = CountFault::None;
};
