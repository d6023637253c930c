// The recording of one game: what the rules read from "GIOCA" to the end, and its file format.
//
// A game is fully described by its clock readings and input codes, in the order the rules
// read them, together with the two options and the few values of the game that a new game
// does not reset. The file stores them delta-encoded (see README, "Game recordings"):
// every integer is written byte by byte, so the same game gives the same bytes everywhere.
#pragma once

#include <cstdint>
#include <string>

#include "game/clock.h"
#include "game/input.h"

// Layout limits, shared by the writer and the reader.
constexpr unsigned RecordingFormatVersion = 1;
constexpr std::size_t MaxRecordingBytes = 16u * 1024 * 1024;
// What readRecording says of bytes over MaxRecordingBytes.
constexpr const char* TooLargeRecording = "larger than any recording";
constexpr unsigned MaxReadsPerCall = 255; // the rules read the clock about 40 times at most
constexpr std::size_t MaxVersionLength = 32;
constexpr std::size_t MaxRecordedNameLength = 255;
constexpr int MaxStepCounter = 16; // WalkerTicks: a walker pass resets it

// Everything a recording says before its records.
struct RecordingHeader {
    std::string gameVersion;  // the version of the program that played it
    std::int64_t startMs = 0; // "GIOCA" on the local clock: ms since 1601-01-01 00:00
    bool infiniteLives = false;
    bool joystick = false;
    // Values of the game from before "GIOCA" that the new game still reads.
    bool ticked = false;
    int stepCounter = 0;
    bool hasMoveStamp = false;
    std::int64_t moveStampMs = 0;
    bool hasMarqueeStamp = false;
    std::int64_t marqueeStampMs = 0;
    std::string playerName; // the name its leaderboard line was added under; may be empty
    std::int64_t tickCount = 0;
};

// A whole recording that has passed every check of readRecording: the header and the bytes
// of its records (the new game's, then one per tick), still encoded.
struct Recording {
    RecordingHeader header;
    std::string records;
};

// One record: what one call of the rules (the new game, or one tick) read.
struct CallRecord {
    unsigned readCount = 0;
    std::int64_t readings[MaxReadsPerCall] = {}; // absolute ms of the local clock
    bool polled = false;
    InputCode input = InputNone;
};

// Appends one record; `previousMs` is the reading before it (the start time for the first)
// and becomes its last reading.
void appendCallRecord(std::string& out, const CallRecord& call, std::int64_t& previousMs);

// The file's bytes: header, records (as appendCallRecord wrote them) and checksum.
std::string encodeRecording(const RecordingHeader& header, const std::string& records);

// What kind of file readRecording refused, for a front end that tells it in its own words.
enum class RecordingFault {
    None,
    TooLarge,     // larger than any recording
    NotRecording, // not a recording at all
    OtherFormat,  // a recording of another format version
    Damaged,      // cut short or changed after it was written (the checksum)
    Malformed,    // its checksum holds, but a field or record is not one the writer makes
};

// Checks the whole file and splits it. False, with a short reason in `why` (and its kind in
// `fault`, when given), for anything but a complete and well-formed recording; nothing then
// is to be played.
bool readRecording(const std::string& bytes, Recording& out, std::string& why,
                   RecordingFault* fault = nullptr);

// Reads the records of a Recording one after the other.
class RecordCursor {
  public:
    explicit RecordCursor(const Recording& recording);
    // The next record; false when none is left (readRecording has checked them all).
    bool next(CallRecord& call);

  private:
    const std::string& bytes;
    std::size_t pos = 0;
    std::int64_t previousMs;
};

// The greatest reading the calendar holds: 30827-12-31 23:59:59.999, in ms since 1601.
std::int64_t lastCalendarMs();
// A reading as clock fields; false outside 1601..30827.
bool readingToLocalTime(std::int64_t ms, LocalTime& out);
