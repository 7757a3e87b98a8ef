// The move and size loop that DefWindowProcA runs for SC_MOVE and SC_SIZE:
// the window follows the pointer, with the mouse captured, until the left
// button comes up.
#include "window/move_size_loop.h"

#include <vplatform/input.h>

#include "window/modal_loop.h"

#include <algorithm>

namespace vp::impl {
namespace {

// A window made smaller than this by a drag keeps this size.
constexpr int kMinimumTrackSide = 8;

// The window's rectangle where SetWindowPos takes it: a child's in its
// parent's client coordinates, a top-level one's on the screen.
RECT PlacedRect(HWND hwnd) {
    RECT rect;
    GetWindowRect(hwnd, &rect);
    if (HWND parent = (GetWindowLongA(hwnd, GWL_STYLE) & WS_CHILD) ? GetParent(hwnd) : nullptr) {
        POINT corners[2] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
        ScreenToClient(parent, &corners[0]);
        ScreenToClient(parent, &corners[1]);
        rect = RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
    }
    return rect;
}

// The start rectangle moved (SC_MOVE) or with the dragged edges moved
// (SC_SIZE and its edge) by the pointer's travel.
RECT Tracked(const RECT& start, bool moving, int edge, int dx, int dy) {
    RECT rect = start;
    if (moving) {
        OffsetRect(&rect, dx, dy);
        return rect;
    }
    bool left = edge == WMSZ_LEFT || edge == WMSZ_TOPLEFT || edge == WMSZ_BOTTOMLEFT;
    bool right = edge == WMSZ_RIGHT || edge == WMSZ_TOPRIGHT || edge == WMSZ_BOTTOMRIGHT;
    bool top = edge == WMSZ_TOP || edge == WMSZ_TOPLEFT || edge == WMSZ_TOPRIGHT;
    bool bottom = edge == WMSZ_BOTTOM || edge == WMSZ_BOTTOMLEFT || edge == WMSZ_BOTTOMRIGHT;
    if (left) rect.left = std::min(start.left + dx, start.right - kMinimumTrackSide);
    if (right) rect.right = std::max(start.right + dx, start.left + kMinimumTrackSide);
    if (top) rect.top = std::min(start.top + dy, start.bottom - kMinimumTrackSide);
    if (bottom) rect.bottom = std::max(start.bottom + dy, start.top + kMinimumTrackSide);
    return rect;
}

void Place(HWND hwnd, const RECT& rect) {
    SetWindowPos(hwnd, nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

void RunMoveSizeLoop(HWND hwnd, WPARAM command, LPARAM pressedAt) {
    bool moving = (command & 0xFFF0) == SC_MOVE;
    int edge = static_cast<int>(command & 0x0F);
    if (!moving && (edge < WMSZ_LEFT || edge > WMSZ_BOTTOMRIGHT)) {
        return;
    }
    const RECT start = PlacedRect(hwnd);
    // Where the drag began: the command's point (screen), else the pointer.
    POINT origin{static_cast<short>(LOWORD(pressedAt)), static_cast<short>(HIWORD(pressedAt))};
    if (pressedAt == 0) {
        GetCursorPos(&origin);
    }
    SendMessageA(hwnd, WM_ENTERSIZEMOVE, 0, 0);
    SetCapture(hwnd);
    bool cancelled = false;
    MSG msg{};
    while (IsWindow(hwnd) && GetCapture() == hwnd) {
        if (!NextTrackingMessage(&msg)) break;
        if (msg.message == WM_MOUSEMOVE) {
            Place(hwnd, Tracked(start, moving, edge, msg.pt.x - origin.x, msg.pt.y - origin.y));
        } else if (msg.message == WM_LBUTTONUP) {
            break;
        } else if (msg.message == WM_KEYDOWN && (msg.wParam == VK_ESCAPE || msg.wParam == VK_RETURN)) {
            cancelled = msg.wParam == VK_ESCAPE;
            break;
        } else if ((msg.message < WM_MOUSEMOVE || msg.message > WM_MOUSEWHEEL) &&
                   (msg.message < WM_KEYDOWN || msg.message > WM_CHAR)) {
            // Paint, timers and posted messages go on; other input belongs to the drag.
            DispatchMessageA(&msg);
        }
    }
    if (!IsWindow(hwnd)) {
        return;
    }
    if (cancelled) {
        Place(hwnd, start);
    }
    if (GetCapture() == hwnd) {
        ReleaseCapture();
    }
    SendMessageA(hwnd, WM_EXITSIZEMOVE, 0, 0);
}

}  // namespace vp::impl
