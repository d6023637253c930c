// PlaybackForm: the playback controls, where they stand, and what each one asks of the session.
#include "mainform/playback_form.h"

#include <algorithm>

#include "ui/dialog_owner.h"
#include "util/text.h"

namespace MyGame {

namespace {

using Forward = OrvoUtility::DialogForwarders<PlaybackForm>;

bool is(const OrvoUtility::GUIElement* element, const std::unique_ptr<OrvoUtility::Button>& b) {
    return element != nullptr && b != nullptr && element->id == b->id;
}

// A text set only when it changed: the status comes with every tick of the playback.
void showText(OrvoUtility::GUIElement& element, const std::string& text) {
    const std::wstring wide = ToWide(text);
    if (element.text != wide)
        element.SetText(wide);
}

} // namespace

std::string speedCaption(int index, bool chosen) {
    const std::string caption = Screen::playbackSpeeds[index].caption;
    return chosen ? "[" + caption + "]" : caption;
}

PlaybackForm::PlaybackForm(OrvoUtility::Form& owner, GameSession& session)
    : Form(owner.instance, OrvoUtility::FormKind::Dialog), session(session),
      controlFont("Arial", 14) {
    topmost = false;
    minimizeBox = false;
    maximizeBox = false;
    visible = false;
    SetSize(PlaybackLayout::clientWidth + 6,
            PlaybackLayout::clientHeight + 25); // about the frame; made exact once created
    SetText(Screen::playbackCaption);
    Forward::PlugInto(*this);
    showBeside(owner); // made by its first showing
}

PlaybackForm::~PlaybackForm() {
    onClose = nullptr; // nothing is stopped by the window going
    CloseAndDestroy();
}

void PlaybackForm::HandleCreated() {
    SetClientSize(PlaybackLayout::clientWidth, PlaybackLayout::clientHeight);
    toolTips = std::make_unique<OrvoUtility::ToolTips>(*this);
    auto make = [this](const Screen::ControlText& named, const Screen::Box& box) {
        auto button = std::make_unique<OrvoUtility::Button>(this, named.caption);
        button->font = &controlFont;
        button->SetSize(box.width, box.height);
        button->SetLocation(box.x, box.y);
        button->onClick = Forward::Click;
        button->onKeyDown = Forward::KeyDown;
        button->Create();
        toolTips->Add(*button, named.name);
        return button;
    };
    timeLabel = std::make_unique<OrvoUtility::Label>(this, "");
    timeLabel->font = &controlFont;
    timeLabel->SetSize(PlaybackLayout::time.width, PlaybackLayout::time.height);
    timeLabel->SetLocation(PlaybackLayout::time.x, PlaybackLayout::time.y);
    timeLabel->Create();
    toolTips->Add(*timeLabel, Screen::playbackTimeName);
    verdictLabel = std::make_unique<OrvoUtility::Label>(this, "");
    verdictLabel->font = &controlFont;
    verdictLabel->SetSize(PlaybackLayout::verdict.width, PlaybackLayout::verdict.height);
    verdictLabel->SetLocation(PlaybackLayout::verdict.x, PlaybackLayout::verdict.y);
    verdictLabel->Create();
    pauseButton = make(Screen::playbackPause, PlaybackLayout::pause);
    stepButton = make(Screen::playbackStep, PlaybackLayout::step);
    restartButton = make(Screen::playbackRestart, PlaybackLayout::restart);
    backButton = make(Screen::playbackBack, PlaybackLayout::back);
    forwardButton = make(Screen::playbackForward, PlaybackLayout::forward);
    stopButton = make(Screen::playbackStop, PlaybackLayout::stop);
    for (int i = 0; i < Screen::playbackSpeedCount; ++i)
        speedButtons[static_cast<std::size_t>(i)] =
            make(Screen::playbackSpeeds[i], PlaybackLayout::speed(i));
}

void PlaybackForm::showStatus(const PlaybackStatus& status) {
    if (timeLabel == nullptr)
        return;
    showText(*timeLabel, playbackTimeText(status));
    showText(*verdictLabel, session.playbackVerdict());
    const Screen::ControlText& pause = status.paused ? Screen::playbackGo : Screen::playbackPause;
    if (pauseButton->text != ToWide(pause.caption)) {
        pauseButton->SetText(pause.caption);
        toolTips->SetTip(*pauseButton, pause.name);
    }
    for (int i = 0; i < Screen::playbackSpeedCount; ++i)
        showText(*speedButtons[static_cast<std::size_t>(i)], speedCaption(i, i == status.speed));
    // At the end nothing lies ahead.
    if (stepButton->enabled == status.ended)
        stepButton->SetEnabled(!status.ended);
    if (forwardButton->enabled == status.ended)
        forwardButton->SetEnabled(!status.ended);
}

void PlaybackForm::showBeside(OrvoUtility::Form& owner) {
    RECT bounds{};
    if (owner.HasWindow())
        GetWindowRect(owner.handle, &bounds);
    const int formWidth = static_cast<int>(GetSize().cx);
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    SetLocation(std::max(0, std::min(static_cast<int>(bounds.right), screenWidth - formWidth)),
                static_cast<int>(bounds.top));
    Show();
}

void PlaybackForm::hide() {
    if (HasWindow())
        ShowWindow(handle, SW_HIDE);
    visible = false;
}

bool PlaybackForm::HandleClose() {
    session.stopWatching();
    hide();
    return false;
}

void PlaybackForm::HandleKeyDown(int key) {
    if (key == 'P')
        session.togglePause();
}

void PlaybackForm::HandleClick(OrvoUtility::GUIElement* element) {
    if (is(element, pauseButton)) {
        session.togglePlaybackPause();
    } else if (is(element, stepButton)) {
        session.stepPlayback();
    } else if (is(element, restartButton)) {
        session.restartPlayback();
    } else if (is(element, backButton)) {
        session.seekPlayback(-Screen::playbackSeekMs);
    } else if (is(element, forwardButton)) {
        session.seekPlayback(Screen::playbackSeekMs);
    } else if (is(element, stopButton)) {
        session.stopWatching();
    } else {
        for (int i = 0; i < Screen::playbackSpeedCount; ++i)
            if (is(element, speedButtons[static_cast<std::size_t>(i)]))
                session.setPlaybackSpeed(i);
    }
}

} // namespace MyGame
