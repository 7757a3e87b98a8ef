// The default window procedure.
#include "text/encoding.h"
#include "window/class.h"
#include "window/close_box_loop.h"
#include "window/move_size_loop.h"
#include "window/non_client.h"
#include "window/window.h"

using namespace vp::impl;

namespace {

// Answers messages through one switch that works on the window's record: text lives in m_text, a
// close becomes DestroyWindow, a move or size command enters RunMoveSizeLoop. A handle without a
// record gets 0 before the message is looked at. Cursor choice is split out because a child first
// sends WM_SETCURSOR to its parent, whose own handling may be this same default, so the question
// climbs until an ancestor answers or the chain of children ends.
LRESULT DefaultSetCursor(HWND hwnd, WPARAM wparam, LPARAM lparam) {
    Window* window = FindWindowRecord(hwnd);
    if (!window) {
        return FALSE;
    }
    // The parent may choose the cursor for its children.
    if ((window->m_style & WS_CHILD) && window->m_parent) {
        if (SendMessageA(window->m_parent, WM_SETCURSOR, wparam, lparam)) {
            return TRUE;
        }
        // The parent's procedure may have destroyed this window, so the earlier record pointer is
        // not reused.
        window = FindWindowRecord(hwnd);
        if (!window) {
            return FALSE;
        }
    }
    HCURSOR cursor = ClassCursorOf(*window);
    if (LOWORD(lparam) == HTCLIENT && cursor) {
        SetCursor(cursor);
        return TRUE;
    }
    return FALSE;
}

// The sizing command of a part of a sizing frame (WMSZ_ edge in the low bits).
WPARAM SizeCommandFor(LRESULT hit) {
    switch (hit) {
        case HTLEFT:
            return SC_SIZE | WMSZ_LEFT;
        case HTRIGHT:
            return SC_SIZE | WMSZ_RIGHT;
        case HTTOP:
            return SC_SIZE | WMSZ_TOP;
        case HTTOPLEFT:
            return SC_SIZE | WMSZ_TOPLEFT;
        case HTTOPRIGHT:
            return SC_SIZE | WMSZ_TOPRIGHT;
        case HTBOTTOM:
            return SC_SIZE | WMSZ_BOTTOM;
        case HTBOTTOMLEFT:
            return SC_SIZE | WMSZ_BOTTOMLEFT;
        case HTBOTTOMRIGHT:
            return SC_SIZE | WMSZ_BOTTOMRIGHT;
        default:
            return 0;
    }
}

// A press on the frame: the caption moves the window, a sizing edge sizes
// it, the close box closes it once released over it. The press activates
// the window first, as any press on it does.
LRESULT FramePressed(HWND hwnd, WPARAM hit, LPARAM lparam) {
    if (!(GetWindowLongA(hwnd, GWL_STYLE) & WS_CHILD)) {
        SetActiveWindow(hwnd);
    }
    if (hit == HTCLOSE) {
        RunCloseBoxLoop(hwnd);
    } else if (hit == HTCAPTION) {
        SendMessageA(hwnd, WM_SYSCOMMAND, SC_MOVE | HTCAPTION, lparam);
    } else if (WPARAM command = SizeCommandFor(static_cast<LRESULT>(hit))) {
        SendMessageA(hwnd, WM_SYSCOMMAND, command, lparam);
    }
    return 0;
}

}  // namespace

LRESULT WINAPI DefWindowProcA(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    Window* window = FindWindowRecord(hwnd);
    if (!window) {
        return 0;
    }
    switch (msg) {
        case WM_NCCREATE: {
            const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lparam);
            if (create && create->lpszName && !IS_INTRESOURCE(create->lpszName)) {
                window->m_text = create->lpszName;
            }
            return TRUE;
        }
        case WM_SETTEXT: {
            const char* text = reinterpret_cast<const char*>(lparam);
            window->m_text = text ? text : "";
            // The caption shows the text.
            if ((window->m_style & WS_CAPTION) == WS_CAPTION) {
                window->m_frameDirty = true;
            }
            return TRUE;
        }
        case WM_GETTEXT:
            return CopyTextToBuffer(window->m_text, reinterpret_cast<char*>(lparam), static_cast<int>(wparam));
        case WM_GETTEXTLENGTH:
            return static_cast<LRESULT>(window->m_text.size());
        case WM_CLOSE:
            DestroyWindow(hwnd);
            return 0;
        case WM_SYSCOMMAND:
            if ((wparam & 0xFFF0) == SC_MOVE || (wparam & 0xFFF0) == SC_SIZE) {
                RunMoveSizeLoop(hwnd, wparam, lparam);
            } else if ((wparam & 0xFFF0) == SC_CLOSE) {
                SendMessageA(hwnd, WM_CLOSE, 0, 0);
            }
            return 0;
        case WM_SYSKEYDOWN:
            // A control passes system keys up to the window it sits in.
            if ((window->m_style & WS_CHILD) && window->m_parent) {
                return SendMessageA(window->m_parent, msg, wparam, lparam);
            }
            if (wparam == VK_F4 && (lparam & 0x20000000)) {
                PostMessageA(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
            }
            return 0;
        case WM_NCCALCSIZE: {
            // In: the window rectangle (parent coordinates); out: the client area.
            if (wparam) {
                auto* params = reinterpret_cast<NCCALCSIZE_PARAMS*>(lparam);
                params->rgrc[0] = ClientFromWindowRect(hwnd, params->rgrc[0]);
            } else if (auto* rect = reinterpret_cast<RECT*>(lparam)) {
                *rect = ClientFromWindowRect(hwnd, *rect);
            }
            return 0;
        }
        case WM_NCHITTEST:
            return FrameHitTest(hwnd, POINT{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)});
        case WM_NCPAINT:
            PaintFrame(hwnd, window->m_captionActive);
            return 0;
        case WM_NCACTIVATE:
            // Painted with the next paint; a window going away paints nothing.
            window->m_captionActive = wparam != FALSE;
            window->m_frameDirty = window->m_frameDirty || !window->m_destroying;
            return TRUE;
        case WM_NCLBUTTONDOWN:
            return FramePressed(hwnd, wparam, lparam);
        case WM_SETCURSOR:
            return DefaultSetCursor(hwnd, wparam, lparam);
        case WM_PAINT: {
            // Painting nothing still validates, and erases through WM_ERASEBKGND.
            PAINTSTRUCT paint;
            if (BeginPaint(hwnd, &paint)) {
                EndPaint(hwnd, &paint);
            }
            return 0;
        }
        case WM_ERASEBKGND: {
            const WindowClass* cls = window->m_class;
            HDC dc = reinterpret_cast<HDC>(wparam);
            RECT area;
            if (!cls || !cls->m_background || GetClipBox(dc, &area) == ERROR) {
                return 0;
            }
            FillRect(dc, &area, cls->m_background);
            return 1;
        }
        case WM_ACTIVATE:
            // An activated window takes the focus unless it already holds it.
            if (LOWORD(wparam) != WA_INACTIVE && !IsSelfOrDescendant(hwnd, GetFocus())) {
                SetFocus(hwnd);
            }
            return 0;
        case WM_VKEYTOITEM:
        case WM_CHARTOITEM:
            return -1;  // the list box acts on the key itself
        default:
            return 0;
    }
}
