// Showing, hiding, enabling and disabling windows.
#include "window/paint.h"
#include "window/window.h"

using namespace vp::impl;

// Reads and changes the WS_VISIBLE and WS_DISABLED bits of the window records, with the messages,
// repaints and loss of focus or capture that a change brings. A window counts as visible only when
// its ancestors are too, while showing and enabling work on the window's own bit. A message sent
// on the way may destroy the window, so ShowWindow looks the record up again before using it.
BOOL WINAPI IsWindowVisible(HWND hwnd) {
    Window* window = FindWindowRecord(hwnd);
    if (!window) {
        return FALSE;
    }
    for (; window; window = FindWindowRecord(window->m_parent)) {
        if (!(window->m_style & WS_VISIBLE)) {
            return FALSE;
        }
    }
    return TRUE;
}

BOOL WINAPI ShowWindow(HWND hwnd, int command) {
    Window* window = FindWindowRecord(hwnd);
    if (!window || hwnd == DesktopHandle()) {
        return FALSE;
    }
    bool wasVisible = (window->m_style & WS_VISIBLE) != 0;
    bool show = command != SW_HIDE;
    // A repeated show or hide sends no message and repaints nothing, but a repeated show can still
    // activate the window below.
    if (show != wasVisible) {
        SendMessageA(hwnd, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
        window = FindWindowRecord(hwnd);
        if (!window) {
            return wasVisible ? TRUE : FALSE;
        }
        if (show) {
            window->m_style |= WS_VISIBLE;
            InvalidateTree(hwnd);
        } else {
            InvalidateParentArea(hwnd);
            window->m_style &= ~static_cast<DWORD>(WS_VISIBLE);
            // The capture may be held by a child of the hidden window, so the whole subtree is
            // tested.
            if (IsSelfOrDescendant(hwnd, GetCapture())) {
                ReleaseCapture();
            }
        }
    }
    bool activates = command != SW_HIDE && command != SW_SHOWNA && command != SW_SHOWNOACTIVATE;
    window = FindWindowRecord(hwnd);
    if (window && activates && !(window->m_style & WS_CHILD)) {
        SetActiveWindow(hwnd);
    }
    return wasVisible ? TRUE : FALSE;
}

BOOL WINAPI IsWindowEnabled(HWND hwnd) {
    Window* window = FindWindowRecord(hwnd);
    return window && !(window->m_style & WS_DISABLED) ? TRUE : FALSE;
}

BOOL WINAPI EnableWindow(HWND hwnd, BOOL enable) {
    Window* window = FindWindowRecord(hwnd);
    if (!window) {
        return FALSE;
    }
    bool wasDisabled = (window->m_style & WS_DISABLED) != 0;
    // The ! turns the BOOL into a plain bool, so any nonzero value means enable: 5 on an enabled
    // window compares false with false and returns without sending WM_ENABLE.
    if (wasDisabled == !enable) {
        return wasDisabled ? TRUE : FALSE;
    }
    if (enable) {
        window->m_style &= ~static_cast<DWORD>(WS_DISABLED);
    } else {
        window->m_style |= WS_DISABLED;
        // A disabled window takes no input: it loses the keyboard and the mouse.
        if (IsSelfOrDescendant(hwnd, GetFocus())) {
            SetFocus(nullptr);
        }
        if (IsSelfOrDescendant(hwnd, GetCapture())) {
            ReleaseCapture();
        }
    }
    InvalidateRect(hwnd, nullptr, TRUE);
    SendMessageA(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
    return wasDisabled ? TRUE : FALSE;
}
