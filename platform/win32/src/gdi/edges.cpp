// The classic 3D look: DrawEdge and push buttons drawn by DrawFrameControl.
#include "gdi/device_context.h"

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
    if (!dc || !rect || type != DFC_BUTTON || !(state & DFCS_BUTTONPUSH)) {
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
