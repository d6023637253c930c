// FormMain: the game's main window, a front end of the game session: it turns buttons, menu
// items and the timer into the session's calls and shows what the session reports.
#pragma once

#include <windows.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/clock.h"
#include "game/commands.h"
#include "game/input.h"
#include "mainform/app_config.h"
#include "mainform/board_views.h"
#include "mainform/game_name_form.h"
#include "mainform/input_poll.h"
#include "mainform/playback_form.h"
#include "session/game_session.h"
#include "ui/about_form.h"
#include "ui/button.h"
#include "ui/draw/cell_control.h"
#include "ui/draw/gdi_scope.h"
#include "ui/font.h"
#include "ui/form.h"
#include "ui/image.h"
#include "ui/menu.h"
#include "ui/timer.h"

namespace MyGame {

class FormMain;

// The player's input as the game asks for it: keys while the form is in front, and the
// joystick when that option is on.
class FormInput : public InputSource {
  public:
    explicit FormInput(FormMain& owner) : form(owner) {}
    InputCode pollInput() override;

    const InputDevices* devices = &systemInputDevices(); // tests put fakes here

  private:
    FormMain& form;
};

// The one main window of the program. The constructor makes the window and everything in
// it; the game session runs from the buttons, the menus and the timer. The form is the
// session's view: the game's texts, sounds, the start and end of each game and the names
// wanted come back here.
class FormMain : public OrvoUtility::Form, public SessionView {
  public:
    // The leaderboard's folder is named after leaderboardName; tests pass their own, and may
    // put a clock and an input of theirs in place of the real ones (null: the real ones).
    FormMain(HINSTANCE instance, const std::string& caption,
             const std::string& leaderboardName = kAppName, Clock* testClock = nullptr,
             InputSource* testInput = nullptr);
    ~FormMain() override;

    // --- Form operations --------------------------------------------------------------
    // Children are redrawn first: the form's background erase paints over them.
    void OnPaint() override;
    // White on red for the play button, black on light grey for every other control.
    HBRUSH OnControlColor(HDC dc) override;

    // --- The form's own operations ------------------------------------------------------
    // Builds every element; runs once, from onCreate, while the window is being made.
    virtual void buildElements();
    // The form's onClose: asks "Vuoi realmente uscire?"; Yes stops the timer and lets the
    // window go. A dialog form open over this form keeps holding it disabled.
    virtual bool confirmExit();
    // The game timer's tick.
    virtual void tick();
    // One of the menu items was chosen.
    virtual void onMenuCommand(OrvoUtility::GUIElement* item);
    // One of the three buttons was pressed.
    virtual void onButton(OrvoUtility::GUIElement* button);
    // A key went down while the form has the keyboard: the command it gives now (P pauses
    // the game or the recording or lets it go on, the Pause key pauses it, Space pauses a
    // recording or lets it go on).
    virtual void onKey(int virtualKey);
    // Gives the command of the table (`line`: the leaderboard line of "Rivedi"): the
    // session's through the session, a device's (leaving, a link, the file dialog, the About
    // form) here, each only when the session says it may be given.
    void runCommand(const CommandRow& row, int line = -1);

    void showIdlePicture();
    // The name form of `ticket` went away: the game is recorded under the name it took, or
    // under the last name taken when it closed without one. When the result could not be
    // kept, the message line says so.
    void recordScore(NameTicket ticket);

    // The leaderboard's menu made again from the leaderboard: a line each, "Rivedi" beside
    // those with a recording, greyed the others; runs whenever the menu drops down.
    void refreshLeaderboardMenu();
    // Plays the recording file at `path` on the screen, the playback controls beside; a file
    // that cannot be read or watched is named in a message box, and nothing changes. True
    // when it plays.
    bool watchFile(const std::string& path);
    // The recordings' folder beside the leaderboard file; empty when there is none.
    std::string replayFolder() const;

    // --- SessionView --------------------------------------------------------------------
    void showScoreBoxes(const std::string& score, const std::string& level,
                        const std::string& lives) override;
    void showMessage(const std::string& text) override;
    void showMarquee(const std::string& text) override;
    void playSound(int resourceId) override;
    void sessionChanged(SessionEvent event) override;
    void nameWanted(NameTicket ticket) override;

    // Declared in the order they are made; members go in reverse order after the
    // destructor's own steps.
    SystemClock clock;
    FormInput input;
    std::string leaderboardName;
    GameSession session; // the game, its recording, the end of each game and the names

    OrvoUtility::Font formFont;    // Lucida Console 14: the form and the marquee
    OrvoUtility::Font messageFont; // Arial 22 bold: the message line
    OrvoUtility::Font statusFont;  // Arial 22: the score boxes
    OrvoUtility::OwnedBitmap tileSheet;
    OrvoUtility::OwnedBrush controlBrush; // the last one handed out by OnControlColor

    std::unique_ptr<OrvoUtility::MenuBar> menuBar;
    std::unique_ptr<OrvoUtility::Menu> fileMenu;
    std::unique_ptr<OrvoUtility::SubMenu> exitItem;
    std::unique_ptr<OrvoUtility::Menu> optionsMenu;
    std::unique_ptr<OrvoUtility::SubMenu> joystickItem;
    std::unique_ptr<OrvoUtility::SubMenu> infiniteLivesItem;
    std::unique_ptr<OrvoUtility::Menu> helpMenu;
    std::unique_ptr<OrvoUtility::SubMenu> guideItem;
    std::unique_ptr<OrvoUtility::SubMenu> homeItem;
    std::unique_ptr<OrvoUtility::Image> logoImage;
    std::unique_ptr<OrvoUtility::CellControl> messageCell;
    std::unique_ptr<OrvoUtility::CellControl> marqueeCell;
    std::unique_ptr<BoardViews> boardViews;
    std::unique_ptr<OrvoUtility::CellControl> scoreCell;
    std::unique_ptr<OrvoUtility::CellControl> levelCell;
    std::unique_ptr<OrvoUtility::CellControl> livesCell;
    std::unique_ptr<OrvoUtility::Image> helpImage;
    std::unique_ptr<OrvoUtility::Button> infoButton;
    std::unique_ptr<OrvoUtility::Button> closeButton;
    std::unique_ptr<OrvoUtility::Button> playButton;
    std::unique_ptr<OrvoUtility::Timer> gameTimer;
    // Made after every other element, so that those keep the identifiers they always had.
    std::unique_ptr<OrvoUtility::Menu> leaderboardMenu;
    std::vector<std::unique_ptr<OrvoUtility::SubMenu>> lineItems; // one per leaderboard line
    std::unique_ptr<OrvoUtility::SubMenu> openReplayItem;
    std::vector<std::string> lineRecordings; // each line's recording file; empty: none
    // The command of each button and menu item, by its framework identifier.
    std::map<int, const CommandRow*> commands;

    // How "Apri replay..." asks for a file (empty: none chosen). Tests put theirs here.
    std::string (*pickReplayFile)(HWND owner, const std::string& folder);

    // The last dialog forms opened; replaced ones wait on the framework's release list.
    std::unique_ptr<OrvoUtility::FormAbout> aboutForm;
    std::unique_ptr<GameNameForm> nameForm;
    // The playback controls, made when a recording is first watched and hidden between.
    std::unique_ptr<PlaybackForm> playbackForm;
    bool showingControls = false; // the playback form is being shown: it may take the front

  private:
    // The described menus: those that list the leaderboard's lines only when `listingLines`.
    void buildMenus(bool listingLines);
    void buildMenuBar();
    void buildButtons();
    // The play button's caption and state, "&Vite infinite" and the leaderboard's entries as
    // the session says.
    void showPlayControls();
    // The leaderboard's entries greyed while a game runs; a line without a recording always.
    void enableLeaderboardEntries();
    void openReplayFile();
    void openAboutForm();
};

// The first FormMain made; menu commands fall back on it. Null when there is none.
extern FormMain* mainForm;

// Files dropped on the form's window from now on: the first plays, as "Apri replay..." plays
// a file (form_main_drop.cpp).
void acceptDroppedReplays(FormMain& form);

// The system's open-file dialog for a recording, starting in `folder`; the file chosen, or
// empty when none was.
std::string askForReplayFile(HWND owner, const std::string& folder);

// Plays a WAVE resource of the program without waiting; a sound still playing is cut off,
// and one that cannot be played is skipped.
void playResourceSound(int resourceId);

} // namespace MyGame
