// The recording file: varints, the header, the records and the checksum, written and checked.
#include "game/recording.h"

#include <cstring>

namespace {

// Every file begins with these four bytes; readRecording compares them before anything else and
// calls a file that lacks them not a recording at all.
const char Magic[4] = {'V', 'R', 'B', 'R'};

// Options and earlier values are bit sets; any other bit means the file is not ours.
constexpr unsigned OptionInfinite = 1, OptionJoystick = 2;
// The earlier-values set holds ticked and whether each stamp follows in the header; a stamp whose
// bit is clear is not written, and the reader then reads nothing for it.
constexpr unsigned EarlierTicked = 1, EarlierMoveStamp = 2, EarlierMarqueeStamp = 4;
// A record's head: reads << 4 | same << 3 | poll, poll 0 for none, else the code + 2.
constexpr unsigned HeadSame = 8, HeadPollMask = 7;

// Builds its 256-entry table on the first call and keeps it. encodeRecording appends the result
// little-endian after the records, and readRecording recomputes it over the same span, from the
// magic up to the last record byte.
std::uint32_t crc32(const char* data, std::size_t size) {
    static std::uint32_t table[256];
    static bool made = false;
    if (!made) {
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[n] = c;
        }
        made = true;
    }
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i)
        c = table[(c ^ static_cast<unsigned char>(data[i])) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// Seven bits per byte, low bits first, the high bit set on every byte but the last: 300 becomes
// 0xAC then 0x02. Values below 128 take one byte, and a full 64-bit value takes ten.
void putVarint(std::string& out, std::uint64_t v) {
    while (v >= 0x80) {
        out.push_back(static_cast<char>((v & 0x7F) | 0x80));
        v >>= 7;
    }
    out.push_back(static_cast<char>(v));
}

// Signed values as unsigned, small magnitudes small: 0, -1, 1, -2 ... -> 0, 1, 2, 3 ...
std::uint64_t zigzag(std::int64_t v) {
    // For example, -3 shifted left is ...11111010, and xor with all ones gives 5; 3 gives 6.
    return (static_cast<std::uint64_t>(v) << 1) ^ (v < 0 ? ~std::uint64_t{0} : 0);
}
// Odd values are the negatives: 5 has magnitude 2, and ~2 is -3.
std::int64_t unzigzag(std::uint64_t v) {
    const std::uint64_t magnitude = v >> 1;
    return static_cast<std::int64_t>(v & 1 ? ~magnitude : magnitude);
}

// The length goes first as a varint; Reader::text reads it back and checks it against a maximum
// and against the bytes left.
void putString(std::string& out, const std::string& s) {
    putVarint(out, s.size());
    out += s;
}

// Reads the bytes front to back; the first failure keeps its reason and stops every read.
class Reader {
  public:
    // Reads only within [begin, end). readRecording sets end four bytes short of the file, so no
    // field can run into the checksum.
    Reader(const std::string& bytes, std::size_t begin, std::size_t end)
        : bytes(bytes), pos(begin), end(end) {}

    // The value is built from at most ten bytes. At shift 63 only the top bit of 64 is left, so a
    // tenth byte above 1 would overflow and is refused.
    bool varint(std::uint64_t& v, const char* what) {
        v = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            if (pos == end)
                return fail(std::string("cut short in ") + what);
            const unsigned char b = static_cast<unsigned char>(bytes[pos++]);
            // The tenth byte may only carry the last bit.
            if (shift == 63 && b > 1)
                return fail(std::string("a number too large in ") + what);
            v |= static_cast<std::uint64_t>(b & 0x7F) << shift;
            if (!(b & 0x80))
                return true;
        }
        return fail(std::string("a number too large in ") + what);
    }
    // A varint with an upper limit. A read that is cut short keeps that reason, because fail keeps
    // only the first one.
    bool bounded(std::uint64_t& v, std::uint64_t max, const char* what) {
        if (!varint(v, what))
            return false;
        return v <= max || fail(std::string("out of range: ") + what);
    }
    // The length is bounded by max before it is compared with the bytes left. n > end - pos cannot
    // overflow, so a length longer than the span is refused before anything is copied.
    bool text(std::string& s, std::size_t max, const char* what) {
        std::uint64_t n = 0;
        if (!bounded(n, max, what))
            return false;
        if (n > end - pos)
            return fail(std::string("cut short in ") + what);
        s.assign(bytes, pos, static_cast<std::size_t>(n));
        pos += static_cast<std::size_t>(n);
        return true;
    }
    // A reading `delta` ms after `base`, which must stay within the calendar.
    bool reading(std::int64_t base, std::int64_t& out, const char* what) {
        std::uint64_t raw = 0;
        if (!varint(raw, what))
            return false;
        // A raw 3 unzigzags to -2, so with base 1000 the reading is 998. Readings may go
        // backwards, but the result never goes below 0 or past lastCalendarMs.
        const std::int64_t delta = unzigzag(raw);
        const std::int64_t last = lastCalendarMs();
        // Checked before adding, so that no sum can overflow.
        if (delta > last || delta < -last || base + delta < 0 || base + delta > last)
            return fail(std::string("a clock reading outside the calendar in ") + what);
        out = base + delta;
        return true;
    }
    // Always returns false, so callers can write return fail(...). A later failure never
    // overwrites the first reason.
    bool fail(std::string reason) {
        if (why.empty())
            why = std::move(reason);
        return false;
    }
    // readRecording uses this to bound the tick count and to find bytes left after the last
    // record.
    std::size_t left() const { return end - pos; }

    const std::string& bytes;
    std::size_t pos;
    std::size_t end;
    std::string why;
};

// The head packs the reading count in the bits from 4 up, the same flag in bit 3 and the poll in
// bits 0 to 2. For example, 0x23 means two readings, not the same, and poll 3, which is
// InputRight. The bound keeps readCount within MaxReadsPerCall, so the readings array is never
// overrun.
bool readCall(Reader& r, std::int64_t& previousMs, CallRecord& call) {
    std::uint64_t head = 0;
    if (!r.bounded(head, (std::uint64_t{MaxReadsPerCall} << 4) | 15, "a record"))
        return false;
    const unsigned poll = static_cast<unsigned>(head & HeadPollMask);
    // Poll 7 would be code 5, past InputFire. Polls 0 to 6 mean no poll or the codes -1 to 4.
    if (poll == HeadPollMask)
        return r.fail("an unknown input code");
    call.readCount = static_cast<unsigned>(head >> 4);
    call.polled = poll != 0;
    call.input = call.polled ? static_cast<InputCode>(static_cast<int>(poll) - 2) : InputNone;
    const bool same = (head & HeadSame) != 0;
    // With same set only the first reading is stored, and the rest copy it. previousMs carries
    // across records, so each delta counts from the last reading before it, even one in an earlier
    // record.
    for (unsigned i = 0; i < call.readCount; ++i) {
        if (same && i > 0)
            call.readings[i] = previousMs;
        else if (!r.reading(previousMs, call.readings[i], "a clock reading"))
            return false;
        previousMs = call.readings[i];
    }
    return true;
}

} // namespace

// The latest instant, in ms of the same count calendarToHundredNs gives; start times, stamps and
// readings must all lie between 0 and this.
std::int64_t lastCalendarMs() {
    LocalTime t;
    t.year = 30827;
    t.month = 12;
    t.day = 31;
    t.hour = 23;
    t.minute = 59;
    t.second = 59;
    t.millisecond = 999;
    std::int64_t count = 0;
    calendarToHundredNs(t, count);
    return count / TicksPerMs;
}

// An ms in range is refused or accepted before the multiplication. Since this limit times
// TicksPerMs is at most the count it came from, the product cannot overflow.
bool readingToLocalTime(std::int64_t ms, LocalTime& out) {
    return ms >= 0 && ms <= lastCalendarMs() && calendarFromHundredNs(ms * TicksPerMs, out);
}

// Writes one record and leaves previousMs at its last reading, where the next record's first delta
// starts. Readings 500, 500, 500 with no poll write the head 56 (3 << 4 | 8) and one delta. Same
// needs at least one reading. The poll is the code + 2, so InputLeft is 1 and InputFire is 6.
void appendCallRecord(std::string& out, const CallRecord& call, std::int64_t& previousMs) {
    bool same = call.readCount > 0;
    for (unsigned i = 1; i < call.readCount; ++i)
        same = same && call.readings[i] == call.readings[0];
    const unsigned poll = call.polled ? static_cast<unsigned>(call.input + 2) : 0;
    putVarint(out, (std::uint64_t{call.readCount} << 4) | (same ? HeadSame : 0) | poll);
    for (unsigned i = 0; i < (same ? 1 : call.readCount); ++i) {
        putVarint(out, zigzag(call.readings[i] - previousMs));
        previousMs = call.readings[i];
    }
}

// Fields are written in the order readRecording reads them: magic, format version, game version,
// start, options, earlier values, step counter, any stamps as deltas from the start, player name,
// tick count, the records, and then the checksum.
std::string encodeRecording(const RecordingHeader& h, const std::string& records) {
    std::string out(Magic, sizeof Magic);
    putVarint(out, RecordingFormatVersion);
    putString(out, h.gameVersion);
    putVarint(out, static_cast<std::uint64_t>(h.startMs));
    putVarint(out, (h.infiniteLives ? OptionInfinite : 0) | (h.joystick ? OptionJoystick : 0));
    putVarint(out, (h.ticked ? EarlierTicked : 0) | (h.hasMoveStamp ? EarlierMoveStamp : 0) |
                       (h.hasMarqueeStamp ? EarlierMarqueeStamp : 0));
    putVarint(out, static_cast<std::uint64_t>(h.stepCounter));
    if (h.hasMoveStamp)
        putVarint(out, zigzag(h.moveStampMs - h.startMs));
    if (h.hasMarqueeStamp)
        putVarint(out, zigzag(h.marqueeStampMs - h.startMs));
    putString(out, h.playerName);
    putVarint(out, static_cast<std::uint64_t>(h.tickCount));
    out += records;
    const std::uint32_t crc = crc32(out.data(), out.size());
    for (int i = 0; i < 4; ++i) // little-endian
        out.push_back(static_cast<char>((crc >> (8 * i)) & 0xFF));
    return out;
}

// The checks run in the order that picks the fault: size, magic, room for the checksum, format
// version, checksum, then the fields. out is written only on success; why is set on each refusal.
bool readRecording(const std::string& bytes, Recording& out, std::string& why,
                   RecordingFault* fault) {
    const auto refuse = [&](RecordingFault k, std::string reason) {
        if (fault != nullptr)
            *fault = k;
        why = std::move(reason);
        return false;
    };
    if (fault != nullptr)
        *fault = RecordingFault::None;
    if (bytes.size() > MaxRecordingBytes)
        return refuse(RecordingFault::TooLarge, TooLargeRecording);
    if (bytes.size() < sizeof Magic || std::memcmp(bytes.data(), Magic, sizeof Magic) != 0)
        return refuse(RecordingFault::NotRecording, "not a Vorbin recording");
    if (bytes.size() < sizeof Magic + 4)
        return refuse(RecordingFault::Damaged, "cut short");
    // The size checks above leave at least the magic and the four checksum bytes, so end is never
    // before begin.
    Reader r(bytes, sizeof Magic, bytes.size() - 4);
    std::uint64_t format = 0;
    if (!r.varint(format, "the format version"))
        return refuse(RecordingFault::Damaged, r.why);
    if (format != RecordingFormatVersion)
        return refuse(RecordingFault::OtherFormat, "format version " + std::to_string(format) +
                                                       ", not " +
                                                       std::to_string(RecordingFormatVersion));
    // A wrong checksum is told before any field: a damaged file, not a strange one.
    std::uint32_t stored = 0;
    // r.end + 3 is the file's last byte.
    for (int i = 0; i < 4; ++i)
        stored |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[r.end + i]))
                  << (8 * i);
    if (stored != crc32(bytes.data(), r.end))
        return refuse(RecordingFault::Damaged, "cut short or changed (checksum)");

    RecordingHeader h;
    std::uint64_t options = 0, earlier = 0, step = 0, start = 0, ticks = 0;
    // The && chain stops at the first failed read, and r.why then holds its reason. The
    // assignments below still run, but their values are used only when stampsRead holds.
    const bool headerRead =
        r.text(h.gameVersion, MaxVersionLength, "the game version") &&
        r.bounded(start, static_cast<std::uint64_t>(lastCalendarMs()), "the start time") &&
        r.bounded(options, OptionInfinite | OptionJoystick, "the options") &&
        r.bounded(earlier, EarlierTicked | EarlierMoveStamp | EarlierMarqueeStamp,
                  "the earlier values") &&
        r.bounded(step, MaxStepCounter, "the step counter");
    h.startMs = static_cast<std::int64_t>(start);
    h.hasMoveStamp = (earlier & EarlierMoveStamp) != 0;
    h.hasMarqueeStamp = (earlier & EarlierMarqueeStamp) != 0;
    const bool stampsRead =
        headerRead &&
        (!h.hasMoveStamp || r.reading(h.startMs, h.moveStampMs, "the last step's time")) &&
        (!h.hasMarqueeStamp || r.reading(h.startMs, h.marqueeStampMs, "the marquee's time")) &&
        r.text(h.playerName, MaxRecordedNameLength, "the player's name") &&
        r.varint(ticks, "the tick count");
    // From here on the checksum holds: the file is sealed, but not as the writer seals one.
    if (!stampsRead)
        return refuse(RecordingFault::Malformed, r.why);
    // Every character must be printable ASCII other than a space.
    for (char c : h.gameVersion)
        if (c <= ' ' || c > '~')
            return refuse(RecordingFault::Malformed, "a game version that is not plain text");
    // Every record takes one byte at least: a count beyond the bytes left is a lie.
    if (ticks >= r.left())
        return refuse(RecordingFault::Malformed, "a tick count of " + std::to_string(ticks) +
                                                     " in " + std::to_string(r.left()) +
                                                     " bytes of records");
    h.infiniteLives = (options & OptionInfinite) != 0;
    h.joystick = (options & OptionJoystick) != 0;
    h.ticked = (earlier & EarlierTicked) != 0;
    h.stepCounter = static_cast<int>(step);
    h.tickCount = static_cast<std::int64_t>(ticks);

    const std::size_t recordsBegin = r.pos;
    std::int64_t previous = h.startMs;
    CallRecord call;
    // There are ticks + 1 records: record 0 is the newGame call and each counted tick adds one.
    // Record 0 may read the clock but never poll. The check above keeps ticks below the bytes
    // left, so the loop ends.
    for (std::uint64_t i = 0; i <= ticks; ++i) {
        if (!readCall(r, previous, call))
            return refuse(RecordingFault::Malformed, r.why + " (record " + std::to_string(i) + ")");
        if (i == 0 && call.polled)
            return refuse(RecordingFault::Malformed, "an input code before the first tick");
    }
    if (r.left() != 0)
        return refuse(RecordingFault::Malformed, "bytes after the last tick");
    out.header = std::move(h);
    // The records stay as bytes; RecordCursor decodes them again, starting from startMs.
    out.records.assign(bytes, recordsBegin, r.pos - recordsBegin);
    return true;
}

RecordCursor::RecordCursor(const Recording& recording)
    : bytes(recording.records), previousMs(recording.header.startMs) {}

// Decodes one record per call, carrying previousMs from call to call. At the end, or on a bad
// record, it returns false and pos does not move.
bool RecordCursor::next(CallRecord& call) {
    if (pos >= bytes.size())
        return false;
    Reader r(bytes, pos, bytes.size());
    if (!readCall(r, previousMs, call))
        return false;
    pos = r.pos;
    return true;
}
