// GUIElement and Child operations, the element registry and the identifier counter.
#include "ui/element.h"

#include "ui/font.h"
#include "ui/window_proc.h"
#include "util/text.h"

#include <algorithm>
#include <iterator>
#include <unordered_map>

namespace OrvoUtility {

namespace {

// Every live element in construction order, with two indexes beside it so that the window
// procedure finds an element without walking the list on every message. Function-local so
// that it exists before the first element of any static initialiser.
struct Registry {
    // Holds every element from its constructor until its destructor; the order is construction
    // order, which ChildrenOf and the list walks follow.
    std::vector<GUIElement*> elements;
    // Entries may go stale when an element's handle or id changes; FindIndexed checks the key
    // again before trusting one, and the destructor erases every entry naming the element.
    std::unordered_map<HWND, GUIElement*> byHandle;
    std::unordered_map<int, GUIElement*> byId;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

// Starts at 0 and is only pre-incremented, so the first identifier taken is 1 and an id of 0 means
// the element has none yet.
int idCounter = 0;
// Set and restored by CreationMark, read by FindByHandle, and cleared by the destructor of the
// element it names.
GUIElement* elementBeingCreated = nullptr;

// Handles and identifiers are plain fields that a Create may set at any moment, so an index
// entry is only trusted when the element still carries that key. A miss walks the list
// once and remembers the answer.
// `field` is the key's member: GUIElement::handle or GUIElement::id.
template <typename Key>
GUIElement* FindIndexed(std::unordered_map<Key, GUIElement*>& index, Key GUIElement::*field,
                        Key key) {
    auto found = index.find(key);
    // The entry counts only if its element still carries the key: if A was indexed under handle H
    // and A->handle is now H2, a lookup of H falls through to the walk.
    if (found != index.end() && found->second->*field == key) {
        return found->second;
    }
    for (GUIElement* element : TheRegistry().elements) {
        if (element->*field == key) {
            // Overwrites a stale entry so the next lookup is direct; when two elements carry the
            // same key, the earlier in construction order wins.
            index[key] = element;
            return element;
        }
    }
    // A miss leaves the index as it was, so the same miss walks the whole list again next time.
    return nullptr;
}

} // namespace

int TakeNextId() {
    return ++idCounter;
}

int IdCounterValue() {
    return idCounter;
}

// Saving the outer mark lets marks nest: a form marked around its CreateWindowExW marks each
// control its WM_CREATE creates, and when a control's mark goes the form is the one being created
// again.
CreationMark::CreationMark(GUIElement* element) : previous(elementBeingCreated) {
    elementBeingCreated = element;
}

CreationMark::~CreationMark() {
    elementBeingCreated = previous;
}

// A later element indexed under the same key replaces the earlier one; a null handle or a zero id
// is never indexed.
void IndexWindow(GUIElement* element) {
    Registry& registry = TheRegistry();
    if (element->handle != nullptr) {
        registry.byHandle[element->handle] = element;
    }
    if (element->id != 0) {
        registry.byId[element->id] = element;
    }
}

GUIElement* FindExactHandle(HWND window) {
    // Without this guard a lookup of null would walk the list and return the first element that
    // has no window yet.
    if (window == nullptr) {
        return nullptr;
    }
    return FindIndexed(TheRegistry().byHandle, &GUIElement::handle, window);
}

GUIElement* FindByHandle(HWND window) {
    if (GUIElement* element = FindExactHandle(window)) {
        return element;
    }
    // Inside CreateWindowExW a new window sends messages before its handle is known; they
    // belong to the element whose Create is making it, if that one has no window yet.
    if (elementBeingCreated != nullptr && elementBeingCreated->handle == nullptr) {
        // Only while the marked element's handle is still null: once CreateWindowExW's result is
        // stored, unknown windows get null here.
        return elementBeingCreated;
    }
    return nullptr;
}

GUIElement* FindById(int identifier) {
    // Identifier 0 is looked up like any other and matches the first registered element that has
    // not taken an identifier.
    return FindIndexed(TheRegistry().byId, &GUIElement::id, identifier);
}

std::vector<GUIElement*> ChildrenOf(HWND window) {
    std::vector<GUIElement*> children;
    for (GUIElement* element : TheRegistry().elements) {
        // Walks the whole list on every call; only Child elements count, matched by their parent's
        // current handle.
        if (dynamic_cast<Child*>(element) != nullptr && element->parent != nullptr &&
            element->parent->handle == window) {
            children.push_back(element);
        }
    }
    return children;
}

const std::vector<GUIElement*>& RegisteredElements() {
    return TheRegistry().elements;
}

GUIElement::GUIElement(HINSTANCE moduleInstance) : instance(moduleInstance) {
    // Registration happens in the base constructor, so the element is in the list before its
    // derived part is built.
    TheRegistry().elements.push_back(this);
}

GUIElement::~GUIElement() {
    Registry& registry = TheRegistry();
    // Every index entry naming this element goes, including any under a key it no longer
    // carries, so that no entry outlives its element.
    for (auto it = registry.byHandle.begin(); it != registry.byHandle.end();) {
        // erase returns the next iterator, so the loop neither skips nor revisits an entry while
        // removing.
        it = it->second == this ? registry.byHandle.erase(it) : std::next(it);
    }
    for (auto it = registry.byId.begin(); it != registry.byId.end();) {
        it = it->second == this ? registry.byId.erase(it) : std::next(it);
    }
    if (elementBeingCreated == this) {
        // Keeps FindByHandle from handing out a destroyed element; a CreationMark still alive
        // restores its saved previous element when it goes.
        elementBeingCreated = nullptr;
    }
    std::vector<GUIElement*>& elements = registry.elements;
    // Usually the latest elements go first, so search from the back.
    auto found = std::find(elements.rbegin(), elements.rend(), this);
    if (found != elements.rend()) {
        // std::next(found).base() is the forward iterator to the same element the reverse iterator
        // names.
        elements.erase(std::next(found).base());
    }
}

// The size is stored even without a window, for Create to use; SWP_NOMOVE keeps the position, and
// Refresh redraws the frame too.
void GUIElement::SetSize(int newWidth, int newHeight) {
    width = newWidth;
    height = newHeight;
    if (HasWindow()) {
        SetWindowPos(handle, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOMOVE);
        Refresh();
    }
}

void GUIElement::SetBackColor(COLORREF color) {
    backColor = color;
    if (!HasWindow()) {
        return;
    }
    // BeginPaint validates the region just invalidated, so the fill below replaces the pending
    // paint instead of adding one.
    InvalidateRect(handle, nullptr, FALSE);
    RECT client = {};
    GetClientRect(handle, &client);
    PAINTSTRUCT paint = {};
    HDC dc = BeginPaint(handle, &paint);
    if (dc != nullptr) {
        SetBkColor(dc, backColor);
        // ETO_OPAQUE with an empty string fills the client rectangle with the background colour
        // set on the line before.
        ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &client, L"", 0, nullptr);
        EndPaint(handle, &paint);
    }
    // Reached only with a window; from here OnPaint calls SetBackColor again on every paint.
    backColorPainted = true;
}

void GUIElement::SetEnabled(bool on) {
    enabled = on;
    if (HasWindow()) {
        EnableWindow(handle, on ? TRUE : FALSE);
    }
}

void GUIElement::SetText(const std::wstring& newText) {
    text = newText;
    if (HasWindow()) {
        SetWindowTextW(handle, text.c_str());
    }
}

void GUIElement::SetText(const std::string& newText) {
    SetText(ToWide(newText));
}

void GUIElement::OnMouseUp(int x, int y) {
    if (onMouseUp != nullptr) {
        onMouseUp(this, handle, x, y);
    }
}

void GUIElement::OnMouseDown(int x, int y) {
    if (onMouseDown != nullptr) {
        onMouseDown(this, handle, x, y);
    }
}

void GUIElement::OnDoubleClick(int x, int y) {
    if (onDoubleClick != nullptr) {
        onDoubleClick(this, handle, x, y);
    }
}

void GUIElement::OnRightMouseUp(int x, int y) {
    if (onRightMouseUp != nullptr) {
        onRightMouseUp(this, handle, x, y);
    }
}

void GUIElement::OnRightMouseDown(int x, int y) {
    if (onRightMouseDown != nullptr) {
        onRightMouseDown(this, handle, x, y);
    }
}

void GUIElement::OnRightDoubleClick(int x, int y) {
    if (onRightDoubleClick != nullptr) {
        onRightDoubleClick(this, handle, x, y);
    }
}

void GUIElement::OnKeyUp(int virtualKey) {
    if (onKeyUp != nullptr) {
        onKeyUp(this, virtualKey);
    }
}

void GUIElement::OnKeyDown(int virtualKey) {
    if (onKeyDown != nullptr) {
        onKeyDown(this, virtualKey);
    }
}

bool GUIElement::OnKeyPress(int character) {
    // No handler lets every character through.
    return onKeyPress == nullptr || onKeyPress(this, character);
}

void GUIElement::OnMouseMove(int x, int y) {
    if (onMouseMove != nullptr) {
        onMouseMove(this, x, y);
    }
}

void GUIElement::OnMouseHover() {
    if (onMouseHover != nullptr) {
        onMouseHover(this);
    }
}

void GUIElement::OnMouseLeave() {
    if (onMouseLeave != nullptr) {
        onMouseLeave(this);
    }
}

void GUIElement::OnDropFiles(const std::vector<std::wstring>& paths) {
    if (onDropFiles != nullptr) {
        onDropFiles(this, paths);
    }
}

void GUIElement::Focus() {
    if (HasWindow()) {
        SetFocus(handle);
    }
}

void GUIElement::OnMove() {
    // Refreshes left and top from the window first, so onMove sees the new position.
    GetLocation();
    if (onMove != nullptr) {
        onMove(this);
    }
}

void GUIElement::OnResize() {
    if (onResize != nullptr) {
        onResize(this);
    }
}

void GUIElement::OnPaint() {
    if (backColorPainted) {
        SetBackColor(backColor);
    }
    if (onPaint != nullptr) {
        onPaint(this);
    }
}

HBRUSH GUIElement::OnControlColor(HDC) {
    return nullptr;
}

bool GUIElement::OnClose() {
    // No handler allows the close.
    return onClose == nullptr || onClose(this);
}

void GUIElement::OnDestroy() {
    if (onDestroy != nullptr) {
        onDestroy(this);
    }
}

void GUIElement::OnFocus() {
    // Kept for OnBlur: the text is compared when focus leaves.
    textAtFocus = GetText();
    if (onFocus != nullptr) {
        onFocus(this);
    }
}

void GUIElement::OnBlur() {
    if (onBlur != nullptr) {
        onBlur(this);
    }
    // Fires after onBlur, only when the text differs: focused with "abc" and left with "abd" runs
    // onBlur, then onTextChanged.
    if (GetText() != textAtFocus && onTextChanged != nullptr) {
        onTextChanged(this);
    }
}

void GUIElement::OnActivate() {
    if (onActivate != nullptr) {
        onActivate(this);
    }
}

void GUIElement::OnDeactivate() {
    if (onDeactivate != nullptr) {
        onDeactivate(this);
    }
}

void GUIElement::OnCreated(HWND window) {
    // Adopts the window only when Create has not stored one yet, as with a WM_CREATE sent before
    // CreateWindowExW returns.
    if (handle == nullptr) {
        handle = window;
        IndexWindow(this);
    }
    if (!createNotified && onCreate != nullptr) {
        onCreate(this, handle);
    }
    // Set even without a handler, so onCreate runs at most once and a handler assigned later is
    // never run here.
    createNotified = true;
}

void GUIElement::Refresh() {
    if (HasWindow()) {
        RedrawWindow(handle, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
    }
}

bool GUIElement::IsBusyCursor() {
    return busyCursor;
}

bool GUIElement::IsHandCursor() {
    return handCursor;
}

void GUIElement::SetBusyCursor(bool on) {
    busyCursor = on;
}

void GUIElement::SetHandCursor(bool on) {
    handCursor = on;
}

void GUIElement::OnShow() {}

void GUIElement::OnNotify(int, const std::vector<int>&, const std::vector<std::string>&) {}

bool GUIElement::OnDrawItem(const DRAWITEMSTRUCT&) {
    return false;
}

void GUIElement::OnTimerTick() {}

POINT GUIElement::GetLocation() {
    if (HasWindow()) {
        RECT bounds = {};
        if (GetWindowRect(handle, &bounds)) {
            POINT corner = {bounds.left, bounds.top};
            if (parent != nullptr) {
                // A form has no parent and keeps screen coordinates; a child's are converted to
                // its parent's client area.
                ScreenToClient(parent->handle, &corner);
            }
            left = corner.x;
            top = corner.y;
        }
    }
    return POINT{left, top};
}

SIZE GUIElement::GetSize() {
    if (HasWindow()) {
        RECT bounds = {};
        if (GetWindowRect(handle, &bounds)) {
            // The window rectangle, so the size includes the frame.
            width = bounds.right - bounds.left;
            height = bounds.bottom - bounds.top;
        }
    }
    return SIZE{width, height};
}

std::wstring GUIElement::GetText() {
    if (HasWindow()) {
        int length = GetWindowTextLengthW(handle);
        // An empty window text clears the stored text; a failed copy below keeps the stored one.
        if (length <= 0) {
            text.clear();
        } else {
            std::wstring buffer(static_cast<size_t>(length) + 1, L'\0');
            int copied = GetWindowTextW(handle, &buffer[0], length + 1);
            if (copied > 0) {
                buffer.resize(static_cast<size_t>(copied));
                text = buffer;
            }
        }
    }
    return text;
}

std::string GUIElement::GetTextNarrow() {
    return ToNarrow(GetText());
}

void GUIElement::SetLocation(int x, int y) {
    left = x;
    top = y;
    if (HasWindow()) {
        SetWindowPos(handle, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOSIZE);
        Refresh();
    }
}

void GUIElement::Show() {
    if (!created) {
        Create();
    }
    // Create may leave handle null; visible is set true either way.
    if (handle != nullptr) {
        ShowWindow(handle, SW_SHOWNA);
    }
    visible = true;
}

Child::~Child() {
    if (previousWindowProc == nullptr || handle == nullptr || !IsWindow(handle)) {
        return;
    }
    LONG_PTR current = GetWindowLongPtrW(handle, GWLP_WNDPROC);
    // Restores only if the framework procedure is still installed, so a procedure set over it
    // since is not replaced.
    if (current == reinterpret_cast<LONG_PTR>(&FrameworkWindowProc)) {
        SetWindowLongPtrW(handle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previousWindowProc));
    }
}

void Child::CreateStandardControl(const wchar_t* className, DWORD exStyle, DWORD style) {
    if (created) {
        return;
    }
    // Subclassing follows creation, so the control's messages during CreateWindowExW go to its own
    // procedure, not the framework's.
    CreateControlWindow(className, exStyle, style);
    SubclassControl();
    created = true;
    ApplyFont();
}

void Child::CreateControlWindow(const wchar_t* className, DWORD exStyle, DWORD style) {
    id = TakeNextId();
    HWND parentWindow = parent != nullptr ? parent->handle : nullptr;
    // The identifier travels in the menu argument, as every child window's does.
    HMENU controlId = reinterpret_cast<HMENU>(static_cast<INT_PTR>(id));
    {
        CreationMark mark(this);
        handle = CreateWindowExW(exStyle, className, text.c_str(), style, left, top, width, height,
                                 parentWindow, controlId, nullptr, nullptr);
    }
    IndexWindow(this);
}

void Child::SubclassControl() {
    // Without the second test, a repeated call would record FrameworkWindowProc itself as the
    // previous procedure.
    if (handle == nullptr || previousWindowProc != nullptr) {
        return;
    }
    previousWindowProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(handle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&FrameworkWindowProc)));
}

void Child::ApplyFont() {
    if (font == nullptr || handle == nullptr) {
        return;
    }
    HFONT fontHandle = font->GetHandle();
    // The TRUE argument asks the control to redraw with the new font at once.
    SendMessageW(handle, WM_SETFONT, reinterpret_cast<WPARAM>(fontHandle), TRUE);
}

} // namespace OrvoUtility
