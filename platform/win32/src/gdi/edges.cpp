// The classic 3D look: DrawEdge, and push buttons and scroll arrows drawn by
// DrawFrameControl.
#include "gdi/device_context.h"

#include <algorithm>

using namespace vp::impl;

namespace {

// One border line of an edge: the colour of its top-left and bottom-right sides.
struct BorderColours {
    int m_topLeft;
    int m_bottomRight;
};

void DrawBorder(DeviceContext& dc, RECT* rect, BorderColours colours, UINT flags) {
    COLORREF light = GetSysColor(colours.m_topLeft);
    COLORREF dark = GetSysColor(colours.m_bottomRight);
    RECT& r = *rect;
    if (r.left >= r.right || r.top >= r.bottom) {
        return;
    }
    // The bottom-right sides are drawn last and take the two far corners.
    if (flags & BF_TOP) {
        FillDcRect(dc, RECT{r.left, r.top, r.right, r.top + 1}, light);
    }
    if (flags & BF_LEFT) {
        FillDcRect(dc, RECT{r.left, r.top, r.left + 1, r.bottom}, light);
    }
    if (flags & BF_BOTTOM) {
        FillDcRect(dc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, dark);
    }
    if (flags & BF_RIGHT) {
        FillDcRect(dc, RECT{r.right - 1, r.top, r.right, r.bottom}, dark);
    }
    if (flags & BF_LEFT) {
        ++r.left;
    }
    if (flags & BF_TOP) {
        ++r.top;
    }
    if (flags & BF_RIGHT) {
        --r.right;
    }
    if (flags & BF_BOTTOM) {
        --r.bottom;
    }
}

bool DrawEdgeOn(DeviceContext& dc, RECT* rect, UINT edge, UINT flags) {
    RECT inside = *rect;
    if (edge & BDR_RAISEDOUTER) {
        DrawBorder(dc, &inside, {COLOR_3DLIGHT, COLOR_3DDKSHADOW}, flags);
    } else if (edge & BDR_SUNKENOUTER) {
        DrawBorder(dc, &inside, {COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT}, flags);
    }
    if (edge & BDR_RAISEDINNER) {
        DrawBorder(dc, &inside, {COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW}, flags);
    } else if (edge & BDR_SUNKENINNER) {
        DrawBorder(dc, &inside, {COLOR_3DDKSHADOW, COLOR_3DLIGHT}, flags);
    }
    if (flags & BF_MIDDLE) {
        FillDcRect(dc, inside, GetSysColor(COLOR_BTNFACE));
    }
    if (flags & BF_ADJUST) {
        *rect = inside;
    }
    return true;
}

// A solid triangle pointing the arrow's way, centred on (cx, cy): `size`
// rows, the widest 2 * size - 1 pixels.
void DrawArrow(DeviceContext& dc, int cx, int cy, int size, UINT direction, COLORREF colour) {
    for (int row = 0; row < size; ++row) {
        // Row 0 is the tip; each further row is one pixel wider on both sides.
        int half = row;
        switch (direction) {
            case DFCS_SCROLLUP: {
                int y = cy - size / 2 + row;
                FillDcRect(dc, RECT{cx - half, y, cx + half + 1, y + 1}, colour);
                break;
            }
            case DFCS_SCROLLLEFT: {
                int x = cx - size / 2 + row;
                FillDcRect(dc, RECT{x, cy - half, x + 1, cy + half + 1}, colour);
                break;
            }
            case DFCS_SCROLLRIGHT: {
                int x = cx + size / 2 - row;
                FillDcRect(dc, RECT{x, cy - half, x + 1, cy + half + 1}, colour);
                break;
            }
            default: {  // down, and the combo box's drop button
                int y = cy + size / 2 - row;
                FillDcRect(dc, RECT{cx - half, y, cx + half + 1, y + 1}, colour);
                break;
            }
        }
    }
}

// A classic scroll-bar arrow button (the combo box's drop button is the
// down arrow): raised while up, a flat shadow frame while pushed with the
// arrow moved one pixel down and right, a grey embossed arrow when inactive.
bool DrawScrollArrowButton(DeviceContext& dc, const RECT& rect, UINT state) {
    UINT direction = state & 0x000F;
    if (direction > DFCS_SCROLLRIGHT && direction != DFCS_SCROLLCOMBOBOX) {
        return false;
    }
    RECT inside = rect;
    if (state & DFCS_PUSHED) {
        DrawBorder(dc, &inside, {COLOR_BTNSHADOW, COLOR_BTNSHADOW}, BF_RECT);
    } else {
        DrawEdgeOn(dc, &inside, EDGE_RAISED, BF_RECT | BF_ADJUST);
    }
    FillDcRect(dc, inside, GetSysColor(COLOR_BTNFACE));
    int width = rect.right - rect.left;
    int height = rect.bottom - rect.top;
    int size = std::max(1, (std::min(width, height) - 4) / 3);
    int cx = rect.left + (width - 1) / 2;
    int cy = rect.top + (height - 1) / 2;
    if (state & DFCS_PUSHED) {
        ++cx;
        ++cy;
    }
    if (state & DFCS_INACTIVE) {
        DrawArrow(dc, cx + 1, cy + 1, size, direction, GetSysColor(COLOR_BTNHIGHLIGHT));
        DrawArrow(dc, cx, cy, size, direction, GetSysColor(COLOR_BTNSHADOW));
    } else {
        DrawArrow(dc, cx, cy, size, direction, GetSysColor(COLOR_BTNTEXT));
    }
    return true;
}

}  // namespace

BOOL WINAPI DrawEdge(HDC handle, LPRECT rect, UINT edge, UINT flags) {
    DeviceContext* dc = FindDeviceContext(handle);
    if (!dc || !rect) {
        return FALSE;
    }
    return DrawEdgeOn(*dc, rect, edge, flags) ? TRUE : FALSE;
}

BOOL WINAPI DrawFrameControl(HDC handle, LPRECT rect, UINT type, UINT state) {
    DeviceContext* dc = FindDeviceContext(handle);
    if (!dc || !rect) {
        return FALSE;
    }
    if (type == DFC_SCROLL) {
        return DrawScrollArrowButton(*dc, *rect, state) ? TRUE : FALSE;
    }
    if (type != DFC_BUTTON || !(state & DFCS_BUTTONPUSH)) {
        return FALSE;
    }
    // A classic push button: face colour inside a raised edge, or a sunken
    // one while pushed; an inactive button keeps its frame, and its face
    // and inner highlight go to the face colour so it reads as flat grey.
    RECT inside = *rect;
    if (state & DFCS_PUSHED) {
        DrawEdgeOn(*dc, &inside, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    } else if (state & DFCS_INACTIVE) {
        DrawEdgeOn(*dc, &inside, BDR_RAISEDOUTER, BF_RECT | BF_ADJUST);
        FillDcRect(*dc, inside, GetSysColor(COLOR_BTNFACE));
        return TRUE;
    } else {
        DrawEdgeOn(*dc, &inside, EDGE_RAISED, BF_RECT | BF_ADJUST);
    }
    FillDcRect(*dc, inside, GetSysColor(COLOR_BTNFACE));
    return TRUE;
}
