// The page's playback of a recording file: what it refuses, in the player's words, before
// anything plays.
#include "web/page_playback.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/recording.h"
#include "tests/util/test_support.h"
#include "vorbin_version.h"

namespace {

// Keeps the cells and the message line; nothing else is looked at here.
class CellsPage : public Page {
  public:
    // at() throws for an index outside CellCount, so a draw out of range fails the test. stores
    // counts every draw, so the refusal cases can prove that none happened.
    void cell(int index, int tile) override {
        cells.at(static_cast<unsigned>(index)) = tile;
        ++stores;
    }
    // The remaining callbacks do nothing or return empty values, so no keys, gamepad, clock or
    // stored file can influence playback here.
    void scoreBoxes(const std::string&, const std::string&, const std::string&) override {}
    void message(const std::string& text) override { messageText = text; }
    void marquee(const std::string&) override {}
    void sound(int) override {}
    void playControls(const std::string&, bool) override {}
    void askName() override {}
    unsigned keys() override { return 0; }
    unsigned pad() override { return 0; }
    GamepadReading gamepad() override { return {}; }
    LocalTime localTime() override { return {}; }
    StoredFile loadLeaderboard(std::string&) override { return StoredFile::None; }
    bool storeLeaderboard(const std::string&) override { return true; }
    StoredFile loadReplays(std::string&) override { return StoredFile::None; }
    bool storeReplays(const std::string&) override { return true; }

    // -1 marks a cell never drawn. "(none)" lets even a message() with empty text be noticed.
    std::vector<int> cells = std::vector<int>(CellCount, -1);
    int stores = 0;
    std::string messageText = "(none)";
};

// The committed recording of the autoplayer's game, under the game version `version`.
std::string autoplayUnder(const std::string& version) {
    // Only header.gameVersion is rewritten before re-encoding, so the version case differs from
    // the playable one in that field alone.
    Recording rec;
    std::string why;
    EXPECT_TRUE(readRecording(testsupport::ReadBytes(VORBIN_TEST_AUTOPLAY_REPLAY), rec, why))
        << why;
    rec.header.gameVersion = version;
    return encodeRecording(rec.header, rec.records);
}

TEST(PagePlaybackTest, EveryRefusalIsItalianAndNothingPlays) {
    // This header carries the current version but is encoded with no records, so it reaches the
    // content check and is refused there.
    RecordingHeader empty;
    empty.gameVersion = VORBIN_VERSION_STRING;
    std::string otherFormat = "VRBR\x02";
    otherFormat += std::string(4, '\0');
    // "too large" is MaxRecordingBytes plus its 4 leading bytes, just over the limit.
    const struct {
        const char* what;
        std::string bytes;
        std::string refusal;
    } cases[] = {
        {"another version", autoplayUnder("1.0.0.0"),
         "Replay della versione 1.0.0.0, non riproducibile dalla versione " VORBIN_VERSION_STRING},
        {"no recording", "Classifica", "Questo file non contiene un replay"},
        {"cut short", "VRBR", "Replay danneggiato: file troncato o modificato"},
        {"changed", autoplayUnder(VORBIN_VERSION_STRING).substr(0, 500) + "1234",
         "Replay danneggiato: file troncato o modificato"},
        {"another format", otherFormat, "Replay in un formato che questa versione non legge"},
        {"sealed, but no record", encodeRecording(empty, ""),
         "Replay danneggiato: contenuto non valido"},
        {"too large", "VRBR" + std::string(MaxRecordingBytes, '\0'),
         "File troppo grande per un replay"},
    };
    // Each case gets a fresh page and playback, so a draw or message left by one case cannot hide
    // or cause a failure in the next.
    for (const auto& c : cases) {
        CellsPage page;
        PagePlayback playback(page);
        EXPECT_EQ(playback.start(c.bytes), c.refusal) << c.what;
        EXPECT_FALSE(playback.active()) << c.what;
        EXPECT_EQ(page.stores, 0) << c.what << ": nothing is drawn";
        EXPECT_EQ(page.messageText, "(none)") << c.what;
        // step() gives false while no playback is active.
        EXPECT_FALSE(playback.step(1)) << c.what;
    }

    // As a control, the same recording under the running version starts with an empty refusal and
    // steps, so each refusal above comes from the altered bytes.
    CellsPage page;
    PagePlayback playback(page);
    EXPECT_EQ(playback.start(autoplayUnder(VORBIN_VERSION_STRING)), "");
    EXPECT_TRUE(playback.active());
    EXPECT_TRUE(playback.step(1));
}

} // namespace
