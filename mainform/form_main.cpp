// FormMain: construction, the elements and where they stand, painting and teardown.
#include "mainform/form_main.h"

#include "mainform/screen_win32.h"
#include "res/resource_ids.h"

namespace MyGame {

FormMain* mainForm = nullptr;

namespace {

constexpr int kLeftAligned = 0; // CellControl's alignment values
constexpr int kCentred = 2;

// Callbacks of the form and its timer: the element's own FormMain gets the call.
void forwardCreate(OrvoUtility::GUIElement* element, HWND) {
    if (auto* form = dynamic_cast<FormMain*>(element))
        form->buildElements();
}

bool forwardClose(OrvoUtility::GUIElement* element) {
    auto* form = dynamic_cast<FormMain*>(element);
    return form == nullptr || form->confirmExit();
}

void forwardKeyDown(OrvoUtility::GUIElement* element, int virtualKey) {
    if (auto* form = dynamic_cast<FormMain*>(element))
        form->onKey(virtualKey);
}

// The window left the foreground (another window came in front, or it was minimised): the
// player cannot play it, so the game or the recording waits until P is pressed.
void pauseOnDeactivate(OrvoUtility::GUIElement* element) {
    auto* form = dynamic_cast<FormMain*>(element);
    if (form == nullptr || form->showingControls)
        return;
    if (form->session.watching()) {
        // A recording waits only for another program in front: its playback controls, a dialog
        // or a question of this program keep it in sight, at whatever moment of the change of
        // activation this comes.
        const HWND front = GetForegroundWindow();
        DWORD process = 0;
        if (front != nullptr)
            GetWindowThreadProcessId(front, &process);
        if (front == nullptr || process == GetCurrentProcessId())
            return;
    }
    form->session.pause();
}

void forwardTick(OrvoUtility::GUIElement* timer) {
    if (auto* form = dynamic_cast<FormMain*>(timer->parent))
        form->tick();
}

// The form's own font for one the description names.
OrvoUtility::Font* fontOf(FormMain* form, const Screen::FontSpec* font) {
    if (font == &Screen::messageFont)
        return &form->messageFont;
    if (font == &Screen::statusFont)
        return &form->statusFont;
    return &form->formFont;
}

// A text cell on the form's background, made but not yet created.
std::unique_ptr<OrvoUtility::CellControl> makeCell(FormMain* form,
                                                   const Screen::TextCell& described) {
    auto cell = std::make_unique<OrvoUtility::CellControl>(form);
    cell->SetBackColor(form->backColor);
    cell->SetForeColor(colorOf(Screen::cellTextColour));
    place(*cell, described.box);
    cell->font = fontOf(form, described.font);
    cell->SetAlignment(described.align == Screen::Align::Left ? kLeftAligned : kCentred);
    cell->SetBorder(described.border);
    return cell;
}

std::unique_ptr<OrvoUtility::Image> makeImage(FormMain* form, int resourceId,
                                              const Screen::Box& box) {
    auto image = std::make_unique<OrvoUtility::Image>(form, resourceId);
    place(*image, box);
    image->Create();
    return image;
}

} // namespace

InputCode FormInput::pollInput() {
    return static_cast<InputCode>(
        MyGame::pollInput(form.handle, form.session.game().joystickEnabled, *devices));
}

FormMain::FormMain(HINSTANCE instance, const std::string& caption,
                   const std::string& leaderboardName, Clock* testClock, InputSource* testInput)
    : Form(instance), input(*this), leaderboardName(leaderboardName),
      session(testClock != nullptr ? *testClock : clock, testInput != nullptr ? *testInput : input,
              *this, leaderboardName),
      formFont(Screen::formFont.face, Screen::formFont.cellHeight),
      messageFont(Screen::messageFont.face, Screen::messageFont.cellHeight),
      statusFont(Screen::statusFont.face, Screen::statusFont.cellHeight) {
    formFont.bold = Screen::formFont.bold;
    messageFont.bold = Screen::messageFont.bold;
    statusFont.bold = Screen::statusFont.bold;
    font = &formFont; // Create sends it to the window
    pickReplayFile = askForReplayFile;

    SetSize(Screen::clientWidth, Screen::clientHeight);
    SetText(caption);
    maximizeBox = false; // no sizing border and no maximise box
    onCreate = forwardCreate;
    onClose = forwardClose;
    onKeyDown = forwardKeyDown;
    onDeactivate = pauseOnDeactivate;
    SetBackColor(colorOf(Screen::formColour));
    // Stored before Create so that the class gets the program's icon as its large icon too.
    SetIcon(kIconMain);
    Create(); // builds the elements (onCreate) and shows the window

    SetIcon(kIconMain); // the small icon of the title bar
    // The window was made 640 x 480 outside; the frame and the menu bar come off that.
    SetClientSize(Screen::clientWidth, Screen::clientHeight);
    if (mainForm == nullptr)
        mainForm = this;
}

FormMain::~FormMain() {
    // Teardown order: the timer first, so no tick reaches a form being taken apart; then
    // the dialog forms (a name form still open records its game while everything is
    // there); then the window, closed without the exit question, which takes the child
    // windows with it; then the elements, fonts and the tile sheet (members, in reverse).
    gameTimer.reset();
    nameForm.reset();
    aboutForm.reset();
    playbackForm.reset();
    onClose = nullptr;
    CloseAndDestroy();
    session.attachBoardView(nullptr);
    if (mainForm == this)
        mainForm = nullptr;
}

void FormMain::buildElements() {
    buildMenuBar();
    // The window is not shown yet: with the menu bar in place it gets its final size now,
    // so it appears once at that size (the constructor's own sizing then has nothing to do).
    SetClientSize(Screen::clientWidth, Screen::clientHeight);
    tileSheet.Reset(static_cast<HBITMAP>(LoadImageW(GetModuleHandleW(nullptr),
                                                    MAKEINTRESOURCEW(kBitmapTileSheet),
                                                    IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
    logoImage = makeImage(this, kBitmapTitleLogo, Screen::logoImage);

    messageCell = makeCell(this, Screen::messageCell);
    messageCell->Create();
    marqueeCell = makeCell(this, Screen::marqueeCell);
    marqueeCell->Create();

    boardViews = std::make_unique<BoardViews>(this, tileSheet.Get(), session.game().board);
    session.attachBoardView(boardViews.get());

    scoreCell = makeCell(this, Screen::scoreCell);
    levelCell = makeCell(this, Screen::levelCell);
    livesCell = makeCell(this, Screen::livesCell);
    for (OrvoUtility::CellControl* box : {scoreCell.get(), levelCell.get(), livesCell.get()})
        box->Create();
    session.refreshHud();

    helpImage = makeImage(this, kBitmapHelp, Screen::helpImage);
    buildButtons();
    session.start(); // the marquee's lines and the idle picture

    gameTimer = std::make_unique<OrvoUtility::Timer>(this, Screen::timerMs);
    gameTimer->onTick = forwardTick;
    gameTimer->Start();

    // Last, so that every element above keeps the identifier it always had.
    buildMenus(true);
    refreshLeaderboardMenu();
    acceptDroppedReplays(*this);
}

void FormMain::showIdlePicture() {
    session.showIdlePicture();
}

void FormMain::tick() {
    session.tick();
}

void FormMain::onKey(int virtualKey) {
    // P pauses and goes on, the Pause key only pauses (pressed by mistake it costs nothing),
    // Space pauses a recording and lets it go on: the table of commands says which key is what.
    if (const CommandRow* row = session.windowKeyCommand(virtualKey))
        runCommand(*row);
}

void FormMain::OnPaint() {
    for (OrvoUtility::GUIElement* child : OrvoUtility::ChildrenOf(handle))
        child->Refresh();
    Form::OnPaint();
}

HBRUSH FormMain::OnControlColor(HDC dc) {
    SelectObject(dc, fontOf(this, Screen::controlFont)->GetHandle());
    // The context belongs to the control being drawn.
    const bool isPlayButton =
        playButton != nullptr && playButton->HasWindow() && WindowFromDC(dc) == playButton->handle;
    const COLORREF back = colorOf(isPlayButton ? Screen::playColour : Screen::controlColour);
    SetTextColor(dc, colorOf(isPlayButton ? Screen::playTextColour : Screen::controlTextColour));
    SetBkColor(dc, back);
    controlBrush.Reset(CreateSolidBrush(back));
    return controlBrush.Get();
}

} // namespace MyGame
