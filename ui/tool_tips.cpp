// ToolTips over the common controls' tooltip window.
#include "ui/tool_tips.h"

#include <commctrl.h>

#include "util/text.h"

namespace OrvoUtility {

namespace {

// The size every version of the common controls takes (without the newest fields).
TTTOOLINFOW ToolOf(HWND owner, HWND control) {
    TTTOOLINFOW info = {};
    info.cbSize = TTTOOLINFOW_V2_SIZE;
    // TTF_IDISHWND makes uId the control's window handle, and TTF_SUBCLASS lets the tooltip window
    // watch the control's mouse messages itself, so nothing has to relay them.
    info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    info.hwnd = owner;
    // Add, SetTip and TipOf all build the same owner and control pair, which is how the later two
    // messages find the tool that Add registered.
    info.uId = reinterpret_cast<UINT_PTR>(control);
    return info;
}

} // namespace

ToolTips::ToolTips(GUIElement& form) : owner(form.handle) {
    // The tooltip class is registered before the window is made; if creation fails, handle stays
    // null and every method then does nothing.
    INITCOMMONCONTROLSEX classes = {sizeof(classes), ICC_WIN95_CLASSES};
    InitCommonControlsEx(&classes);
    // TTS_NOPREFIX keeps '&' literal in tips, and TTS_ALWAYSTIP shows them even while the form is
    // inactive.
    handle = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                             WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                             CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr,
                             GetModuleHandleW(nullptr), nullptr);
}

ToolTips::~ToolTips() {
    // IsWindow covers the case where the owning form's window has already destroyed this one.
    if (handle != nullptr && IsWindow(handle)) {
        DestroyWindow(handle);
    }
}

bool ToolTips::Add(GUIElement& control, const std::string& tip) {
    if (handle == nullptr || !control.HasWindow()) {
        return false;
    }
    std::wstring text = ToWide(tip);
    TTTOOLINFOW info = ToolOf(owner, control.handle);
    info.lpszText = text.data(); // copied by the tooltip window
    return SendMessageW(handle, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info)) != FALSE;
}

void ToolTips::SetTip(GUIElement& control, const std::string& tip) {
    if (handle == nullptr || !control.HasWindow()) {
        return;
    }
    std::wstring text = ToWide(tip);
    TTTOOLINFOW info = ToolOf(owner, control.handle);
    info.lpszText = text.data();
    SendMessageW(handle, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&info));
}

std::string ToolTips::TipOf(GUIElement& control) const {
    if (handle == nullptr || !control.HasWindow()) {
        return std::string();
    }
    wchar_t text[80] = {}; // the tooltip window copies at most 80 characters
    TTTOOLINFOW info = ToolOf(owner, control.handle);
    info.lpszText = text;
    // The buffer's capacity in characters goes in wParam, so a longer tip comes back cut short
    // rather than overrunning text.
    SendMessageW(handle, TTM_GETTEXTW, sizeof(text) / sizeof(text[0]),
                 reinterpret_cast<LPARAM>(&info));
    return ToNarrow(text);
}

} // namespace OrvoUtility
