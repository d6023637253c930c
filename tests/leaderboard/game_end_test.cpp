// The end of a game on the leaderboard: the result taken, the record, its failures and the
// storage hooks a front end plugs in.
#include "leaderboard/game_end.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/input.h"
#include "game/recording_display.h"
#include "tests/util/test_support.h"
#include "util/files.h"
#include "util/text.h"

namespace {

// Answers fill and keep as told and notes every call.
class FakeStorage : public LeaderboardStorage {
  public:
    bool fill() override {
        calls.push_back("fill");
        return fillWorks;
    }
    bool keep() override {
        calls.push_back("keep");
        return keepWorks;
    }
    bool fillWorks = true;
    bool keepWorks = true;
    std::vector<std::string> calls;
};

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

const std::string kMario = "00004500 MARIO        Livello 3";
const std::string kAnna = "00001500 ANNA         Livello 1";

TEST_F(GameEndTest, OnlyAGameWithPointsAndLimitedLivesLeavesAResult) {
    const struct {
        int score;
        bool infinite;
        bool counts;
    } cases[] = {{4500, false, true}, {1, false, true}, {0, false, false}, {4500, true, false}};
    GameEnd end(game, display, name);
    for (const auto& c : cases) {
        game.score = c.score;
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
    EXPECT_TRUE(game.rankingLines.empty());
    end.record(EndedGame{1500, 1}, "ANNA");
    end.record(EndedGame{4500, 3}, "MARIO");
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
    EXPECT_EQ(storage.calls, (std::vector<std::string>{"fill", "fill"})) << "never kept";
    EXPECT_FALSE(FileExists(filePath()));

    // Added to the file, but the storage refused it.
    storage.fillWorks = true;
    storage.keepWorks = false;
    display.message.clear();
    end.record(EndedGame{4500, 3}, "MARIO");
    EXPECT_EQ(display.message, "Classifica non salvata!");
}

} // namespace
