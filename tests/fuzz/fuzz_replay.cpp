// Fuzzer: arbitrary bytes as a recording file. The reader must refuse or accept them without
// a crash, a hang or a large allocation, and an accepted recording must play to its end or
// to a difference within the ticks it holds. Each input is tried as it is and with a valid
// checksum appended, so that the fuzzer gets past the checksum into every field. Its seeds
// (corpus/fuzz_replay) are whole games: the autoplayer's ten levels and a game lost on level 1.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/display.h"
#include "game/recording.h"
#include "game/replay.h"
#include "leaderboard/recording_counts.h"
#include "leaderboard/score_text.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

std::uint32_t crc32(const std::string& s) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (char ch : s) {
        c ^= static_cast<unsigned char>(ch);
        for (int k = 0; k < 8; ++k)
            c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    }
    return c ^ 0xFFFFFFFFu;
}

void tryRecording(const std::string& bytes) {
    Recording rec;
    std::string why;
    if (!readRecording(bytes, rec, why)) {
        FUZZ_CHECK(!why.empty());
        return;
    }
    FUZZ_CHECK(rec.header.tickCount < static_cast<std::int64_t>(bytes.size()));
    const std::int64_t ticks = rec.header.tickCount;
    NullDisplay display;
    Replay replay(std::move(rec), display);
    std::int64_t calls = 0;
    while (replay.step())
        ++calls;
    FUZZ_CHECK(calls <= ticks + 1);
    FUZZ_CHECK(replay.reproduced() || !replay.difference().empty());
    FUZZ_CHECK(!replay.step());
    if (replay.reproduced()) {
        // What verify makes of it: the line the game ends on, and whether it would count.
        const Game& ended = replay.game();
        const RecordingHeader& h = replay.recording().header;
        FUZZ_CHECK(leaderboardLine(ended.score, h.playerName, ended.level).size() >= 8);
        const std::string uncounted = whyNotCounted(h, ended);
        FUZZ_CHECK(uncounted.empty() || (!h.infiniteLives && ended.score >= 1) ||
                   !ended.scoreCounts());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    tryRecording(bytes);
    const std::uint32_t crc = crc32(bytes);
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<char>((crc >> (8 * i)) & 0xFF));
    tryRecording(bytes);
    return 0;
}
