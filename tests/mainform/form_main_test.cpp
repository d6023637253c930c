// The main form in a real window, from start-up to the end of a game and leaving.
#include "mainform/form_main.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <shlobj.h> // DROPFILES

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "game/commands.h"
#include "game/recording.h"
#include "game/screen.h"
#include "leaderboard/leaderboard_file.h"
#include "leaderboard/replay_file_name.h"
#include "leaderboard/replay_folder.h"
#include "tests/ui/core_fixture.h"
#include "tests/util/test_support.h"
#include "tools/sim/autoplay.h"
#include "util/files.h"
#include "util/folder_list.h"
#include "util/text.h"
#include "vorbin_version.h"

namespace {

using MyGame::FormMain;
using OrvoUtility::GUIElement;

// Dispatches every queued message; answers whether a WM_QUIT was among them.
// Runs the message loop until `done` answers true or `timeoutMs` has passed.
bool pumpUntil(const std::function<bool()>& done, DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    while (!done()) {
        if (GetTickCount() - start > timeoutMs)
            return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
        OrvoTest::PumpMessages();
    }
    return true;
}

void pumpFor(DWORD ms) {
    pumpUntil([] { return false; }, ms);
}

// --- Answering the exit question from a thread timer while MessageBoxA waits -------------
struct QuestionBox {
    int button = IDNO;                // pressed when the box shows
    std::function<void()> whileShown; // runs once the box shows, before the answer
    int seen = 0;
    std::wstring caption;
    std::wstring text;
};
QuestionBox question;

BOOL CALLBACK pressInBox(HWND window, LPARAM) {
    wchar_t className[16] = {};
    GetClassNameW(window, className, 16);
    if (std::wstring(className) != L"#32770" || !IsWindowVisible(window))
        return TRUE;
    wchar_t buffer[256] = {};
    GetWindowTextW(window, buffer, 256);
    question.caption = buffer;
    GetDlgItemTextW(window, 0xFFFF, buffer, 256); // the message text's static
    question.text = buffer;
    ++question.seen;
    if (question.whileShown)
        question.whileShown();
    PostMessageW(window, WM_COMMAND, MAKEWPARAM(question.button, BN_CLICKED), 0);
    return FALSE;
}

void CALLBACK answerQuestion(HWND, UINT, UINT_PTR timer, DWORD) {
    const int before = question.seen;
    EnumThreadWindows(GetCurrentThreadId(), &pressInBox, 0);
    if (question.seen != before)
        KillTimer(nullptr, timer);
}

// Runs `act`, answering the question it raises with `button`; `whileShown` runs first
// while the box is up.
void answerWith(int button, const std::function<void()>& act,
                std::function<void()> whileShown = nullptr) {
    question = QuestionBox{};
    question.button = button;
    question.whileShown = std::move(whileShown);
    const UINT_PTR timer = SetTimer(nullptr, 0, 20, &answerQuestion);
    act();
    KillTimer(nullptr, timer);
}

// Another program's window comes in front of the game (null when it could not be made).
HWND otherWindowInFront() {
    HWND other =
        CreateWindowExW(0, L"STATIC", L"altra finestra", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                        200, 100, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (other != nullptr) {
        SetForegroundWindow(other);
        OrvoTest::PumpMessages();
    }
    return other;
}

// --- Recordings to watch ---------------------------------------------------------------------
// The committed recording of the autoplayer's ten-level game, as this version's (or another's).
std::string autoplayBytes(const std::string& version = VORBIN_VERSION_STRING) {
    Recording rec;
    std::string why;
    EXPECT_TRUE(readRecording(testsupport::ReadBytes(VORBIN_TEST_AUTOPLAY_REPLAY), rec, why))
        << why;
    rec.header.gameVersion = version;
    return encodeRecording(rec.header, rec.records);
}

// "Apri replay..." without the system's dialog: the file chosen, and the folder it opened in.
std::string pickedFile;
std::string pickedFrom;
std::string pickFile(HWND, const std::string& folder) {
    pickedFrom = folder;
    return pickedFile;
}

// --- Fake devices: keys held, foreground window and one joystick ------------------------
class FakeDevices : public MyGame::InputDevices {
  public:
    HWND foreground = nullptr;
    int heldKey = 0;
    bool stickPlugged = false;
    UINT stickX = 32767; // centred on a 0..65535 range

    HWND ForegroundWindow() const override { return foreground; }
    SHORT KeyState(int key) const override {
        return key == heldKey ? static_cast<SHORT>(0x8000) : 0;
    }
    UINT JoyNumDevs() const override { return stickPlugged ? 1 : 0; }
    MMRESULT JoyGetPos(UINT id, JOYINFO* info) const override {
        if (!stickPlugged || id != 0)
            return JOYERR_PARMS;
        *info = JOYINFO{stickX, 32767, 32767, 0};
        return JOYERR_NOERROR;
    }
    MMRESULT JoyGetDevCaps(UINT, JOYCAPSW* caps, UINT) const override {
        *caps = JOYCAPSW{};
        caps->wXmax = caps->wYmax = caps->wZmax = 65535;
        return JOYERR_NOERROR;
    }
};

// The picture shown while no game runs, rows 1..13 of the interior.
const char* const kIdleRows[13] = {
    ".............", "..........###", "..........#..", "..........#..", "..W.......#..",
    "....W.....#..", "..W.....###..", "....W..P.....", "..W.....###..", "....W.....#..",
    "..W.......#..", "..........###", ".............",
};

TileCode idleCode(char c) {
    switch (c) {
    case '#':
        return Wall;
    case 'W':
        return WalkerRight;
    case 'P':
        return PlayerRight;
    default:
        return Floor;
    }
}

class FormMainTest : public ::testing::Test {
  protected:
    void SetUp() override {
        OrvoUtility::mainWindow = nullptr;
        OrvoUtility::playerName.clear();
        // A leaderboard of the test's own, so the player's real one is never touched.
        boardName = "VorbinTest" + std::to_string(GetCurrentProcessId());
        removeLeaderboard();
        form = std::make_unique<FormMain>(GetModuleHandleW(nullptr), "Vorbin prova", boardName);
        OrvoTest::PumpMessages();
    }
    void TearDown() override {
        // Replaced dialog forms go first, while the form they refer to is still whole.
        OrvoUtility::FreeReleaseList();
        form.reset();
        OrvoTest::PumpMessages();
        removeLeaderboard();
        EXPECT_FALSE(FileExists(appFolder())) << "the test's leaderboard folder stays behind";
        OrvoUtility::mainWindow = nullptr;
    }

    std::string appFolder() const {
        return WithTrailingSeparator(LocalAppDataFolder()) + boardName;
    }
    std::string leaderboardPath() const {
        return WithTrailingSeparator(appFolder()) + "Score" + PathSeparator() + "Classifica.txt";
    }
    std::string replayFolder() const {
        return WithTrailingSeparator(appFolder()) + "Score" + PathSeparator() + "Replay";
    }
    std::vector<std::string> replayNames() const {
        std::vector<std::string> names;
        ListFiles(replayFolder(), names);
        std::sort(names.begin(), names.end());
        return names;
    }
    // The test's whole program folder: the leaderboard, its lock file, the recordings, any
    // temporary file, or a plain file put in the folder's place. A folder left behind would be
    // found again by a later test of this process, or of another that gets the same process id.
    void removeLeaderboard() {
        std::error_code ec;
        std::filesystem::remove_all(appFolder(), ec);
    }
    std::vector<std::string> leaderboardLines() {
        if (!FileExists(leaderboardPath()))
            return {};
        return LineFile(leaderboardPath()).ReadLines();
    }

    // The form made again over a clock and an input of the test's, its timer stopped: the
    // test moves the time and ticks the game itself.
    bool onSimulatedTime(ManualClock& clock, HeldInput& held) {
        form.reset();
        if (!clock.set(SystemClock().now()))
            return false;
        form = std::make_unique<FormMain>(GetModuleHandleW(nullptr), "Vorbin prova", boardName,
                                          &clock, &held);
        form->gameTimer->Stop();
        return true;
    }
    // The rules behind the form, for setting up a position.
    Game& game() { return form->session.gameUnderTest(); }
    void click(GUIElement& button) { OrvoTest::Click(button); }
    void choose(const OrvoUtility::SubMenu& item) {
        SendMessageW(form->handle, WM_COMMAND, MAKEWPARAM(item.id, 0), 0);
    }
    UINT menuState(const OrvoUtility::SubMenu& item) {
        return GetMenuState(GetMenu(form->handle), static_cast<UINT>(item.id), MF_BYCOMMAND);
    }
    // The player types `name` into the name form's box, key by key.
    void typeName(OrvoUtility::FormNamePlayer& names, const std::string& name) {
        for (char c : name)
            SendMessageW(names.nameBox->handle, WM_CHAR, static_cast<unsigned char>(c), 0);
    }
    // The player types `name` into the name form and presses "OK".
    void enterName(OrvoUtility::FormNamePlayer& names, const std::string& name) {
        typeName(names, name);
        click(*names.okButton);
        OrvoTest::PumpMessages();
    }
    // The game timer, driven by hand: `ticks` ticks, each more than a timer period after the
    // one before on the real clock. However slow the machine, every tick runs and the time
    // between them passes, so a check that nothing moved has had its chances (20 ticks take
    // over 600 ms: four player steps).
    void driveTicks(int ticks) {
        form->gameTimer->Stop();
        for (int i = 0; i < ticks; ++i) {
            Sleep(Screen::timerMs + 1);
            form->tick();
        }
        OrvoTest::PumpMessages();
    }
    // The last life is lost on level `level` with `score` points.
    void loseLastLife(int score, int level) {
        game().score = score;
        game().level = level;
        game().lives = 1;
        game().resolveCaught();
    }
    // The last life is lost on level `level` with `score` points inside a tick of the form's
    // timer, where a game ends when played: the catch's pause ran out long ago.
    void loseLastLifeInTick(int score, int level) {
        Game& game = form->session.gameUnderTest();
        game.score = score;
        game.level = level;
        game.lives = 1;
        game.caught = true;
        stampNow(game.eventStamp, form->clock);
        game.eventStamp.time.year -= 1;
        form->tick();
        ASSERT_FALSE(game.running);
    }
    // The line and the recording's start of a saved recording; false for another file.
    static bool savedRecording(const std::string& path, RecordingHeader& header) {
        Recording rec;
        std::string why;
        if (!readRecording(testsupport::ReadBytes(path), rec, why))
            return false;
        header = rec.header;
        return true;
    }
    // The element's pixels in [x0, x1) x [y0, y1), read through one device context.
    std::vector<COLORREF> pixels(GUIElement& element, int x0, int y0, int x1, int y1) {
        std::vector<COLORREF> read;
        HDC dc = GetDC(element.handle);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                read.push_back(GetPixel(dc, x, y));
        ReleaseDC(element.handle, dc);
        return read;
    }
    COLORREF pixel(GUIElement& element, int x, int y) {
        return pixels(element, x, y, x + 1, y + 1).front();
    }
    void expectIdlePicture() {
        for (int row = 1; row <= 13; ++row) {
            for (int col = 1; col <= 13; ++col) {
                const int index = cellIndex(col, row);
                const TileCode expected = idleCode(kIdleRows[row - 1][col - 1]);
                EXPECT_EQ(game().board.tileAt(index), expected) << col << "," << row;
                EXPECT_EQ(form->boardViews->view(index).frameCol, expected) << col << "," << row;
            }
        }
    }

    // The leaderboard's menu drops down, as the system tells the window just before.
    void openLeaderboardMenu() {
        SendMessageW(form->handle, WM_INITMENUPOPUP,
                     reinterpret_cast<WPARAM>(form->leaderboardMenu->menuHandle), 3);
    }
    std::string itemText(const OrvoUtility::SubMenu& item) {
        wchar_t caption[96] = {};
        GetMenuStringW(GetMenu(form->handle), static_cast<UINT>(item.id), caption, 96,
                       MF_BYCOMMAND);
        return ToNarrow(caption);
    }
    MyGame::PlaybackForm& playbackForm() { return *form->playbackForm; }
    const PlaybackStatus& status() { return *form->session.playback(); }
    std::vector<int> shownField() {
        std::vector<int> shown;
        for (int index = 0; index < CellCount; ++index)
            shown.push_back(form->boardViews->view(index).frameCol);
        return shown;
    }

    std::string boardName;
    std::unique_ptr<FormMain> form;
};

TEST_F(FormMainTest, StartUpLayoutTextsAndIdlePicture) {
    RECT client{};
    GetClientRect(form->handle, &client);
    EXPECT_EQ(client.right, 640);
    EXPECT_EQ(client.bottom, 480);
    const LONG_PTR style = GetWindowLongPtrW(form->handle, GWL_STYLE);
    EXPECT_EQ(style & (WS_THICKFRAME | WS_MAXIMIZEBOX), 0) << "not resizable";
    EXPECT_NE(style & WS_MINIMIZEBOX, 0);
    EXPECT_EQ(form->GetTextNarrow(), "Vorbin prova");
    EXPECT_NE(SendMessageW(form->handle, WM_GETICON, ICON_SMALL, 0), 0);
    EXPECT_EQ(MyGame::mainForm, form.get());

    struct Placed {
        GUIElement* element;
        int x, y, width, height;
        const char* text;
    };
    const Placed placed[] = {
        {form->playButton.get(), 512, 40, 100, 40, "GIOCA"},
        {form->infoButton.get(), 512, 90, 100, 40, "Info"},
        {form->closeButton.get(), 512, 140, 100, 40, "Chiudi"},
        {form->scoreCell.get(), 423, 190, 200, 28, "Punteggio: 00000"},
        {form->levelCell.get(), 423, 230, 200, 28, "Livello: 00"},
        {form->livesCell.get(), 423, 270, 200, 28, "Vite: 0"},
        {form->messageCell.get(), 233, 26, 275, 45, ""},
        {form->marqueeCell.get(), 0, 0, 640, 25, ""},
        {form->logoImage.get(), 28, 26, 200, 50, ""},
        {form->helpImage.get(), 433, 300, 183, 172, ""},
        {&form->boardViews->view(0), 20, 72, 27, 27, ""},
        {&form->boardViews->view(224), 398, 450, 27, 27, ""},
    };
    for (const Placed& p : placed) {
        ASSERT_NE(p.element, nullptr);
        const POINT at = p.element->GetLocation();
        const SIZE size = p.element->GetSize();
        EXPECT_EQ(at.x, p.x) << p.text;
        EXPECT_EQ(at.y, p.y) << p.text;
        EXPECT_EQ(size.cx, p.width) << p.text;
        EXPECT_EQ(size.cy, p.height) << p.text;
        EXPECT_EQ(p.element->GetTextNarrow(), p.text);
    }

    HMENU bar = GetMenu(form->handle);
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(GetMenuItemCount(bar), 4);
    const char* const menus[] = {"&File", "&Opzioni", "&?", "&Classifica"};
    for (int i = 0; i < 4; ++i) {
        wchar_t caption[32] = {};
        GetMenuStringW(bar, static_cast<UINT>(i), caption, 32, MF_BYPOSITION);
        EXPECT_EQ(ToNarrow(caption), menus[i]);
    }
    const struct {
        OrvoUtility::SubMenu* item;
        const char* text;
    } items[] = {{form->exitItem.get(), "&Esci"},
                 {form->joystickItem.get(), "&Abilita Joystick"},
                 {form->infiniteLivesItem.get(), "&Vite infinite"},
                 {form->guideItem.get(), "&Guida"},
                 {form->homeItem.get(), "&Home"},
                 {form->openReplayItem.get(), "&Apri replay..."}};
    for (const auto& i : items) {
        wchar_t caption[32] = {};
        GetMenuStringW(bar, static_cast<UINT>(i.item->id), caption, 32, MF_BYCOMMAND);
        EXPECT_EQ(ToNarrow(caption), i.text);
        EXPECT_EQ(menuState(*i.item), static_cast<UINT>(MF_ENABLED)) << i.text; // no tick
    }
    // No line yet: the leaderboard's menu holds only "Apri replay...", and nothing the page
    // alone shows ("Schermo intero", "Migliori partite...").
    EXPECT_TRUE(form->lineItems.empty());
    EXPECT_EQ(GetMenuItemCount(form->leaderboardMenu->menuHandle), 1);
    EXPECT_EQ(GetMenuItemCount(form->optionsMenu->menuHandle), 2);
    // The elements the window always had keep their identifiers, counted from the form's
    // own; the leaderboard's entries come after all of them.
    const struct {
        GUIElement* element;
        int offset;
    } ids[] = {{form->exitItem.get(), 1},     {form->homeItem.get(), 5},
               {form->logoImage.get(), 6},    {form->scoreCell.get(), 234},
               {form->playButton.get(), 240}, {form->gameTimer.get(), 241}};
    for (const auto& i : ids)
        EXPECT_EQ(i.element->id - form->id, i.offset) << i.element->GetTextNarrow();
    EXPECT_GT(form->openReplayItem->id, form->gameTimer->id);

    // The field: the idle picture inside the border ring.
    expectIdlePicture();
    for (int index = 0; index < CellCount; ++index) {
        if (!isInteriorCell(index)) {
            EXPECT_EQ(form->boardViews->view(index).frameCol, initialTile(index)) << index;
        }
        EXPECT_EQ(form->boardViews->view(index).tag, isInteriorCell(index) ? "1" : "");
    }
    // The views draw the tile sheet: a wall tile is not all black.
    pumpFor(50);
    const std::vector<COLORREF> wall =
        pixels(form->boardViews->view(cellIndex(11, 2)), 0, 0, 27, 27);
    EXPECT_NE(std::count(wall.begin(), wall.end(), RGB(0, 0, 0)), 27 * 27);
}

TEST_F(FormMainTest, PlayButtonStartsAndAbandonsAGameAndStaysRed) {
    pumpFor(50);
    // Inside the one-pixel frame, away from the caption.
    EXPECT_EQ(pixel(*form->playButton, 4, 4), RGB(255, 0, 0));
    EXPECT_EQ(pixel(*form->infoButton, 4, 4), RGB(220, 220, 220));
    EXPECT_EQ(pixel(*form->closeButton, 4, 4), RGB(220, 220, 220));

    SetFocus(form->playButton->handle); // a click gives the button the focus
    click(*form->playButton);
    EXPECT_TRUE(game().running);
    EXPECT_EQ(form->playButton->GetTextNarrow(), "ABBANDONA");
    EXPECT_EQ(form->levelCell->GetTextNarrow(), "Livello: 01");
    EXPECT_EQ(form->livesCell->GetTextNarrow(), "Vite: 3");
    EXPECT_EQ(form->scoreCell->GetTextNarrow(), "Punteggio: 00000");
    EXPECT_NE(menuState(*form->infiniteLivesItem) & MF_GRAYED, 0u);
    EXPECT_EQ(GetFocus(), form->handle) << "the arrow keys must reach the form";
    // Level 1 is on the field, and every view shows its cell's code.
    int differences = 0;
    for (int index = 0; index < CellCount; ++index) {
        EXPECT_EQ(form->boardViews->view(index).frameCol, game().board.tileAt(index));
        const int row = cellRow(index), col = cellCol(index);
        if (isInteriorCell(index) &&
            game().board.tileAt(index) != idleCode(kIdleRows[row - 1][col - 1]))
            ++differences;
    }
    EXPECT_GT(differences, 0);
    pumpFor(50);
    EXPECT_EQ(pixel(*form->playButton, 4, 4), RGB(255, 0, 0));
    // Somewhere in the caption "ABBANDONA" there is white text.
    const std::vector<COLORREF> caption = pixels(*form->playButton, 10, 10, 90, 30);
    EXPECT_NE(std::count(caption.begin(), caption.end(), RGB(255, 255, 255)), 0);

    click(*form->playButton);
    EXPECT_FALSE(game().running);
    EXPECT_EQ(form->playButton->GetTextNarrow(), "GIOCA");
    EXPECT_EQ(menuState(*form->infiniteLivesItem) & MF_GRAYED, 0u);
    expectIdlePicture();
}

// The play button's caption follows the game, and the button acts on the game's state
// whatever its caption reads.
TEST_F(FormMainTest, ThePlayButtonFollowsTheGameNotItsCaption) {
    game().newGame();
    EXPECT_EQ(form->playButton->GetTextNarrow(), "ABBANDONA");
    game().abandonGame();
    EXPECT_EQ(form->playButton->GetTextNarrow(), "GIOCA");

    form->playButton->SetText("ABBANDONA");
    click(*form->playButton);
    EXPECT_TRUE(game().running) << "no game ran: the click starts one";
    form->playButton->SetText("GIOCA");
    click(*form->playButton);
    EXPECT_FALSE(game().running) << "a game ran: the click abandons it";
    EXPECT_EQ(form->playButton->GetTextNarrow(), "GIOCA");
}

// A real double-click on "GIOCA": the first click starts a game, the second arrives as
// BN_DOUBLECLICKED and must not abandon it again.
TEST_F(FormMainTest, DoubleClickOnPlayLeavesOneRunningGame) {
    pumpFor(50);
    SetForegroundWindow(form->handle);
    RECT bounds{};
    GetWindowRect(form->playButton->handle, &bounds);
    SetCursorPos((bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2);
    INPUT clicks[4] = {};
    for (int i = 0; i < 4; ++i) {
        clicks[i].type = INPUT_MOUSE;
        clicks[i].mi.dwFlags = i % 2 == 0 ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
    }
    ASSERT_EQ(SendInput(4, clicks, sizeof(INPUT)), 4u);
    pumpFor(200);
    EXPECT_TRUE(game().running);
    EXPECT_EQ(form->playButton->GetTextNarrow(), "ABBANDONA");

    // The same second click as the button sends it, whatever the pointer did.
    SendMessageW(form->handle, WM_COMMAND, MAKEWPARAM(form->playButton->id, BN_DOUBLECLICKED),
                 reinterpret_cast<LPARAM>(form->playButton->handle));
    EXPECT_TRUE(game().running);
}

// Sizes the main window had while it was visible, from its first showing on.
std::vector<SIZE> shownSizes;

LRESULT CALLBACK recordShownSize(int code, WPARAM wParam, LPARAM lParam) {
    const CWPRETSTRUCT* call = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
    if (code == HC_ACTION && call->message == WM_WINDOWPOSCHANGED &&
        GetParent(call->hwnd) == nullptr && IsWindowVisible(call->hwnd)) {
        wchar_t caption[32] = {};
        GetWindowTextW(call->hwnd, caption, 32);
        RECT bounds{};
        GetWindowRect(call->hwnd, &bounds);
        if (std::wstring(caption) == L"Vorbin prova")
            shownSizes.push_back(SIZE{bounds.right - bounds.left, bounds.bottom - bounds.top});
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// The window appears once at its final size (the menu bar and the frame around a 640 x 480
// client area) and never jumps from a smaller size to it.
TEST_F(FormMainTest, WindowIsFirstShownAtItsFinalSize) {
    form.reset();
    OrvoTest::PumpMessages();
    OrvoUtility::mainWindow = nullptr;
    shownSizes.clear();
    HHOOK hook =
        SetWindowsHookExW(WH_CALLWNDPROCRET, &recordShownSize, nullptr, GetCurrentThreadId());
    ASSERT_NE(hook, nullptr);
    form = std::make_unique<FormMain>(GetModuleHandleW(nullptr), "Vorbin prova", boardName);
    OrvoTest::PumpMessages();
    UnhookWindowsHookEx(hook);

    RECT client{};
    GetClientRect(form->handle, &client);
    EXPECT_EQ(client.right, 640);
    EXPECT_EQ(client.bottom, 480);
    RECT bounds{};
    GetWindowRect(form->handle, &bounds);
    ASSERT_FALSE(shownSizes.empty());
    for (const SIZE& size : shownSizes) {
        EXPECT_EQ(size.cx, bounds.right - bounds.left);
        EXPECT_EQ(size.cy, bounds.bottom - bounds.top);
    }
}

TEST_F(FormMainTest, OptionsToggleAndInfiniteLivesGiveNineHundredNinetyNine) {
    struct Option {
        OrvoUtility::SubMenu* item;
        bool* value;
    };
    const Option options[] = {{form->joystickItem.get(), &game().joystickEnabled},
                              {form->infiniteLivesItem.get(), &game().infiniteLives}};
    for (const Option& o : options) {
        choose(*o.item);
        EXPECT_TRUE(*o.value);
        EXPECT_EQ(menuState(*o.item), static_cast<UINT>(MF_CHECKED));
        choose(*o.item);
        EXPECT_FALSE(*o.value);
        EXPECT_EQ(menuState(*o.item), static_cast<UINT>(MF_UNCHECKED));
    }
    // The two web pages cannot open here (no browser); nothing else happens.
    choose(*form->guideItem);
    choose(*form->homeItem);
    EXPECT_TRUE(IsWindow(form->handle));
    EXPECT_EQ(MyGame::helpPageAddress(), "http://www.orvo.example/Vorbin.asp");

    choose(*form->infiniteLivesItem);
    click(*form->playButton);
    EXPECT_EQ(game().lives, 999);
    EXPECT_EQ(form->livesCell->GetTextNarrow(), "Vite: 999");
    // The joystick may be switched during a game.
    choose(*form->joystickItem);
    EXPECT_TRUE(game().joystickEnabled);
}

TEST_F(FormMainTest, EveryWayOutAsksAndNoKeepsTheGameGoing) {
    click(*form->playButton);
    const struct {
        const char* way;
        std::function<void()> act;
    } ways[] = {
        {"Chiudi", [&] { click(*form->closeButton); }},
        {"&Esci", [&] { choose(*form->exitItem); }},
        {"close box", [&] { SendMessageW(form->handle, WM_SYSCOMMAND, SC_CLOSE, 0); }},
    };
    for (const auto& w : ways) {
        answerWith(IDNO, w.act);
        EXPECT_EQ(question.seen, 1) << w.way;
        EXPECT_EQ(question.caption, L"Uscita") << w.way;
        EXPECT_EQ(question.text, L"Vuoi realmente uscire?") << w.way;
        EXPECT_TRUE(IsWindow(form->handle)) << w.way;
        EXPECT_TRUE(form->created) << w.way << ": the window is still there";
        EXPECT_TRUE(game().running) << w.way;
        EXPECT_TRUE(form->gameTimer->ticking) << w.way;
    }
    EXPECT_FALSE(OrvoTest::PumpMessages()) << "no quit after No";

    answerWith(IDYES, [&] { choose(*form->exitItem); });
    EXPECT_EQ(question.seen, 1);
    EXPECT_FALSE(IsWindow(form->handle));
    EXPECT_FALSE(form->created);
    EXPECT_FALSE(form->gameTimer->ticking);
    EXPECT_TRUE(OrvoTest::PumpMessages()) << "the message loop ends";
}

TEST_F(FormMainTest, LostGameOpensTheNameFormAndRecordsTheName) {
    click(*form->playButton);
    loseLastLife(1500, 4);
    EXPECT_FALSE(game().running);
    EXPECT_EQ(form->messageCell->GetTextNarrow(), "Fine gioco!");
    EXPECT_EQ(form->playButton->GetTextNarrow(), "GIOCA");
    EXPECT_EQ(menuState(*form->infiniteLivesItem) & MF_GRAYED, 0u);

    OrvoUtility::FormNamePlayer* names = form->nameForm.get();
    ASSERT_NE(names, nullptr);
    ASSERT_TRUE(IsWindow(names->handle));
    EXPECT_TRUE(IsWindowVisible(names->handle));
    EXPECT_EQ(names->GetTextNarrow(), "Classifica");
    EXPECT_EQ(names->promptLabel->GetTextNarrow(), "Inserisci il tuo nome:");
    EXPECT_NE(SendMessageW(names->handle, WM_GETICON, ICON_SMALL, 0), 0);
    EXPECT_EQ(SendMessageW(names->nameBox->handle, EM_GETLIMITTEXT, 0, 0), 10);
    EXPECT_FALSE(IsWindowEnabled(form->handle));
    RECT main{}, dialog{};
    GetWindowRect(form->handle, &main);
    GetWindowRect(names->handle, &dialog);
    EXPECT_EQ(dialog.left,
              main.left + ((main.right - main.left) - (dialog.right - dialog.left)) / 2);
    EXPECT_EQ(dialog.top, main.top + ((main.bottom - main.top) - (dialog.bottom - dialog.top)) / 2);

    enterName(*names, "mario"); // the box shows capitals
    EXPECT_FALSE(IsWindow(names->handle));
    EXPECT_TRUE(IsWindowEnabled(form->handle));
    const std::vector<std::string> expected = {"00001500 MARIO" + std::string(7, ' ') +
                                               " Livello 4"};
    EXPECT_EQ(leaderboardLines(), expected);
    EXPECT_EQ(game().rankingLines, expected) << "the marquee shows the new list";
    EXPECT_EQ(form->messageCell->GetTextNarrow(), "Fine gioco!");
}

TEST_F(FormMainTest, TheNameFormRecordsTheGameThatEndedNotANewerOne) {
    click(*form->playButton);
    // The last life is lost while the exit question is open; the player answers No.
    answerWith(
        IDNO, [&] { click(*form->closeButton); }, [&] { loseLastLife(1500, 4); });
    EXPECT_EQ(question.seen, 1);
    ASSERT_NE(form->nameForm, nullptr);
    ASSERT_TRUE(IsWindow(form->nameForm->handle));
    EXPECT_FALSE(IsWindowEnabled(form->handle)) << "the name form still holds the main form";

    // A newer game started meanwhile is not the one recorded.
    form->onButton(form->playButton.get());
    ASSERT_TRUE(game().running);
    ASSERT_EQ(game().score, 0);
    enterName(*form->nameForm, "MARIO");
    const std::vector<std::string> expected = {"00001500 MARIO" + std::string(7, ' ') +
                                               " Livello 4"};
    EXPECT_EQ(leaderboardLines(), expected);
    EXPECT_TRUE(IsWindowEnabled(form->handle));
    EXPECT_TRUE(game().running);
}

TEST_F(FormMainTest, AResultThatCannotBeKeptSaysSoOnTheMessageLine) {
    // A plain file where the game's folder should be (the form made the folder at start):
    // no leaderboard folder can be made.
    removeLeaderboard();
    ASSERT_TRUE(LineFile(appFolder()).WriteLines({"not a folder"}));
    click(*form->playButton);
    ASSERT_TRUE(game().running);
    loseLastLife(1500, 4);
    ASSERT_NE(form->nameForm, nullptr);
    OrvoUtility::FormNamePlayer* names = form->nameForm.get();
    enterName(*names, "MARIO");
    ASSERT_FALSE(IsWindow(names->handle)) << "the name form took the name";
    EXPECT_EQ(form->messageCell->GetTextNarrow(), "Classifica non salvata!");
    EXPECT_TRUE(game().rankingLines.empty());
    EXPECT_EQ(LineFile(appFolder()).ReadLines(), std::vector<std::string>{"not a folder"});
}

TEST_F(FormMainTest, RecordedNamesNeverSplitOrCutTheLeaderboardLine) {
    // A game closed with the close box keeps the last name: empty on the first game.
    click(*form->playButton);
    loseLastLife(1000, 10);
    ASSERT_NE(form->nameForm, nullptr);
    SendMessageW(form->nameForm->handle, WM_SYSCOMMAND, SC_CLOSE, 0);
    OrvoTest::PumpMessages();

    // Typed characters whose low 8 bits are LF, NUL and CR (capitals or caseless, so the
    // box's upper-casing leaves them alone).
    click(*form->playButton);
    loseLastLife(2000, 2);
    ASSERT_NE(form->nameForm, nullptr);
    SetWindowTextW(form->nameForm->nameBox->handle, L"A\x010A"
                                                    L"B\x0100"
                                                    L"C\x030D");
    click(*form->nameForm->okButton);
    OrvoTest::PumpMessages();

    const std::vector<std::string> expected = {"00002000 A?B?C?" + std::string(6, ' ') +
                                                   " Livello 2",
                                               "00001000 " + std::string(12, ' ') + " Livello 10"};
    EXPECT_EQ(leaderboardLines(), expected);
}

TEST_F(FormMainTest, AllTenLevelsWonOnTheFormEndWithTheNameForm) {
    // The autoplayer plays on simulated time with the form as the game's display; the
    // form's own timer stays out of it.
    ManualClock clock;
    HeldInput held;
    ASSERT_TRUE(onSimulatedTime(clock, held));
    click(*form->playButton);
    ASSERT_TRUE(autoplay(form->session, clock, held));

    EXPECT_EQ(form->messageCell->GetTextNarrow(), "Bravo. Gioco completato!");
    EXPECT_EQ(form->levelCell->GetTextNarrow(), "Livello: 10");
    EXPECT_EQ(form->scoreCell->GetTextNarrow(), "Punteggio: 35000");
    EXPECT_EQ(form->playButton->GetTextNarrow(), "GIOCA");
    for (int index = 0; index < CellCount; ++index)
        ASSERT_EQ(form->boardViews->view(index).frameCol, game().board.tileAt(index));

    ASSERT_NE(form->nameForm, nullptr);
    enterName(*form->nameForm, "VINCE");
    const std::vector<std::string> expected = {"00035000 VINCE" + std::string(7, ' ') +
                                               " Livello 10"};
    EXPECT_EQ(leaderboardLines(), expected);
}

// Two name forms at once, each typed in before either is confirmed, then confirmed in either
// order: each form records its own name with its own game and recording, and the main window
// stays disabled while either form still shows.
// The other order: the name form is open when the exit question comes, and the name is
// confirmed while the question shows (OK pressed from the box's own message loop). The
// question keeps the main window disabled: a click there could start a game behind it.
TEST_F(FormMainTest, ANameConfirmedUnderTheExitQuestionLeavesTheWindowDisabledUntilNo) {
    click(*form->playButton);
    loseLastLife(1500, 4);
    OrvoUtility::FormNamePlayer* const names = form->nameForm.get();
    ASSERT_NE(names, nullptr);
    typeName(*names, "anna");
    bool nameFormOpen = true;
    BOOL enabledUnderQuestion = TRUE;
    answerWith(
        IDNO, [&] { click(*form->closeButton); },
        [&] {
            click(*names->okButton);
            nameFormOpen = IsWindow(names->handle) != FALSE;
            enabledUnderQuestion = IsWindowEnabled(form->handle);
        });
    EXPECT_EQ(question.seen, 1);
    EXPECT_FALSE(nameFormOpen) << "the name was confirmed while the question showed";
    EXPECT_FALSE(enabledUnderQuestion) << "the question still shows";
    EXPECT_TRUE(IsWindowEnabled(form->handle)) << "the question and the name form are gone";
    EXPECT_TRUE(IsWindow(form->handle));
    EXPECT_EQ(leaderboardLines(),
              std::vector<std::string>{"00001500 ANNA" + std::string(8, ' ') + " Livello 4"});
}

TEST_F(FormMainTest, TwoNameFormsEachRecordTheirOwnNameAndGame) {
    const std::string anna = "00001500 ANNA" + std::string(8, ' ') + " Livello 2";
    const std::string bruno = "00001500 BRUNO" + std::string(7, ' ') + " Livello 2";
    for (const bool newerFirst : {true, false}) {
        SCOPED_TRACE(newerFirst ? "the newer form confirmed first" : "the older form first");
        removeLeaderboard();
        click(*form->playButton);
        Sleep(20);
        loseLastLifeInTick(1500, 2);
        MyGame::GameNameForm* const older = form->nameForm.get();
        ASSERT_NE(older, nullptr);
        typeName(*older, "anna");
        form->onButton(form->playButton.get());
        ASSERT_TRUE(game().running);
        Sleep(20);
        loseLastLifeInTick(1500, 2);
        MyGame::GameNameForm* const newer = form->nameForm.get();
        ASSERT_NE(newer, older);
        typeName(*newer, "bruno");
        EXPECT_EQ(older->nameBox->GetTextNarrow(), "ANNA");
        EXPECT_EQ(newer->nameBox->GetTextNarrow(), "BRUNO");

        MyGame::GameNameForm* const first = newerFirst ? newer : older;
        MyGame::GameNameForm* const last = newerFirst ? older : newer;
        click(*first->okButton);
        OrvoTest::PumpMessages();
        ASSERT_TRUE(IsWindowVisible(last->handle));
        EXPECT_FALSE(IsWindowEnabled(form->handle)) << "the other name form still shows";
        click(*last->okButton);
        OrvoTest::PumpMessages();
        EXPECT_FALSE(IsWindow(last->handle));
        EXPECT_TRUE(IsWindowEnabled(form->handle));

        std::vector<std::string> lines = leaderboardLines();
        std::sort(lines.begin(), lines.end());
        EXPECT_EQ(lines, (std::vector<std::string>{anna, bruno}));
        std::map<std::string, std::int64_t> startOf; // by the recording's player name
        for (const std::string& name : replayNames()) {
            std::string key;
            LocalTime start;
            ASSERT_TRUE(parseReplayFileName(name, key, start)) << name;
            RecordingHeader header;
            ASSERT_TRUE(savedRecording(WithTrailingSeparator(replayFolder()) + name, header))
                << name;
            EXPECT_EQ(key, replayLineKey(header.playerName == "ANNA" ? anna : bruno)) << name;
            startOf[header.playerName] = header.startMs;
        }
        ASSERT_EQ(startOf.size(), 2u) << "one recording under each name";
        EXPECT_LT(startOf["ANNA"], startOf["BRUNO"]) << "each game keeps its own recording";
    }
}

// The player's way to two dialogs at once: "Info" during a game, which goes on behind the
// About form and ends there. The main window stays disabled until both have closed.
TEST_F(FormMainTest, AGameEndingBehindTheAboutFormKeepsTheWindowDisabledUntilBothClose) {
    click(*form->playButton);
    click(*form->infoButton);
    ASSERT_NE(form->aboutForm, nullptr);
    // The About form in front pauses the game (the player's keys are there now); were it to
    // go on and end behind it, both dialogs would hold the window.
    form->session.resume();
    Sleep(20);
    loseLastLifeInTick(1500, 2);
    ASSERT_NE(form->nameForm, nullptr);
    enterName(*form->nameForm, "ANNA");
    ASSERT_TRUE(IsWindowVisible(form->aboutForm->handle));
    EXPECT_FALSE(IsWindowEnabled(form->handle)) << "the About form still shows";
    SendMessageW(form->aboutForm->handle, WM_CLOSE, 0, 0);
    EXPECT_TRUE(IsWindowEnabled(form->handle));
    EXPECT_EQ(leaderboardLines().size(), 1u);
}

TEST_F(FormMainTest, AnEleventhResultTakesTheRecordingOfTheLineItPushesOut) {
    // Ten lines, each with a recording, from earlier games.
    std::vector<std::string> lines;
    ASSERT_TRUE(EnsureDirectory(appFolder()));
    ASSERT_FALSE(LeaderboardFile::ScoreFolder(boardName).empty());
    ASSERT_TRUE(EnsureDirectory(replayFolder()));
    LocalTime start;
    start.year = 2026;
    start.month = 1;
    start.day = 1;
    start.hour = 12;
    for (int i = 0; i < 10; ++i) {
        lines.push_back("0000" + std::to_string(2000 + i) + " ANNA         Livello 1");
        start.second = i;
        ASSERT_TRUE(WriteNewFile(WithTrailingSeparator(replayFolder()) +
                                     replayFileName(lines.back(), start),
                                 "an older recording"));
    }
    ASSERT_TRUE(LineFile(leaderboardPath()).WriteLines(lines));

    click(*form->playButton);
    loseLastLifeInTick(5000, 3);
    ASSERT_NE(form->nameForm, nullptr);
    enterName(*form->nameForm, "MARIO");

    const std::vector<std::string> kept = leaderboardLines();
    ASSERT_EQ(kept.size(), 10u);
    EXPECT_EQ(kept.front(), "00005000 MARIO" + std::string(7, ' ') + " Livello 3");
    EXPECT_EQ(kept.back(), lines[1]);
    std::vector<std::string> keys;
    for (const std::string& name : replayNames()) {
        std::string key;
        ASSERT_TRUE(parseReplayFileName(name, key, start)) << name;
        keys.push_back(key);
    }
    std::vector<std::string> expected;
    for (const std::string& line : kept)
        expected.push_back(replayLineKey(line));
    std::sort(keys.begin(), keys.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(keys, expected) << "one recording per line, none for the line pushed out";
}

TEST_F(FormMainTest, GamesThatDoNotCountOpenNoNameForm) {
    const struct {
        int score;
        bool infiniteLives;
    } cases[] = {{0, false}, {1500, true}};
    for (const auto& c : cases) {
        if (c.infiniteLives)
            choose(*form->infiniteLivesItem);
        click(*form->playButton);
        loseLastLife(c.score, 3);
        EXPECT_EQ(form->messageCell->GetTextNarrow(), "Fine gioco!");
        EXPECT_EQ(form->nameForm, nullptr) << c.score;
        EXPECT_TRUE(IsWindowEnabled(form->handle));
    }
    EXPECT_TRUE(leaderboardLines().empty());
}

TEST_F(FormMainTest, InfoOpensAFreshAboutFormEachTime) {
    click(*form->infoButton);
    OrvoUtility::FormAbout* first = form->aboutForm.get();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(IsWindowVisible(first->handle));
    EXPECT_FALSE(IsWindowEnabled(form->handle));
    EXPECT_EQ(first->imageId, 1006);
    EXPECT_EQ(first->titleText, std::string("Vorbin ") + MyGame::kVersion);
    EXPECT_EQ(first->creditsText, MyGame::kCreditsLine);
    EXPECT_EQ(first->siteAddress, "http://www.orvo.example");
    // The mail link the form makes from the site is the address the browser edition shows.
    EXPECT_EQ(OrvoUtility::MailAddressFor(first->siteAddress), VORBIN_MAIL);
    // Three lines, CR LF between them and no other line breaks.
    const std::string notice = ReplaceAll(first->noticeText, "\r\n", "|");
    EXPECT_EQ(notice.find_first_of("\r\n"), std::string::npos);
    EXPECT_EQ(std::count(notice.begin(), notice.end(), '|'), 2);

    SendMessageW(first->handle, WM_CLOSE, 0, 0);
    EXPECT_TRUE(IsWindowEnabled(form->handle));
    click(*form->infoButton);
    EXPECT_NE(form->aboutForm.get(), first);
    EXPECT_TRUE(IsWindowVisible(form->aboutForm->handle));
}

// Each check drives the same ticks by hand, so "the player did not move" had the same
// chances to move as "the player moved".
TEST_F(FormMainTest, PollingSteersThePlayerOnlyFromTheFrontOrWithTheJoystick) {
    FakeDevices devices;
    form->input.devices = &devices;
    devices.heldKey = VK_RIGHT;
    devices.foreground = GetDesktopWindow(); // another window is in front
    click(*form->playButton);
    driveTicks(20);
    EXPECT_EQ(game().playerCol, 1) << "keys count only while the window is in front";

    devices.foreground = form->handle;
    driveTicks(20);
    EXPECT_GE(game().playerCol, 3);
    const int cell = cellIndex(game().playerCol, game().playerRow);
    EXPECT_EQ(form->boardViews->view(cell).frameCol, PlayerRight);

    // From the back, a joystick pushed left steers once the option is on.
    devices.foreground = GetDesktopWindow();
    devices.stickPlugged = true;
    devices.stickX = 0;
    const int col = game().playerCol;
    driveTicks(20);
    EXPECT_EQ(game().playerCol, col) << "joystick option still off";
    choose(*form->joystickItem);
    driveTicks(20);
    EXPECT_LT(game().playerCol, col);
}

TEST_F(FormMainTest, PPausesTheGameAndAnotherWindowInFrontPausesIt) {
    // On simulated time, ticked by hand: every tick of the checks below is known to run.
    ManualClock clock;
    HeldInput held;
    ASSERT_TRUE(onSimulatedTime(clock, held));
    const auto ticks = [&](int n) {
        for (int i = 0; i < n; ++i) {
            clock.advanceMs(30);
            form->tick();
        }
    };
    const auto field = [&] {
        std::vector<int> shown;
        for (int index = 0; index < CellCount; ++index)
            shown.push_back(form->boardViews->view(index).frameCol);
        return shown;
    };
    click(*form->playButton);
    ticks(10);

    SendMessageW(form->handle, WM_KEYDOWN, 'P', 0);
    ASSERT_TRUE(form->session.paused());
    EXPECT_EQ(form->messageCell->GetTextNarrow(), "Pausa");
    const std::vector<int> before = field();
    held.hold(InputRight); // an arrow key does not go on
    clock.advanceMs(10 * 60 * 1000);
    ticks(100);
    EXPECT_EQ(field(), before);
    EXPECT_TRUE(form->session.paused());

    SendMessageW(form->handle, WM_KEYDOWN, 'P', 0);
    EXPECT_FALSE(form->session.paused());
    EXPECT_EQ(form->messageCell->GetTextNarrow(), "");
    ticks(40);
    EXPECT_NE(field(), before) << "the player and the walkers move again";

    // The Pause key only pauses; another window in front pauses too.
    SendMessageW(form->handle, WM_KEYDOWN, VK_PAUSE, 0);
    SendMessageW(form->handle, WM_KEYDOWN, VK_PAUSE, 0);
    EXPECT_TRUE(form->session.paused());
    SendMessageW(form->handle, WM_KEYDOWN, 'P', 0);
    ASSERT_FALSE(form->session.paused());
    SetForegroundWindow(form->handle);
    ASSERT_EQ(GetForegroundWindow(), form->handle) << "the game's window must come to the front";
    HWND other = otherWindowInFront();
    ASSERT_NE(other, nullptr);
    EXPECT_TRUE(form->session.paused());
    EXPECT_EQ(form->messageCell->GetTextNarrow(), "Pausa");
    DestroyWindow(other);
    OrvoTest::PumpMessages();
    EXPECT_TRUE(form->session.paused()) << "it does not go on by itself";
}

TEST_F(FormMainTest, RealKeyboardStateMovesThePlayer) {
    ASSERT_EQ(form->input.devices, &MyGame::systemInputDevices());
    SetForegroundWindow(form->handle);
    if (GetForegroundWindow() != form->handle)
        ORVO_SKIP_UNLESS_CI("the window could not be brought to the front");
    click(*form->playButton);
    BYTE keys[256] = {};
    keys[VK_RIGHT] = 0x80;
    ASSERT_TRUE(SetKeyboardState(keys));
    const bool moved = pumpUntil([&] { return game().playerCol >= 2; }, 2000);
    keys[VK_RIGHT] = 0;
    SetKeyboardState(keys);
    EXPECT_TRUE(moved);
}

// A counted game's line in "Classifica" with "Rivedi" beside it, a line without a recording
// greyed; "Rivedi" plays the game on the window's own field, the controls beside it, to the
// end the game had, and "Stop" gives the window's own screen back.
TEST_F(FormMainTest, ClassificaListsTheGameAndRivediPlaysItToItsEnd) {
    ManualClock clock;
    HeldInput held;
    ASSERT_TRUE(onSimulatedTime(clock, held));
    click(*form->playButton);
    openLeaderboardMenu();
    EXPECT_NE(menuState(*form->openReplayItem) & MF_GRAYED, 0u) << "nothing is watched in a game";
    ASSERT_TRUE(autoplay(form->session, clock, held));
    ASSERT_NE(form->nameForm, nullptr);
    enterName(*form->nameForm, "VINCE");
    ASSERT_EQ(form->lineItems.size(), 1u) << "the menu follows the leaderboard at once";
    const std::vector<int> ownField = shownField();

    const std::string won = "00035000 VINCE" + std::string(7, ' ') + " Livello 10";
    const std::string other = "00000100 A&B" + std::string(9, ' ') + " Livello 1";
    ASSERT_TRUE(LineFile(leaderboardPath()).WriteLines({won, other}));
    openLeaderboardMenu();
    ASSERT_EQ(form->lineItems.size(), 2u);
    EXPECT_EQ(itemText(*form->lineItems[0]), won + "\tRivedi");
    EXPECT_EQ(menuState(*form->lineItems[0]), static_cast<UINT>(MF_ENABLED));
    EXPECT_EQ(itemText(*form->lineItems[1]), "00000100 A&&B" + std::string(9, ' ') + " Livello 1");
    EXPECT_NE(menuState(*form->lineItems[1]) & MF_GRAYED, 0u) << "no recording";
    HMENU menu = form->leaderboardMenu->menuHandle;
    ASSERT_EQ(GetMenuItemCount(menu), 3);
    EXPECT_EQ(GetMenuItemID(menu, 2), static_cast<UINT>(form->openReplayItem->id));
    EXPECT_EQ(menuState(*form->openReplayItem), static_cast<UINT>(MF_ENABLED));

    choose(*form->lineItems[0]);
    ASSERT_TRUE(form->session.watching());
    ASSERT_NE(form->playbackForm, nullptr);
    EXPECT_TRUE(IsWindowVisible(playbackForm().handle));
    RECT main{}, beside{};
    GetWindowRect(form->handle, &main);
    GetWindowRect(playbackForm().handle, &beside);
    EXPECT_EQ(beside.left, main.right) << "beside the main window";
    EXPECT_EQ(beside.top, main.top);
    EXPECT_FALSE(IsWindowEnabled(form->playButton->handle));
    EXPECT_EQ(form->levelCell->GetTextNarrow(), "Livello: 01") << "the game just begun";

    for (int i = 0; i < 500 && !status().ended; ++i)
        click(*playbackForm().forwardButton);
    ASSERT_TRUE(status().ended);
    EXPECT_EQ(form->messageCell->GetTextNarrow(), "Bravo. Gioco completato!");
    EXPECT_EQ(form->scoreCell->GetTextNarrow(), "Punteggio: 35000");
    EXPECT_EQ(shownField(), ownField) << "the end the game had";
    const std::string length = playbackTimeText(status()).substr(8);
    EXPECT_EQ(playbackForm().timeLabel->GetTextNarrow(), length + " / " + length);

    click(*playbackForm().stopButton);
    EXPECT_FALSE(form->session.watching());
    EXPECT_FALSE(IsWindowVisible(playbackForm().handle));
    EXPECT_TRUE(IsWindowEnabled(form->playButton->handle));
    EXPECT_EQ(shownField(), ownField);
}

// The sequence of commands every edition is given (tests/sim/scripts/commands.sim), given to
// the window as a player gives it: Space and P on the window, the playback form's buttons,
// another window in front. After each step the recording stands where the runner's golden
// output says.
TEST_F(FormMainTest, TheSharedCommandSequenceStandsWhereTheRunnerDoes) {
    form->gameTimer->Stop(); // no time passes but what the steps make
    std::vector<std::string> expected;
    std::string line;
    for (char c : testsupport::ReadBytes(VORBIN_TEST_COMMANDS_OUT)) {
        if (c != '\n') {
            line += c;
            continue;
        }
        if (line.rfind("tick=", 0) == 0)
            expected.push_back(line);
        line.clear();
    }
    ASSERT_EQ(expected.size(), 9u);

    const std::string file = WithTrailingSeparator(appFolder()) + "autoplay.replay";
    testsupport::WriteBytes(file, autoplayBytes());
    pickedFile = file;
    form->pickReplayFile = pickFile;
    SetForegroundWindow(form->handle);
    choose(*form->openReplayItem);
    ASSERT_TRUE(form->session.watching());
    MyGame::PlaybackForm& controls = playbackForm();
    std::vector<std::string> seen;
    const auto stands = [&] {
        const PlaybackStatus& at = status();
        seen.push_back(
            "tick=" + std::to_string(at.tick) + "/" + std::to_string(at.lastTick) +
            " time=" + playbackTimeText(at) + " speed=" + Commands::speed(at.speed).caption +
            " paused=" + std::to_string(at.paused) + " ended=" + std::to_string(at.ended));
    };
    stands();
    SendMessageW(form->handle, WM_KEYDOWN, VK_SPACE, 0);
    stands();
    SendMessageW(form->handle, WM_KEYDOWN, 'P', 0);
    stands();
    click(*controls.stepButton);
    stands();
    click(*controls.forwardButton);
    stands();
    click(*controls.speedButtons[4]);
    stands();
    SendMessageW(form->handle, WM_KEYDOWN, VK_SPACE, 0);
    stands();
    // Another program in front: the window pauses as Windows tells it so (a window of this
    // test's own process keeps a recording in sight, as the playback form does).
    form->session.pause();
    stands();
    click(*controls.restartButton);
    stands();
    click(*controls.stopButton);
    EXPECT_FALSE(form->session.watching());
    EXPECT_EQ(seen, expected);
}

// The controls on the committed ten-level game, opened with "Apri replay...": P and "Pausa"
// hold the field still, "Passo" moves one tick, the speeds and the seeks move as named, and
// the close box stops as "Stop" does. Prints how long the seek from the start to the end takes.
TEST_F(FormMainTest, ThePlaybackControlsPauseStepSeekAndChangeSpeed) {
    form->gameTimer->Stop(); // the test ticks by hand
    const std::string file = WithTrailingSeparator(appFolder()) + "autoplay.replay";
    testsupport::WriteBytes(file, autoplayBytes());
    pickedFile = file;
    form->pickReplayFile = pickFile;
    choose(*form->openReplayItem);
    EXPECT_EQ(pickedFrom, replayFolder());
    ASSERT_TRUE(form->session.watching());
    MyGame::PlaybackForm& controls = playbackForm();
    EXPECT_EQ(status().tick, 0);
    EXPECT_EQ(controls.pauseButton->GetTextNarrow(), "Pausa");
    EXPECT_EQ(controls.speedButtons[1]->GetTextNarrow(), "[1x]");
    EXPECT_EQ(controls.speedButtons[4]->GetTextNarrow(), "8x");
    EXPECT_EQ(controls.timeLabel->GetTextNarrow().substr(0, 8), "00:00 / ");
    EXPECT_EQ(controls.toolTips->TipOf(*controls.stepButton), "Un passo avanti");
    EXPECT_EQ(controls.toolTips->TipOf(*controls.speedButtons[4]), "Velocit\xE0 8x");
    EXPECT_EQ(controls.toolTips->TipOf(*controls.timeLabel), "Posizione");
    const auto ticks = [&](int n) {
        for (int i = 0; i < n; ++i)
            form->tick();
    };
    ticks(10);
    EXPECT_EQ(status().tick, 10);

    SendMessageW(form->handle, WM_KEYDOWN, 'P', 0);
    EXPECT_TRUE(status().paused);
    EXPECT_EQ(controls.pauseButton->GetTextNarrow(), "Continua");
    EXPECT_EQ(controls.toolTips->TipOf(*controls.pauseButton), "Continua");
    const std::vector<int> still = shownField();
    ticks(50);
    EXPECT_EQ(status().tick, 10);
    EXPECT_EQ(shownField(), still);
    click(*controls.stepButton);
    EXPECT_EQ(status().tick, 11);
    EXPECT_TRUE(status().paused);

    click(*controls.speedButtons[4]);
    EXPECT_EQ(controls.speedButtons[4]->GetTextNarrow(), "[8x]");
    EXPECT_EQ(controls.speedButtons[1]->GetTextNarrow(), "1x");
    click(*controls.pauseButton);
    EXPECT_FALSE(status().paused);
    EXPECT_EQ(controls.pauseButton->GetTextNarrow(), "Pausa");
    ticks(10);
    EXPECT_EQ(status().tick, 11 + 10 * 8);
    click(*controls.restartButton);
    EXPECT_EQ(status().tick, 0);
    click(*controls.forwardButton);
    EXPECT_GE(status().positionMs, Screen::playbackSeekMs);
    EXPECT_EQ(controls.timeLabel->GetTextNarrow(), playbackTimeText(status()));
    click(*controls.backButton);
    EXPECT_LT(status().positionMs, Screen::playbackSeekMs);

    click(*controls.restartButton);
    LARGE_INTEGER frequency{}, before{}, after{};
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&before);
    form->session.seekPlaybackTo(status().lengthMs);
    QueryPerformanceCounter(&after);
    std::printf("[ timing ] seek from the start to the end of the ten-level game (%lld ticks): "
                "%.1f ms\n",
                static_cast<long long>(status().lastTick),
                1000.0 * static_cast<double>(after.QuadPart - before.QuadPart) /
                    static_cast<double>(frequency.QuadPart));
    EXPECT_TRUE(status().ended);
    EXPECT_FALSE(IsWindowEnabled(controls.stepButton->handle)) << "nothing lies ahead";
    EXPECT_EQ(form->scoreCell->GetTextNarrow(), "Punteggio: 35000");

    SendMessageW(controls.handle, WM_CLOSE, 0, 0);
    EXPECT_FALSE(form->session.watching());
    EXPECT_TRUE(IsWindow(controls.handle));
    EXPECT_FALSE(IsWindowVisible(controls.handle));
    expectIdlePicture();
    choose(*form->openReplayItem);
    EXPECT_TRUE(form->session.watching());
    EXPECT_EQ(form->playbackForm.get(), &controls) << "the same controls again";
    EXPECT_TRUE(IsWindowVisible(controls.handle));
}

// A file that cannot be watched is named in a message box, and nothing changes; so is a game
// running (its entries are greyed, but a command may still come).
TEST_F(FormMainTest, AFileThatCannotBeWatchedIsNamedInAMessageBox) {
    const std::string file = WithTrailingSeparator(appFolder()) + "chosen.replay";
    form->pickReplayFile = pickFile;
    const std::string good = autoplayBytes();
    const struct {
        const char* what;
        bool written; // false: no file
        std::string content;
        bool playing;
        std::string text;
    } cases[] = {
        {"damaged", true, good.substr(0, 500) + "1234", false,
         "Replay danneggiato: file troncato o modificato"},
        {"another version", true, autoplayBytes("1.0.0.0"), false,
         "Replay della versione 1.0.0.0, non riproducibile dalla versione " VORBIN_VERSION_STRING},
        {"too large", true, "VRBR" + std::string(MaxRecordingBytes, '\0'), false,
         "File troppo grande per un replay"},
        {"missing", false, "", false, "Impossibile leggere il file del replay"},
        {"a game runs", true, good, true, "Partita in corso"},
    };
    for (const auto& c : cases) {
        std::error_code ec;
        std::filesystem::remove(file, ec);
        if (c.written)
            testsupport::WriteBytes(file, c.content);
        pickedFile = file;
        if (c.playing) {
            click(*form->playButton);
            // "Apri replay..." is greyed while a game runs: chosen all the same, it does nothing.
            answerWith(IDOK, [&] { choose(*form->openReplayItem); });
            EXPECT_EQ(question.seen, 0) << c.what;
            EXPECT_FALSE(form->session.watching()) << c.what;
            // A file handed over otherwise (dropped) is refused with the reason.
            answerWith(IDOK, [&] { form->watchFile(file); });
        } else {
            answerWith(IDOK, [&] { choose(*form->openReplayItem); });
        }
        EXPECT_EQ(question.seen, 1) << c.what;
        EXPECT_EQ(ToNarrow(question.caption), "Replay") << c.what;
        EXPECT_EQ(ToNarrow(question.text), c.text) << c.what;
        EXPECT_FALSE(form->session.watching()) << c.what;
        EXPECT_EQ(game().running, c.playing) << c.what;
    }
}

} // namespace

namespace {

// A drop as the shell hands it over: DROPFILES followed by the wide paths, each ended, and an
// empty one after the last. The window that receives it releases it.
HDROP dropOf(const std::vector<std::string>& paths) {
    std::wstring list;
    for (const std::string& path : paths)
        list += ToWide(path) + L'\0';
    list += L'\0';
    const SIZE_T size = sizeof(DROPFILES) + list.size() * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GHND, size);
    auto* drop = static_cast<DROPFILES*>(GlobalLock(memory));
    drop->pFiles = sizeof(DROPFILES);
    drop->fWide = TRUE;
    std::memcpy(reinterpret_cast<char*>(drop) + sizeof(DROPFILES), list.data(),
                list.size() * sizeof(wchar_t));
    GlobalUnlock(memory);
    return static_cast<HDROP>(memory);
}

void dropOn(HWND window, const std::vector<std::string>& paths) {
    SendMessageW(window, WM_DROPFILES, reinterpret_cast<WPARAM>(dropOf(paths)), 0);
}

// A recording dropped on the window plays with its verdict beside it; of several, the first
// plays and the message line says the others were left out; a posted drop arrives as well.
TEST_F(FormMainTest, ADroppedRecordingPlaysWithItsVerdict) {
    form->gameTimer->Stop(); // the test ticks by hand
    const std::string folder = WithTrailingSeparator(appFolder());
    testsupport::WriteBytes(folder + "autoplay.replay", autoplayBytes());
    testsupport::WriteBytes(folder + "notes.txt", "Classifica");
    EXPECT_NE(GetWindowLongPtrW(form->handle, GWL_EXSTYLE) & WS_EX_ACCEPTFILES, 0)
        << "the window takes drops";

    dropOn(form->handle, {folder + "autoplay.replay"});
    ASSERT_TRUE(form->session.watching());
    EXPECT_EQ(playbackForm().verdictLabel->GetTextNarrow(), "Partita valida per la classifica");
    EXPECT_TRUE(IsWindowVisible(playbackForm().handle));
    click(*playbackForm().stopButton);

    dropOn(form->handle, {folder + "autoplay.replay", folder + "notes.txt"});
    ASSERT_TRUE(form->session.watching());
    EXPECT_EQ(form->messageCell->GetTextNarrow(), "Aperto solo il primo file");
    click(*playbackForm().stopButton);

    PostMessageW(form->handle, WM_DROPFILES,
                 reinterpret_cast<WPARAM>(dropOf({folder + "autoplay.replay"})), 0);
    EXPECT_TRUE(pumpUntil([&] { return form->session.watching(); }, 2000));
}

// A dropped file is refused as "Apri replay..." refuses it, in a message box, and nothing
// changes: a file that holds no recording, a drop during a game, and a drop without a handle.
TEST_F(FormMainTest, ADroppedFileThatCannotBeWatchedIsRefused) {
    const std::string folder = WithTrailingSeparator(appFolder());
    testsupport::WriteBytes(folder + "notes.txt", "Classifica");
    testsupport::WriteBytes(folder + "autoplay.replay", autoplayBytes());
    const struct {
        const char* what;
        std::string file;
        bool playing;
        std::string text;
    } cases[] = {
        {"a text file", folder + "notes.txt", false, "Questo file non contiene un replay"},
        {"a game runs", folder + "autoplay.replay", true, "Partita in corso"},
    };
    for (const auto& c : cases) {
        if (c.playing)
            click(*form->playButton);
        answerWith(IDOK, [&] { dropOn(form->handle, {c.file}); });
        EXPECT_EQ(question.seen, 1) << c.what;
        EXPECT_EQ(ToNarrow(question.text), c.text) << c.what;
        EXPECT_FALSE(form->session.watching()) << c.what;
        EXPECT_EQ(game().running, c.playing) << c.what;
    }
    answerWith(IDOK, [&] { SendMessageW(form->handle, WM_DROPFILES, 0, 0); });
    EXPECT_EQ(question.seen, 0) << "a drop without a handle asks nothing";
}

} // namespace
