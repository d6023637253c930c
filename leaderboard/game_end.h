// The end of a game on the leaderboard, the same for the Windows window and the browser page.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/display.h"
#include "game/game.h"
#include "game/recorder.h"
#include "game/recording.h"
#include "leaderboard/leaderboard_file.h"

// A finished game's result, taken when it ended: what is recorded, whatever runs later.
struct EndedGame {
    EndedGame() = default;
    EndedGame(int score, int level) : score(score), level(level) {}

    int score = 0;
    int level = 0;
    // The game's own recording, once the tick that ended it has returned (attachRecording);
    // none when it was not recorded. Several ended games may wait for their names at once.
    std::optional<Recording> recording;
};

// Gives the result the recording of the game that ended in the tick that has just
// returned; the result keeps none when the recorder holds no recording of that game.
void attachRecording(const GameRecorder& recorder, EndedGame& result);

// A second home of the leaderboard beside its file: the browser keeps the file's bytes in
// its own storage and the file only while the page is open. The Windows game has none.
class LeaderboardStorage {
  public:
    virtual ~LeaderboardStorage() = default;
    // Before the file is read: makes it hold what is stored (no file when nothing is).
    // False when the stored lines could not be read or put in the file; the file then holds
    // none of them, and nothing may be written over them.
    virtual bool fill() = 0;
    // After a result was added to the file: stores the file. False when it was not stored.
    virtual bool keep() = 0;
};

// Takes the result when a game ends and records it once the player's name is known: adds
// it to the leaderboard, says on the game's message line when it could not be kept, and
// reloads the marquee's lines. The game, the display and the storage must outlive it.
class GameEnd {
  public:
    GameEnd(Game& game, GameDisplay& display, std::string leaderboardName,
            LeaderboardStorage* storage = nullptr);

    // The result of the game that has just ended, when it goes on the leaderboard
    // (Game::scoreCounts()); none otherwise.
    std::optional<EndedGame> takeResult() const;
    // Adds the result under `name` (a name as storedName keeps it) and reloads the marquee's
    // lines. On failure the file and the storage stay as they were and the message line
    // reads "Classifica non salvata!". In the same locked step the result's recording is
    // saved beside the file, and those of lines no longer kept are removed; a recording that
    // cannot be saved never keeps the line out.
    void record(const EndedGame& result, const std::string& name);
    // The marquee's lines read again from the leaderboard (at start-up, and after a record).
    void reloadRanking();
    // The leaderboard's lines in file order; none when it cannot be read.
    std::vector<ScoreEntry> lines();
    // The name the leaderboard's folder is named after.
    const std::string& folderName() const { return leaderboardName; }

  private:
    Game& game;
    GameDisplay& display;
    std::string leaderboardName;
    LeaderboardStorage* storage;
};
