// Records every game the session plays: what the rules read, from "GIOCA" to the end.
//
// Use (the game session, session/game_session.h, is its one user; tests use it directly):
// - build the Game over the recorder's clock and input, which pass every call on to the
//   real ones: Game game{recorder.clock(), recorder.input(), display};
// - the play button's new game is recorder.newGame(game), in place of game.newGame();
// - the game timer's tick is recorder.tick(game), in place of game.tick();
// - a game given up (gameAbandoned()) calls recorder.drop();
// - an ended game's recording is taken with lastRecording() right after its last tick (so
//   that several ended games may wait for their names, each with its own), and finished
//   with finishRecording() when the name is known; finishedRecording() does both at once.
// A game ends inside a tick, and that tick may still read the clock after gameOver(); so the
// recording is complete only once recorder.tick() returns, and is taken then, never in
// gameOver().
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/clock.h"
#include "game/game.h"
#include "game/input.h"
#include "game/recording.h"

// A finished game's recording, ready to be saved.
struct FinishedRecording {
    std::string bytes;
    LocalTime start; // "GIOCA" on the local clock; part of the file's name
};

// A recording finished with the name its leaderboard line is added under; false when its
// start lies outside the calendar.
bool finishRecording(const Recording& played, const std::string& name, FinishedRecording& out);

class GameRecorder {
  public:
    GameRecorder(Clock& clock, InputSource& input);
    GameRecorder(const GameRecorder&) = delete;
    GameRecorder& operator=(const GameRecorder&) = delete;

    Clock& clock() { return recordingClock; }
    InputSource& input() { return recordingInput; }

    // Starts a new game and its recording (an unfinished one is dropped).
    void newGame(Game& game);
    // One tick of the game, recorded while a game is. A tick nested in another (the rules
    // return from it at once) is passed on unrecorded.
    void tick(Game& game);
    // Drops the recording of the game that runs (it was abandoned).
    void drop();
    bool recording() const { return active; }

    // The recording of the game that ended last, with the name its leaderboard line is
    // added under. False when no recorded game has ended, or when the last one ended with
    // another score or level (the line is not that game's).
    bool finishedRecording(int score, int level, const std::string& name,
                           FinishedRecording& out) const;
    // The same, not yet finished with a name.
    bool lastRecording(int score, int level, Recording& out) const;

    // The recording of the game that runs, so far: its header and every record up to the
    // last whole tick. False when no game is being recorded.
    bool recordingSoFar(Recording& out) const;
    // Goes on recording a game rebuilt from `soFar` (a replay of it, now in `game`'s place):
    // later ticks are added to it, `lastReadingMs` being its last clock reading.
    void continueRecording(const Recording& soFar, std::int64_t lastReadingMs);

    // The version written into recordings (tests write others).
    std::string gameVersion;

  private:
    class RecordingClock : public Clock {
      public:
        explicit RecordingClock(GameRecorder& owner, Clock& inner) : owner(owner), inner(inner) {}
        LocalTime now() override;
        bool toHundredNs(const LocalTime& t, std::int64_t& out) const override {
            return inner.toHundredNs(t, out);
        }

      private:
        GameRecorder& owner;
        Clock& inner;
    };
    class RecordingInput : public InputSource {
      public:
        explicit RecordingInput(GameRecorder& owner, InputSource& inner)
            : owner(owner), inner(inner) {}
        InputCode pollInput() override;

      private:
        GameRecorder& owner;
        InputSource& inner;
    };

    void beginCall();
    void endCall();
    bool toReading(const LocalTime& t, std::int64_t& ms) const;

    RecordingClock recordingClock;
    RecordingInput recordingInput;
    bool active = false; // a game is being recorded
    bool inCall = false; // the rules are inside newGame or a tick of that game
    int tickDepth = 0;
    bool broken = false; // the game read something no record can hold: it is not kept
    RecordingHeader header;
    std::string records;
    std::int64_t previousMs = 0;
    CallRecord call;

    struct Finished {
        bool valid = false;
        RecordingHeader header;
        std::string records;
        int score = 0;
        int level = 0;
    } finished;
};
