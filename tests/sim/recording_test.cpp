// The recording file, the reader's refusals, the replay's differences, the recorder's rules
// and the file-name rule.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/recorder.h"
#include "game/recording.h"
#include "game/recording_display.h"
#include "game/replay.h"
#include "leaderboard/replay_file_name.h"
#include "tests/game/game_rig.h"
#include "tools/sim/autoplay.h"

namespace {

// Both times are turned into counts of 100 ns units and compared; if either conversion fails the
// result is false, so two times the calendar cannot hold never compare equal.
bool sameTime(const LocalTime& a, const LocalTime& b) {
    std::int64_t x = 0, y = 0;
    return calendarToHundredNs(a, x) && calendarToHundredNs(b, y) && x == y;
}

// Renders bytes as upper-case two-digit pairs, high nibble first, one space between pairs:
// "\x2B\x3C" gives "2B 3C". The cast to unsigned char keeps bytes above 0x7F from shifting in as
// negative values.
std::string hex(const std::string& bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (char c : bytes) {
        const unsigned char b = static_cast<unsigned char>(c);
        out += std::string(out.empty() ? "" : " ") + digits[b >> 4] + digits[b & 15];
    }
    return out;
}

using Front = RecordedRig;

// The autoplayer's whole game, recorded once for every test here.
const Recording& autoplayed() {
    // The static local runs the lambda only on the first call, so the whole game is played and
    // recorded once and every later test reads the same Recording; a failed EXPECT inside is
    // reported in whichever test calls first.
    static Recording rec = [] {
        Front f;
        EXPECT_TRUE(autoplay(f.game, f.clock, f.input, &f.recorder));
        FinishedRecording done;
        // The score given must be the finished game's: the recorder test below shows 34999 refused
        // where 35000 is kept.
        EXPECT_TRUE(f.recorder.finishedRecording(35000, 10, "AUTO", done));
        Recording r;
        std::string why;
        EXPECT_TRUE(readRecording(done.bytes, r, why)) << why;
        return r;
    }();
    return rec;
}

// Decodes records in order with a RecordCursor until next() reports no more, one CallRecord per
// call the game made.
std::vector<CallRecord> callsOf(const Recording& rec) {
    std::vector<CallRecord> calls;
    RecordCursor cursor(rec);
    CallRecord c;
    while (cursor.next(c))
        calls.push_back(c);
    return calls;
}

// startMs is a by-value copy that appendCallRecord moves on to each record's last reading, as the
// format test shows with previous, so every record is delta-coded from the reading before it.
std::string recordsOf(const std::vector<CallRecord>& calls, std::int64_t startMs) {
    std::string out;
    for (const CallRecord& c : calls)
        appendCallRecord(out, c, startMs);
    return out;
}

TEST(RecordingFormat, RecordsAreHeadsAndZigzagDeltas) {
    CallRecord twoSame; // two readings 30 ms on, all equal, and the input code "right"
    twoSame.readCount = 2;
    twoSame.readings[0] = twoSame.readings[1] = 1030;
    twoSame.polled = true;
    twoSame.input = InputRight;
    CallRecord apart; // 1 ms apart, then an hour back, no input
    apart.readCount = 2;
    apart.readings[0] = 1031;
    apart.readings[1] = 1031 - 3600000;
    CallRecord none; // a call that read nothing
    std::string out;
    // Starting from 1000, the first record's reading of 1030 is written as a delta of 30.
    std::int64_t previous = 1000;
    for (const CallRecord* c : {&twoSame, &apart, &none})
        appendCallRecord(out, *c, previous);
    // 0x2B = 2 readings << 4 | same | right + 2; 0x3C = zigzag(30); FF B9 B7 03 =
    // zigzag(-3600000) = 7199999 in little-endian groups of seven bits.
    EXPECT_EQ(hex(out), "2B 3C 20 02 FF B9 B7 03 00");
    // The record that read nothing leaves previous alone, so it still holds the last reading of
    // the record before it.
    EXPECT_EQ(previous, 1031 - 3600000);
}

TEST(RecordingFormat, HeaderRoundTripsAndEndsInItsChecksum) {
    // Every flag and stamp is set away from its default so that a field dropped by either the
    // writer or the reader shows up as a mismatch.
    RecordingHeader h;
    h.gameVersion = "9.8.7.6";
    h.startMs = 13000000000000;
    h.infiniteLives = true;
    h.joystick = true;
    h.ticked = true;
    h.stepCounter = 16;
    h.hasMoveStamp = true;
    h.moveStampMs = h.startMs - 3600000;
    h.hasMarqueeStamp = true;
    h.marqueeStampMs = h.startMs + 5;
    // The name holds a byte above 0x7F and a blank, both of which must survive the round trip,
    // unlike the version, where a blank is refused.
    h.playerName = "Nin\xF2 ?";
    h.tickCount = 0;
    // A zero-tick recording still holds one record, here a single empty one, for the call the new
    // game makes.
    const std::string bytes = encodeRecording(h, std::string(1, '\0'));
    EXPECT_EQ(bytes.substr(0, 5), std::string("VRBR\x01", 5));
    Recording r;
    std::string why;
    ASSERT_TRUE(readRecording(bytes, r, why)) << why;
    const RecordingHeader& g = r.header;
    EXPECT_EQ(g.gameVersion, h.gameVersion);
    EXPECT_EQ(g.startMs, h.startMs);
    EXPECT_TRUE(g.infiniteLives && g.joystick && g.ticked && g.hasMoveStamp && g.hasMarqueeStamp);
    EXPECT_EQ(g.stepCounter, 16);
    EXPECT_EQ(g.moveStampMs, h.moveStampMs);
    EXPECT_EQ(g.marqueeStampMs, h.marqueeStampMs);
    EXPECT_EQ(g.playerName, h.playerName);
    EXPECT_EQ(r.records, std::string(1, '\0'));
}

TEST(RecordingFormat, AutoplayedGameIsSmallAndReEncodesToTheSameBytes) {
    const Recording& rec = autoplayed();
    const std::string bytes = encodeRecording(rec.header, rec.records);
    EXPECT_LE(bytes.size(), 50u * 1024);
    // Decoding the records and encoding them again gives the same bytes, so the cursor and
    // appendCallRecord are exact inverses on a whole real game.
    EXPECT_EQ(recordsOf(callsOf(rec), rec.header.startMs), rec.records);
    // One record per tick, plus one for the new game's own call before the first tick.
    EXPECT_EQ(static_cast<std::int64_t>(callsOf(rec).size()), rec.header.tickCount + 1);
}

// A recording file laid out field by field, so that any field can hold any value (the
// writer only writes values that fit); file() adds the checksum, as the writer does.
struct RawFile {
    std::string magic = "VRBR";
    std::uint64_t format = RecordingFormatVersion;
    std::string version = "1.1.0.0";
    // Lets the written length disagree with the bytes that follow; the "version cut" row writes 30
    // for a seven-character version.
    std::optional<std::uint64_t> versionLength; // the version's own length when empty
    std::uint64_t startMs = 13000000000000;     // early 2012
    // earlier is a set of bits naming which stamps follow: 2 adds the last step's time, 4 the
    // marquee's; the reader refuses an earlier of 8 and an options value of 4.
    std::uint64_t options = 0, earlier = 0, stepCounter = 0;
    std::string stamps; // the earlier values' times, as written after the step counter
    std::string name = "AUTO";
    std::optional<std::uint64_t> nameLength;
    std::uint64_t ticks = 0;
    // One record: a head for one reading and no input, then a zero delta, so that reading equals
    // startMs.
    std::string records = std::string("\x10\x00", 2); // the new game: one reading, the start

    // Seven bits per byte, lowest group first, high bit set on every byte but the last: 300 is
    // written as AC 02.
    static std::string varint(std::uint64_t v) {
        std::string out;
        for (; v >= 0x80; v >>= 7)
            out.push_back(static_cast<char>((v & 0x7F) | 0x80));
        out.push_back(static_cast<char>(v));
        return out;
    }
    // Zigzag maps v to 2v when v is not negative and to -2v-1 when it is, so -1 becomes 1 and 30
    // becomes 60, the 0x3C of the format test.
    static std::string signedVarint(std::int64_t v) {
        return varint((static_cast<std::uint64_t>(v) << 1) ^ (v < 0 ? ~std::uint64_t{0} : 0));
    }
    // Fields are laid out in the order the reader takes them; a length left unset is the string's
    // own size.
    std::string body() const {
        return magic + varint(format) + varint(versionLength.value_or(version.size())) + version +
               varint(startMs) + varint(options) + varint(earlier) + varint(stepCounter) + stamps +
               varint(nameLength.value_or(name.size())) + name + varint(ticks) + records;
    }
    // The checksum is computed over the body and appended, so a row built with field() still
    // passes it and reaches the one check it aims at.
    std::string file() const {
        const std::string b = body();
        std::uint32_t crc = 0xFFFFFFFFu; // CRC-32 as in zip
        for (char ch : b) {
            crc ^= static_cast<unsigned char>(ch);
            for (int k = 0; k < 8; ++k)
                crc = crc & 1 ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
        }
        crc ^= 0xFFFFFFFFu;
        std::string out = b;
        // The four checksum bytes are written low byte first.
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<char>((crc >> (8 * i)) & 0xFF));
        return out;
    }
};

// Every refusal the reader makes, each with the one change that calls for it; none may crash
// or allocate much. The reasons are compared whole, so that a row whose own check is gone
// cannot pass on another check's refusal.
TEST(RecordingReader, RefusesDamagedAndHostileFiles) {
    // Rows add one millisecond to the calendar's last one to land just outside it.
    const std::int64_t last = lastCalendarMs();
    {
        Recording r;
        std::string why;
        ASSERT_TRUE(readRecording(RawFile().file(), r, why)) << why;
        EXPECT_EQ(r.header.playerName, "AUTO");
    }
    using Change = std::function<std::string(RawFile&)>;
    // Wraps a change to one field into a row that rebuilds the whole file with a fresh checksum;
    // rows with a plain lambda return their bytes as they are, with no checksum added.
    const auto field = [](std::function<void(RawFile&)> change) -> Change {
        return [change](RawFile& f) {
            change(f);
            return f.file();
        };
    };
    const struct {
        const char* what;
        Change change;
        std::string why;
    } rows[] = {
        {"no bytes", [](RawFile&) { return std::string(); }, "not a Vorbin recording"},
        {"three bytes", [](RawFile&) { return std::string("VRB"); }, "not a Vorbin recording"},
        {"another magic", field([](RawFile& f) { f.magic = "VRBX"; }), "not a Vorbin recording"},
        {"the magic alone", [](RawFile&) { return std::string("VRBR"); }, "cut short"},
        {"seven bytes", [](RawFile&) { return std::string("VRBR\x01\x02\x03", 7); }, "cut short"},
        {"over 16 MiB", [](RawFile& f) { return f.file() + std::string(MaxRecordingBytes, '\0'); },
         "larger than any recording"},
        {"format version 2", field([](RawFile& f) { f.format = 2; }), "format version 2, not 1"},
        {"the format version cut", [](RawFile&) { return std::string("VRBR\x80", 5) + "CRC!"; },
         "cut short in the format version"},
        {"the format version too large",
         [](RawFile&) { return "VRBR" + std::string(10, '\xFF') + "\x01" + "CRC!"; },
         "a number too large in the format version"},
        {"a changed byte",
         [](RawFile& f) {
             std::string b = f.file();
             // Flips a bit in the last byte before the four checksum bytes, a byte no other check
             // looks at, so only the checksum can notice.
             b[b.size() - 5] ^= 0x10;
             return b;
         },
         "cut short or changed (checksum)"},
        {"a 33-character version", field([](RawFile& f) { f.version = std::string(33, '1'); }),
         "out of range: the game version"},
        {"the version cut", field([](RawFile& f) { f.versionLength = 30; }),
         "cut short in the game version"},
        {"a version with a blank", field([](RawFile& f) { f.version = "1.1 beta"; }),
         "a game version that is not plain text"},
        {"a start after the calendar",
         field([&](RawFile& f) { f.startMs = static_cast<std::uint64_t>(last) + 1; }),
         "out of range: the start time"},
        {"an unknown option", field([](RawFile& f) { f.options = 4; }),
         "out of range: the options"},
        {"an unknown earlier value", field([](RawFile& f) { f.earlier = 8; }),
         "out of range: the earlier values"},
        {"a step counter of 17", field([](RawFile& f) { f.stepCounter = 17; }),
         "out of range: the step counter"},
        {"a last step before 1601", field([](RawFile& f) {
             f.earlier = 2;
             // Stamps are signed offsets from startMs, so -startMs-1 lands one millisecond before
             // the calendar's first instant.
             f.stamps = RawFile::signedVarint(-static_cast<std::int64_t>(f.startMs) - 1);
         }),
         "a clock reading outside the calendar in the last step's time"},
        {"a marquee time after the calendar", field([&](RawFile& f) {
             f.earlier = 4;
             // Offset to one millisecond after the calendar's last instant.
             f.stamps = RawFile::signedVarint(last - static_cast<std::int64_t>(f.startMs) + 1);
         }),
         "a clock reading outside the calendar in the marquee's time"},
        {"a 256-byte name", field([](RawFile& f) { f.name = std::string(256, 'N'); }),
         "out of range: the player's name"},
        {"the name cut", field([](RawFile& f) { f.nameLength = 200; }),
         "cut short in the player's name"},
        {"more ticks than bytes", field([](RawFile& f) { f.ticks = 1ULL << 40; }),
         "a tick count of 1099511627776 in 2 bytes of records"},
        {"one tick more than recorded", field([](RawFile& f) { f.ticks = 1; }),
         "cut short in a record (record 1)"},
        {"one tick less than recorded", field([](RawFile& f) { f.records += "\x10\x02"; }),
         "bytes after the last tick"},
        {"256 readings in one record",
         field([](RawFile& f) { f.records = RawFile::varint((256u << 4) | 8) + '\0'; }),
         "out of range: a record (record 0)"},
        {"an input field of 7", field([](RawFile& f) { f.records = std::string("\x17\x00", 2); }),
         "an unknown input code (record 0)"},
        {"input before the first tick",
         field([](RawFile& f) { f.records = std::string("\x12\x00", 2); }),
         "an input code before the first tick"},
        {"a reading before 1601", field([](RawFile& f) {
             // The same out-of-calendar offsets, now as the one reading of the first record.
             f.records = "\x10" + RawFile::signedVarint(-static_cast<std::int64_t>(f.startMs) - 1);
         }),
         "a clock reading outside the calendar in a clock reading (record 0)"},
        {"a reading after the calendar", field([&](RawFile& f) {
             f.records =
                 "\x10" + RawFile::signedVarint(last - static_cast<std::int64_t>(f.startMs) + 1);
         }),
         "a clock reading outside the calendar in a clock reading (record 0)"},
        {"a reading too large",
         field([](RawFile& f) { f.records = "\x10" + std::string(11, '\xFF'); }),
         "a number too large in a clock reading (record 0)"},
    };
    for (const auto& row : rows) {
        // Each row begins from a fresh default file, so no row's change carries into the next.
        RawFile f;
        const std::string bytes = row.change(f);
        Recording r;
        std::string why;
        EXPECT_FALSE(readRecording(bytes, r, why)) << row.what;
        EXPECT_EQ(why, row.why) << row.what;
    }

    // Every cut and every damaged byte of a whole game is noticed.
    const Recording& good = autoplayed();
    const std::string bytes = encodeRecording(good.header, good.records);
    // Samples every 97th offset starting at 0, so the empty cut is included; each offset is tried
    // both as a cut and as a flipped bit at that position.
    for (std::size_t n = 0; n < bytes.size(); n += 97) {
        Recording r;
        std::string why;
        EXPECT_FALSE(readRecording(bytes.substr(0, n), r, why)) << n;
        std::string flipped = bytes;
        flipped[n] = static_cast<char>(flipped[n] ^ 0x10);
        EXPECT_FALSE(readRecording(flipped, r, why)) << n;
    }
}

// A well-formed recording whose readings the rules do not make stops at the tick it parts.
TEST(Replay, SaysWhereAndHowTheGameParts) {
    const Recording& good = autoplayed();
    const std::vector<CallRecord> calls = callsOf(good);
    // Index 0 is the new game's call; the search takes the first tick after it that asked for
    // input.
    std::size_t polled = 1;
    while (!calls[polled].polled)
        ++polled;
    struct Case {
        const char* name;
        std::vector<CallRecord> calls;
        std::int64_t ticks;
        std::int64_t at;
        const char* why;
    };
    std::vector<Case> cases;
    cases.push_back({"one reading more", calls, good.header.tickCount, 5, "fewer times"});
    // Copies the last reading into the next slot and then counts it, so call 5 claims one reading
    // more than the game will make.
    cases.back().calls[5].readings[cases.back().calls[5].readCount] =
        cases.back().calls[5].readings[cases.back().calls[5].readCount - 1];
    cases.back().calls[5].readCount += 1;
    // Each case starts from its own copy of calls, so each holds exactly one change.
    cases.push_back({"one reading less", calls, good.header.tickCount, 5, "more times"});
    cases.back().calls[5].readCount -= 1;
    cases.push_back({"no input", calls, good.header.tickCount, static_cast<std::int64_t>(polled),
                     "asked for input"});
    cases.back().calls[polled].polled = false;
    // With the tick count lowered to match, the file stays well-formed; the replay finds the game
    // still running where the records stop.
    cases.push_back({"the last tick cut", calls, good.header.tickCount - 1,
                     good.header.tickCount - 1, "goes on"});
    cases.back().calls.pop_back();
    cases.push_back({"a tick after the end", calls, good.header.tickCount + 1,
                     good.header.tickCount, "ended before"});
    // A copy of the last call with one reading is added beyond the tick where the game ended.
    cases.back().calls.push_back(calls.back());
    cases.back().calls.back().readCount = 1;

    for (const Case& c : cases) {
        RecordingHeader h = good.header;
        h.tickCount = c.ticks;
        Recording rec;
        std::string why;
        // Each case is encoded and read back first, so the reader accepts it and only the replay
        // can refuse it.
        ASSERT_TRUE(readRecording(encodeRecording(h, recordsOf(c.calls, h.startMs)), rec, why))
            << c.name << ": " << why;
        NullDisplay display;
        Replay replay(std::move(rec), display);
        EXPECT_FALSE(replay.playToEnd()) << c.name;
        EXPECT_EQ(replay.differsAt(), c.at) << c.name;
        EXPECT_NE(replay.difference().find(c.why), std::string::npos)
            << c.name << ": " << replay.difference();
    }
}

TEST(Recorder, KeepsOnlyFinishedGamesUpToTheirLastTick) {
    Front f;
    // A game given up is not kept, whether the front end says so or the next tick sees it.
    f.recorder.newGame(f.game);
    for (int i = 0; i < 50; ++i) {
        f.clock.advanceMs(30);
        f.recorder.tick(f.game);
    }
    f.game.abandonGame();
    // This tick lets the recorder see the abandoned game for itself, after which nothing is kept.
    f.recorder.tick(f.game);
    FinishedRecording out;
    EXPECT_FALSE(f.recorder.recording());
    EXPECT_FALSE(f.recorder.finishedRecording(0, 1, "X", out));

    // A game played to its end; the idle ticks after it add nothing.
    f.game.infiniteLives = true;
    // The start stored in the finished recording must be this clock time, the moment the game
    // began.
    f.clock.set(makeTime(2026, 6, 30, 23, 59, 59, 500));
    ASSERT_TRUE(autoplay(f.game, f.clock, f.input, &f.recorder));
    // Idle ticks after the end must not change the kept recording or the tick where it stops.
    for (int i = 0; i < 300; ++i)
        runTick(f.game, f.clock, &f.recorder);
    EXPECT_FALSE(f.recorder.finishedRecording(34999, 10, "X", out)); // another game's line
    ASSERT_TRUE(f.recorder.finishedRecording(35000, 10, "Zo\xEB", out));
    EXPECT_TRUE(sameTime(out.start, makeTime(2026, 6, 30, 23, 59, 59, 500)));
    Recording rec;
    std::string why;
    ASSERT_TRUE(readRecording(out.bytes, rec, why)) << why;
    EXPECT_EQ(rec.header.playerName, "Zo\xEB");
    EXPECT_TRUE(rec.header.infiniteLives);
    // RecordingDisplay keeps the last message shown, compared here with the game's completion
    // text.
    RecordingDisplay display;
    Replay replay(std::move(rec), display);
    ASSERT_TRUE(replay.playToEnd()) << replay.difference();
    EXPECT_EQ(replay.game().score, 35000);
    EXPECT_EQ(replay.game().lives, InfiniteLives);
    EXPECT_EQ(display.message, "Bravo. Gioco completato!");
}

TEST(ReplayFileName, EscapesTheLineAndAddsTheStart) {
    const struct {
        std::string line;
        std::string name;
    } cases[] = {
        {"00035000 MARIO        Livello 10",
         "00035000-MARIO--------Livello-10_20260101-120000-000.replay"},
        {"00001500 a-b_c?\xE8/:*     Livello 2",
         "00001500-a%2Db%5Fc%3F%E8%2F%3A%2A-----Livello-2_20260101-120000-000.replay"},
        {"", "_20260101-120000-000.replay"},
    };
    for (const auto& c : cases) {
        // Blanks become '-', while '-', '_', '?', high bytes, '/', ':' and '*' become %XX; the
        // start follows an '_'; an empty line leaves only the time stamp.
        EXPECT_EQ(replayFileName(c.line, makeTime(2026, 1, 1, 12, 0, 0)), c.name);
        std::string key;
        LocalTime start;
        ASSERT_TRUE(parseReplayFileName(c.name, key, start)) << c.name;
        EXPECT_EQ(key, replayLineKey(c.line));
        EXPECT_TRUE(sameTime(start, makeTime(2026, 1, 1, 12, 0, 0)));
    }
    // A far year has five digits; a long line keeps its start and a hash of the whole.
    EXPECT_EQ(replayFileName("1", makeTime(30827, 12, 31, 23, 59, 59, 999)),
              "1_308271231-235959-999.replay");
    const std::string longA(200, 'a');
    const std::string longB = longA + "b";
    // A long key keeps the first 80 characters of the escaped line and adds a hash part, 97
    // characters in all.
    EXPECT_EQ(replayLineKey(longA).size(), 97u);
    EXPECT_EQ(replayLineKey(longA).substr(0, 80), longA.substr(0, 80));
    EXPECT_NE(replayLineKey(longA), replayLineKey(longB));
    // Forty '?' escape to 120 characters; 26 whole escapes fill 78, the 27th would cross 80 and is
    // dropped whole, so the key is 95 characters.
    EXPECT_EQ(replayLineKey(std::string(40, '?')).size(), 97u - 2); // no half escape kept

    std::string key;
    LocalTime start;
    // Refused: no time stamp, the wrong extension, month 13, a seven-digit date and a non-digit in
    // the milliseconds.
    for (const char* other :
         {"x.replay", "x_20260101-120000-000.txt", "x_20261301-120000-000.replay",
          "x_2026011-120000-000.replay", "x_20260101-120000-00x.replay"})
        EXPECT_FALSE(parseReplayFileName(other, key, start)) << other;
}

} // namespace
