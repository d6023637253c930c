// PlaybackForm: the playback controls of a recording being watched, in a small form beside the
// main window.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "game/screen.h"
#include "mainform/playback_layout.h"
#include "session/game_session.h"
#include "ui/button.h"
#include "ui/font.h"
#include "ui/form.h"
#include "ui/label.h"
#include "ui/tool_tips.h"

namespace MyGame {

// "Pausa"/"Continua", "Passo", "Inizio", "-10 s", "+10 s", the five speeds (the chosen one in
// brackets), "Stop", the position as "mm:ss / mm:ss", and under them whether the game would
// count the recording. Each button is one call of the
// session; what the session did comes back through showStatus, as its owner is told. The form
// holds nothing disabled: the main window's menus and the P key keep working beside it. Its
// close box stops the watching, as "Stop" does; the owner hides the form then.
class PlaybackForm : public OrvoUtility::Form {
  public:
    PlaybackForm(OrvoUtility::Form& owner, GameSession& session);
    // The window goes without stopping anything: the session outlives its controls.
    ~PlaybackForm() override;

    // The captions and the time as the playback stands; a text is set only when it changed.
    void showStatus(const PlaybackStatus& status);
    // Shown beside the owner's right edge (kept on the screen), without taking the activation.
    void showBeside(OrvoUtility::Form& owner);
    void hide();

    // Hooks reached through the form's and its children's callbacks.
    void HandleCreated();
    bool HandleClose(); // stops the watching; the window stays, hidden
    void HandleResize() {}
    bool HandleKeyPress(int) { return true; }
    void HandleKeyDown(int key); // P pauses the playback or lets it go on
    void HandleKeyUp(int) {}
    void HandleClick(OrvoUtility::GUIElement* element);

    GameSession& session;
    OrvoUtility::Font controlFont; // Arial 14
    std::unique_ptr<OrvoUtility::Label> timeLabel;
    std::unique_ptr<OrvoUtility::Label> verdictLabel;
    std::unique_ptr<OrvoUtility::Button> pauseButton;
    std::unique_ptr<OrvoUtility::Button> stepButton;
    std::unique_ptr<OrvoUtility::Button> restartButton;
    std::unique_ptr<OrvoUtility::Button> backButton;
    std::unique_ptr<OrvoUtility::Button> forwardButton;
    std::unique_ptr<OrvoUtility::Button> stopButton;
    std::array<std::unique_ptr<OrvoUtility::Button>, Screen::playbackSpeedCount> speedButtons;
    // Each control's name in words, over it.
    std::unique_ptr<OrvoUtility::ToolTips> toolTips;
};

// A speed button's caption: the speed, in brackets when it is the chosen one.
std::string speedCaption(int index, bool chosen);

} // namespace MyGame
