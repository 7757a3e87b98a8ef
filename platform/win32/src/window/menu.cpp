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
    std::string text;  // code page 932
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

// The request text: one line per item, "-" for separators, disabled items
// in brackets, checked items with "*" before their text, each with its
// command id.
std::string Describe(const Menu& menu) {
    std::string text;
    for (const MenuItem& item : menu.items) {
        if (!text.empty()) text += "\n";
        if (item.flags & MF_SEPARATOR) {
            text += "-";
            continue;
        }
        char id[24];
        std::snprintf(id, sizeof id, "%u ", item.id);
        bool disabled = item.flags & (MF_GRAYED | MF_DISABLED);
        std::string shown = (item.flags & MF_CHECKED ? "*" : "") + item.text;
        text += id + (disabled ? "[" + shown + "]" : shown);
    }
    return text;
}

// The item `item` names by command id or, with MF_BYPOSITION, by position.
MenuItem* FindItem(HMENU menu, UINT item, UINT flags) {
    Menu* found = Find(menu);
    if (!found) {
        return nullptr;
    }
    if (flags & MF_BYPOSITION) {
        return item < found->items.size() ? &found->items[item] : nullptr;
    }
    for (MenuItem& candidate : found->items) {
        if (candidate.id == item && !(candidate.flags & MF_SEPARATOR)) {
            return &candidate;
        }
    }
    return nullptr;
}

}  // namespace

HMENU WINAPI CreatePopupMenu() {
    HMENU handle = reinterpret_cast<HMENU>(g_nextMenu++);
    Menus()[handle] = Menu{};
    return handle;
}

BOOL WINAPI DestroyMenu(HMENU menu) { return Menus().erase(menu) ? TRUE : FALSE; }

BOOL WINAPI AppendMenuA(HMENU menu, UINT flags, UINT_PTR id, LPCSTR text) {
    Menu* found = Find(menu);
    if (!found) {
        return FALSE;
    }
    found->items.push_back(MenuItem{flags, static_cast<UINT>(id), (flags & MF_SEPARATOR) || !text ? "" : text});
    return TRUE;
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
    Menu* found = Find(menu);
    if (!found) {
        return 0;
    }
    for (size_t i = 0; i < found->items.size(); ++i) {
        const MenuItem& item = found->items[i];
        bool match = (flags & MF_BYPOSITION) ? i == id : item.id == id && !(item.flags & MF_SEPARATOR);
        if (!match) continue;
        int length = static_cast<int>(item.text.size());
        if (buffer && size > 0) {
            int copied = std::min(length, size - 1);
            std::memcpy(buffer, item.text.data(), static_cast<size_t>(copied));
            buffer[copied] = '\0';
            return copied;
        }
        return length;
    }
    return 0;
}

BOOL WINAPI TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int /*reserved*/, HWND owner,
                           const RECT* /*rect*/) {
    Menu* found = Find(menu);
    if (!found) {
        return FALSE;
    }
    vp::ModalRequest request;
    request.kind = "menu";
    request.text = Describe(*found);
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
        std::vector<vp::impl::PopupMenuEntry> entries;
        for (const MenuItem& item : found->items) {
            entries.push_back(vp::impl::PopupMenuEntry{item.flags, item.id, item.text});
        }
        command = vp::impl::RunPopupMenuWindow(entries, x, y, flags);
    } else {
        command = driver.AnswerMenu(request);
    }
    vp::impl::ForgetHeldButtons();
    // The menu's loop ran the program's messages: look the menu up again.
    found = Find(menu);
    if (!found) {
        return FALSE;
    }
    // Only an enabled item of this menu can be chosen.
    bool offered = false;
    for (const MenuItem& item : found->items) {
        offered |= command != 0 && item.id == command && !(item.flags & (MF_SEPARATOR | MF_GRAYED | MF_DISABLED));
    }
    if (!offered) {
        return flags & TPM_RETURNCMD ? 0 : FALSE;
    }
    if (flags & TPM_RETURNCMD) {
        return static_cast<BOOL>(command);
    }
    PostMessageA(owner, WM_COMMAND, MAKEWPARAM(command, 0), 0);
    return TRUE;
}
