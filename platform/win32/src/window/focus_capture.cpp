// Keyboard focus, activation and mouse capture.
#include "window/window.h"

namespace vp::impl {
namespace {

// Tracks the focused, active and capturing windows in one shared record and sends the messages
// that announce a change. A stored handle may outlive its window, so the getters pass it through
// Live, which turns a handle without a record into null. Any send can re-enter these functions or
// destroy a window, so state and records are checked again afterwards. SetFocus activates the
// top-level window around its target; SetActiveWindow leaves the focus to the window's WM_ACTIVATE
// handling.
struct FocusState {
    HWND m_focus = nullptr;
    HWND m_active = nullptr;
    HWND m_capture = nullptr;
};

FocusState g_focus;

HWND Live(HWND hwnd) { return FindWindowRecord(hwnd) ? hwnd : nullptr; }

}  // namespace

void ForgetFocusAndCaptureIn(HWND hwnd) {
    if (IsSelfOrDescendant(hwnd, g_focus.m_capture)) {
        ReleaseCapture();
    }
    if (IsSelfOrDescendant(hwnd, g_focus.m_focus)) {
        Window* window = FindWindowRecord(hwnd);
        bool child = window && (window->m_style & WS_CHILD);
        SetFocus(child ? window->m_parent : nullptr);
    }
    if (IsSelfOrDescendant(hwnd, g_focus.m_active)) {
        Window* window = FindWindowRecord(hwnd);
        HWND owner = window ? Live(window->m_owner) : nullptr;
        if (owner) {
            SetActiveWindow(owner);
        } else {
            SendMessageA(g_focus.m_active, WM_NCACTIVATE, FALSE, 0);
            SendMessageA(g_focus.m_active, WM_ACTIVATE, WA_INACTIVE, 0);
            g_focus.m_active = nullptr;
        }
    }
}

}  // namespace vp::impl

using namespace vp::impl;

HWND WINAPI SetFocus(HWND hwnd) {
    if (hwnd && !FindWindowRecord(hwnd)) {
        return nullptr;
    }
    HWND old = Live(g_focus.m_focus);
    if (old == hwnd) {
        return old;
    }
    if (old) {
        SendMessageA(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
    }
    if (hwnd && !FindWindowRecord(hwnd)) {
        g_focus.m_focus = nullptr;
        return old;
    }
    g_focus.m_focus = hwnd;
    if (hwnd) {
        // Focus inside a window that is not active activates it first.
        HWND top = TopLevelOf(hwnd);
        if (top && top != Live(g_focus.m_active)) {
            HWND previousActive = Live(g_focus.m_active);
            BringToTop(top);
            g_focus.m_active = top;
            if (previousActive) {
                SendMessageA(previousActive, WM_NCACTIVATE, FALSE, 0);
                SendMessageA(previousActive, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(top));
            }
            SendMessageA(top, WM_NCACTIVATE, TRUE, 0);
            // The focus is already inside, so the default activation keeps it.
            SendMessageA(top, WM_ACTIVATE, WA_ACTIVE, reinterpret_cast<LPARAM>(previousActive));
        }
        if (g_focus.m_focus != hwnd || !FindWindowRecord(hwnd)) {
            return old;
        }
        SendMessageA(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
    }
    return old;
}

HWND WINAPI GetFocus() { return Live(g_focus.m_focus); }

HWND WINAPI SetActiveWindow(HWND hwnd) {
    HWND top = TopLevelOf(hwnd);
    if (!top) {
        return nullptr;
    }
    HWND old = Live(g_focus.m_active);
    if (old == top) {
        return old;
    }
    BringToTop(top);
    g_focus.m_active = top;
    if (old) {
        SendMessageA(old, WM_NCACTIVATE, FALSE, 0);
        SendMessageA(old, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(top));
    }
    if (Live(top)) {
        SendMessageA(top, WM_NCACTIVATE, TRUE, 0);
    }
    if (Live(top)) {
        SendMessageA(top, WM_ACTIVATE, WA_ACTIVE, reinterpret_cast<LPARAM>(old));
    }
    return old;
}

HWND WINAPI GetActiveWindow() { return Live(g_focus.m_active); }

HWND WINAPI SetCapture(HWND hwnd) {
    if (!FindWindowRecord(hwnd)) {
        return nullptr;
    }
    HWND old = Live(g_focus.m_capture);
    // Stored before the message, so GetCapture inside the loser's handler already names the new
    // holder.
    g_focus.m_capture = hwnd;
    if (old && old != hwnd) {
        SendMessageA(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
    }
    return old;
}

BOOL WINAPI ReleaseCapture() {
    HWND old = Live(g_focus.m_capture);
    // Cleared first, so a handler that calls ReleaseCapture again finds no holder and the messages
    // do not recurse.
    g_focus.m_capture = nullptr;
    if (old) {
        SendMessageA(old, WM_CAPTURECHANGED, 0, 0);
    }
    return TRUE;
}

HWND WINAPI GetCapture() { return Live(g_focus.m_capture); }
