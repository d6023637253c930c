// Shared pieces of the framework-core window tests: a message pump, a clean main-window
// state per test, and small stand-in controls built on the framework's own Child steps.
#pragma once

#include "ui/element.h"
#include "ui/form.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace OrvoTest {

// Dispatches every queued message; answers whether a WM_QUIT was among them.
inline bool PumpMessages() {
    bool quit = false;
    MSG message = {};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            quit = true;
            continue;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return quit;
}

// Whether the tests run in continuous integration, where the set-up is part of what is tested:
// a missing display or Wine piece must fail there, not skip. CI services set CI to "true",
// "1", "yes" or a name, so any value counts except none, "0" and "false".
inline bool RunningInCI() {
    char value[16] = {};
    const DWORD length = GetEnvironmentVariableA("CI", value, sizeof value);
    if (length == 0)
        return false;
    if (length >= sizeof value)
        return true; // a long value, surely not "0" or "false"
    return lstrcmpA(value, "0") != 0 && lstrcmpiA(value, "false") != 0;
}

// Leaves the test when the environment lacks something it needs: skipped with the reason on
// a developer's machine, failed with it under CI.
#define ORVO_SKIP_UNLESS_CI(reason)                                                                \
    do {                                                                                           \
        if (OrvoTest::RunningInCI())                                                               \
            FAIL() << "the test environment is incomplete (CI is set): " << (reason);              \
        else                                                                                       \
            GTEST_SKIP() << (reason);                                                              \
    } while (0)

// Each test starts with no main window and leaves no WM_QUIT behind for the next one.
class FrameworkTest : public ::testing::Test {
  protected:
    void SetUp() override { OrvoUtility::mainWindow = nullptr; }
    void TearDown() override {
        PumpMessages();
        OrvoUtility::mainWindow = nullptr;
    }
    static HINSTANCE Module() { return GetModuleHandleW(nullptr); }
};

// The element stands at (x, y) with size w x h, as its own properties report.
inline void ExpectPlaced(OrvoUtility::GUIElement& element, int x, int y, int w, int h) {
    POINT at = element.GetLocation();
    SIZE size = element.GetSize();
    EXPECT_EQ(at.x, x);
    EXPECT_EQ(at.y, y);
    EXPECT_EQ(size.cx, w);
    EXPECT_EQ(size.cy, h);
}

// A bare edit control made by the framework's standard control creation.
class TestEdit : public OrvoUtility::Child {
  public:
    explicit TestEdit(OrvoUtility::GUIElement* owner) { parent = owner; }
    void Create() override {
        CreateStandardControl(L"edit", WS_EX_CLIENTEDGE,
                              WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL |
                                  (enabled ? 0 : WS_DISABLED));
    }
};

// A static text that reports mouse clicks (no context menu or capture of its own).
class TestLabel : public OrvoUtility::Child {
  public:
    explicit TestLabel(OrvoUtility::GUIElement* owner) { parent = owner; }
    void Create() override {
        CreateStandardControl(L"static", 0, WS_CHILD | WS_VISIBLE | SS_NOTIFY);
    }
};

// A click on a push button, as its form receives it: BN_CLICKED from the button, and nothing
// from a disabled one. BM_CLICK would go through the button's own press, focus and capture,
// and under Wine on a loaded machine a focus change between press and release can swallow
// the click.
inline void Click(const OrvoUtility::GUIElement& button) {
    if (!IsWindowEnabled(button.handle))
        return;
    SendMessageW(GetParent(button.handle), WM_COMMAND,
                 MAKEWPARAM(GetDlgCtrlID(button.handle), BN_CLICKED),
                 reinterpret_cast<LPARAM>(button.handle));
}

// A plain push button that issues commands.
class TestButton : public OrvoUtility::Child, public OrvoUtility::CommandElement {
  public:
    explicit TestButton(OrvoUtility::GUIElement* owner) { parent = owner; }
    void Create() override {
        CreateStandardControl(L"Button", 0, WS_CHILD | WS_VISIBLE | WS_TABSTOP);
    }
};

} // namespace OrvoTest
