// RecordingPlayer: pause, step, seek and speed over a replay of a recording.
#include "session/recording_player.h"

#include <algorithm>
#include <utility>

#include "game/commands.h"

// The replayed game's display: its texts and sounds go to the front end, except while the
// player seeks; the last texts are kept either way, to be shown when the seek lands.
class RecordingPlayer::Shown : public GameDisplay {
  public:
    explicit Shown(DisplayTexts& display) : display(display) {}

    void showScoreBoxes(const std::string& s, const std::string& l, const std::string& v) override {
        score = s;
        level = l;
        lives = v;
        if (!quiet)
            display.showScoreBoxes(s, l, v);
    }
    void showMessage(const std::string& text) override {
        message = text;
        if (!quiet)
            display.showMessage(text);
    }
    void showMarquee(const std::string& text) override {
        if (!quiet)
            display.showMarquee(text);
    }
    void playSound(int resourceId) override {
        if (!quiet)
            display.playSound(resourceId);
    }
    // The front end's play button and name form belong to its own game, not to this one.
    void gameStarted() override {}
    void gameAbandoned() override {}
    void gameOver() override {}

    void showTexts() {
        display.showScoreBoxes(score, level, lives);
        display.showMessage(message);
    }

    bool quiet = false;

  private:
    DisplayTexts& display;
    std::string score, level, lives, message;
};

std::string playbackTimeText(const PlaybackStatus& status) {
    auto twoDigits = [](std::int64_t n) { return (n < 10 ? "0" : "") + std::to_string(n); };
    auto mmss = [&](std::int64_t ms) {
        const std::int64_t seconds = ms > 0 ? ms / 1000 : 0;
        return twoDigits(seconds / 60) + ":" + twoDigits(seconds % 60);
    };
    return mmss(status.positionMs) + " / " + mmss(status.lengthMs);
}

std::string whyNotWatchable(const std::string& bytes, const std::string& version, Recording& out) {
    std::string why;
    RecordingFault fault = RecordingFault::None;
    if (!readRecording(bytes, out, why, &fault)) {
        switch (fault) {
        case RecordingFault::TooLarge:
            return TooLargeToWatch;
        case RecordingFault::NotRecording:
            return "Questo file non contiene un replay";
        case RecordingFault::OtherFormat:
            return "Replay in un formato che questa versione non legge";
        case RecordingFault::Damaged:
            return "Replay danneggiato: file troncato o modificato";
        case RecordingFault::None:
        case RecordingFault::Malformed:
            break;
        }
        return "Replay danneggiato: contenuto non valido";
    }
    if (out.header.gameVersion != version)
        return "Replay della versione " + out.header.gameVersion +
               ", non riproducibile dalla versione " + version;
    return std::string();
}

RecordingPlayer::RecordingPlayer(Recording recording, DisplayTexts& display, BoardView* boardView)
    : rec(std::move(recording)), shown(std::make_unique<Shown>(display)), boardView(boardView) {
    // Each tick's game time: its last clock reading since "GIOCA" (a tick that reads none
    // stands where the one before it stood).
    RecordCursor cursor(rec);
    CallRecord call;
    std::int64_t ms = 0;
    while (cursor.next(call)) {
        if (call.readCount > 0)
            ms = call.readings[call.readCount - 1] - rec.header.startMs;
        tickMs.push_back(std::max<std::int64_t>(ms, 0));
    }
    status_.lastTick = std::max<std::int64_t>(rec.header.tickCount, 0);
    status_.lengthMs = tickMs.empty() ? 0 : tickMs.back();
    seekToTick(0);
}

RecordingPlayer::~RecordingPlayer() {
    if (replay)
        replay->game().board.attachView(nullptr);
}

std::unique_ptr<Replay> RecordingPlayer::freshReplay() {
    return std::make_unique<Replay>(rec, *shown);
}

bool RecordingPlayer::playTick() {
    if (status_.ended)
        return false;
    const bool played = replay->step();
    status_.tick = replay->ticksPlayed();
    const std::size_t at = static_cast<std::size_t>(status_.tick);
    status_.positionMs = at < tickMs.size() ? tickMs[at] : status_.lengthMs;
    // A recording that plays otherwise than it was recorded stops where it differs.
    status_.ended = !played || status_.tick >= status_.lastTick || !replay->difference().empty();
    return played;
}

bool RecordingPlayer::timerTick() {
    if (status_.paused || status_.ended)
        return false;
    halves += static_cast<int>(Commands::speed(status_.speed).argument);
    bool moved = false;
    for (; halves >= 2; halves -= 2)
        moved = playTick() || moved;
    if (status_.ended)
        halves = 0;
    return moved;
}

bool RecordingPlayer::step() {
    halves = 0;
    return playTick();
}

void RecordingPlayer::seekToTick(std::int64_t tick) {
    tick = std::clamp<std::int64_t>(tick, 0, status_.lastTick);
    halves = 0;
    if (!replay || !replay->started() || tick < status_.tick) {
        if (replay)
            replay->game().board.attachView(nullptr);
        replay = freshReplay();
        status_.tick = 0;
        status_.ended = false;
    }
    replay->game().board.attachView(nullptr);
    shown->quiet = true;
    if (!replay->started())
        playTick(); // the new game: tick 0
    while (status_.tick < tick && playTick()) {
    }
    shown->quiet = false;
    replay->game().board.attachView(boardView);
    showAll();
}

void RecordingPlayer::seekBy(std::int64_t ms) {
    const std::int64_t target = status_.positionMs + ms;
    // A clock set back during the game makes the times go back too: the first tick that
    // reaches the target, not a search that assumes them in order.
    const auto first = std::find_if(tickMs.begin(), tickMs.end(),
                                    [target](std::int64_t ms) { return ms >= target; });
    seekToTick(first == tickMs.end() ? status_.lastTick : first - tickMs.begin());
}

void RecordingPlayer::attachBoardView(BoardView* view) {
    boardView = view;
    replay->game().board.attachView(boardView);
}

void RecordingPlayer::setSpeed(int index) {
    if (index >= 0 && index < playbackSpeedCount)
        status_.speed = index;
}

void RecordingPlayer::showAll() {
    if (boardView)
        for (int index = 0; index < CellCount; ++index)
            boardView->tileStored(index, replay->game().board.tileAt(index));
    shown->showTexts();
}
