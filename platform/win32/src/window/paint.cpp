/*
 * Keeps three marks on each window's record: one bounding rectangle of client area to repaint, a
 * flag to erase it first and a flag for a dirty frame. Moves, hides and InvalidateRect add to
 * these marks through AddToUpdate and ExposeFrame, which work in the window's own client
 * coordinates, so an area is shifted at every step down the tree. NextWindowToPaint picks a
 * marked, visible window, and DeliverPaint sends it WM_NCPAINT and then WM_PAINT. Sending WM_PAINT
 * does not itself clear the rectangle; ValidateRect shrinks or drops it.
 */
#include "window/paint.h"

#include <algorithm>
#include <vector>

#include "window/window.h"

namespace vp::impl {
namespace {

RECT ClientRectOf(const Window& window) {
    return RECT{0, 0, window.m_client.right - window.m_client.left, window.m_client.bottom - window.m_client.top};
}

// The whole window in its client coordinates.
RECT FrameRectOf(const Window& window) {
    // m_client is measured from the window's top-left corner, so the frame starts at negative
    // coordinates. A 200 by 150 window with m_client {3, 22, 197, 147} gives {-3, -22, 197, 128},
    // around a client area of {0, 0, 194, 125}.
    RECT frame{0, 0, window.m_rect.right - window.m_rect.left, window.m_rect.bottom - window.m_rect.top};
    OffsetRect(&frame, -window.m_client.left, -window.m_client.top);
    return frame;
}

bool HasFrame(const Window& window) {
    RECT frame = FrameRectOf(window);
    RECT client = ClientRectOf(window);
    return EqualRect(&frame, &client) == FALSE;
}

// An area (client coordinates of the window) seen again: the frame paints
// again when the area reaches it.
void ExposeFrame(Window& window, const RECT& area) {
    RECT client = ClientRectOf(window);
    RECT frame = FrameRectOf(window);
    RECT inFrame;
    // An area wholly inside the client area cannot touch the frame; one that sticks out on any
    // side may.
    bool inClient = area.left >= client.left && area.top >= client.top && area.right <= client.right &&
                    area.bottom <= client.bottom;
    if (HasFrame(window) && !inClient && IntersectRect(&inFrame, &area, &frame)) {
        window.m_frameDirty = true;
    }
}

// A child's rectangle moved into its own client coordinates.
RECT IntoChild(const Window& child, RECT area) {
    // Two offsets apply: the child's place in its parent, then its client area's place in the
    // child. With m_rect.left 10 and m_client.left 2, the parent's x of 15 becomes 3.
    OffsetRect(&area, -child.m_rect.left - child.m_client.left, -child.m_rect.top - child.m_client.top);
    return area;
}

void AddToUpdate(Window& window, RECT area, bool erase) {
    RECT client = ClientRectOf(window);
    area.left = std::max(area.left, client.left);
    area.top = std::max(area.top, client.top);
    area.right = std::min(area.right, client.right);
    area.bottom = std::min(area.bottom, client.bottom);
    // Nothing is left after clipping, so the erase flag stays as it was too.
    if (area.left >= area.right || area.top >= area.bottom) {
        return;
    }
    if (!window.m_hasUpdate) {
        window.m_update = area;
        window.m_hasUpdate = true;
    } else {
        // The union is a bounding box: {0, 0, 10, 10} and {50, 50, 60, 60} become {0, 0, 60, 60},
        // including ground neither covered.
        window.m_update.left = std::min(window.m_update.left, area.left);
        window.m_update.top = std::min(window.m_update.top, area.top);
        window.m_update.right = std::max(window.m_update.right, area.right);
        window.m_update.bottom = std::max(window.m_update.bottom, area.bottom);
    }
    // Once one caller asks for erasing, later calls without it do not withdraw the request.
    window.m_erase = window.m_erase || erase;
}

// An uncovered area: the window and every visible window inside it that
// the area reaches paint again (area in the window's client coordinates).
void Expose(Window& window, RECT area) {
    ExposeFrame(window, area);
    AddToUpdate(window, area, true);
    // The area goes down unclipped; each child's own ExposeFrame and AddToUpdate cut it to size or
    // ignore it.
    for (HWND child : window.m_children) {
        Window* record = FindWindowRecord(child);
        if (record && (record->m_style & WS_VISIBLE)) {
            Expose(*record, IntoChild(*record, area));
        }
    }
}

}  // namespace

// The area comes from the record's m_rect, so that must still hold the place being given up when
// this is called.
void InvalidateParentArea(HWND hwnd) {
    Window* window = FindWindowRecord(hwnd);
    if (!window) {
        return;
    }
    if (Window* parent = FindWindowRecord(window->m_parent)) {
        // Only the desktop has no parent, so a parent with one is an ordinary window and this one
        // is its child.
        if (parent->m_parent) {
            AddToUpdate(*parent, window->m_rect, true);
        } else {
            // Uncovered desktop: whatever top-level windows lay beneath
            // repaint, with the controls in them.
            for (HWND other : parent->m_children) {
                Window* below = FindWindowRecord(other);
                if (other != hwnd && below) {
                    Expose(*below, IntoChild(*below, window->m_rect));
                }
            }
        }
    }
}

void ExposeWindowsAbove(HWND hwnd, const RECT& screenArea) {
    HWND top = TopLevelOf(hwnd);
    if (!top || IsRectEmpty(&screenArea)) {
        return;
    }
    // Topmost first: the ones before the window's own lie above it.
    for (HWND other : std::vector<HWND>(FindWindowRecord(DesktopHandle())->m_children)) {
        if (other == top) {
            return;
        }
        Window* above = FindWindowRecord(other);
        RECT overlap;
        if (!above || !(above->m_style & WS_VISIBLE) || !IntersectRect(&overlap, &screenArea, &above->m_rect)) {
            continue;
        }
        Expose(*above, IntoChild(*above, overlap));
    }
}

void InvalidateTree(HWND hwnd) {
    Window* window = FindWindowRecord(hwnd);
    if (!window) {
        return;
    }
    // AddToUpdate covers the client area alone, so the frame needs its own mark.
    window->m_frameDirty = window->m_frameDirty || HasFrame(*window);
    AddToUpdate(*window, ClientRectOf(*window), true);
    for (HWND child : window->m_children) {
        Window* record = FindWindowRecord(child);
        if (record && (record->m_style & WS_VISIBLE)) {
            InvalidateTree(child);
        }
    }
}

// A window without WS_CLIPCHILDREN paints over its children, so the part of
// each visible child under the invalid area is invalid too.
void InvalidateWithChildren(Window& window, const RECT& area, bool erase) {
    AddToUpdate(window, area, erase);
    if (window.m_style & WS_CLIPCHILDREN) {
        return;
    }
    for (HWND child : window.m_children) {
        Window* record = FindWindowRecord(child);
        RECT overlap;
        if (!record || !(record->m_style & WS_VISIBLE) || !IntersectRect(&overlap, &area, &record->m_rect)) {
            continue;
        }
        // Only the overlap goes further down, so each level narrows the area for the next.
        RECT inner = IntoChild(*record, overlap);
        ExposeFrame(*record, inner);
        InvalidateWithChildren(*record, inner, erase);
    }
}

bool NeedsPaint(HWND hwnd) {
    Window* window = FindWindowRecord(hwnd);
    // Marks on a window that is not visible stay in its record and count once it is shown.
    return window && (window->m_hasUpdate || window->m_frameDirty) && IsWindowVisible(hwnd);
}

void PaintFrameIfDirty(HWND hwnd) {
    Window* window = FindWindowRecord(hwnd);
    if (!window || !window->m_frameDirty) {
        return;
    }
    // Cleared before sending, so a nested call from the WM_NCPAINT handler does not send the
    // message again.
    window->m_frameDirty = false;
    if (IsWindowVisible(hwnd)) {
        SendMessageA(hwnd, WM_NCPAINT, 1, 0);
    }
}

void DeliverPaint(HWND hwnd) {
    PaintFrameIfDirty(hwnd);
    // Looked up only now, because the WM_NCPAINT handler may have destroyed the window.
    Window* window = FindWindowRecord(hwnd);
    if (window && window->m_hasUpdate && IsWindowVisible(hwnd)) {
        SendMessageA(hwnd, WM_PAINT, 0, 0);
    }
}

// A window whose marks are never cleared would be found again on each call; skip lets the caller
// get past it.
HWND NextWindowToPaint(HWND filter, const std::set<HWND>* skip) {
    for (HWND hwnd : AllWindows()) {
        if (!NeedsPaint(hwnd) || (skip && skip->count(hwnd))) {
            continue;
        }
        if (filter && !IsSelfOrDescendant(filter, hwnd)) {
            continue;
        }
        return hwnd;
    }
    return nullptr;
}

}  // namespace vp::impl

using namespace vp::impl;

BOOL WINAPI InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
    if (!hwnd) {
        // Everything on the screen.
        for (HWND top : FindWindowRecord(DesktopHandle())->m_children) {
            InvalidateTree(top);
        }
        return TRUE;
    }
    Window* window = FindWindowRecord(hwnd);
    if (!window) {
        return FALSE;
    }
    // No rectangle means the whole client area. The window's own frame is not marked here, only
    // those of children the area reaches.
    InvalidateWithChildren(*window, rect ? *rect : ClientRectOf(*window), erase != FALSE);
    return TRUE;
}

BOOL WINAPI ValidateRect(HWND hwnd, const RECT* rect) {
    Window* window = FindWindowRecord(hwnd);
    if (!window) {
        return FALSE;
    }
    // The update region is one rectangle: validating part of it shrinks it
    // only when a whole side is cut away; otherwise it stays whole, since
    // painting too much is safe and too little is not.
    if (!rect || !window->m_hasUpdate) {
        window->m_hasUpdate = false;
        window->m_erase = false;
        return TRUE;
    }
    RECT& update = window->m_update;
    bool coversX = rect->left <= update.left && rect->right >= update.right;
    bool coversY = rect->top <= update.top && rect->bottom >= update.bottom;
    if (coversX && coversY) {
        window->m_hasUpdate = false;
        window->m_erase = false;
    } else if (coversX && rect->top <= update.top && rect->bottom > update.top) {
        // The strict test on rect->bottom keeps a rectangle lying wholly above from moving the top
        // edge up and growing the update. Validating {0, 0, 100, 30} in {0, 0, 100, 80} leaves {0,
        // 30, 100, 80}; the erase flag stays for the rest.
        update.top = rect->bottom;
    } else if (coversX && rect->bottom >= update.bottom && rect->top < update.bottom) {
        update.bottom = rect->top;
    } else if (coversY && rect->left <= update.left && rect->right > update.left) {
        update.left = rect->right;
    } else if (coversY && rect->right >= update.right && rect->left < update.right) {
        update.right = rect->left;
    }
    return TRUE;
}

BOOL WINAPI GetUpdateRect(HWND hwnd, LPRECT rect, BOOL erase) {
    Window* window = FindWindowRecord(hwnd);
    if (!window) {
        return FALSE;
    }
    if (rect) {
        *rect = window->m_hasUpdate ? window->m_update : RECT{0, 0, 0, 0};
    }
    // Asking leaves the update in place; without one the answer is FALSE and an empty rectangle.
    return window->m_hasUpdate ? TRUE : FALSE;
}

BOOL WINAPI UpdateWindow(HWND hwnd) {
    if (!FindWindowRecord(hwnd)) {
        return FALSE;
    }
    // The messages are sent directly, so the handlers have run before this returns. TRUE also
    // comes back when there was nothing to paint.
    if (NeedsPaint(hwnd)) {
        DeliverPaint(hwnd);
    }
    return TRUE;
}
