// PlaybackForm: the playback controls of a recording being watched, in a small form beside the
// main window.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/commands.h"
#include "session/game_session.h"
#include "ui/button.h"
#include "ui/font.h"
#include "ui/form.h"
#include "ui/label.h"
#include "ui/tool_tips.h"

namespace MyGame {

// The playback controls of the table of commands, each where the screen description places
// it in this form: "Pausa"/"Continua", "Passo", "Inizio", "-10 s", "+10 s", "Stop", the
// speeds (the chosen one in brackets), the position as "mm:ss / mm:ss", and under them
// whether the game would count the recording. Each button gives
// its command to the session; showStatus shows what the session answers. The form holds
// nothing disabled: the main window's menus and the P key keep working beside it. Its close box
// stops the watching, as "Stop" does; the owner hides the form then.
class PlaybackForm : public OrvoUtility::Form {
  public:
    PlaybackForm(OrvoUtility::Form& owner, GameSession& session);
    // The window goes without stopping anything: the session outlives its controls.
    ~PlaybackForm() override;

    // The captions, the states and the time as the session says; a text is set only when it
    // changed.
    void showStatus();
    // Shown beside the owner's right edge (kept on the screen), without taking the activation.
    void showBeside(OrvoUtility::Form& owner);
    void hide();

    // Hooks reached through the form's and its children's callbacks.
    void HandleCreated();
    bool HandleClose(); // stops the watching; the window stays, hidden
    void HandleResize() {}
    bool HandleKeyPress(int) { return true; }
    void HandleKeyDown(int key); // the keys of the table: P pauses or goes on
    void HandleKeyUp(int) {}
    void HandleClick(OrvoUtility::GUIElement* element);

    GameSession& session;
    OrvoUtility::Font controlFont;
    std::unique_ptr<OrvoUtility::Label> timeLabel;
    std::unique_ptr<OrvoUtility::Label> verdictLabel; // whether the game would count it
    // One button per playback command of the table, in its order, and each one's command.
    std::vector<std::unique_ptr<OrvoUtility::Button>> buttons;
    std::vector<const CommandRow*> buttonCommands;
    // The buttons by what they do (owned by `buttons`).
    OrvoUtility::Button* pauseButton = nullptr;
    OrvoUtility::Button* stepButton = nullptr;
    OrvoUtility::Button* restartButton = nullptr;
    OrvoUtility::Button* backButton = nullptr;
    OrvoUtility::Button* forwardButton = nullptr;
    OrvoUtility::Button* stopButton = nullptr;
    std::vector<OrvoUtility::Button*> speedButtons; // slowest first
    // Each control's name in words, over it.
    std::unique_ptr<OrvoUtility::ToolTips> toolTips;
};

// A speed button's caption: the speed, in brackets when it is the chosen one.
std::string speedCaption(int index, bool chosen);

} // namespace MyGame
