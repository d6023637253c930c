// Menu bar, menus and entries: building the Win32 menus and keeping check marks in step.
#include "ui/menu.h"

#include "util/text.h"

#include <algorithm>

namespace OrvoUtility {

MenuBar::MenuBar(GUIElement* form) {
    parent = form;
}

// Create does nothing while the form has no window, so a bar built early must have Create called
// again once the window exists. The bar's own menu is made first, so each Menu::Create finds a
// non-null bar menuHandle and appends itself. Only after that does SetMenu attach the bar.
void MenuBar::Create() {
    if (created || parent == nullptr || parent->handle == nullptr) {
        return; // no window to attach to yet
    }
    menuHandle = CreateMenu();
    for (GUIElement* item : items) {
        item->Create();
    }
    SetMenu(parent->handle, menuHandle);
    created = true;
}

void MenuBar::AddItem(GUIElement* item) {
    items.push_back(item);
    if (created) {
        item->Create();
        DrawMenuBar(parent->handle); // a bar changed on a live window shows at once
    }
}

Menu::Menu(MenuBar* bar, const std::string& caption) {
    text = ToWide(caption);
    parent = bar;
    if (bar != nullptr) {
        bar->AddItem(this);
    }
}

// A menu whose parent is not a MenuBar, or whose bar has no menu yet, stays uncreated. The bar's
// Create creates it later.
void Menu::Create() {
    MenuBar* bar = dynamic_cast<MenuBar*>(parent);
    if (created || bar == nullptr || bar->menuHandle == nullptr) {
        return;
    }
    // The entries are appended before the menu goes onto the bar with MF_POPUP. Its HMENU doubles
    // as the item identifier.
    menuHandle = CreateMenu();
    for (GUIElement* item : items) {
        item->Create();
    }
    AppendMenuW(bar->menuHandle, MF_POPUP, reinterpret_cast<UINT_PTR>(menuHandle), text.c_str());
    created = true;
}

// There is no DrawMenuBar here, unlike MenuBar::AddItem, since the entry goes into a drop-down
// rather than onto the bar.
void Menu::AddItem(GUIElement* item) {
    items.push_back(item);
    if (created) {
        item->Create();
    }
}

// Asking for an item that is not in the list does nothing. Resetting created lets a later AddItem
// on a created menu append the entry again through Create.
void Menu::RemoveItem(GUIElement* item) {
    const auto found = std::find(items.begin(), items.end(), item);
    if (found == items.end()) {
        return;
    }
    items.erase(found);
    if (created && item->created) {
        DeleteMenu(menuHandle, static_cast<UINT>(item->id), MF_BYCOMMAND);
        item->created = false;
    }
}

// The identifier is taken and indexed here, not in Create, so FindSubMenuById finds the entry even
// before it is appended.
SubMenu::SubMenu(Menu* menu, const std::string& caption) {
    text = ToWide(caption);
    parent = menu;
    id = TakeNextId();
    IndexWindow(this);
    if (menu != nullptr) {
        menu->AddItem(this);
    }
}

// This is null unless the parent is a Menu whose Win32 menu exists. In that case the setters below
// only store their state.
HMENU SubMenu::ParentMenu() const {
    Menu* menu = dynamic_cast<Menu*>(parent);
    return menu != nullptr ? menu->menuHandle : nullptr;
}

void SubMenu::Create() {
    HMENU menu = ParentMenu();
    if (created || menu == nullptr) {
        return;
    }
    UINT_PTR command = static_cast<UINT_PTR>(id);
    AppendMenuW(menu, MF_STRING, command, text.empty() ? nullptr : text.c_str());
    if (checkable) {
        CheckMenuItem(menu, static_cast<UINT>(id),
                      MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
    }
    created = true;
    // The entry is greyed after created is set, because SetEnabled touches the menu only for a
    // created entry.
    if (!enabled) {
        SetEnabled(false);
    }
}

void SubMenu::SetEnabled(bool on) {
    enabled = on;
    HMENU menu = ParentMenu();
    if (created && menu != nullptr) {
        EnableMenuItem(menu, static_cast<UINT>(id), MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED));
    }
}

void SubMenu::SetText(const std::wstring& newText) {
    text = newText;
    HMENU menu = ParentMenu();
    if (created && menu != nullptr) {
        MENUITEMINFOW info = {};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_STRING;
        info.dwTypeData = const_cast<wchar_t*>(text.c_str());
        SetMenuItemInfoW(menu, static_cast<UINT>(id), FALSE, &info);
    }
}

void SubMenu::SetCheckable(bool on) {
    checkable = on;
    if (created) {
        ApplyCheck();
    }
}

void SubMenu::SetChecked(bool on) {
    checked = on;
    if (created) {
        ApplyCheck();
    }
}

void SubMenu::ApplyCheck() {
    HMENU menu = ParentMenu();
    if (menu != nullptr) {
        // The mark needs both flags. For example, checked true with checkable false shows no mark,
        // yet checked stays true, so a later SetCheckable(true) shows it.
        bool showMark = checked && checkable;
        CheckMenuItem(menu, static_cast<UINT>(id),
                      MF_BYCOMMAND | (showMark ? MF_CHECKED : MF_UNCHECKED));
    }
}

// On a live menu the value read back replaces the stored checked flag.
bool SubMenu::IsChecked() {
    HMENU menu = ParentMenu();
    if (created && menu != nullptr) {
        // A greyed entry has more state bits than the check mark, so it answers false.
        checked = GetMenuState(menu, static_cast<UINT>(id), MF_BYCOMMAND) == MF_CHECKED;
    }
    return checked;
}

// Identifier 0 answers null without a lookup.
SubMenu* FindSubMenuById(int identifier) {
    // Identifiers are unique across kinds, so the element with it is the entry or no entry.
    return identifier != 0 ? dynamic_cast<SubMenu*>(FindById(identifier)) : nullptr;
}

// This is a linear scan over every registered element, returning the first Menu whose menuHandle
// matches.
Menu* FindMenuByHandle(HMENU menu) {
    if (menu == nullptr) {
        return nullptr;
    }
    for (GUIElement* element : RegisteredElements()) {
        Menu* found = dynamic_cast<Menu*>(element);
        if (found != nullptr && found->menuHandle == menu) {
            return found;
        }
    }
    return nullptr;
}

} // namespace OrvoUtility
