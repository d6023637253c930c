// The end of a game on the leaderboard: the result taken, the record, its failures and the
// storage hooks a front end plugs in.
#include "leaderboard/game_end.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/input.h"
#include "game/recording_display.h"
#include "game/replay.h"
#include "leaderboard/replay_file_name.h"
#include "leaderboard/replay_folder.h"
#include "tests/game/game_rig.h"
#include "tests/util/test_support.h"
#include "tools/sim/autoplay.h"
#include "util/files.h"
#include "util/folder_list.h"
#include "util/text.h"

namespace {

// Answers fill and keep as told and notes every call.
class FakeStorage : public LeaderboardStorage {
  public:
    // Notes the call, then reports success as fillWorks says, so a test can make the read side
    // fail.
    bool fill() override {
        calls.push_back("fill");
        return fillWorks;
    }
    // Notes the call, then reports success as keepWorks says, so a test can make storing after an
    // add fail.
    bool keep() override {
        calls.push_back("keep");
        return keepWorks;
    }
    bool fillWorks = true;
    bool keepWorks = true;
    std::vector<std::string> calls;
};

// Each test points XDG_DATA_HOME at a fresh scratch folder and uses a unique program name, so the
// leaderboard and recordings it makes start empty.
class GameEndTest : public testing::Test {
  protected:
    std::string filePath() const { return LeaderboardFile::ScoreFolder(name) + "Classifica.txt"; }
    std::vector<std::string> fileLines() const { return LineFile(filePath()).ReadLines(); }

    testsupport::ScratchDir scratch;
    testsupport::EnvOverride dataHome{"XDG_DATA_HOME", scratch.Path()};
    std::string name = testsupport::UniqueName("VorbinEnd");
    ManualClock clock;
    HeldInput input;
    RecordingDisplay display;
    Game game{clock, input, display};
};

// A recording of a game started `second` seconds after 2026-01-01 12:00:00; its records are
// never read here, only its start names its file.
EndedGame recordedResult(int score, int level, int second) {
    LocalTime t;
    t.year = 2026;
    t.month = 1;
    t.day = 1;
    t.hour = 12;
    std::int64_t count = 0;
    // The count is in hundred-nanosecond units; dividing by 10 000 gives milliseconds, and each
    // second of offset adds 1000, so second 2 starts 2000 ms after noon.
    calendarToHundredNs(t, count);
    Recording rec;
    rec.header.gameVersion = "test";
    rec.header.startMs = count / 10000 + second * 1000;
    EndedGame result(score, level);
    result.recording = rec;
    return result;
}

// The file name recordedResult's recording is saved under for `line`.
std::string savedName(const std::string& line, int second) {
    FinishedRecording finished;
    // Only the start that finishing reports is used here, together with the line, to build the
    // name.
    finishRecording(*recordedResult(0, 0, second).recording, "", finished);
    return replayFileName(line, finished.start);
}

const std::string kMario = "00004500 MARIO        Livello 3";
const std::string kAnna = "00001500 ANNA         Livello 1";

TEST_F(GameEndTest, OnlyAGameWithPointsAndLimitedLivesLeavesAResult) {
    const struct {
        int score;
        bool infinite;
        // One point is enough to count, zero points never counts, and infinite lives leave no
        // result even with 4500 points.
        bool counts;
    } cases[] = {{4500, false, true}, {1, false, true}, {0, false, false}, {4500, true, false}};
    GameEnd end(game, display, name);
    for (const auto& c : cases) {
        game.score = c.score;
        // The level is fixed at 7 so the result's level can be checked against what the game held.
        game.level = 7;
        game.infiniteLives = c.infinite;
        const std::optional<EndedGame> result = end.takeResult();
        ASSERT_EQ(result.has_value(), c.counts) << c.score << " " << c.infinite;
        if (result) {
            EXPECT_EQ(result->score, c.score);
            EXPECT_EQ(result->level, 7);
        }
    }
}

TEST_F(GameEndTest, ARecordAddsTheLineAndTheMarqueeShowsTheNewList) {
    GameEnd end(game, display, name);
    end.reloadRanking();
    // With no leaderboard file yet, the ranking loads empty.
    EXPECT_TRUE(game.rankingLines.empty());
    end.record(EndedGame{1500, 1}, "ANNA");
    end.record(EndedGame{4500, 3}, "MARIO");
    // Lines come best score first, though MARIO was recorded after ANNA.
    const std::vector<std::string> expected = {kMario, kAnna};
    EXPECT_EQ(fileLines(), expected);
    EXPECT_EQ(game.rankingLines, expected);
    EXPECT_EQ(end.lines(), expected);
    EXPECT_EQ(display.message, "") << "nothing to say when it was kept";
}

TEST_F(GameEndTest, AResultThatCannotBeKeptSaysSoAndLeavesTheFileAlone) {
    // A plain file where the program's folder belongs: no leaderboard folder can be made.
    testsupport::WriteBytes(scratch.Path(name), "not a folder");
    GameEnd end(game, display, name);
    game.rankingLines = {"old"};
    end.record(EndedGame{1500, 1}, "ANNA");
    EXPECT_EQ(display.message, "Classifica non salvata!");
    // After the failed save the ranking is read again, and with nothing readable the earlier "old"
    // line is gone too.
    EXPECT_TRUE(game.rankingLines.empty()) << "the marquee shows what can be read";
    EXPECT_EQ(testsupport::ReadBytes(scratch.Path(name)), "not a folder");
}

TEST_F(GameEndTest, TheStorageIsFilledBeforeEveryReadAndKeptAfterTheAdd) {
    FakeStorage storage;
    GameEnd end(game, display, name, &storage);
    end.reloadRanking();
    EXPECT_EQ(storage.calls, (std::vector<std::string>{"fill"}));

    storage.calls.clear();
    end.record(EndedGame{1500, 1}, "ANNA");
    // record fills before reading, keeps after adding, then fills once more for the ranking read
    // that follows.
    EXPECT_EQ(storage.calls, (std::vector<std::string>{"fill", "keep", "fill"}));
    EXPECT_EQ(display.message, "");
    EXPECT_EQ(game.rankingLines, std::vector<std::string>{kAnna});
}

TEST_F(GameEndTest, AStorageThatFailsIsReportedAndUnreadLinesAreNeverWrittenOver) {
    FakeStorage storage;
    GameEnd end(game, display, name, &storage);

    // The stored lines could not be had: no result is added over a file without them.
    storage.fillWorks = false;
    end.record(EndedGame{1500, 1}, "ANNA");
    EXPECT_EQ(display.message, "Classifica non salvata!");
    // With fill failing the add never happens, so keep is never called; the second fill is the
    // ranking read after it.
    EXPECT_EQ(storage.calls, (std::vector<std::string>{"fill", "fill"})) << "never kept";
    EXPECT_FALSE(FileExists(filePath()));

    // Added to the file, but the storage refused it.
    storage.fillWorks = true;
    storage.keepWorks = false;
    display.message.clear();
    end.record(EndedGame{4500, 3}, "MARIO");
    EXPECT_EQ(display.message, "Classifica non salvata!");
}

TEST_F(GameEndTest, ARecordedGameIsSavedBesideItsLineAndReplaysToIt) {
    GameRecorder recorder(clock, input);
    Game played(recorder.clock(), recorder.input(), display);
    // The game is ticked through the recorder, so its recording holds the whole autoplayed game.
    ASSERT_TRUE(autoplay(played, clock, input, &recorder));
    GameEnd end(played, display, name);
    std::optional<EndedGame> result = end.takeResult();
    ASSERT_TRUE(result);
    attachRecording(recorder, *result);
    ASSERT_TRUE(result->recording);
    end.record(*result, "VINCE");

    // Eight-digit score, the name padded to its column, then the level reached.
    const std::string line = "00035000 VINCE        Livello 10";
    ASSERT_EQ(fileLines(), std::vector<std::string>{line});
    const std::string folder = replayFolderOf(LeaderboardFile::ScoreFolder(name));
    std::vector<std::string> names;
    ASSERT_TRUE(ListFiles(folder, names));
    ASSERT_EQ(names.size(), 1u);
    std::string key;
    LocalTime start;
    ASSERT_TRUE(parseReplayFileName(names[0], key, start));
    // The recording's file name carries the key of the line it belongs to.
    EXPECT_EQ(key, replayLineKey(line));

    Recording rec;
    std::string why;
    ASSERT_TRUE(readRecording(testsupport::ReadBytes(folder + "/" + names[0]), rec, why)) << why;
    EXPECT_EQ(rec.header.playerName, "VINCE");
    NullDisplay quiet;
    Replay replay(std::move(rec), quiet);
    // The replay runs the saved recording on a fresh game and must reach the same end; difference
    // says where it departed when it does not.
    ASSERT_TRUE(replay.playToEnd()) << replay.difference();
    EXPECT_EQ(replay.game().score, 35000);
    EXPECT_EQ(replay.game().level, 10);
}

TEST_F(GameEndTest, TheReplayFolderKeepsTheRecordingsOfTheTenLinesOnly) {
    GameEnd end(game, display, name);
    const std::string folder = replayFolderOf(LeaderboardFile::ScoreFolder(name));
    auto folderNames = [&] {
        std::vector<std::string> names;
        EXPECT_TRUE(ListFiles(folder, names));
        std::sort(names.begin(), names.end());
        return names;
    };
    auto lineOf = [](int score) {
        return "0000" + std::to_string(score) + " ANNA         Livello 1";
    };
    // Two equal lines, each with its own recording, then a game without one.
    end.record(recordedResult(1500, 1, 1), "ANNA");
    end.record(recordedResult(1500, 1, 2), "ANNA");
    end.record(EndedGame(1600, 1), "ANNA");
    // A file not named as a recording, which the trimming below must leave in place, as the final
    // expected list shows.
    testsupport::WriteBytes(folder + "/notes.txt", "mine");
    // The two recorded 1500 games and notes.txt; the 1600 game had no recording to save.
    EXPECT_EQ(folderNames().size(), 3u);

    // Seven better games fill the ten; the eighth and ninth push the two equal lines out,
    // the later started recording first.
    for (int i = 0; i < 7; ++i)
        end.record(recordedResult(2000 + i, 1, 10 + i), "ANNA");
    end.record(recordedResult(3000, 1, 20), "ANNA");
    std::vector<std::string> names = folderNames();
    EXPECT_EQ(names.size(), 10u);
    EXPECT_TRUE(std::binary_search(names.begin(), names.end(), savedName(lineOf(1500), 1)));
    // Now the ten lines are 3000, 2000 to 2006, 1600 and one 1500; of the two equal 1500 lines,
    // the one whose recording started at second 2 has gone, leaving second 1.
    EXPECT_FALSE(std::binary_search(names.begin(), names.end(), savedName(lineOf(1500), 2)));
    // 3001 pushes the last 1500 line out, leaving its recording nowhere in the ten.
    end.record(recordedResult(3001, 1, 21), "ANNA");

    // A game that does not make the ten leaves no recording.
    end.record(recordedResult(1000, 1, 30), "ANNA");

    std::vector<std::string> expected{"notes.txt"};
    for (const std::string& line : fileLines()) {
        const int score = std::stoi(line.substr(0, 8));
        if (score == 1600)
            continue; // played without a recording
        // Recovers each kept line's start second from its score: 3000 gives 20, 3001 gives 21,
        // 2000 + i gives 10 + i.
        const int second = score >= 3000 ? 20 + score - 3000 : 10 + score - 2000;
        expected.push_back(savedName(line, second));
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(fileLines().size(), 10u);
    EXPECT_EQ(folderNames(), expected);
    EXPECT_EQ(display.message, "");
}

TEST_F(GameEndTest, ARecordingThatCannotBeSavedNeverKeepsTheLineOut) {
    GameEnd end(game, display, name);
    // A plain file where the recordings' folder belongs.
    const std::string folder = replayFolderOf(LeaderboardFile::ScoreFolder(name));
    // A plain file stands where the recordings folder goes, so no recording can be saved.
    testsupport::WriteBytes(folder, "not a folder");
    end.record(recordedResult(1500, 1, 1), "ANNA");
    EXPECT_EQ(fileLines(), std::vector<std::string>{kAnna});
    // The line is still kept and nothing is said about the recording that could not be saved.
    EXPECT_EQ(display.message, "");
    EXPECT_EQ(testsupport::ReadBytes(folder), "not a folder");
}

} // namespace
