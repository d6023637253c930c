// RecordingPlayer: a recording watched like a video, on the front end's own screen.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/board.h"
#include "game/display.h"
#include "game/recording.h"
#include "game/replay.h"

// Where a recording being watched stands, for the playback controls.
struct PlaybackStatus {
    bool paused = false;
    bool ended = false;          // the last tick is on the screen; nothing plays on
    int speed = 1;               // an index of the speeds, Commands::speed (1: 1x)
    std::int64_t tick = 0;       // ticks played since the game began (0: it has just begun)
    std::int64_t lastTick = 0;   // the recording's last tick
    std::int64_t positionMs = 0; // game time at `tick`
    std::int64_t lengthMs = 0;   // game time at `lastTick`
};

// "mm:ss / mm:ss": the position and the length in game time.
std::string playbackTimeText(const PlaybackStatus& status);

// Why the player cannot watch these bytes, in the player's words; empty when they can (the
// recording is then in `out`). `version` is the program's own: another version may play the
// same inputs otherwise.
std::string whyNotWatchable(const std::string& bytes, const std::string& version, Recording& out);
// What whyNotWatchable says of a file larger than any recording.
constexpr const char* TooLargeToWatch = "File troppo grande per un replay";

// Plays a recording's game on a display and a board view of the front end's: the first
// frame is the game just begun. Ticks follow the front end's timer at the chosen speed; a
// seek plays from the start to its tick without a cell, text or sound shown, then shows the
// field, the boxes and the message line as they stand, exactly as a straight play leaves them.
class RecordingPlayer {
  public:
    RecordingPlayer(Recording recording, DisplayTexts& display, BoardView* boardView);
    ~RecordingPlayer();
    RecordingPlayer(const RecordingPlayer&) = delete;
    RecordingPlayer& operator=(const RecordingPlayer&) = delete;

    // One tick of the front end's timer: as many of the game's ticks as the speed gives
    // (at half speed, one every other timer tick); none while paused or once ended.
    // True when the position moved.
    bool timerTick();
    // One tick forward (whatever the pause); false at the end.
    bool step();
    // Lands on `tick` (clamped to the recording), paused or not as it was.
    void seekToTick(std::int64_t tick);
    // Moves by `ms` of game time from the position: to the first tick at or past it.
    void seekBy(std::int64_t ms);
    void setPaused(bool on) { status_.paused = on; }
    // An index of the speeds (Commands::speed); others are ignored.
    void setSpeed(int index);

    // The cells show on `view` from now on (null: nowhere).
    void attachBoardView(BoardView* view);

    const PlaybackStatus& status() const { return status_; }
    // The game as it stands at the position.
    const Game& game() const { return replay->game(); }

  private:
    class Shown;

    // A replay of the recording from its start, on the quiet or the shown display.
    std::unique_ptr<Replay> freshReplay();
    // Plays one tick, with whatever is shown; false at the end.
    bool playTick();
    // The field, the boxes and the message line as the game stands.
    void showAll();

    Recording rec;
    std::vector<std::int64_t> tickMs; // game time of each tick
    std::unique_ptr<Shown> shown;
    BoardView* boardView;
    std::unique_ptr<Replay> replay;
    PlaybackStatus status_;
    int halves = 0; // half ticks due, for half speed
};
