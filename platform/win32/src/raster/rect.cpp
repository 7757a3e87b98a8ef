// Rectangles with a brush that ignore the pen and ROP2 (FillRect,
// FrameRect, InvertRect) and single pixels.
#include <algorithm>

#include "raster/plot.h"

using namespace vp::impl;

namespace {

// Clips the rectangle on both axes before adding one run per row. An empty, inverted or fully
// clipped rectangle adds nothing: either no row is visited or Add drops a run whose left is not
// below its right.
void AddRect(const RECT& rect, const RECT& clip, SpanSet* spans) {
    LONG left = std::max(rect.left, clip.left);
    LONG right = std::min(rect.right, clip.right);
    for (LONG y = std::max(rect.top, clip.top); y < std::min(rect.bottom, clip.bottom); ++y) {
        spans->Add(static_cast<int>(y), static_cast<int>(left), static_cast<int>(right));
    }
}

}  // namespace

int WINAPI FillRect(HDC handle, const RECT* rect, HBRUSH brush) {
    DeviceContext* dc = FindDeviceContext(handle);
    BrushInfo info;
    if (!dc || !rect || !ResolveBrush(brush, &info)) {
        return 0;
    }
    // FillBox does the clipping, so a rectangle with nothing to paint still returns 1.
    Painter(*dc).FillBox(*rect, info, R2_COPYPEN);
    return 1;
}

int WINAPI FrameRect(HDC handle, const RECT* rect, HBRUSH brush) {
    DeviceContext* dc = FindDeviceContext(handle);
    BrushInfo info;
    if (!dc || !rect || !ResolveBrush(brush, &info)) {
        return 0;
    }
    // Without this return an empty rectangle would still paint: with left and right both 5, the
    // left strip below would cover column 5.
    if (rect->right <= rect->left || rect->bottom <= rect->top) {
        return 1;
    }
    Painter painter(*dc);
    const RECT& clip = painter.Clip();
    SpanSet spans;
    AddRect(RECT{rect->left, rect->top, rect->right, rect->top + 1}, clip, &spans);
    AddRect(RECT{rect->left, rect->bottom - 1, rect->right, rect->bottom}, clip, &spans);
    // The side strips run the full height and overlap the corners; the set merges them, so row 0
    // of a box 4 wide gets 0..4, 0..1 and 3..4 but paints 0..4 once.
    AddRect(RECT{rect->left, rect->top, rect->left + 1, rect->bottom}, clip, &spans);
    AddRect(RECT{rect->right - 1, rect->top, rect->right, rect->bottom}, clip, &spans);
    painter.Fill(spans, info, R2_COPYPEN);
    return 1;
}

BOOL WINAPI InvertRect(HDC handle, const RECT* rect) {
    DeviceContext* dc = FindDeviceContext(handle);
    if (!dc || !rect) {
        return FALSE;
    }
    Painter painter(*dc);
    SpanSet spans;
    AddRect(*rect, painter.Clip(), &spans);
    // R2_NOT inverts the destination whatever the pen, so the black passed here has no effect.
    painter.Fill(spans, RGB(0, 0, 0), R2_NOT);
    return TRUE;
}

COLORREF WINAPI SetPixel(HDC handle, int x, int y, COLORREF colour) {
    DeviceContext* dc = FindDeviceContext(handle);
    if (!dc) {
        return CLR_INVALID;
    }
    // A pixel that cannot be read is refused before anything is painted.
    if (ReadDcPixel(*dc, x, y) == CLR_INVALID) {
        return CLR_INVALID;
    }
    PaintDcPixel(*dc, x, y, colour & 0x00FFFFFF);
    // What the surface holds: a monochrome bitmap keeps black or white.
    return ReadDcPixel(*dc, x, y);
}

BOOL WINAPI SetPixelV(HDC handle, int x, int y, COLORREF colour) {
    return SetPixel(handle, x, y, colour) != CLR_INVALID ? TRUE : FALSE;
}

COLORREF WINAPI GetPixel(HDC handle, int x, int y) {
    DeviceContext* dc = FindDeviceContext(handle);
    return dc ? ReadDcPixel(*dc, x, y) : CLR_INVALID;
}
