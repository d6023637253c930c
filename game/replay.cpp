// The replay: the recorded readings and codes handed to a fresh game, call by call, checked.
#include "game/replay.h"

namespace {

// Replays a recording into a fresh Game. step takes the next record from the cursor and loads it
// into the scripted clock and input. It runs the new game on the first call and one tick on each
// later call, then checks the readings and polls the call used against the record. The first
// mismatch, or a game end before or after the last recorded tick, goes through differ, which keeps
// the reason and tick and stops later steps. The header's carried values reach the game before any
// call, and an absent stamp stays null.
TimeStamp stampAt(bool present, std::int64_t ms) {
    TimeStamp stamp;
    stamp.isNull = !present;
    if (present)
        readingToLocalTime(ms, stamp.time); // readRecording checked the range
    return stamp;
}

} // namespace

LocalTime Replay::ScriptedClock::now() {
    // With no record loaded, or this call's readings used up, step sees overrun and the last
    // reading is repeated.
    if (current == nullptr || used >= current->readCount) {
        overrun = true;
        return reading;
    }
    const std::int64_t ms = current->readings[used++];
    LocalTime t;
    // A reading outside the calendar leaves the clock where it stood.
    if (ms != readingMs && readingToLocalTime(ms, t)) {
        reading = t;
        readingMs = ms;
        known[slotOf(t)] = {t, ms * TicksPerMs};
    }
    return reading;
}

std::size_t Replay::ScriptedClock::slotOf(const LocalTime& t) {
    // For example, 12 s 345 ms gives 12345 % 64 = 57.
    return (static_cast<std::size_t>(static_cast<unsigned>(t.second)) * 1000u +
            static_cast<unsigned>(t.millisecond)) %
           KnownSlots;
}

bool Replay::ScriptedClock::toHundredNs(const LocalTime& t, std::int64_t& out) const {
    Known& k = known[slotOf(t)];
    // Each slot holds one time, and a count of -1 means the slot is empty; another time in the
    // same slot misses and replaces it.
    if (k.count >= 0 && k.time == t) {
        out = k.count;
        return true;
    }
    if (!calendarToHundredNs(t, out))
        return false;
    k = {t, out};
    return true;
}

void Replay::ScriptedClock::load(const CallRecord& call) {
    current = &call;
    used = 0;
    overrun = false;
}

InputCode Replay::ScriptedInput::pollInput() {
    // Every poll is counted so step can catch one too many; polls after the first get InputNone.
    ++used;
    const InputCode c = code;
    code = InputNone;
    return c;
}

void Replay::ScriptedInput::load(const CallRecord& call) {
    code = call.polled ? call.input : InputNone;
    used = 0;
}

Replay::Replay(Recording recording, GameDisplay& display, Ending ending)
    : rec(std::move(recording)), cursor(rec), playing(clock, input, display), ending(ending),
      lastMs(rec.header.startMs) {
    const RecordingHeader& h = rec.header;
    // The values of the game before "GIOCA" that the new game still reads (see the recorder).
    CarriedValues carried;
    carried.infiniteLives = h.infiniteLives;
    carried.joystickEnabled = h.joystick;
    carried.ticked = h.ticked;
    carried.stepCounter = h.stepCounter;
    carried.moveStamp = stampAt(h.hasMoveStamp, h.moveStampMs);
    carried.marqueeStamp = stampAt(h.hasMarqueeStamp, h.marqueeStampMs);
    playing.takeOver(carried);
}

bool Replay::differ(const std::string& what) {
    why = what;
    // nextCall is already advanced, so a difference in the new game reports tick 0.
    differsTick = ticksPlayed();
    done = true;
    return false;
}

bool Replay::step() {
    if (done)
        return false;
    if (!cursor.next(call)) {
        done = true;
        return false;
    }
    clock.load(call);
    input.load(call);
    const bool first = nextCall == 0;
    ++nextCall;
    if (first)
        playing.newGame();
    else
        playing.tick();

    if (clock.overrun || clock.used != call.readCount)
        return differ("the game read the clock " + std::string(clock.overrun ? "more" : "fewer") +
                      " times than recorded");
    if (input.used != (call.polled ? 1 : 0))
        return differ(input.used > (call.polled ? 1 : 0)
                          ? "the game asked for input, none recorded"
                          : "an input code the game did not ask for");
    // A call that read nothing leaves lastMs at the previous reading.
    if (call.readCount > 0)
        lastMs = call.readings[call.readCount - 1];
    // With tickCount 3, the fourth call (ticks played 3) is the last.
    const bool last = ticksPlayed() == rec.header.tickCount;
    if (!playing.running && !last)
        return differ("the game ended before the recording");
    if (last && playing.running != (ending == Ending::StillRunning))
        return differ(playing.running ? "the game goes on after the recording's last tick"
                                      : "the game ended with the recording's last tick");
    if (last)
        done = true;
    return true;
}

bool Replay::playToEnd() {
    while (step()) {
    }
    return reproduced();
}
