// The browser front end over a fake page: input mapping, the texts that cross to the page,
// the name dialog and the leaderboard kept in the page's storage.
#include "web/web_front.h"

#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <system_error>
#include <vector>

#include <gtest/gtest.h>

#include "game/recording.h"
#include "leaderboard/leaderboard_file.h"
#include "leaderboard/replay_file_name.h"
#include "tests/util/test_support.h"
#include "util/files.h"
#include "web/input_mask.h"
#include "web/latin1_text.h"
#include "web/replay_store.h"
#include "web/screen_json.h"

namespace {

// Keeps what the front end shows and answers with the input, time and storage it is given.
class FakePage : public Page {
  public:
    void cell(int index, int tile) override { cells.at(static_cast<unsigned>(index)) = tile; }
    void scoreBoxes(const std::string& s, const std::string& l, const std::string& v) override {
        boxes = {s, l, v};
    }
    void message(const std::string& text) override { messageText = text; }
    void marquee(const std::string& text) override { marqueeText = text; }
    void sound(int id) override { sounds.push_back(id); }
    // Each change of the play button's caption or the option lock, as an event.
    void controls(const std::string& caption, const std::string& states) override {
        const int infinite = Commands::indexOf(Commands::row(Command::InfiniteLives));
        const bool locked = ((states.at(static_cast<std::size_t>(infinite)) - '0') & 1) == 0;
        const std::string event = caption + (locked ? " locked" : "");
        if (event != lastControls)
            events.push_back(event);
        lastControls = event;
        commandStates = states;
    }
    void askName() override { events.push_back("ask"); }
    std::string lastControls = "GIOCA";
    std::string commandStates;
    unsigned keys() override { return heldKeys; }
    unsigned pad() override { return heldPad; }
    GamepadReading gamepad() override { return stick; }
    LocalTime localTime() override { return clock.now(); }
    StoredFile loadLeaderboard(std::string& bytes) override {
        if (refuseRead)
            return StoredFile::Unreadable;
        if (!stored)
            return StoredFile::None;
        bytes = *stored;
        return StoredFile::Loaded;
    }
    bool storeLeaderboard(const std::string& bytes) override {
        if (refuseStore)
            return false;
        stored = bytes;
        return true;
    }
    StoredFile loadReplays(std::string& text) override {
        if (refuseReplayRead)
            return StoredFile::Unreadable;
        if (!storedReplays)
            return StoredFile::None;
        text = *storedReplays;
        return StoredFile::Loaded;
    }
    bool storeReplays(const std::string& text) override {
        if (refuseReplayStore)
            return false;
        storedReplays = text;
        return true;
    }

    std::vector<int> cells = std::vector<int>(CellCount, -1);
    std::vector<std::string> boxes;
    std::string messageText, marqueeText;
    std::vector<int> sounds;
    std::vector<std::string> events;
    unsigned heldKeys = 0, heldPad = 0;
    GamepadReading stick;
    ManualClock clock;
    std::optional<std::string> stored;
    bool refuseStore = false;
    bool refuseRead = false;
    std::optional<std::string> storedReplays;
    bool refuseReplayStore = false;
    bool refuseReplayRead = false;
};

class WebFrontTest : public testing::Test {
  protected:
    // Ends the running game with the given result, as the rules do after the last life.
    void endGame(int score, int level) {
        front.session.gameUnderTest().score = score;
        front.session.gameUnderTest().level = level;
        front.session.gameUnderTest().gameOver();
    }

    // The last life is lost inside a tick, as when played: the catch's pause has run out.
    // The page's clock moves on, so that each game starts at a time of its own.
    void loseLastLifeInTick(int score, int level) {
        front.session.gameUnderTest().score = score;
        front.session.gameUnderTest().level = level;
        front.session.gameUnderTest().lives = 1;
        front.session.gameUnderTest().caught = true;
        stampNow(front.session.gameUnderTest().eventStamp, page.clock);
        page.clock.advanceMs(3000);
        front.tick();
        ASSERT_FALSE(front.session.gameUnderTest().running);
    }
    // The stored recordings; empty when none are stored.
    ReplayFiles storedRecordings() const {
        return page.storedReplays ? replayFilesOf(*page.storedReplays) : ReplayFiles{};
    }

    testsupport::ScratchDir scratch;
    testsupport::EnvOverride dataHome{"XDG_DATA_HOME", scratch.Path()};
    FakePage page;
    WebFront front{page, testsupport::UniqueName("VorbinWeb")};
};

TEST(InputMaskTest, GamepadAxesMapLikeTheWindowsJoystick) {
    const struct {
        double value;
        int mapped;
    } axes[] = {
        {0.0, 0},
        {0.009, 0},
        {-0.009, 0},
        {0.01, 1},
        {-0.5, -50},
        {1.0, 100},
        {-1.0, -100},
        {7.5, 100},
        {-1e300, -100},
        {std::nan(""), 0},
        {std::numeric_limits<double>::infinity(), 100},
    };
    for (const auto& a : axes)
        EXPECT_EQ(gamepadAxis(a.value), a.mapped) << "value " << a.value;

    EXPECT_EQ(gamepadMask(GamepadReading{false, -1, -1, 1}), 0u) << "not connected";
    EXPECT_EQ(gamepadMask(GamepadReading{true, 0.005, -0.005, 0}), 0u) << "resting stick";
    EXPECT_EQ(gamepadMask(GamepadReading{true, -0.3, 0.9, 0}), unsigned(MaskLeft | MaskDown));
    EXPECT_EQ(gamepadMask(GamepadReading{true, 0.3, -0.9, 1u << 7}),
              unsigned(MaskRight | MaskUp | MaskFire));
}

TEST(Latin1TextTest, TextsCrossToUtf8AndBack) {
    const std::string latin1 = "Vorbin \xE8 cos\xEC 1\xB0 \xFF\x7F";
    const std::string utf8 = utf8FromLatin1(latin1);
    EXPECT_EQ(utf8, "Vorbin \xC3\xA8 cos\xC3\xAC 1\xC2\xB0 \xC3\xBF\x7F");
    EXPECT_EQ(latin1FromUtf8(utf8), latin1);

    const struct {
        std::string utf8;
        std::string latin1;
    } cases[] = {
        {"\xE2\x82\xAC", "?"},       // the euro sign has no Latin-1 byte
        {"\xF0\x9F\x98\x80x", "?x"}, // one character beyond U+FFFF
        {"a\xC3", "a?"},             // cut short
        {"\xC0\xAF", "??"},          // overlong '/'
        {"\xED\xA0\x80", "???"},     // a surrogate written as UTF-8
        {"\xFF\xFE", "??"},          // never a lead byte
        {std::string("a\0b", 3), std::string("a\0b", 3)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(latin1FromUtf8(c.utf8), c.latin1) << c.utf8;
}

TEST(Latin1TextTest, JsonStringsEscapeQuotesAndControls) {
    EXPECT_EQ(jsonString("a\"b\\c\r\n\x01\xE8"), "\"a\\\"b\\\\c\\u000d\\u000a\\u0001\xC3\xA8\"");
}

TEST(WebFrontTextTest, AboutHoldsTheProgramTexts) {
    const std::string json = aboutJson();
    for (const char* part :
         {"\"appName\":\"Vorbin\"", "\"version\":\"", "\"credits\":\"", "\\u000d\\u000a",
          "\"mail\":\"info@orvo.example\"", "\"helpPage\":\"http://www.orvo.example/Vorbin.asp\""})
        EXPECT_NE(json.find(part), std::string::npos) << part << " in " << json;
}

TEST(WebFrontTextTest, TheNameBoxShowsTenCapitals) {
    const struct {
        std::string typed;
        std::string shown;
    } cases[] = {
        {"mario rossi!", "MARIO ROSS"},
        {"\xC3\xA0ndr\xC3\xA9", "\xC3\x80NDR\xC3\x89"}, // Latin-1 small letters: capitals
        {"\xC3\xB7\xC3\x9F", "\xC3\xB7\xC3\x9F"},       // no capital: kept
        {"\xF0\x9F\x98\x80 x", "\xF0\x9F\x98\x80 X"},   // one character, kept whole
        {"a\xC3", "A\xEF\xBF\xBD"},                     // cut short: U+FFFD
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(nameBoxText(c.typed), c.shown) << c.typed;
}

TEST_F(WebFrontTest, StartShowsEveryCellTheBoxesAndTheStoredRanking) {
    page.stored = "00004500 MARIO        Livello 2\r\n";
    front.start();
    for (int tile : page.cells)
        EXPECT_GE(tile, 0);
    EXPECT_EQ(page.boxes, (std::vector<std::string>{"Punteggio: 00000", "Livello: 00", "Vite: 0"}));
    EXPECT_EQ(front.session.gameUnderTest().rankingLines,
              (std::vector<std::string>{"00004500 MARIO        Livello 2"}));
}

TEST_F(WebFrontTest, PlayStartsAndAbandonsAndTheOptionWaitsForTheEnd) {
    front.start();
    front.command("play", -1);
    EXPECT_TRUE(front.session.gameUnderTest().running);
    front.command("infiniteLives", -1); // greyed while a game runs
    EXPECT_FALSE(front.session.gameUnderTest().infiniteLives);
    front.command("play", -1);
    EXPECT_FALSE(front.session.gameUnderTest().running);
    front.command("infiniteLives", -1);
    front.command("play", -1);
    EXPECT_EQ(page.boxes.at(2), "Vite: 999");
    EXPECT_EQ(page.events,
              (std::vector<std::string>{"ABBANDONA locked", "GIOCA", "ABBANDONA locked"}));
}

TEST_F(WebFrontTest, GamepadCountsOnlyWhileEnabled) {
    front.start();
    page.stick = GamepadReading{true, 0, 0, 1};
    EXPECT_EQ(front.input.pollInput(), InputNone);
    front.command("joystick", -1);
    EXPECT_EQ(front.input.pollInput(), InputFire);
    page.stick = GamepadReading{true, -1, 0, 0};
    page.heldPad = MaskDown;
    EXPECT_EQ(front.input.pollInput(), InputDown) << "down outranks the stick's left";
    page.heldKeys = MaskFire;
    EXPECT_EQ(front.input.pollInput(), InputFire);
}

TEST_F(WebFrontTest, TheEndedGameIsRecordedWithTheResultItEndedWith) {
    front.start();
    front.command("play", -1);
    endGame(4500, 3);
    EXPECT_EQ(page.events.back(), "ask");
    // Whatever happens before the name comes, the ended game's values are recorded.
    front.session.gameUnderTest().score = 99999;
    front.session.gameUnderTest().level = 9;
    EXPECT_FALSE(front.nameEntered(""));
    EXPECT_FALSE(page.stored.has_value()) << "an empty name records nothing";
    EXPECT_TRUE(front.nameEntered("luigi"));
    EXPECT_EQ(page.stored, "00004500 LUIGI        Livello 3\r\n");
    EXPECT_EQ(front.session.gameUnderTest().rankingLines,
              (std::vector<std::string>{"00004500 LUIGI        Livello 3"}));
    EXPECT_EQ(page.messageText, "Fine gioco!");

    // The next game, closed without a name, goes under the previous one; once only.
    front.command("play", -1);
    endGame(1500, 1);
    front.nameClosed();
    front.nameClosed();
    EXPECT_EQ(page.stored, "00004500 LUIGI        Livello 3\r\n"
                           "00001500 LUIGI        Livello 1\r\n");
}

TEST(ReplayStoreTest, RecordingsCrossTheStorageTextWholeAndOnlyUnderTheirOwnNames) {
    std::string every;
    for (int b = 0; b < 256; ++b)
        every.push_back(static_cast<char>(b));
    const std::string name = "00001500-ANNA---------Livello-1_20260101-120000-000.replay";
    ReplayFiles files;
    for (const std::string& bytes :
         {std::string(), std::string("V"), std::string("VR"), std::string("VRB"), every}) {
        files.clear();
        files[name] = bytes;
        EXPECT_EQ(replayFilesOf(replayStoreText(files)), files) << bytes.size();
    }
    // Names that are no recording's, and damaged base64, are skipped.
    const ReplayFiles read =
        replayFilesOf("../evil QUJD\n" + name + " QUJ\nnotes.txt QUJD\n" + name + " QUJD\n");
    EXPECT_EQ(read, (ReplayFiles{{name, "ABC"}}));
}

TEST_F(WebFrontTest, TheRecordingIsStoredAfterItsLineAndNeverCostsIt) {
    front.start();
    front.command("play", -1);
    front.tick(); // the first tick starts the game's clocks
    loseLastLifeInTick(1500, 2);
    EXPECT_TRUE(front.nameEntered("ANNA"));
    const std::string line = "00001500 ANNA         Livello 2";
    EXPECT_EQ(page.stored, line + "\r\n");
    const ReplayFiles files = storedRecordings();
    ASSERT_EQ(files.size(), 1u);
    std::string key;
    LocalTime start;
    ASSERT_TRUE(parseReplayFileName(files.begin()->first, key, start));
    EXPECT_EQ(key, replayLineKey(line));
    Recording rec;
    std::string why;
    ASSERT_TRUE(readRecording(files.begin()->second, rec, why)) << why;
    EXPECT_EQ(rec.header.playerName, "ANNA");

    // Storage too full for recordings: the line is kept all the same, and said nothing.
    page.refuseReplayStore = true;
    front.command("play", -1);
    loseLastLifeInTick(4500, 1);
    EXPECT_TRUE(front.nameEntered("ANNA"));
    EXPECT_EQ(page.stored, "00004500 ANNA         Livello 1\r\n" + line + "\r\n");
    EXPECT_EQ(page.messageText, "Fine gioco!");
    EXPECT_EQ(storedRecordings(), files) << "the stored ones stay as they were";

    // Recordings that cannot be read are never stored over.
    page.refuseReplayStore = false;
    page.refuseReplayRead = true;
    front.command("play", -1);
    loseLastLifeInTick(500, 1);
    EXPECT_TRUE(front.nameEntered("ANNA"));
    EXPECT_EQ(storedRecordings(), files);
    page.refuseReplayRead = false;

    // The lines with a recording, and one played on the page and stopped.
    EXPECT_EQ(front.replayFlags(), "010");
    std::string fileName, bytes;
    EXPECT_FALSE(front.lineReplay(0, fileName, bytes));
    EXPECT_FALSE(front.lineReplay(9, fileName, bytes));
    ASSERT_TRUE(front.lineReplay(1, fileName, bytes));
    EXPECT_EQ(fileName, files.begin()->first);
    EXPECT_EQ(bytes, files.begin()->second);
    const std::vector<int> ownCells = page.cells;
    EXPECT_EQ(front.session.watch(bytes), "");
    const std::size_t told = page.events.size();
    front.session.stepPlayback();
    EXPECT_FALSE(front.session.playback()->ended);
    EXPECT_EQ(page.boxes[2], "Vite: 3") << "the replayed game's boxes";
    EXPECT_EQ(page.messageText, "");
    front.tick();
    EXPECT_EQ(page.events.size(), told) << "the play button stays as it is while the replay moves";
    front.command("play", -1);
    EXPECT_FALSE(front.session.gameUnderTest().running) << "the game waits while a replay plays";
    front.session.stopWatching();
    EXPECT_EQ(page.cells, ownCells);
    EXPECT_EQ(page.messageText, "Fine gioco!");
    EXPECT_EQ(front.session.watch("VRBR"), "Replay danneggiato: file troncato o modificato");
    front.session.stopWatching();
    front.command("play", -1);
    EXPECT_EQ(front.session.watch(files.begin()->second), "Partita in corso");
}

// Equal lines are told apart only by their recordings' start times: each line lists and
// plays its own game, the earlier started first, as the runner's verify pairs them.
TEST_F(WebFrontTest, EqualLinesEachListAndPlayTheirOwnRecording) {
    front.start();
    for (int game = 0; game < 2; ++game) {
        front.command("play", -1);
        front.tick();
        loseLastLifeInTick(1500, 2);
        EXPECT_TRUE(front.nameEntered("ANNA"));
        ASSERT_EQ(storedRecordings().size(), static_cast<std::size_t>(game + 1));
    }
    const std::string line = "00001500 ANNA         Livello 2\r\n";
    ASSERT_EQ(page.stored, line + line);
    EXPECT_EQ(front.replayFlags(), "11");

    std::vector<std::int64_t> starts;
    for (int index = 0; index < 2; ++index) {
        std::string fileName, bytes;
        ASSERT_TRUE(front.lineReplay(index, fileName, bytes)) << index;
        EXPECT_EQ(storedRecordings().at(fileName), bytes) << fileName;
        // The recording's own start is the one its name gives.
        std::string key;
        LocalTime named;
        ASSERT_TRUE(parseReplayFileName(fileName, key, named));
        Recording rec;
        std::string why;
        ASSERT_TRUE(readRecording(bytes, rec, why)) << why;
        LocalTime started;
        ASSERT_TRUE(readingToLocalTime(rec.header.startMs, started));
        started.dayOfWeek = named.dayOfWeek;
        EXPECT_EQ(started, named) << fileName;
        starts.push_back(rec.header.startMs);
        // What the page is handed for the line is what it plays.
        ASSERT_EQ(front.session.watch(bytes), "") << index;
        front.session.stepPlayback();
        EXPECT_FALSE(front.session.playback()->ended) << index;
        front.session.stopWatching();
    }
    EXPECT_LT(starts[0], starts[1]) << "each line its own recording, the earlier first";
}

TEST_F(WebFrontTest, GamesThatDoNotCountAskNothing) {
    front.start();
    front.command("play", -1);
    endGame(0, 1);
    front.command("infiniteLives", -1);
    front.command("play", -1);
    endGame(4500, 2);
    EXPECT_EQ(page.events,
              (std::vector<std::string>{"ABBANDONA locked", "GIOCA", "ABBANDONA locked", "GIOCA"}));
    front.nameClosed();
    EXPECT_FALSE(page.stored.has_value());
}

TEST_F(WebFrontTest, AnotherEndedGameRecordsTheOneStillWaiting) {
    front.start();
    front.command("play", -1);
    endGame(2000, 1);
    front.command("play", -1);
    endGame(3500, 2);
    EXPECT_TRUE(front.nameEntered("ANNA"));
    EXPECT_EQ(page.stored, "00003500 ANNA         Livello 2\r\n"
                           "00002000              Livello 1\r\n");
}

TEST_F(WebFrontTest, GarbageInStorageIsADamagedFile) {
    std::string garbage(std::string("\x01\x02\x00zz\xFF\r\r\n", 8));
    for (int i = 0; i < 30; ++i)
        garbage += "line " + std::to_string(i) + "\n";
    page.stored = garbage;
    front.start();
    front.command("play", -1);
    endGame(1500, 1);
    EXPECT_TRUE(front.nameEntered("X"));
    // Ranked and cut to ten CR LF lines by the leaderboard code.
    const std::string& saved = *page.stored;
    std::size_t lines = 0;
    for (std::size_t at = saved.find("\r\n"); at != std::string::npos;
         at = saved.find("\r\n", at + 2))
        ++lines;
    EXPECT_EQ(lines, 10u);
    EXPECT_EQ(saved.size() >= 2 ? saved.substr(saved.size() - 2) : "", "\r\n");
    EXPECT_EQ(front.session.gameUnderTest().rankingLines.size(), 10u);
}

// Storage that fails the game's result once the game has ended: "Classifica non salvata!",
// the lines stored before stay as they were, and the page plays on.
TEST_F(WebFrontTest, AResultThatCannotBeKeptSaysSoAndKeepsTheStoredLines) {
    const std::string before = "00004500 MARIO        Livello 2\r\n";
    const std::string leaderboardPath =
        LeaderboardFile::ScoreFolder(front.leaderboardName) + "Classifica.txt";
    std::optional<testsupport::EnvOverride> noFolder;
    const struct {
        const char* what;
        std::function<void()> refuse;
    } refusals[] = {
        {"the storage refuses the write", [&] { page.refuseStore = true; }},
        {"the storage refuses the read", [&] { page.refuseRead = true; }},
        {"no folder for the file",
         [&] {
             testsupport::WriteBytes(scratch.Path("plain-file"), "x");
             noFolder.emplace("XDG_DATA_HOME", scratch.Path("plain-file"));
         }},
        // The stored bytes cannot be put into the file: nothing is added, so nothing is
        // stored over them.
        {"a folder where the file belongs",
         [&] {
             ASSERT_TRUE(RemoveFile(leaderboardPath));
             ASSERT_TRUE(EnsureDirectory(leaderboardPath));
         }},
    };
    for (const auto& r : refusals) {
        page.stored = before;
        page.messageText.clear();
        front.start();
        front.command("play", -1);
        endGame(1500, 1);
        r.refuse();
        EXPECT_TRUE(front.nameEntered("X")) << r.what;
        EXPECT_EQ(page.messageText, "Classifica non salvata!") << r.what;
        EXPECT_EQ(page.stored, before) << r.what;
        for (const std::string& shown : front.session.gameUnderTest().rankingLines)
            EXPECT_EQ(shown.find(" X "), std::string::npos) << r.what << ": the marquee shows "
                                                            << "a result that was not kept";
        front.command("play", -1);
        EXPECT_TRUE(front.session.gameUnderTest().running) << r.what;
        front.command("play", -1);
        page.refuseStore = page.refuseRead = false;
        noFolder.reset();
        std::error_code ec;
        std::filesystem::remove_all(leaderboardPath, ec);
    }

    // A file that cannot be read is not an empty leaderboard: nothing is stored from it.
    PageLeaderboardStorage storage(page, front.leaderboardName);
    ASSERT_TRUE(storage.fill());
    EXPECT_EQ(testsupport::ReadBytes(leaderboardPath), before);
    ASSERT_TRUE(RemoveFile(leaderboardPath));
    EXPECT_FALSE(storage.keep());
    EXPECT_EQ(page.stored, before);
}

TEST_F(WebFrontTest, TheDownloadIsTheStoredFileAsTheGameReadsIt) {
    const struct {
        std::optional<std::string> stored;
        std::string download;
    } cases[] = {
        {"00004500 MARIO        Livello 2\r\n00001500 X            Livello 1\r\n",
         "00004500 MARIO        Livello 2\r\n00001500 X            Livello 1\r\n"},
        // The file is 8-bit text: the name's Ë is the one byte 0xCB, not UTF-8's two.
        {"00003000 ZO\xCB ROSSIN   Livello 1\r\n", "00003000 ZO\xCB ROSSIN   Livello 1\r\n"},
        {std::string("ab\0cd\r\nlast", 11), "ab\r\nlast\r\n"}, // damaged: no NUL gets out
        {std::nullopt, ""}, // cleared elsewhere, e.g. by another tab
    };
    front.start();
    for (const auto& c : cases) {
        page.stored = c.stored;
        EXPECT_EQ(front.leaderboardBytes(), c.download);
    }
    front.start();
    EXPECT_TRUE(front.session.gameUnderTest().rankingLines.empty());
}

} // namespace
