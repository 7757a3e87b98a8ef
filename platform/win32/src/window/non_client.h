// What the default window procedure makes of a window's frame: the client
// area the styles leave, the part under a point, and the frame's pixels.
#pragma once

#include <windows.h>

namespace vp::impl {

// The parts of a window, in its own coordinates (0, 0 its top-left).
struct FrameLayout {
    RECT m_client{};
    RECT m_caption{};   // empty without WS_CAPTION; its last row is the line under it
    RECT m_closeBox{};  // empty without a caption with WS_SYSMENU
    int m_border = 0;   // the outer frame's width on each side (WS_EX_CLIENTEDGE not counted)
};

FrameLayout LayOutFrame(DWORD style, DWORD exStyle, int width, int height);

// WM_NCCALCSIZE: the client area within the window rectangle (parent coordinates).
RECT ClientFromWindowRect(HWND hwnd, const RECT& window);
// WM_NCHITTEST at a screen point.
LRESULT FrameHitTest(HWND hwnd, POINT screenPoint);
// WM_NCPAINT: caption, close box and borders in the active or inactive colours.
void PaintFrame(HWND hwnd, bool active);

}  // namespace vp::impl
