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
#include "leaderboard/game_end.h"
#include "web/page.h"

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
// before every read and stored into it after every added result.
class PageLeaderboardStorage : public LeaderboardStorage {
  public:
    PageLeaderboardStorage(Page& page, const std::string& leaderboardName)
        : page(page), leaderboardName(leaderboardName) {}
    bool fill() override;
    bool keep() override;

  private:
    // The file's path, its folders made where missing; empty when they cannot be.
    std::string filePath() const;

    Page& page;
    const std::string& leaderboardName;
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
    void tick() { game.tick(); }
    // Starts a game, or abandons the one running.
    void play();
    // "Vite infinite" cannot change while a game runs (the page greys it then).
    void setInfiniteLives(bool on);
    void setJoystick(bool on) { game.joystickEnabled = on; }
    // The name dialog confirmed: false, leaving the dialog open, for a name with nothing in
    // it. Otherwise the name, as storedName keeps it, becomes the player's name and the
    // ended game is recorded.
    bool nameEntered(const std::string& utf8);
    // The dialog closed without a name: the game is recorded under the previous name.
    void nameClosed();
    // The leaderboard file as the game reads it, each line ending in CR LF: the stored bytes
    // for every file the game wrote; a damaged one comes out as the lines read from it.
    std::string leaderboardBytes();

    // --- GameDisplay and BoardView ------------------------------------------------------------
    void showScoreBoxes(const std::string& score, const std::string& level,
                        const std::string& lives) override;
    void showMessage(const std::string& text) override { page.message(text); }
    void showMarquee(const std::string& text) override { page.marquee(text); }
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
    Game game;
    std::string leaderboardName;
    PageLeaderboardStorage storage;
    GameEnd gameEnd;
    std::string playerName; // the last name confirmed; empty until then

  private:
    void recordPendingResult();

    // The ended game waiting for the name dialog: taken when it ended, so that nothing
    // done afterwards changes what is recorded.
    std::optional<EndedGame> pending;
};

// The About box's texts as a JSON object: version, appName, credits, notice, homePage,
// helpPage, mail.
std::string aboutJson();
// The typed text (UTF-8) as the name dialog's box shows it (shownName), as UTF-8.
std::string nameBoxText(const std::string& utf8);
