// The default window procedure.
#include "text/encoding.h"
#include "window/class.h"
#include "window/move_size_loop.h"
#include "window/window.h"

using namespace vp::impl;

namespace {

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
            }
            return 0;
        case WM_NCHITTEST: {
            // The whole window is client area: there is no caption or border.
            RECT rect;
            GetWindowRect(hwnd, &rect);
            POINT point{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
            return PtInRect(&rect, point) ? HTCLIENT : HTNOWHERE;
        }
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
