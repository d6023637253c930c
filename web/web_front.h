// WebFront: the browser's main window. It owns the window-free Game and drives it from the
// page's calls, as the Windows main form does from its buttons, menu and timer.
//
// The page provides the display, the input, the local time and the leaderboard's storage
// (Page). The leaderboard file lives in the module's own file system at the path the POSIX
// build uses; it is filled from storage before every read and written back after every
// added result, so the ranking and the file format are the leaderboard code's own.
#pragma once

#include <optional>
#include <string>

#include "game/board.h"
#include "game/clock.h"
#include "game/display.h"
#include "game/game.h"
#include "game/input.h"
#include "game/recorder.h"
#include "leaderboard/game_end.h"
#include "web/page.h"
#include "web/page_playback.h"

// The local clock is the page's (the browser's local time).
class PageClock : public Clock {
  public:
    explicit PageClock(Page& page) : page(page) {}
    LocalTime now() override { return page.localTime(); }

  private:
    Page& page;
};

// Keys and the touch pad always; the gamepad only while "Abilita Joystick" is ticked.
class PageInput : public InputSource {
  public:
    PageInput(Page& page, const Game& game) : page(page), game(game) {}
    InputCode pollInput() override;

  private:
    Page& page;
    const Game& game;
};

// The page's storage as the leaderboard's second home: the module's file is filled from it
// before every read and stored into it after every added result. The recordings folder
// beside the file goes the same way, stored apart and after the file: storage too full for
// a recording never costs the line.
class PageLeaderboardStorage : public LeaderboardStorage {
  public:
    PageLeaderboardStorage(Page& page, const std::string& leaderboardName)
        : page(page), leaderboardName(leaderboardName) {}
    bool fill() override;
    bool keep() override;

  private:
    // The file's path, its folders made where missing; empty when they cannot be.
    std::string filePath() const;
    // The recordings folder: emptied, then filled with what is stored.
    void fillReplays(const std::string& folder);
    void keepReplays(const std::string& folder);

    Page& page;
    const std::string& leaderboardName;
    bool replaysUnread = false; // the last fill could not read the stored recordings
};

class WebFront : public GameDisplay, public BoardView {
  public:
    // The leaderboard's folder is named after leaderboardName (tests pass their own).
    explicit WebFront(Page& page, std::string leaderboardName);
    ~WebFront() override;
    WebFront(const WebFront&) = delete;
    WebFront& operator=(const WebFront&) = delete;

    // --- What the page calls ----------------------------------------------------------------
    // Every cell as it stands, the score boxes, the marquee's lines and the idle picture.
    void start();
    void tick();
    // Starts a game, or abandons the one running.
    void play();
    // "Vite infinite" cannot change while a game runs (the page greys it then).
    void setInfiniteLives(bool on);
    void setJoystick(bool on) { game.joystickEnabled = on; }
    int sessionState() const { return playback.active() ? 3 : game.running ? 1 : pending ? 2 : 0; }
    // The name dialog confirmed: false, leaving the dialog open, for a name with nothing in
    // it. Otherwise the name, as storedName keeps it, becomes the player's name and the
    // ended game is recorded.
    bool nameEntered(const std::string& utf8);
    // The dialog closed without a name: the game is recorded under the previous name.
    void nameClosed();
    // The leaderboard file as the game reads it, each line ending in CR LF: the stored bytes
    // for every file the game wrote; a damaged one comes out as the lines read from it.
    std::string leaderboardBytes();

    // --- Watching recordings -----------------------------------------------------------------
    // One character per leaderboard line, in file order: '1' when the line has a recording
    // in storage, else '0'. Equal lines each take their own, the earliest started first.
    std::string replayFlags();
    // The recording file of line `index`, its name and bytes; false when it has none.
    bool lineReplay(int index, std::string& fileName, std::string& bytes);
    // Plays a recording file on the page in place of the game's screen; empty when it plays,
    // else why not. Refused while a game runs. The game's ticks wait meanwhile.
    std::string startReplay(const std::string& bytes);
    // Plays up to `calls` more of the replay's ticks; false once it has ended.
    bool replayStep(int calls) { return playback.step(calls); }
    // Ends the replay and shows the game's own screen again.
    void stopReplay();

    // --- GameDisplay and BoardView ------------------------------------------------------------
    void showScoreBoxes(const std::string& score, const std::string& level,
                        const std::string& lives) override;
    void showMessage(const std::string& text) override;
    void showMarquee(const std::string& text) override;
    void playSound(int resourceId) override { page.sound(resourceId); }
    void gameStarted() override;
    void gameAbandoned() override;
    void gameOver() override;
    void tileStored(int index, TileCode code) override { page.cell(index, code); }

    // Declared in the order they are made: the game uses the three before it, the end of
    // game the game and the storage.
    Page& page;
    PageClock clock;
    PageInput input;
    GameRecorder recorder; // every game, from "GIOCA" to its end
    Game game;
    std::string leaderboardName;
    PageLeaderboardStorage storage;
    GameEnd gameEnd;
    std::string playerName; // the last name confirmed; empty until then
    PagePlayback playback;

  private:
    void recordPendingResult();

    // The ended game waiting for the name dialog: taken when it ended, so that nothing
    // done afterwards changes what is recorded.
    std::optional<EndedGame> pending;
    bool ticking = false;
    // The pending game ended in this tick: its recording is whole once the tick returns.
    bool pendingAwaitsRecording = false;
    // What the game's own screen shows on the two text lines, put back after a replay.
    std::string shownMessage, shownMarquee;
};

// The About box's texts as a JSON object: version, appName, credits, notice, homePage,
// helpPage, mail.
std::string aboutJson();
// The typed text (UTF-8) as the name dialog's box shows it (shownName), as UTF-8.
std::string nameBoxText(const std::string& utf8);
