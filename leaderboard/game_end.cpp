// The end of a game on the leaderboard: the result, the record and the marquee's lines.
#include "leaderboard/game_end.h"

#include <utility>

#include "leaderboard/replay_folder.h"
#include "leaderboard/score_text.h"

namespace {

constexpr const char* kNotSaved = "Classifica non salvata!";

} // namespace

GameEnd::GameEnd(Game& game, GameDisplay& display, std::string leaderboardName,
                 LeaderboardStorage* storage)
    : game(game), display(display), leaderboardName(std::move(leaderboardName)), storage(storage) {}

std::optional<EndedGame> GameEnd::takeResult() const {
    if (!game.scoreCounts())
        return std::nullopt;
    return EndedGame{game.score, game.level};
}

void attachRecording(const GameRecorder& recorder, EndedGame& result) {
    Recording played;
    if (recorder.lastRecording(result.score, result.level, played))
        result.recording = std::move(played);
    else
        result.recording.reset();
}

void GameEnd::record(const EndedGame& result, const std::string& name) {
    // A storage that cannot be read must not be replaced by a file missing its lines.
    bool kept = storage == nullptr || storage->fill();
    FinishedRecording finished;
    const bool recorded = result.recording && finishRecording(*result.recording, name, finished);
    ReplayKeeper withRecording(std::move(finished.bytes), finished.start);
    ReplayKeeper withoutRecording;
    kept = kept && LeaderboardFile(leaderboardName)
                       .Add(result.score, leaderboardText(name, result.level),
                            recorded ? &withRecording : &withoutRecording);
    kept = kept && (storage == nullptr || storage->keep());
    if (!kept)
        display.showMessage(kNotSaved);
    reloadRanking();
}

void GameEnd::reloadRanking() {
    game.rankingLines = lines();
}

std::vector<ScoreEntry> GameEnd::lines() {
    if (storage != nullptr)
        storage->fill(); // on failure the file holds nothing stale
    return LeaderboardFile(leaderboardName).Load();
}
