// Input from the front end or the tests, turned into posted WM_ messages.
#include <vplatform/input.h>

#include <algorithm>
#include <set>

#include "system/settings.h"
#include "text/encoding.h"
#include "window/input_state.h"
#include "window/window.h"

namespace vp::impl {
namespace {

struct InputState {
    POINT m_pointer{0, 0};
    std::set<UINT> m_keysDown;  // virtual keys, mouse buttons among them
    bool m_altAlone = false;    // ALT went down as a system key and no key came since
};

InputState g_input;

UINT ButtonKey(MouseButton button) {
    switch (button) {
        case MouseButton::Left:
            return VK_LBUTTON;
        case MouseButton::Right:
            return VK_RBUTTON;
        default:
            return VK_MBUTTON;
    }
}

// Built from the keys held when the message is posted: left button plus Shift gives 0x0001 |
// 0x0004, or 5.
WPARAM MouseKeyFlags() {
    WPARAM flags = 0;
    const auto& down = g_input.m_keysDown;
    if (down.count(VK_LBUTTON)) flags |= MK_LBUTTON;
    if (down.count(VK_RBUTTON)) flags |= MK_RBUTTON;
    if (down.count(VK_MBUTTON)) flags |= MK_MBUTTON;
    if (down.count(VK_SHIFT)) flags |= MK_SHIFT;
    if (down.count(VK_CONTROL)) flags |= MK_CONTROL;
    return flags;
}

// The capture, else the window under the pointer if it takes input.
HWND MouseTarget() {
    // The capture wins even if its window is disabled or the pointer is elsewhere; the tests below
    // apply only without one.
    if (HWND capture = GetCapture()) {
        return capture;
    }
    HWND under = WindowFromPoint(g_input.m_pointer);
    if (!under || under == DesktopHandle() || !IsWindowEnabled(under)) {
        return nullptr;
    }
    return under;
}

// Where the pointer is on the window: HTCLIENT always for the capture.
LRESULT HitAtPointer(HWND target) {
    if (GetCapture() == target) {
        return HTCLIENT;
    }
    POINT at = g_input.m_pointer;
    return SendMessageA(target, WM_NCHITTEST, 0, MAKELPARAM(at.x, at.y));
}

// The frame's message for a client one (WM_NCMOUSEMOVE for WM_MOUSEMOVE, ...).
UINT NonClientMessage(UINT message) { return message - WM_MOUSEMOVE + WM_NCMOUSEMOVE; }

// Over the client area the message carries client coordinates and the
// keys; over the frame its WM_NC twin carries the part and the screen point.
void PostMouse(HWND target, UINT message) {
    LRESULT hit = HitAtPointer(target);
    if (!IsWindow(target)) {
        return;
    }
    if (hit != HTCLIENT && hit != HTNOWHERE && hit != HTTRANSPARENT) {
        PostMessageA(target, NonClientMessage(message), static_cast<WPARAM>(hit),
                     MAKELPARAM(g_input.m_pointer.x, g_input.m_pointer.y));
        return;
    }
    POINT client = g_input.m_pointer;
    ScreenToClient(target, &client);
    PostMessageA(target, message, MouseKeyFlags(), MAKELPARAM(client.x, client.y));
}

UINT DownMessage(MouseButton button) {
    switch (button) {
        case MouseButton::Left:
            return WM_LBUTTONDOWN;
        case MouseButton::Right:
            return WM_RBUTTONDOWN;
        default:
            return WM_MBUTTONDOWN;
    }
}

UINT UpMessage(MouseButton button) {
    switch (button) {
        case MouseButton::Left:
            return WM_LBUTTONUP;
        case MouseButton::Right:
            return WM_RBUTTONUP;
        default:
            return WM_MBUTTONUP;
    }
}

UINT DoubleClickMessage(MouseButton button) {
    switch (button) {
        case MouseButton::Left:
            return WM_LBUTTONDBLCLK;
        case MouseButton::Right:
            return WM_RBUTTONDBLCLK;
        default:
            return WM_MBUTTONDBLCLK;
    }
}

HWND KeyTarget() {
    if (HWND focus = GetFocus()) {
        return focus;
    }
    return GetActiveWindow();
}

// Repeat count 1; key-up messages carry the previous-state and transition bits.
LPARAM KeyData(bool up) { return up ? static_cast<LPARAM>(0xC0000001u) : 1; }

// With ALT held and for F10, keys are system keys, except with CTRL held.
// ALT's own release is one only when no key came between its press and
// release (that is what opens a window's menu); after ALT+F4 it is a key-up.
bool IsSystemKey(UINT virtualKey, bool up) {
    const auto& down = g_input.m_keysDown;
    if (virtualKey == VK_MENU) {
        if (up) {
            bool alone = g_input.m_altAlone;
            g_input.m_altAlone = false;
            return alone;
        }
        g_input.m_altAlone = !down.count(VK_CONTROL);
        return g_input.m_altAlone;
    }
    if (virtualKey != VK_F10 && (down.count(VK_CONTROL) || !down.count(VK_MENU))) {
        return false;
    }
    g_input.m_altAlone = false;
    return true;
}

void PostKey(UINT virtualKey, bool up) {
    HWND target = KeyTarget();
    if (!target) {
        return;
    }
    bool system = IsSystemKey(virtualKey, up);
    LPARAM data = KeyData(up);
    if (system && (g_input.m_keysDown.count(VK_MENU) || (up && virtualKey == VK_MENU))) {
        data |= 0x20000000;
    }
    UINT message = system ? (up ? WM_SYSKEYUP : WM_SYSKEYDOWN) : (up ? WM_KEYUP : WM_KEYDOWN);
    PostMessageA(target, message, virtualKey, data);
}

}  // namespace
void ForgetHeldButtons() {
    // Shift, Control and other keys stay held; only the mouse buttons are dropped.
    for (UINT key : {VK_LBUTTON, VK_RBUTTON, VK_MBUTTON}) g_input.m_keysDown.erase(key);
}

}  // namespace vp::impl

using namespace vp::impl;

void vp::InputPointerMove(int x, int y) {
    g_input.m_pointer.x = std::clamp(x, 0, ScreenWidth() - 1);
    g_input.m_pointer.y = std::clamp(y, 0, ScreenHeight() - 1);
    HWND target = MouseTarget();
    if (!target) {
        return;
    }
    if (!GetCapture()) {
        LRESULT hit = HitAtPointer(target);
        SendMessageA(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target),
                     MAKELPARAM(static_cast<WORD>(hit), WM_MOUSEMOVE));
        if (!IsWindow(target)) {
            return;
        }
    }
    PostMouse(target, WM_MOUSEMOVE);
}

void vp::InputButtonDown(MouseButton button) {
    g_input.m_keysDown.insert(ButtonKey(button));
    if (HWND target = MouseTarget()) {
        PostMouse(target, DownMessage(button));
    }
}

void vp::InputButtonUp(MouseButton button) {
    // Erased before posting, so WM_LBUTTONUP arrives without MK_LBUTTON, while a down message
    // includes its own button.
    g_input.m_keysDown.erase(ButtonKey(button));
    if (HWND target = MouseTarget()) {
        PostMouse(target, UpMessage(button));
    }
}

// Stands for the second press only: the button stays held until InputButtonUp or
// ForgetHeldButtons. A class without CS_DBLCLKS gets an ordinary down message.
void vp::InputDoubleClick(MouseButton button) {
    g_input.m_keysDown.insert(ButtonKey(button));
    HWND target = MouseTarget();
    if (!target) {
        return;
    }
    Window* window = FindWindowRecord(target);
    bool wantsDoubleClicks = window && (ClassStyleOf(*window) & CS_DBLCLKS);
    PostMouse(target, wantsDoubleClicks ? DoubleClickMessage(button) : DownMessage(button));
}

void vp::InputWheel(int delta) {
    HWND target = MouseTarget();
    if (!target) {
        return;
    }
    // The delta travels as a signed 16-bit value in the high word: -120 becomes 0xFF88.
    WPARAM wparam = MAKEWPARAM(static_cast<WORD>(MouseKeyFlags()), static_cast<WORD>(static_cast<short>(delta)));
    // The wheel message carries screen coordinates, unlike the other mouse messages, which
    // PostMouse converts.
    PostMessageA(target, WM_MOUSEWHEEL, wparam, MAKELPARAM(g_input.m_pointer.x, g_input.m_pointer.y));
}

void vp::InputKeyDown(UINT virtualKey) {
    g_input.m_keysDown.insert(virtualKey);
    PostKey(virtualKey, false);
}

void vp::InputKeyUp(UINT virtualKey) {
    g_input.m_keysDown.erase(virtualKey);
    PostKey(virtualKey, true);
}

void vp::InputChar(UINT code) {
    if (HWND target = KeyTarget()) {
        PostMessageA(target, WM_CHAR, code, 1);
    }
}

void vp::InputText(const std::string& cp932) {
    for (size_t i = 0; i < cp932.size(); ++i) {
        auto byte = static_cast<unsigned char>(cp932[i]);
        UINT code = byte;
        // A lead byte takes the next byte with it: 0x82 0xA0 becomes the single code 0x82A0. A
        // lead byte at the very end is sent alone.
        if (IsCp932LeadByte(byte) && i + 1 < cp932.size()) {
            code = static_cast<UINT>(byte) << 8 | static_cast<unsigned char>(cp932[++i]);
        }
        InputChar(code);
        // Each character is handled before the next is posted, so a focus change it causes
        // redirects the rest of the text.
        PumpMessages();
    }
}

BOOL WINAPI GetCursorPos(LPPOINT point) {
    if (!point) {
        return FALSE;
    }
    *point = g_input.m_pointer;
    return TRUE;
}

BOOL WINAPI SetCursorPos(int x, int y) {
    // Moving the pointer from code moves it for everyone, with the same messages.
    vp::InputPointerMove(x, y);
    return TRUE;
}

short WINAPI GetKeyState(int virtualKey) {
    // 0x8000 makes the short negative, which is what TranslateMessage tests for. The toggle bit is
    // not reported.
    return g_input.m_keysDown.count(static_cast<UINT>(virtualKey)) ? static_cast<short>(0x8000) : 0;
}
