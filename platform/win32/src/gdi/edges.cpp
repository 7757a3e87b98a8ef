// The classic 3D look: DrawEdge, the push buttons, check boxes, radio
// buttons and scroll arrows of DrawFrameControl, and the focus rectangle.
#include "gdi/device_context.h"

#include <algorithm>
#include <cmath>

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

// A classic push button: face colour inside a raised edge, or a sunken one
// while pushed; an inactive button keeps its frame, and its face and inner
// highlight go to the face colour so it reads as flat grey. A checked one
// (a push-like check box that is down) is sunken over a face dithered with
// the highlight, as the classic desktop shows a latched button.
void DrawPushFrame(DeviceContext& dc, const RECT& rect, UINT state) {
    RECT inside = rect;
    if (state & (DFCS_PUSHED | DFCS_CHECKED)) {
        DrawEdgeOn(dc, &inside, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    } else if (state & DFCS_INACTIVE) {
        DrawEdgeOn(dc, &inside, BDR_RAISEDOUTER, BF_RECT | BF_ADJUST);
    } else {
        DrawEdgeOn(dc, &inside, EDGE_RAISED, BF_RECT | BF_ADJUST);
    }
    FillDcRect(dc, inside, GetSysColor(COLOR_BTNFACE));
    if ((state & DFCS_CHECKED) && !(state & DFCS_PUSHED)) {
        COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
        for (int y = inside.top; y < inside.bottom; ++y) {
            for (int x = inside.left + ((y - inside.top) & 1); x < inside.right; x += 2) {
                FillDcRect(dc, RECT{x, y, x + 1, y + 1}, light);
            }
        }
    }
}

// The mark of a checked box: seven columns three pixels tall, falling to
// the fifth column's right and rising after it, centred in the field.
void DrawCheckMark(DeviceContext& dc, const RECT& field, COLORREF colour) {
    static const int kColumnTop[7] = {2, 3, 4, 3, 2, 1, 0};
    int left = field.left + (field.right - field.left - 7) / 2;
    int top = field.top + (field.bottom - field.top - 7) / 2;
    for (int column = 0; column < 7; ++column) {
        int y = top + kColumnTop[column];
        FillDcRect(dc, RECT{left + column, y, left + column + 1, y + 3}, colour);
    }
}

// A classic check box: a sunken field in the window colour (the face colour
// while pressed or inactive) with the mark when checked.
void DrawCheckFrame(DeviceContext& dc, const RECT& rect, UINT state) {
    RECT field = rect;
    if (state & (DFCS_FLAT | DFCS_MONO)) {
        DrawBorder(dc, &field, {COLOR_BTNSHADOW, COLOR_BTNSHADOW}, BF_RECT);
    } else {
        DrawEdgeOn(dc, &field, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    }
    bool grey = (state & (DFCS_PUSHED | DFCS_INACTIVE)) != 0;
    FillDcRect(dc, field, GetSysColor(grey ? COLOR_BTNFACE : COLOR_WINDOW));
    if (state & DFCS_CHECKED) {
        DrawCheckMark(dc, field, GetSysColor((state & DFCS_INACTIVE) ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT));
    }
}

// A classic radio button: a round field in the window colour (the face
// colour while pressed or inactive) in a shadow-coloured rim and, when
// checked, a dot in the text colour; both discs laid out row by row.
void FillDisc(DeviceContext& dc, const RECT& box, COLORREF colour) {
    double cx = (box.left + box.right) / 2.0;
    double cy = (box.top + box.bottom) / 2.0;
    double rx = (box.right - box.left) / 2.0;
    double ry = (box.bottom - box.top) / 2.0;
    if (rx <= 0 || ry <= 0) {
        return;
    }
    for (int y = box.top; y < box.bottom; ++y) {
        double dy = (y + 0.5 - cy) / ry;
        double half = rx * std::sqrt(std::max(0.0, 1.0 - dy * dy));
        int left = static_cast<int>(std::lround(cx - half));
        int right = static_cast<int>(std::lround(cx + half));
        FillDcRect(dc, RECT{left, y, right, y + 1}, colour);
    }
}

void DrawRadioFrame(DeviceContext& dc, const RECT& rect, UINT state) {
    bool grey = (state & (DFCS_PUSHED | DFCS_INACTIVE)) != 0;
    FillDisc(dc, rect, GetSysColor(COLOR_BTNSHADOW));
    FillDisc(dc, RECT{rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1},
             GetSysColor(grey ? COLOR_BTNFACE : COLOR_WINDOW));
    if (state & DFCS_CHECKED) {
        int w = rect.right - rect.left;
        int h = rect.bottom - rect.top;
        FillDisc(dc, RECT{rect.left + w / 3, rect.top + h / 3, rect.right - w / 3, rect.bottom - h / 3},
                 GetSysColor((state & DFCS_INACTIVE) ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT));
    }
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
    if (type != DFC_BUTTON) {
        return FALSE;
    }
    if (state & DFCS_BUTTONPUSH) {
        DrawPushFrame(*dc, *rect, state);
    } else if (state & DFCS_BUTTONRADIO) {
        DrawRadioFrame(*dc, *rect, state);
    } else {
        DrawCheckFrame(*dc, *rect, state);
    }
    return TRUE;
}

BOOL WINAPI DrawFocusRect(HDC handle, const RECT* rect) {
    DeviceContext* dc = FindDeviceContext(handle);
    if (!dc || !rect || rect->left >= rect->right || rect->top >= rect->bottom) {
        return FALSE;
    }
    // Every other pixel along the border, counted from the top-left corner.
    const RECT& r = *rect;
    auto dot = [&](int x, int y) {
        // Off the surface a pixel reads as invalid and is not painted.
        if (((x - r.left) + (y - r.top)) % 2 == 0) {
            PaintDcPixel(*dc, x, y, ReadDcPixel(*dc, x, y) ^ RGB(255, 255, 255));
        }
    };
    for (int x = r.left; x < r.right; ++x) {
        dot(x, r.top);
        if (r.bottom - 1 > r.top) {
            dot(x, r.bottom - 1);
        }
    }
    for (int y = r.top + 1; y < r.bottom - 1; ++y) {
        dot(r.left, y);
        if (r.right - 1 > r.left) {
            dot(r.right - 1, y);
        }
    }
    return TRUE;
}
