// The end of a game on the leaderboard: the result, the record and the marquee's lines.
#include "leaderboard/game_end.h"

#include <utility>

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

void GameEnd::record(const EndedGame& result, const std::string& name) {
    // A storage that cannot be read must not be replaced by a file missing its lines.
    bool kept = storage == nullptr || storage->fill();
    kept = kept &&
           LeaderboardFile(leaderboardName).Add(result.score, leaderboardText(name, result.level));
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
