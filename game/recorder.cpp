// The recorder: the clock and input passed through, and every reading written into a record.
#include "game/recorder.h"

#include "vorbin_version.h"

namespace {

// Room left for the header and the checksum within the largest file a reader takes.
constexpr std::size_t MaxRecordsBytes = MaxRecordingBytes - 1024;

} // namespace

GameRecorder::GameRecorder(Clock& clock, InputSource& input)
    : gameVersion(VORBIN_VERSION_STRING), recordingClock(*this, clock),
      recordingInput(*this, input) {}

bool GameRecorder::toReading(const LocalTime& t, std::int64_t& ms) const {
    std::int64_t count = 0;
    if (!recordingClock.toHundredNs(t, count) || count < 0)
        return false;
    ms = count / TicksPerMs;
    return ms <= lastCalendarMs();
}

LocalTime GameRecorder::RecordingClock::now() {
    const LocalTime t = inner.now();
    if (owner.inCall && !owner.broken) {
        std::int64_t ms = 0;
        // A reading the calendar cannot hold would play back as another time.
        if (owner.call.readCount == MaxReadsPerCall || !owner.toReading(t, ms))
            owner.broken = true;
        else
            owner.call.readings[owner.call.readCount++] = ms;
    }
    return t;
}

InputCode GameRecorder::RecordingInput::pollInput() {
    const InputCode code = inner.pollInput();
    if (owner.inCall && !owner.broken) {
        // A record holds one poll: the rules make one player step per tick at most.
        if (owner.call.polled || code < InputLeft || code > InputFire)
            owner.broken = true;
        owner.call.polled = true;
        owner.call.input = code;
    }
    return code;
}

void GameRecorder::newGame(Game& game) {
    drop();
    // A game started from inside a tick would begin halfway through one: it is played, but
    // not recorded.
    if (tickDepth > 0) {
        game.newGame();
        return;
    }
    RecordingHeader h;
    h.gameVersion = gameVersion;
    const CarriedValues carried = game.carried();
    // The options: newGame reads infiniteLives; the joystick option only changes where the
    // input codes come from, and is kept to tell how the game was played.
    h.infiniteLives = carried.infiniteLives;
    h.joystick = carried.joystickEnabled;
    // Of the values newGame leaves as they are, these still act in the new game:
    // - ticked: the first tick ever stamps the three clocks before anything else;
    // - stepCounter: a game given up between ticks leaves its count, which the next walker
    //   pass is counted from;
    // - moveStamp: the first step of the new game is due 150 ms after the last step of the
    //   game before;
    // - marqueeStamp: the marquee reads the clock on its own period during the game, and
    //   every reading must come in the recorded order.
    // These cannot act: eventStamp (read only while caught or levelDone, which newGame
    // clears and which are always set together with a new stamp); marqueeIndex and
    // rankingLines (they choose the marquee's text, never a reading); tickBusy (false
    // outside a tick, and a game started inside a tick is not recorded); the board (newGame
    // clears the interior and the rules never write the border); everything else newGame
    // sets itself.
    h.ticked = carried.ticked;
    h.stepCounter = carried.stepCounter;
    // A stamp that does not convert counts as the start of the count (elapsedMs), as 0 ms
    // does; stamps come from the clock, so this only keeps a bad clock from failing here.
    h.hasMoveStamp = !carried.moveStamp.isNull;
    if (h.hasMoveStamp && !toReading(carried.moveStamp.time, h.moveStampMs))
        h.moveStampMs = 0;
    h.hasMarqueeStamp = !carried.marqueeStamp.isNull;
    if (h.hasMarqueeStamp && !toReading(carried.marqueeStamp.time, h.marqueeStampMs))
        h.marqueeStampMs = 0;
    broken = carried.stepCounter < 0 || carried.stepCounter > MaxStepCounter ||
             !toReading(recordingClock.now(), h.startMs);

    header = h;
    records.clear();
    previousMs = header.startMs;
    active = true;
    beginCall();
    game.newGame();
    endCall();
}

void GameRecorder::tick(Game& game) {
    if (tickDepth > 0) {
        game.tick();
        return;
    }
    // A game that stopped between ticks was abandoned.
    if (active && !game.running)
        drop();
    ++tickDepth;
    const bool recorded = active;
    if (recorded)
        beginCall();
    game.tick();
    --tickDepth;
    if (!recorded)
        return;
    endCall();
    if (!active)
        return; // too long to keep
    ++header.tickCount;
    if (game.running)
        return;
    active = false;
    finished.valid = true;
    finished.header = header;
    finished.records.swap(records);
    records.clear();
    finished.score = game.score;
    finished.level = game.level;
}

void GameRecorder::drop() {
    active = false;
    inCall = false;
    records.clear();
    records.shrink_to_fit();
}

void GameRecorder::beginCall() {
    inCall = true;
    call.readCount = 0;
    call.polled = false;
    call.input = InputNone;
}

void GameRecorder::endCall() {
    inCall = false;
    if (!broken)
        appendCallRecord(records, call, previousMs);
    if (broken || records.size() > MaxRecordsBytes) {
        broken = false;
        drop();
    }
}

bool GameRecorder::recordingSoFar(Recording& out) const {
    if (!active || inCall)
        return false;
    out.header = header;
    out.records = records;
    return true;
}

void GameRecorder::continueRecording(const Recording& soFar, std::int64_t lastReadingMs) {
    drop();
    header = soFar.header;
    records = soFar.records;
    previousMs = lastReadingMs;
    broken = false;
    active = true;
}

bool GameRecorder::lastRecording(int score, int level, Recording& out) const {
    if (!finished.valid || finished.score != score || finished.level != level)
        return false;
    out.header = finished.header;
    out.records = finished.records;
    return true;
}

bool GameRecorder::finishedRecording(int score, int level, const std::string& name,
                                     FinishedRecording& out) const {
    Recording played;
    return lastRecording(score, level, played) && finishRecording(played, name, out);
}

bool finishRecording(const Recording& played, const std::string& name, FinishedRecording& out) {
    RecordingHeader h = played.header;
    h.playerName = name.substr(0, MaxRecordedNameLength);
    out.bytes = encodeRecording(h, played.records);
    return readingToLocalTime(h.startMs, out.start);
}
