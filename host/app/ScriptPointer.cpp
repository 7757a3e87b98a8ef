#include "ScriptPointer.h"

namespace {

// The open drop-down list of a combo box: the visible top-level "ComboLBox".
HWND OpenDropDownList() {
    for (HWND top = GetWindow(GetDesktopWindow(), GW_CHILD); top; top = GetWindow(top, GW_HWNDNEXT)) {
        char className[32] = {};
        GetClassNameA(top, className, sizeof(className));
        if (std::string(className) == "ComboLBox" && IsWindowVisible(top)) return top;
    }
    return nullptr;
}

}  // namespace

void ClickAt(POINT screen, vp::MouseButton button) {
    vp::InputPointerMove(screen.x, screen.y);
    vp::PumpMessages();
    vp::InputButtonDown(button);
    vp::PumpMessages();
    // A menu the press opened has taken the release already.
    int key = button == vp::MouseButton::Left ? VK_LBUTTON : button == vp::MouseButton::Right ? VK_RBUTTON : VK_MBUTTON;
    if (GetKeyState(key) < 0) {
        vp::InputButtonUp(button);
        vp::PumpMessages();
    }
}

POINT CentreOf(HWND window) {
    RECT rect;
    GetWindowRect(window, &rect);
    return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

void PressKey(UINT key) {
    vp::InputKeyDown(key);
    vp::PumpMessages();
    vp::InputKeyUp(key);
    vp::PumpMessages();
}

void PressKeyChord(const KeyChord& chord) {
    for (UINT modifier : chord.modifiers) {
        vp::InputKeyDown(modifier);
        vp::PumpMessages();
    }
    PressKey(chord.key);
    for (auto modifier = chord.modifiers.rbegin(); modifier != chord.modifiers.rend(); ++modifier) {
        vp::InputKeyUp(*modifier);
        vp::PumpMessages();
    }
}

bool PickListItem(HWND combo, int index, std::string* error) {
    // The drop button, at the right end, opens every kind of combo box.
    RECT box;
    GetWindowRect(combo, &box);
    ClickAt(POINT{box.right - 4, (box.top + box.bottom) / 2});
    HWND list = OpenDropDownList();
    if (!list) {
        *error = "the list opened no drop-down";
        return false;
    }
    SendMessageA(combo, CB_SETTOPINDEX, static_cast<WPARAM>(index), 0);
    vp::PumpMessages();
    int row = index - static_cast<int>(SendMessageA(combo, CB_GETTOPINDEX, 0, 0));
    int height = static_cast<int>(SendMessageA(combo, CB_GETITEMHEIGHT, 0, 0));
    RECT rect;
    GetWindowRect(list, &rect);
    // Near the item's left end: a long list has its scroll bar on the right.
    ClickAt(POINT{rect.left + 4, rect.top + 1 + row * height + height / 2});
    return true;
}
