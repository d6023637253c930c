// PlaybackForm: the playback controls, where they stand, and what each one asks of the session.
#include "mainform/playback_form.h"

#include <algorithm>

#include "game/screen.h"
#include "ui/dialog_owner.h"
#include "util/text.h"

namespace MyGame {

namespace {

using Forward = OrvoUtility::DialogForwarders<PlaybackForm>;

// A text set only when it changed: the status comes with every tick of the playback.
void showText(OrvoUtility::GUIElement& element, const std::string& text) {
    // The element keeps its text in wide form, so the new text is converted first and compared in
    // that same form.
    const std::wstring wide = ToWide(text);
    if (element.text != wide)
        element.SetText(wide);
}

} // namespace

// The caption comes from the speed table by index; a caption "C" shows as "[C]" when chosen and as
// "C" otherwise.
std::string speedCaption(int index, bool chosen) {
    const std::string caption = Commands::speed(index).caption;
    return chosen ? "[" + caption + "]" : caption;
}

PlaybackForm::PlaybackForm(OrvoUtility::Form& owner, GameSession& session)
    : Form(owner.instance, OrvoUtility::FormKind::Dialog), session(session),
      controlFont(Screen::playbackForm::font.face, Screen::playbackForm::font.cellHeight) {
    controlFont.bold = Screen::playbackForm::font.bold;
    topmost = false;
    minimizeBox = false;
    maximizeBox = false;
    visible = false;
    // The size is set before showBeside, which reads it to keep the form on the screen.
    SetSize(Screen::playbackForm::clientWidth + 6,
            Screen::playbackForm::clientHeight + 25); // about the frame; made exact once created
    SetText(Screen::playbackCaption);
    Forward::PlugInto(*this);
    showBeside(owner); // made by its first showing
}

PlaybackForm::~PlaybackForm() {
    // Clearing onClose first keeps CloseAndDestroy from reaching HandleClose, which would stop the
    // watching.
    onClose = nullptr; // nothing is stopped by the window going
    CloseAndDestroy();
}

void PlaybackForm::HandleCreated() {
    namespace layout = Screen::playbackForm;
    // The window now exists, so the client area gets its exact size from the screen description.
    SetClientSize(layout::clientWidth, layout::clientHeight);
    toolTips = std::make_unique<OrvoUtility::ToolTips>(*this);
    timeLabel = std::make_unique<OrvoUtility::Label>(this, "");
    timeLabel->font = &controlFont;
    timeLabel->SetSize(layout::time.width, layout::time.height);
    timeLabel->SetLocation(layout::time.x, layout::time.y);
    timeLabel->Create();
    toolTips->Add(*timeLabel, Screen::playbackTimeName);
    verdictLabel = std::make_unique<OrvoUtility::Label>(this, "");
    verdictLabel->font = &controlFont;
    verdictLabel->SetSize(layout::verdict.width, layout::verdict.height);
    verdictLabel->SetLocation(layout::verdict.x, layout::verdict.y);
    verdictLabel->Create();
    // Counts the speed rows in table order, so the third speed row is laid out as layout::speed(2,
    // playbackSpeedCount).
    int speed = 0;
    for (const CommandRow& row : Commands::table) {
        if (row.place != Place::Bar && row.place != Place::BarSpeed)
            continue;
        // Bar rows carry their own box; speed rows are placed by their index among the speeds.
        const Screen::Box box =
            row.place == Place::Bar ? *row.formBox : layout::speed(speed++, playbackSpeedCount);
        auto button = std::make_unique<OrvoUtility::Button>(this, row.caption);
        button->font = &controlFont;
        button->SetSize(box.width, box.height);
        button->SetLocation(box.x, box.y);
        button->onClick = Forward::Click;
        button->onKeyDown = Forward::KeyDown;
        button->Create();
        toolTips->Add(*button, row.name);
        // Seek rows are told apart by the sign of their argument: a negative one is the back
        // button, any other the forward one.
        if (row.command == Command::PlaybackPause)
            pauseButton = button.get();
        else if (row.command == Command::PlaybackStep)
            stepButton = button.get();
        else if (row.command == Command::PlaybackRestart)
            restartButton = button.get();
        else if (row.command == Command::PlaybackSeek)
            (row.argument < 0 ? backButton : forwardButton) = button.get();
        else if (row.command == Command::PlaybackStop)
            stopButton = button.get();
        else if (row.command == Command::PlaybackSpeed)
            speedButtons.push_back(button.get());
        // Both vectors grow together, so index i names the same button and row; showStatus and
        // HandleClick rely on this.
        buttons.push_back(std::move(button));
        buttonCommands.push_back(&row);
    }
}

void PlaybackForm::showStatus() {
    const PlaybackStatus* status = session.playback();
    // There is nothing to show before HandleCreated has made the labels, or while no playback
    // runs. Both labels are made together, so testing one is enough.
    if (timeLabel == nullptr || status == nullptr)
        return;
    showText(*timeLabel, playbackTimeText(*status));
    showText(*verdictLabel, session.playbackVerdict());
    // The speed index advances in the same table order as in HandleCreated, so each button gets
    // its own speed's caption.
    int speed = 0;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const CommandRow& row = *buttonCommands[i];
        OrvoUtility::Button& button = *buttons[i];
        const CommandState state = session.commandState(row);
        if (row.command == Command::PlaybackPause) {
            // A still picture offers to go on.
            const Screen::ControlText& shown =
                state.checked ? Screen::playbackGo : Screen::playbackPause;
            // The tooltip is replaced only when the caption flips, not on every tick.
            if (button.text != ToWide(shown.caption)) {
                button.SetText(shown.caption);
                toolTips->SetTip(button, shown.name);
            }
        } else if (row.command == Command::PlaybackSpeed) {
            showText(button, speedCaption(speed++, state.checked));
        }
        // Like the texts, the enabled state is set only when it differs.
        if (button.enabled != state.enabled)
            button.SetEnabled(state.enabled);
    }
}

void PlaybackForm::showBeside(OrvoUtility::Form& owner) {
    RECT bounds{};
    // Without an owner window the bounds stay zero, and the form goes to the screen's left edge at
    // the top.
    if (owner.HasWindow())
        GetWindowRect(owner.handle, &bounds);
    const int formWidth = static_cast<int>(GetSize().cx);
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    // For example, with the owner's right edge at 1900, a 1920-wide screen and a 300-wide form, x
    // is min(1900, 1620) = 1620. The result is never below 0.
    SetLocation(std::max(0, std::min(static_cast<int>(bounds.right), screenWidth - formWidth)),
                static_cast<int>(bounds.top));
    Show();
}

void PlaybackForm::hide() {
    if (HasWindow())
        ShowWindow(handle, SW_HIDE);
    // The flag is cleared even when there is no window yet.
    visible = false;
}

bool PlaybackForm::HandleClose() {
    session.stopWatching();
    hide();
    // False leaves the window in place, hidden, as the header says.
    return false;
}

void PlaybackForm::HandleKeyDown(int key) {
    // Space presses the focused button, as on every form of the system.
    if (key == Commands::keySpace)
        return;
    // Keys with no command in the table give no row and do nothing.
    if (const CommandRow* row = session.windowKeyCommand(key))
        session.give(*row);
}

void PlaybackForm::HandleClick(OrvoUtility::GUIElement* element) {
    // A button is matched by id; a null element matches none.
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (element != nullptr && element->id == buttons[i]->id)
            session.give(*buttonCommands[i]);
}

} // namespace MyGame
