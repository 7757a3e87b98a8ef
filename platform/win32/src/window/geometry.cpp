// Window rectangles, coordinates and hit-testing.
#include <algorithm>
#include <vector>

#include "window/paint.h"
#include "window/window.h"

using namespace vp::impl;

namespace {

// Keeps window rectangles in the parent's client coordinates and derives client, screen and
// hit-test answers from them. MoveWindow and SetWindowPos both go through PlaceWindow, which
// stores the rectangle, invalidates the affected areas and sends WM_MOVE and WM_SIZE. Z-order is
// the order of the parent's m_children, front first, so hit-testing takes the first match. The
// client area fills the whole window, so the client origin on screen is also the window's top left
// corner.
void MoveInZOrder(Window& window, HWND after) {
    Window* parent = FindWindowRecord(window.m_parent);
    if (!parent) {
        return;
    }
    auto& siblings = parent->m_children;
    // The anchor must be another sibling; otherwise the order stays as it is. Were the window its
    // own anchor, the erase below would remove the anchor too.
    if (after != HWND_TOP && after != HWND_BOTTOM &&
        (after == window.m_handle || std::find(siblings.begin(), siblings.end(), after) == siblings.end())) {
        return;
    }
    siblings.erase(std::remove(siblings.begin(), siblings.end(), window.m_handle), siblings.end());
    if (after == HWND_TOP) {
        siblings.insert(siblings.begin(), window.m_handle);
    } else if (after == HWND_BOTTOM) {
        siblings.push_back(window.m_handle);
    } else {
        // The anchor is searched for after the erase, which shifts positions: moving A behind B in
        // A, B, C leaves B, C, then gives B, A, C.
        siblings.insert(std::find(siblings.begin(), siblings.end(), after) + 1, window.m_handle);
    }
}

// Moves and sizes; WM_MOVE and WM_SIZE go out for what changed (of the
// client area: its origin in the parent, its size).
BOOL PlaceWindow(HWND hwnd, RECT rect, bool repaint, bool frameChanged = false) {
    Window* window = FindWindowRecord(hwnd);
    if (!window || hwnd == DesktopHandle()) {
        return FALSE;
    }
    rect.right = std::max(rect.right, rect.left);
    rect.bottom = std::max(rect.bottom, rect.top);
    RECT old = window->m_rect;
    bool moved = rect.left != old.left || rect.top != old.top;
    bool sized = rect.right - rect.left != old.right - old.left || rect.bottom - rect.top != old.bottom - old.top;
    if (!moved && !sized && !frameChanged) {
        return TRUE;
    }
    if (repaint && IsWindowVisible(hwnd)) {
        InvalidateParentArea(hwnd);
    }
    const RECT oldClient = window->m_client;
    window->m_rect = rect;
    if (sized || frameChanged) {
        RecalcClientArea(hwnd);
        window = FindWindowRecord(hwnd);
        if (!window) {
            return TRUE;
        }
    }
    if (repaint && IsWindowVisible(hwnd)) {
        InvalidateTree(hwnd);
    }
    const RECT client = window->m_client;
    bool clientMoved = moved || client.left != oldClient.left || client.top != oldClient.top;
    bool clientSized = client.right - client.left != oldClient.right - oldClient.left ||
                       client.bottom - client.top != oldClient.bottom - oldClient.top;
    if (clientMoved) {
        SendMessageA(hwnd, WM_MOVE, 0, MAKELPARAM(rect.left + client.left, rect.top + client.top));
    }
    if (clientSized && FindWindowRecord(hwnd)) {
        SendMessageA(hwnd, WM_SIZE, SIZE_RESTORED,
                     MAKELPARAM(client.right - client.left, client.bottom - client.top));
    }
    return TRUE;
}

// Right and bottom are exclusive: a span from 0 to 10 holds 9 but not 10, and an empty rectangle
// holds no point.
bool Contains(const RECT& rect, POINT point) {
    return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}

bool TakesPointer(const Window& record, POINT point) {
    return (record.m_style & WS_VISIBLE) && Contains(record.m_rect, point);
}

// Asks the window what lies at the screen point; a window that answers
// HTTRANSPARENT (a group box) lets the windows beneath it have the point.
bool AnswersHitTest(HWND hwnd, POINT screenPoint) {
    LRESULT hit = SendMessageA(hwnd, WM_NCHITTEST, 0, MAKELPARAM(screenPoint.x, screenPoint.y));
    return hit != HTTRANSPARENT && IsWindow(hwnd);
}

// The deepest child of window at the point (client coordinates of window)
// that does not pass it on, searched from the top of the z-order down; null
// when every child there is transparent.
HWND DeepestChildAt(HWND hwnd, POINT point, POINT screenPoint) {
    const Window* window = FindWindowRecord(hwnd);
    if (!window) {
        return nullptr;
    }
    for (HWND child : std::vector<HWND>(window->m_children)) {
        const Window* record = FindWindowRecord(child);
        // Hidden and disabled children are transparent to the pointer.
        if (!record || !TakesPointer(*record, point) || (record->m_style & WS_DISABLED)) {
            continue;
        }
        POINT inner{point.x - record->m_rect.left - record->m_client.left,
                    point.y - record->m_rect.top - record->m_client.top};
        if (HWND deeper = DeepestChildAt(child, inner, screenPoint)) {
            return deeper;
        }
        if (AnswersHitTest(child, screenPoint)) {
            return child;
        }
    }
    return nullptr;
}

}  // namespace

BOOL WINAPI GetClientRect(HWND hwnd, LPRECT rect) {
    Window* window = FindWindowRecord(hwnd);
    if (!window || !rect) {
        return FALSE;
    }
    *rect = RECT{0, 0, window->m_client.right - window->m_client.left, window->m_client.bottom - window->m_client.top};
    return TRUE;
}

BOOL WINAPI GetWindowRect(HWND hwnd, LPRECT rect) {
    Window* window = FindWindowRecord(hwnd);
    if (!window || !rect) {
        return FALSE;
    }
    POINT origin = WindowOriginOnScreen(hwnd);
    *rect = RECT{origin.x, origin.y, origin.x + window->m_rect.right - window->m_rect.left,
                 origin.y + window->m_rect.bottom - window->m_rect.top};
    return TRUE;
}

BOOL WINAPI MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
    return PlaceWindow(hwnd, RECT{x, y, x + width, y + height}, repaint != FALSE);
}

BOOL WINAPI SetWindowPos(HWND hwnd, HWND after, int x, int y, int cx, int cy, UINT flags) {
    Window* window = FindWindowRecord(hwnd);
    if (!window || hwnd == DesktopHandle()) {
        return FALSE;
    }
    if (!(flags & SWP_NOZORDER)) {
        MoveInZOrder(*window, after);
    }
    RECT rect = window->m_rect;
    if (!(flags & SWP_NOMOVE)) {
        OffsetRect(&rect, x - rect.left, y - rect.top);
    }
    if (!(flags & SWP_NOSIZE)) {
        rect.right = rect.left + cx;
        rect.bottom = rect.top + cy;
    }
    if (!PlaceWindow(hwnd, rect, true, (flags & SWP_FRAMECHANGED) != 0)) {
        return FALSE;
    }
    if (flags & SWP_SHOWWINDOW) {
        ShowWindow(hwnd, (flags & SWP_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
    } else if (flags & SWP_HIDEWINDOW) {
        ShowWindow(hwnd, SW_HIDE);
    }
    return TRUE;
}

BOOL WINAPI ScreenToClient(HWND hwnd, LPPOINT point) {
    if (!FindWindowRecord(hwnd) || !point) {
        return FALSE;
    }
    POINT origin = ClientOriginOnScreen(hwnd);
    point->x -= origin.x;
    point->y -= origin.y;
    return TRUE;
}

BOOL WINAPI ClientToScreen(HWND hwnd, LPPOINT point) {
    if (!FindWindowRecord(hwnd) || !point) {
        return FALSE;
    }
    POINT origin = ClientOriginOnScreen(hwnd);
    point->x += origin.x;
    point->y += origin.y;
    return TRUE;
}

HWND WINAPI WindowFromPoint(POINT screenPoint) {
    const Window* desktop = FindWindowRecord(DesktopHandle());
    for (HWND top : std::vector<HWND>(desktop->m_children)) {
        const Window* record = FindWindowRecord(top);
        if (!record || !TakesPointer(*record, screenPoint)) {
            continue;
        }
        POINT inner{screenPoint.x - record->m_rect.left - record->m_client.left,
                    screenPoint.y - record->m_rect.top - record->m_client.top};
        if (HWND child = DeepestChildAt(top, inner, screenPoint)) {
            return child;
        }
        if (AnswersHitTest(top, screenPoint)) {
            return top;
        }
    }
    return DesktopHandle();
}
