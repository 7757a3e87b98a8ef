// ScrollWindow and ScrollWindowEx: the client pixels move, the part they
// leave behind is invalidated.
#include <algorithm>

#include "window/paint.h"
#include "window/window.h"

using namespace vp::impl;

namespace {

RECT Intersection(const RECT& a, const RECT& b) {
    RECT out{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
             std::min(a.bottom, b.bottom)};
    if (out.left >= out.right || out.top >= out.bottom) {
        return RECT{0, 0, 0, 0};
    }
    return out;
}

bool IsEmpty(const RECT& r) { return r.left >= r.right || r.top >= r.bottom; }

// The bands of area that the moved pixels no longer cover.
void InvalidateUncovered(HWND hwnd, const RECT& area, int dx, int dy, bool erase, RECT* bounds) {
    RECT bands[2] = {};
    if (dy > 0) {
        bands[0] = RECT{area.left, area.top, area.right, std::min(area.top + dy, area.bottom)};
    } else if (dy < 0) {
        bands[0] = RECT{area.left, std::max(area.bottom + dy, area.top), area.right, area.bottom};
    }
    if (dx > 0) {
        bands[1] = RECT{area.left, area.top, std::min(area.left + dx, area.right), area.bottom};
    } else if (dx < 0) {
        bands[1] = RECT{std::max(area.right + dx, area.left), area.top, area.right, area.bottom};
    }
    RECT total{0, 0, 0, 0};
    for (const RECT& band : bands) {
        if (IsEmpty(band)) {
            continue;
        }
        InvalidateRect(hwnd, &band, erase ? TRUE : FALSE);
        UnionRect(&total, &total, &band);
    }
    if (bounds) {
        *bounds = total;
    }
}

int Scroll(HWND hwnd, int dx, int dy, const RECT* rect, const RECT* clip, LPRECT updateRect, bool invalidate,
           bool erase, bool moveChildren) {
    Window* window = FindWindowRecord(hwnd);
    if (!window) {
        return ERROR;
    }
    RECT client;
    GetClientRect(hwnd, &client);
    RECT source = rect ? Intersection(*rect, client) : client;
    RECT area = clip ? Intersection(source, Intersection(*clip, client)) : source;
    if (IsEmpty(area) || (dx == 0 && dy == 0)) {
        if (updateRect) {
            *updateRect = RECT{0, 0, 0, 0};
        }
        return NULLREGION;
    }
    // What was waiting to be painted moves with the pixels; the old place
    // stays invalid too, since the region is one rectangle and painting too
    // much is safe.
    if (window->m_hasUpdate) {
        RECT moved = window->m_update;
        OffsetRect(&moved, dx, dy);
        moved = Intersection(moved, area);
        if (!IsEmpty(moved)) {
            InvalidateRect(hwnd, &moved, window->m_erase ? TRUE : FALSE);
        }
    }
    HDC dc = GetDC(hwnd);
    if (dc) {
        // Only pixels of the scrolled rectangle land, and only inside the clip.
        RECT target = source;
        OffsetRect(&target, dx, dy);
        RECT landing = Intersection(target, area);
        if (!IsEmpty(landing)) {
            BitBlt(dc, landing.left, landing.top, landing.right - landing.left, landing.bottom - landing.top, dc,
                   landing.left - dx, landing.top - dy, SRCCOPY);
        }
        ReleaseDC(hwnd, dc);
    }
    if (moveChildren) {
        for (HWND child : std::vector<HWND>(window->m_children)) {
            RECT placed;
            GetWindowRect(child, &placed);
            POINT origin{placed.left, placed.top};
            ScreenToClient(hwnd, &origin);
            SetWindowPos(child, nullptr, origin.x + dx, origin.y + dy, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    RECT bounds{0, 0, 0, 0};
    if (invalidate) {
        InvalidateUncovered(hwnd, area, dx, dy, erase, &bounds);
    }
    if (updateRect) {
        *updateRect = bounds;
    }
    return SIMPLEREGION;
}

}  // namespace

BOOL WINAPI ScrollWindow(HWND hwnd, int dx, int dy, const RECT* rect, const RECT* clip) {
    // Without a rectangle the children move with the pixels, as on Windows.
    return Scroll(hwnd, dx, dy, rect, clip, nullptr, true, true, rect == nullptr) != ERROR ? TRUE : FALSE;
}

int WINAPI ScrollWindowEx(HWND hwnd, int dx, int dy, const RECT* rect, const RECT* clip, HRGN updateRegion,
                          LPRECT updateRect, UINT flags) {
    // Regions are bounding rectangles here; the update region is not filled.
    (void)updateRegion;
    return Scroll(hwnd, dx, dy, rect, clip, updateRect, (flags & SW_INVALIDATE) != 0, (flags & SW_ERASE) != 0,
                  (flags & SW_SCROLLCHILDREN) != 0);
}
