// The framework window procedure with real windows and real messages.
#include "tests/ui/core_fixture.h"

#include "ui/element.h"
#include "ui/form.h"
#include "ui/menu.h"
#include "ui/window_proc.h"

#include <memory>
#include <string>
#include <vector>

using namespace OrvoUtility;
using OrvoTest::FrameworkTest;
using OrvoTest::TestButton;
using OrvoTest::TestEdit;
using OrvoTest::TestLabel;

namespace {

// Copies at most 63 characters plus the terminator into a zeroed buffer, so a failed read yields
// an empty string; the tests only type one character per box.
std::wstring WindowText(HWND window) {
    wchar_t buffer[64] = {};
    GetWindowTextW(window, buffer, 64);
    return buffer;
}

// Returns false for 'x' alone. The test below expects a false answer to make WM_CHAR return 1 and
// to keep the character out of the edit control.
bool RefuseX(GUIElement*, int character) {
    return character != 'x';
}

TEST_F(FrameworkTest, SwallowedCharacterNeverReachesTheEditControl) {
    Form form(Module());
    form.Create();
    TestEdit edit(&form);
    edit.onKeyPress = &RefuseX;
    edit.Create();
    TestEdit open(&form); // no handler: every character goes through
    open.Create();

    // Traced: 'x' is refused, the answer is 1 and the box stays empty. 'y' passes the handler and
    // is inserted. The second box, without a handler, takes 'x' as usual.
    EXPECT_EQ(SendMessageW(edit.handle, WM_CHAR, 'x', 1), 1);
    EXPECT_EQ(WindowText(edit.handle), L"");
    SendMessageW(edit.handle, WM_CHAR, 'y', 1);
    EXPECT_EQ(WindowText(edit.handle), L"y");
    SendMessageW(open.handle, WM_CHAR, 'x', 1);
    EXPECT_EQ(WindowText(open.handle), L"x");
}

// Every key handed to the onKeyDown callback, in order of arrival; cleared before each use because
// it is shared by the whole test program.
std::vector<int> keysDown;
void NoteKeyDown(GUIElement*, int key) {
    keysDown.push_back(key);
}

// Holds Shift down in this thread's key state for one scope.
class ShiftHeld {
  public:
    // The untouched state is saved before Shift is set, so the destructor restores every key
    // exactly. Setting the high bit (0x80) of VK_SHIFT is how the keyboard state marks a key as
    // down.
    ShiftHeld() {
        GetKeyboardState(saved);
        BYTE state[256];
        GetKeyboardState(state);
        state[VK_SHIFT] = 0x80;
        SetKeyboardState(state);
    }
    // Restoring on scope exit keeps Shift from staying down for the tests that run later in this
    // thread.
    ~ShiftHeld() { SetKeyboardState(saved); }
    // Copying is deleted so that no second destructor restores the same saved state.
    ShiftHeld(const ShiftHeld&) = delete;
    ShiftHeld& operator=(const ShiftHeld&) = delete;

  private:
    BYTE saved[256] = {};
};

TEST_F(FrameworkTest, TabAndShiftTabMoveTheFocusBetweenControls) {
    Form form(Module());
    form.SetSize(300, 200);
    form.Create();
    TestEdit first(&form), second(&form), third(&form);
    first.SetLocation(10, 10);
    second.SetLocation(10, 50);
    third.SetLocation(10, 90);
    first.onKeyDown = &NoteKeyDown;
    first.Create();
    second.Create();
    third.Create();

    // keysDown is global, so leftovers from another test are dropped first.
    keysDown.clear();
    first.Focus();
    ASSERT_EQ(GetFocus(), first.handle);
    // The Tab goes straight to the first box's window. The test expects the focus to land on the
    // second box, the next one created.
    SendMessageW(first.handle, WM_KEYDOWN, VK_TAB, 1);
    EXPECT_EQ(GetFocus(), second.handle);
    EXPECT_EQ(keysDown, std::vector<int>{VK_TAB}); // the key still reaches OnKeyDown
    SendMessageW(second.handle, WM_KEYDOWN, VK_TAB, 1);
    EXPECT_EQ(GetFocus(), third.handle);
    {
        // With Shift down, the same Tab from the third box must go back to the second box.
        ShiftHeld shift;
        SendMessageW(third.handle, WM_KEYDOWN, VK_TAB, 1);
        EXPECT_EQ(GetFocus(), second.handle);
    }
}

// Each entry is the checked state that the handler saw at the moment it ran.
std::vector<bool> seenChecked;
void NoteChecked(GUIElement* element) {
    // The cast holds because only SubMenu entries get this handler in this test.
    seenChecked.push_back(static_cast<SubMenu*>(element)->checked);
}

TEST_F(FrameworkTest, CheckableMenuEntryToggledBeforeItsHandler) {
    Form form(Module());
    form.Create();
    MenuBar bar(&form);
    Menu menu(&bar, "&Opzioni");
    SubMenu option(&menu, "&Vite infinite");
    option.SetCheckable(true);
    option.onClick = &NoteChecked;
    SubMenu plain(&menu, "&Esci");
    plain.onClick = &NoteChecked;
    bar.Create();

    seenChecked.clear();
    // A WM_COMMAND with notification code 0 is the menu path. The entry is toggled to checked
    // before its handler runs, so the first recorded value is true.
    SendMessageW(form.handle, WM_COMMAND, MAKEWPARAM(option.id, 0), 0);
    EXPECT_EQ(GetMenuState(menu.menuHandle, option.id, MF_BYCOMMAND),
              static_cast<UINT>(MF_CHECKED));
    SendMessageW(form.handle, WM_COMMAND, MAKEWPARAM(option.id, 0), 0);
    SendMessageW(form.handle, WM_COMMAND, MAKEWPARAM(plain.id, 0), 0);
    // Traced: the first command shows true, the second toggles back and shows false, and the plain
    // entry is not checkable, so it shows false.
    EXPECT_EQ(seenChecked, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(GetMenuState(menu.menuHandle, option.id, MF_BYCOMMAND),
              static_cast<UINT>(MF_UNCHECKED));
    // An accelerator command (code 1) runs nothing.
    SendMessageW(form.handle, WM_COMMAND, MAKEWPARAM(plain.id, 1), 0);
    // Still three entries: the accelerator command added nothing.
    EXPECT_EQ(seenChecked.size(), 3u);
}

// Shared click counter, reset by each test before it counts.
int clicks = 0;
void CountClick(GUIElement*) {
    ++clicks;
}

// Only a click runs the handler: the second click of a double-click (BN_DOUBLECLICKED, as an
// owner-drawn button sends it) and the focus notifications run nothing.
TEST_F(FrameworkTest, ButtonHandlerRunsOncePerClickOnly) {
    Form form(Module());
    form.Create();
    TestButton button(&form);
    button.onClick = &CountClick;
    button.Create();
    clicks = 0;

    // BM_CLICK makes the button itself send BN_CLICKED to the form, so the whole real path is
    // exercised.
    SendMessageW(button.handle, BM_CLICK, 0, 0); // a real click notification from the button
    EXPECT_EQ(clicks, 1);
    LPARAM control = reinterpret_cast<LPARAM>(button.handle);
    // The same notification built by hand, with the control's window in lParam as a button sends
    // it.
    SendMessageW(form.handle, WM_COMMAND, MAKEWPARAM(button.id, BN_CLICKED), control);
    EXPECT_EQ(clicks, 2);
    // Each of these codes must leave the count at 2. The code is printed on failure to name the
    // case.
    for (WORD code : {BN_DOUBLECLICKED, BN_SETFOCUS, BN_KILLFOCUS}) {
        SendMessageW(form.handle, WM_COMMAND, MAKEWPARAM(button.id, code), control);
        EXPECT_EQ(clicks, 2) << code;
    }
}

TEST_F(FrameworkTest, CommandFromAForeignControlRunsNoHandler) {
    Form form(Module());
    form.Create();
    // A plain button made directly with CreateWindowExW, with identifier 0, that belongs to no
    // framework element.
    HWND foreign = CreateWindowExW(0, L"Button", L"x", WS_CHILD, 0, 0, 10, 10, form.handle, nullptr,
                                   nullptr, nullptr);
    ASSERT_NE(foreign, nullptr);
    // The last constructed element has no window, so a careless lookup would pick it.
    MenuBar bar(&form);
    Menu menu(&bar, "&File");
    SubMenu entry(&menu, "&Esci");
    // The bar is never created, so this entry keeps no window of its own while holding a handler.
    entry.onClick = &CountClick;
    clicks = 0;
    // The command carries identifier 0 and the foreign window. If the lookup matched the
    // windowless entry, the click counter would rise.
    SendMessageW(form.handle, WM_COMMAND, MAKEWPARAM(0, BN_CLICKED),
                 reinterpret_cast<LPARAM>(foreign));
    EXPECT_EQ(clicks, 0);
    // The foreign window is destroyed here, before the form that is its parent.
    DestroyWindow(foreign);
}

// A child that counts the timer events carrying its identifier.
class TickProbe : public Child {
  public:
    // The parent is set directly on the field rather than passed to a base constructor.
    explicit TickProbe(GUIElement* owner) { parent = owner; }
    // A hidden static control, made only to give the probe a window and an identifier.
    void Create() override { CreateStandardControl(L"static", 0, WS_CHILD); }
    void OnTimerTick() override { ++ticks; }
    int ticks = 0;
};

TEST_F(FrameworkTest, TimerEventReachesOnlyTheElementWithThatIdentifier) {
    Form form(Module());
    form.Create();
    TickProbe probe(&form);
    probe.Create();
    MenuBar bar(&form);
    Menu menu(&bar, "&Opzioni");
    SubMenu option(&menu, "&Abilita Joystick");
    option.SetCheckable(true);
    option.onClick = &CountClick;
    bar.Create();
    clicks = 0;

    // For WM_TIMER, wParam is the timer identifier; the probe's element identifier is used as that
    // identifier.
    SendMessageW(form.handle, WM_TIMER, static_cast<WPARAM>(probe.id), 0);
    EXPECT_EQ(probe.ticks, 1);
    // The identifier of an element that is no timer: nothing toggles, nothing runs.
    SendMessageW(form.handle, WM_TIMER, static_cast<WPARAM>(option.id), 0);
    // Neither the form's own identifier nor an unknown one may reach the probe or the menu entry.
    SendMessageW(form.handle, WM_TIMER, static_cast<WPARAM>(form.id), 0);
    SendMessageW(form.handle, WM_TIMER, 0x7FFF, 0);
    EXPECT_FALSE(option.IsChecked());
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(probe.ticks, 1);
}

TEST_F(FrameworkTest, HandCursorWinsOverTheBusyCursor) {
    Form form(Module());
    form.Create();
    TestEdit edit(&form);
    edit.Create();
    HCURSOR hand = LoadCursorW(nullptr, IDC_HAND);
    HCURSOR wait = LoadCursorW(nullptr, IDC_WAIT);
    struct Case {
        bool handOn, busyOn;
        HCURSOR expected;
    };
    // The hand flag beats the busy flag when both are set. Busy alone gives the wait cursor.
    const Case cases[] = {{true, true, hand}, {true, false, hand}, {false, true, wait}};
    // For WM_SETCURSOR, the low word of lParam is the hit-test code and the high word is the mouse
    // message that caused it.
    LPARAM overClient = MAKELPARAM(HTCLIENT, WM_MOUSEMOVE);
    WPARAM over = reinterpret_cast<WPARAM>(edit.handle);
    for (const Case& c : cases) {
        edit.SetHandCursor(c.handOn);
        edit.SetBusyCursor(c.busyOn);
        // Clearing the cursor first means GetCursor shows only what the handler set.
        SetCursor(nullptr);
        // TRUE tells Windows the cursor was handled, which stops the default processing from
        // replacing it.
        EXPECT_EQ(SendMessageW(edit.handle, WM_SETCURSOR, over, overClient), TRUE);
        EXPECT_EQ(GetCursor(), c.expected);
    }
    // Outside the client area the element's flags do not matter.
    SetCursor(nullptr);
    // HTBORDER is outside the client area, so the hand flag, still on from the last case, must not
    // apply.
    SendMessageW(edit.handle, WM_SETCURSOR, over, MAKELPARAM(HTBORDER, WM_MOUSEMOVE));
    EXPECT_NE(GetCursor(), hand);
}

// One recorded mouse callback: its name, the window it reported and the coordinates.
struct MouseCall {
    std::string what;
    HWND window;
    int x, y;
};
std::vector<MouseCall> mouseCalls;
void NoteDown(GUIElement*, HWND w, int x, int y) {
    mouseCalls.push_back({"down", w, x, y});
}
void NoteUp(GUIElement*, HWND w, int x, int y) {
    mouseCalls.push_back({"up", w, x, y});
}
void NoteDouble(GUIElement*, HWND w, int x, int y) {
    mouseCalls.push_back({"double", w, x, y});
}
void NoteRightDown(GUIElement*, HWND w, int x, int y) {
    mouseCalls.push_back({"rdown", w, x, y});
}
void NoteRightUp(GUIElement*, HWND w, int x, int y) {
    mouseCalls.push_back({"rup", w, x, y});
}
void NoteRightDouble(GUIElement*, HWND w, int x, int y) {
    mouseCalls.push_back({"rdouble", w, x, y});
}
// The move callback receives no window, so the element's own handle is recorded in its place.
void NoteMove(GUIElement* e, int x, int y) {
    mouseCalls.push_back({"move", e->handle, x, y});
}

TEST_F(FrameworkTest, MouseMessagesCarrySignedClientCoordinates) {
    Form form(Module());
    form.Create();
    TestLabel label(&form);
    label.onMouseDown = &NoteDown;
    label.onMouseUp = &NoteUp;
    label.onDoubleClick = &NoteDouble;
    label.onRightMouseDown = &NoteRightDown;
    label.onRightMouseUp = &NoteRightUp;
    label.onRightDoubleClick = &NoteRightDouble;
    label.onMouseMove = &NoteMove;
    label.Create();
    struct Case {
        UINT message;
        const char* what;
    };
    const Case cases[] = {{WM_LBUTTONDOWN, "down"},     {WM_LBUTTONUP, "up"},
                          {WM_LBUTTONDBLCLK, "double"}, {WM_RBUTTONDOWN, "rdown"},
                          {WM_RBUTTONUP, "rup"},        {WM_RBUTTONDBLCLK, "rdouble"},
                          {WM_MOUSEMOVE, "move"}};
    for (const Case& c : cases) {
        mouseCalls.clear();
        // MAKELPARAM stores -5 as the low word 0xFFFB. Reading it back as -5 rather than 65531
        // requires the framework to take the word as signed.
        SendMessageW(label.handle, c.message, 0, MAKELPARAM(-5, 7));
        ASSERT_EQ(mouseCalls.size(), 1u) << c.what;
        EXPECT_EQ(mouseCalls[0].what, c.what);
        EXPECT_EQ(mouseCalls[0].window, label.handle);
        EXPECT_EQ(mouseCalls[0].x, -5);
        EXPECT_EQ(mouseCalls[0].y, 7);
    }
}

// Callback names, each followed by a blank, in the order the callbacks ran.
std::string events;
void NoteKeyUp(GUIElement*, int key) {
    events += "keyup " + std::to_string(key) + " ";
}
void NoteHover(GUIElement*) {
    events += "hover ";
}
void NoteLeave(GUIElement*) {
    events += "leave ";
}
void NoteResize(GUIElement*) {
    events += "resize ";
}
void NoteMoved(GUIElement* element) {
    // Records the element's left and top at the moment the callback runs.
    events += "move@" + std::to_string(element->left) + "," + std::to_string(element->top) + " ";
}
void NotePaint(GUIElement*) {
    events += "paint ";
}

// A label that also reports the show hook, which has no callback field of its own.
class ShowProbe : public TestLabel {
  public:
    using TestLabel::TestLabel;
    // Called by the framework's show handling; there is no callback field for it.
    void OnShow() override { events += "show "; }
};

TEST_F(FrameworkTest, EachMessageRunsItsOwnOperation) {
    Form form(Module());
    form.SetSize(200, 150);
    form.Create();
    ShowProbe probe(&form);
    probe.SetLocation(12, 34);
    probe.onKeyUp = &NoteKeyUp;
    probe.onMouseHover = &NoteHover;
    probe.onMouseLeave = &NoteLeave;
    probe.onResize = &NoteResize;
    probe.onMove = &NoteMoved;
    probe.onPaint = &NotePaint;
    probe.Create();
    // Messages left over from creation are handled here, so they cannot show up in the first
    // case's events.
    OrvoTest::PumpMessages();
    struct Case {
        UINT message;
        WPARAM wParam;
        const char* expected;
    };
    // WM_KEYUP with 'A' is reported as key 65. WM_SHOWWINDOW is expected to run the show hook and
    // then the resize callback.
    const Case cases[] = {
        {WM_KEYUP, 'A', "keyup 65 "}, {WM_MOUSEHOVER, 0, "hover "},
        {WM_MOUSELEAVE, 0, "leave "}, {WM_SIZE, SIZE_RESTORED, "resize "},
        {WM_MOVE, 0, "move@12,34 "},  {WM_SHOWWINDOW, TRUE, "show resize "},
        {WM_PAINT, 0, "paint "},
    };
    for (const Case& c : cases) {
        events.clear();
        probe.left = probe.top = -1; // a move reads the position back from the window
        SendMessageW(probe.handle, c.message, c.wParam, 0);
        EXPECT_EQ(events, c.expected) << std::hex << c.message;
    }
}

int leaves = 0;
void CountLeave(GUIElement*) {
    ++leaves;
}

// Moves the real system cursor to the window's centre in screen coordinates, because leave
// tracking follows the true cursor position.
void PutCursorOver(HWND window) {
    RECT bounds = {};
    GetWindowRect(window, &bounds);
    SetCursorPos((bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2);
}

// Pumps messages until `done` or about two seconds have passed.
template <typename Done> void PumpUntil(Done done) {
    // 100 rounds, each waiting at most 20 ms for input, make about 2000 ms. The wait returns early
    // when a message arrives.
    for (int i = 0; i < 100 && !done(); ++i) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        OrvoTest::PumpMessages();
    }
}

TEST_F(FrameworkTest, MouseTrackingResumesWhenTheTrackedWindowStopsReporting) {
    // The tracked window goes away, or its element does, before the mouse leaves it: its
    // WM_MOUSELEAVE never comes here. The next window under the mouse is tracked anyway.
    for (bool destroyWindow : {true, false}) {
        Form form(Module());
        form.SetSize(200, 150);
        form.Create();
        auto first = std::make_unique<TestLabel>(&form);
        TestLabel second(&form);
        second.SetLocation(10, 60);
        second.onMouseLeave = &CountLeave;
        first->Create();
        second.Create();
        OrvoTest::PumpMessages();
        leaves = 0;

        PutCursorOver(first->handle);
        // A move over the first label starts leave tracking on it.
        SendMessageW(first->handle, WM_MOUSEMOVE, 0, MAKELPARAM(1, 1));
        // Either case removes the tracked target before any WM_MOUSELEAVE for it can arrive.
        if (destroyWindow) {
            DestroyWindow(first->handle);
        } else {
            first.reset();
        }
        PutCursorOver(second.handle);
        // The move over the second label must start new tracking even though the old tracking
        // never ended.
        SendMessageW(second.handle, WM_MOUSEMOVE, 0, MAKELPARAM(1, 1));
        // Moving the cursor onto the desktop leaves the second label, which should then get
        // exactly one WM_MOUSELEAVE.
        PutCursorOver(GetDesktopWindow());
        PumpUntil([] { return leaves > 0; });
        EXPECT_EQ(leaves, 1) << (destroyWindow ? "window destroyed" : "element deleted");
    }
}

TEST_F(FrameworkTest, MainWindowWithoutAnElementStillEndsTheLoop) {
    Form host(Module()); // the last element has a window: no fallback applies
    host.Create();
    WNDCLASSW windowClass = {};
    // The class uses the framework procedure directly, so its windows are created without any
    // element.
    windowClass.lpfnWndProc = &FrameworkWindowProc;
    windowClass.hInstance = Module();
    windowClass.lpszClassName = L"OrphanWindowTest";
    ASSERT_NE(RegisterClassW(&windowClass), 0);
    HWND orphan = CreateWindowExW(0, windowClass.lpszClassName, L"", WS_POPUP, 0, 0, 10, 10,
                                  nullptr, nullptr, Module(), nullptr);
    ASSERT_NE(orphan, nullptr);
    // Confirms that the orphan window really has no element behind it.
    ASSERT_EQ(FindByHandle(orphan), nullptr);
    OrvoTest::PumpMessages();

    // Making the orphan the main window means its destruction must still end the loop. The test
    // expects PumpMessages to report true afterwards.
    mainWindow = orphan;
    DestroyWindow(orphan);
    EXPECT_TRUE(OrvoTest::PumpMessages());
    // Unregisters the class so that its name is free when the test runs again in the same process.
    UnregisterClassW(windowClass.lpszClassName, Module());
}

// A form that hands its controls a brush of its own.
class BrushForm : public Form {
  public:
    using Form::Form;
    // Every control-colour request answered by this form gets the form's own brush.
    HBRUSH OnControlColor(HDC) override { return brush; }
    // A stock brush, which needs no DeleteObject when the form goes away.
    HBRUSH brush = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
};

// A child that draws itself when its parent is asked to draw it.
class DrawProbe : public Child {
  public:
    explicit DrawProbe(GUIElement* owner) { parent = owner; }
    // BS_OWNERDRAW makes the parent form receive WM_DRAWITEM for this button.
    void Create() override { CreateStandardControl(L"Button", 0, WS_CHILD | BS_OWNERDRAW); }
    bool OnDrawItem(const DRAWITEMSTRUCT& item) override {
        drawnState = item.itemState;
        return true;
    }
    // This starting value differs from ODS_SELECTED, so the first check can only pass if a draw
    // actually ran.
    UINT drawnState = 0xFFFF;
};

TEST_F(FrameworkTest, ParentMessagesReachTheirControls) {
    BrushForm form(Module());
    form.Create();
    TestEdit edit(&form);
    edit.Create();
    DrawProbe drawn(&form);
    drawn.Create();

    HDC dc = GetDC(edit.handle);
    // For WM_CTLCOLOREDIT, wParam is the control's device context and lParam is its window; the
    // answer is the brush to paint with.
    LRESULT answer = SendMessageW(form.handle, WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc),
                                  reinterpret_cast<LPARAM>(edit.handle));
    ReleaseDC(edit.handle, dc);
    EXPECT_EQ(answer, reinterpret_cast<LRESULT>(form.brush));

    DRAWITEMSTRUCT item = {};
    item.CtlType = ODT_BUTTON;
    item.CtlID = static_cast<UINT>(drawn.id);
    item.hwndItem = drawn.handle;
    item.itemState = ODS_SELECTED;
    LPARAM itemArg = reinterpret_cast<LPARAM>(&item);
    // The framework answers TRUE after OnDrawItem returned true.
    EXPECT_EQ(SendMessageW(form.handle, WM_DRAWITEM, drawn.id, itemArg), TRUE);
    EXPECT_EQ(drawn.drawnState, static_cast<UINT>(ODS_SELECTED));
    item.CtlType = ODT_STATIC; // only buttons are drawn by their element
    item.itemState = 0;
    SendMessageW(form.handle, WM_DRAWITEM, drawn.id, itemArg);
    // The value is still ODS_SELECTED, which shows that the static-type request never reached
    // OnDrawItem.
    EXPECT_EQ(drawn.drawnState, static_cast<UINT>(ODS_SELECTED));
}

} // namespace

std::string activations;
// Appends '+' and the form's text for each activation; the deactivate callback below appends '-'.
void NoteActivate(GUIElement* e) {
    activations += "+" + e->GetTextNarrow() + " ";
}
void NoteDeactivate(GUIElement* e) {
    activations += "-" + e->GetTextNarrow() + " ";
}

TEST_F(FrameworkTest, ActivationFollowsTheForegroundForm) {
    activations.clear();
    Form first(Module());
    first.SetText("A");
    first.onActivate = &NoteActivate;
    first.onDeactivate = &NoteDeactivate;
    first.Create();
    OrvoTest::PumpMessages();
    // Activation order can only be checked once the first form is in the foreground, so the test
    // stops here otherwise.
    ASSERT_EQ(GetForegroundWindow(), first.handle);
    EXPECT_EQ(ActiveForm(), &first);
    {
        Form second(Module());
        second.SetText("B");
        second.onActivate = &NoteActivate;
        second.onDeactivate = &NoteDeactivate;
        second.Create();
        OrvoTest::PumpMessages();
        EXPECT_EQ(ActiveForm(), &second);
        // "-A +B" means A's deactivation was recorded directly before B's activation.
        EXPECT_NE(activations.find("-A +B"), std::string::npos) << activations;
    }
    // The destroyed form is forgotten; the first one may have been activated again.
    EXPECT_TRUE(ActiveForm() == nullptr || ActiveForm() == &first);
    // Brings the first form back explicitly, so the check below does not depend on what Windows
    // did after the second form was destroyed.
    SetForegroundWindow(first.handle);
    OrvoTest::PumpMessages();
    EXPECT_EQ(ActiveForm(), &first);
}
