// Plays a recording back: a fresh Game fed the recorded clock readings and input codes.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/clock.h"
#include "game/display.h"
#include "game/game.h"
#include "game/input.h"
#include "game/recording.h"

// Drives a Game of its own through the recording, one call at a time: the new game first,
// then tick after tick. Each call must read the clock and poll the input exactly as the
// recorded one did, and the game must end at the last tick and not before; the first call
// that does otherwise stops the replay, and difference() says where and how.
class Replay {
  public:
    // How the recording ends: with the game's end, or with the game still running (a game in
    // progress, kept to be taken up again).
    enum class Ending { GameOver, StillRunning };

    Replay(Recording recording, GameDisplay& display, Ending ending = Ending::GameOver);
    Replay(const Replay&) = delete;
    Replay& operator=(const Replay&) = delete;

    // Plays the next call (the new game, then the ticks). False when the replay has ended,
    // or has just found a difference.
    bool step();
    // Plays every call that is left; true when the whole recording was reproduced.
    bool playToEnd();

    // Every tick played and matched: the game ended where the recording ends.
    bool reproduced() const { return done && difference().empty(); }
    bool started() const { return nextCall > 0; }
    // Ticks played so far (the new game is tick 0).
    std::int64_t ticksPlayed() const { return nextCall > 0 ? nextCall - 1 : 0; }
    const std::string& difference() const { return why; }
    // The tick at which the game read something else than recorded (0: the new game).
    std::int64_t differsAt() const { return differsTick; }

    const Recording& recording() const { return rec; }
    // The last clock reading played (the start time before any).
    std::int64_t lastReadingMs() const { return lastMs; }
    Game& game() { return playing; }
    const Game& game() const { return playing; }

  private:
    // Answers each reading of one call from its record; a reading too many repeats the last.
    class ScriptedClock : public Clock {
      public:
        LocalTime now() override;
        // The count of a reading it gave lately, without the calendar arithmetic: the rules
        // ask for the counts of the same few readings (now, and the stamps they took) again
        // and again.
        bool toHundredNs(const LocalTime& t, std::int64_t& out) const override;
        void load(const CallRecord& call);
        unsigned used = 0;
        bool overrun = false;

      private:
        struct Known {
            LocalTime time;
            std::int64_t count = -1; // -1: nothing known yet
        };
        // The slot of a time among the known ones.
        static std::size_t slotOf(const LocalTime& t);

        LocalTime reading = ManualClock().now();
        std::int64_t readingMs = -1; // the recorded value `reading` stands for
        static constexpr std::size_t KnownSlots = 64;
        mutable std::array<Known, KnownSlots> known;
        const CallRecord* current = nullptr;
    };
    // Answers the one poll of a call, if it has one; a poll too many reads InputNone.
    class ScriptedInput : public InputSource {
      public:
        InputCode pollInput() override;
        void load(const CallRecord& call);
        int used = 0;

      private:
        InputCode code = InputNone;
    };

    bool differ(const std::string& what);

    Recording rec;
    RecordCursor cursor;
    CallRecord call;
    ScriptedClock clock;
    ScriptedInput input;
    Game playing;
    std::int64_t nextCall = 0;
    Ending ending;
    std::int64_t lastMs = 0;
    bool done = false;
    std::string why;
    std::int64_t differsTick = -1;
};
