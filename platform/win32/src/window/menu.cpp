// Popup menus: a list of items per handle, chosen by the person in the
// menu's window (interactive) or through the modal driver.
#include <windows.h>

#include <vplatform/modal_driver.h>

#include "window/input_state.h"
#include "window/popup_menu_window.h"

#include <cstdio>
#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

struct MenuItem {
    UINT flags;
    UINT id;
    std::string text;          // code page 932
    HMENU submenu = nullptr;   // the child of an MF_POPUP item
};

struct Menu {
    std::vector<MenuItem> items;
};

std::map<HMENU, Menu>& Menus() {
    static std::map<HMENU, Menu> menus;
    return menus;
}

uintptr_t g_nextMenu = 0x5000;

Menu* Find(HMENU menu) {
    auto it = Menus().find(menu);
    return it == Menus().end() ? nullptr : &it->second;
}

// Whether `inner` is `outer` or lies somewhere under it: a menu made a
// child of its own descendant would have no end.
bool Contains(HMENU outer, HMENU inner) {
    if (outer == inner) {
        return true;
    }
    Menu* found = Find(outer);
    if (!found) {
        return false;
    }
    for (const MenuItem& item : found->items) {
        if (item.submenu && Contains(item.submenu, inner)) {
            return true;
        }
    }
    return false;
}

bool IsDisabled(const MenuItem& item) { return (item.flags & (MF_GRAYED | MF_DISABLED)) != 0; }

// The request text: one line per item, "-" for separators, disabled items
// in brackets, checked items with "*" before their text, each with its
// command id; a submenu's item shows its text and " >", its items follow
// indented by two spaces.
void Describe(const Menu& menu, const std::string& indent, std::string* text) {
    for (const MenuItem& item : menu.items) {
        if (!text->empty()) *text += "\n";
        *text += indent;
        if (item.flags & MF_SEPARATOR) {
            *text += "-";
            continue;
        }
        std::string shown = (item.flags & MF_CHECKED ? "*" : "") + item.text;
        shown = IsDisabled(item) ? "[" + shown + "]" : shown;
        if (item.submenu) {
            *text += shown + " >";
            if (Menu* child = Find(item.submenu)) Describe(*child, indent + "  ", text);
            continue;
        }
        char id[24];
        std::snprintf(id, sizeof id, "%u ", item.id);
        *text += id + shown;
    }
}

// The item `item` names by command id, in the menu or any of its submenus
// as Windows looks, or, with MF_BYPOSITION, by position in the menu.
MenuItem* FindItem(HMENU menu, UINT item, UINT flags) {
    Menu* found = Find(menu);
    if (!found) {
        return nullptr;
    }
    if (flags & MF_BYPOSITION) {
        return item < found->items.size() ? &found->items[item] : nullptr;
    }
    for (MenuItem& candidate : found->items) {
        if (candidate.submenu) {
            if (MenuItem* inner = FindItem(candidate.submenu, item, flags)) return inner;
        } else if (candidate.id == item && !(candidate.flags & MF_SEPARATOR)) {
            return &candidate;
        }
    }
    return nullptr;
}

// Whether the command is an enabled item of the menu, or of an enabled
// submenu's: what the person can reach and choose.
bool Offers(HMENU menu, UINT command) {
    Menu* found = Find(menu);
    if (!found || command == 0) {
        return false;
    }
    for (const MenuItem& item : found->items) {
        if ((item.flags & MF_SEPARATOR) || IsDisabled(item)) continue;
        if (item.submenu ? Offers(item.submenu, command) : item.id == command) return true;
    }
    return false;
}

// The items as the menu's window shows them, submenus with theirs.
std::vector<vp::impl::PopupMenuEntry> Entries(const Menu& menu) {
    std::vector<vp::impl::PopupMenuEntry> entries;
    for (const MenuItem& item : menu.items) {
        vp::impl::PopupMenuEntry entry{item.flags, item.id, item.text, {}};
        if (Menu* child = item.submenu ? Find(item.submenu) : nullptr) entry.m_children = Entries(*child);
        entries.push_back(std::move(entry));
    }
    return entries;
}

// The item as AppendMenuA and InsertMenuA make it; false when a submenu's
// handle is no menu or would hold `menu` itself.
bool MakeItem(HMENU menu, UINT flags, UINT_PTR id, LPCSTR text, MenuItem* item) {
    HMENU submenu = flags & MF_POPUP ? reinterpret_cast<HMENU>(id) : nullptr;
    if (submenu && (!Find(submenu) || Contains(submenu, menu))) {
        return false;
    }
    *item = MenuItem{flags & ~static_cast<UINT>(MF_BYPOSITION), submenu ? 0u : static_cast<UINT>(id),
                     (flags & MF_SEPARATOR) || !text ? "" : text, submenu};
    return true;
}

}  // namespace

HMENU WINAPI CreatePopupMenu() {
    HMENU handle = reinterpret_cast<HMENU>(g_nextMenu++);
    Menus()[handle] = Menu{};
    return handle;
}

// A menu goes with its submenus, as Windows destroys them.
BOOL WINAPI DestroyMenu(HMENU menu) {
    Menu* found = Find(menu);
    if (!found) {
        return FALSE;
    }
    std::vector<HMENU> children;
    for (const MenuItem& item : found->items) {
        if (item.submenu) children.push_back(item.submenu);
    }
    Menus().erase(menu);
    for (HMENU child : children) {
        DestroyMenu(child);
    }
    return TRUE;
}

BOOL WINAPI AppendMenuA(HMENU menu, UINT flags, UINT_PTR id, LPCSTR text) {
    Menu* found = Find(menu);
    MenuItem item{};
    if (!found || !MakeItem(menu, flags, id, text, &item)) {
        return FALSE;
    }
    found->items.push_back(item);
    return TRUE;
}

BOOL WINAPI InsertMenuA(HMENU menu, UINT position, UINT flags, UINT_PTR id, LPCSTR text) {
    Menu* found = Find(menu);
    MenuItem item{};
    if (!found || !MakeItem(menu, flags, id, text, &item)) {
        return FALSE;
    }
    if (flags & MF_BYPOSITION) {
        // A position past the end appends.
        size_t at = std::min<size_t>(position, found->items.size());
        found->items.insert(found->items.begin() + static_cast<std::ptrdiff_t>(at), item);
        return TRUE;
    }
    // Before the item with the command, in whichever submenu holds it.
    for (auto& [handle, candidate] : Menus()) {
        for (size_t i = 0; i < candidate.items.size(); ++i) {
            const MenuItem& at = candidate.items[i];
            if (at.submenu || at.id != position || (at.flags & MF_SEPARATOR) || !Contains(menu, handle)) continue;
            if (item.submenu && Contains(item.submenu, handle)) return FALSE;
            candidate.items.insert(candidate.items.begin() + static_cast<std::ptrdiff_t>(i), item);
            return TRUE;
        }
    }
    return FALSE;
}

HMENU WINAPI GetSubMenu(HMENU menu, int position) {
    Menu* found = Find(menu);
    if (!found || position < 0 || position >= static_cast<int>(found->items.size())) {
        return nullptr;
    }
    return found->items[static_cast<size_t>(position)].submenu;
}

DWORD WINAPI CheckMenuItem(HMENU menu, UINT item, UINT flags) {
    MenuItem* found = FindItem(menu, item, flags);
    if (!found) {
        return static_cast<DWORD>(-1);
    }
    DWORD previous = found->flags & MF_CHECKED;
    found->flags = (found->flags & ~static_cast<UINT>(MF_CHECKED)) | (flags & MF_CHECKED);
    return previous;
}

UINT WINAPI GetMenuState(HMENU menu, UINT item, UINT flags) {
    MenuItem* found = FindItem(menu, item, flags);
    return found ? found->flags & ~static_cast<UINT>(MF_BYPOSITION) : static_cast<UINT>(-1);
}

int WINAPI GetMenuItemCount(HMENU menu) {
    Menu* found = Find(menu);
    return found ? static_cast<int>(found->items.size()) : -1;
}

UINT WINAPI GetMenuItemID(HMENU menu, int position) {
    Menu* found = Find(menu);
    if (!found || position < 0 || position >= static_cast<int>(found->items.size())) {
        return static_cast<UINT>(-1);
    }
    const MenuItem& item = found->items[static_cast<size_t>(position)];
    return item.flags & (MF_SEPARATOR | MF_POPUP) ? static_cast<UINT>(-1) : item.id;
}

int WINAPI GetMenuStringA(HMENU menu, UINT id, LPSTR buffer, int size, UINT flags) {
    const MenuItem* item = FindItem(menu, id, flags);
    if (!item) {
        return 0;
    }
    int length = static_cast<int>(item->text.size());
    if (buffer && size > 0) {
        int copied = std::min(length, size - 1);
        std::memcpy(buffer, item->text.data(), static_cast<size_t>(copied));
        buffer[copied] = '\0';
        return copied;
    }
    return length;
}

BOOL WINAPI TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int /*reserved*/, HWND owner,
                           const RECT* /*rect*/) {
    Menu* found = Find(menu);
    if (!found) {
        return FALSE;
    }
    vp::ModalRequest request;
    request.kind = "menu";
    Describe(*found, "", &request.text);
    request.flags = flags;
    // The menu's loop holds the mouse while it runs: whoever had the capture
    // loses it, and the release of the button that opened the menu is the
    // menu's.
    if (GetCapture()) {
        ReleaseCapture();
    }
    vp::ModalDriver& driver = vp::GetModalDriver();
    UINT command = 0;
    if (driver.RecordForPerson(request)) {
        command = vp::impl::RunPopupMenuWindow(Entries(*found), x, y, flags);
    } else {
        command = driver.AnswerMenu(request);
    }
    vp::impl::ForgetHeldButtons();
    // The menu's loop ran the program's messages, which may have changed the
    // menu: only an enabled item of this menu or its submenus can be chosen.
    if (!Offers(menu, command)) {
        return flags & TPM_RETURNCMD ? 0 : FALSE;
    }
    if (flags & TPM_RETURNCMD) {
        return static_cast<BOOL>(command);
    }
    PostMessageA(owner, WM_COMMAND, MAKEWPARAM(command, 0), 0);
    return TRUE;
}
