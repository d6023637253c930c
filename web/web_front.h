// WebFront: the browser's main window, a front end of the game session. It turns the page's
// calls into the session's and shows what the session reports on the page.
//
// The page provides the display, the input, the local time and the leaderboard's storage
// (Page). The leaderboard file lives in the module's own file system at the path the POSIX
// build uses; it is filled from storage before every read and written back after every
// added result (PageLeaderboardStorage).
#pragma once

#include <optional>
#include <string>

#include "game/board.h"
#include "game/clock.h"
#include "game/input.h"
#include "session/game_session.h"
#include "web/page.h"
#include "web/page_storage.h"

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
    PageInput(Page& page, const GameSession& session) : page(page), session(session) {}
    InputCode pollInput() override;

  private:
    Page& page;
    const GameSession& session;
};

// What the page may ask of the module's state (vorbin_session_state): the session's, and a
// recording playing on the screen.
enum class PageState { Idle = 0, Running = 1, NameExpected = 2, PlayingRecording = 3 };

class WebFront : public SessionView, public BoardView {
  public:
    // The leaderboard's folder is named after leaderboardName (tests pass their own).
    explicit WebFront(Page& page, std::string leaderboardName);
    ~WebFront() override;
    WebFront(const WebFront&) = delete;
    WebFront& operator=(const WebFront&) = delete;

    // --- What the page calls ----------------------------------------------------------------
    // The score boxes, the marquee's lines, the idle picture and the controls.
    void start();
    void tick();
    // A command of the table given on the page (`line`: WatchLine's leaderboard line): false
    // when it may not be given now or is the page's own.
    bool command(const char* id, int line);
    // The command a key gives now (its KeyboardEvent code and key), given when it is the
    // session's; null when the key gives none.
    const CommandRow* key(const std::string& code, const std::string& key, bool repeated);
    // The page was hidden or lost the focus: the game or the recording waits until the player
    // goes on.
    void pause() { session.pause(); }
    bool paused() const { return session.paused(); }
    // What each command may do now, as Page::controls hands it.
    std::string commandStates() const;
    // The running game so far as a recording file, for the page to keep; empty when none runs.
    std::string gameInProgress() const { return session.gameInProgress(); }
    // Takes up a game the page kept: it comes back paused, where it was. False when it
    // cannot; the message line then says the game is lost, and nothing else changed.
    bool takeUpGame(const std::string& bytes);
    // The name dialog confirmed: false, leaving the dialog open, for a name with nothing in
    // it. Otherwise the name, as storedName keeps it, becomes the player's name and the
    // ended game is recorded.
    bool nameEntered(const std::string& utf8);
    // The dialog closed without a name: the game is recorded under the previous name.
    void nameClosed();
    PageState state() const;
    // The leaderboard file as the game reads it, each line ending in CR LF: the stored bytes
    // for every file the game wrote; a damaged one comes out as the lines read from it.
    std::string leaderboardBytes();

    // --- Watching recordings -----------------------------------------------------------------
    // One character per leaderboard line, in file order: '1' when the line has a recording
    // in storage, else '0'. Equal lines each take their own, the earliest started first.
    std::string replayFlags();
    // The recording file of line `index`, its name and bytes; false when it has none.
    bool lineReplay(int index, std::string& fileName, std::string& bytes);
    // Playing a recording on the page is the session's (watch, stopWatching and the
    // playback controls).

    // --- SessionView and BoardView ------------------------------------------------------------
    void showScoreBoxes(const std::string& score, const std::string& level,
                        const std::string& lives) override;
    void showMessage(const std::string& text) override;
    void showMarquee(const std::string& text) override;
    void playSound(int resourceId) override { page.sound(resourceId); }
    void sessionChanged(SessionEvent event) override;
    void nameWanted(NameTicket ticket) override;
    void tileStored(int index, TileCode code) override { page.cell(index, code); }

    // Declared in the order they are made: the session uses the four before it.
    Page& page;
    PageClock clock;
    PageInput input;
    std::string leaderboardName;
    PageLeaderboardStorage storage;
    GameSession session;

  private:
    // The controls to the page, when they changed since they were last sent.
    void sendControls();

    // The game the name dialog is open for: the page has one dialog at a time.
    std::optional<NameTicket> dialogTicket;
    std::string sentCaption;
    std::string sentStates;
};
