// The drawing state of a context: colours, modes, clipping, the brush
// origin and the current position.
#include <algorithm>

#include "gdi/device_context.h"

using namespace vp::impl;

namespace {

// Sets a field and answers its old value, or the failure value for a bad handle.
template <class Value>
Value Exchange(HDC handle, Value DcState::*field, Value value, Value failure) {
    DeviceContext* dc = FindDeviceContext(handle);
    if (!dc) {
        return failure;
    }
    // Read before the write below, since the setters must answer with the value being replaced.
    Value previous = dc->m_state.*field;
    dc->m_state.*field = value;
    return previous;
}

// The reading half of the pair: the same lookup and the same failure value as Exchange, leaving
// the context untouched.
template <class Value>
Value Read(HDC handle, Value DcState::*field, Value failure) {
    DeviceContext* dc = FindDeviceContext(handle);
    return dc ? dc->m_state.*field : failure;
}

}  // namespace

COLORREF WINAPI SetTextColor(HDC dc, COLORREF colour) {
    // Clearing the top byte means a colour stored here cannot equal CLR_INVALID, so when a later
    // call returns it, it is not mistaken for a failure. Passing 0xFFFFFFFF stores 0x00FFFFFF,
    // white.
    return Exchange(dc, &DcState::m_textColour, colour & 0x00FFFFFF, CLR_INVALID);
}

COLORREF WINAPI GetTextColor(HDC dc) { return Read(dc, &DcState::m_textColour, CLR_INVALID); }

COLORREF WINAPI SetBkColor(HDC dc, COLORREF colour) {
    return Exchange(dc, &DcState::m_bkColour, colour & 0x00FFFFFF, CLR_INVALID);
}

COLORREF WINAPI GetBkColor(HDC dc) { return Read(dc, &DcState::m_bkColour, CLR_INVALID); }

int WINAPI SetBkMode(HDC dc, int mode) {
    // Checked before the handle is looked up, so a refused mode leaves the context as it was. Both
    // accepted modes are non-zero, which keeps 0 free to mean failure.
    if (mode != TRANSPARENT && mode != OPAQUE) {
        return 0;
    }
    return Exchange(dc, &DcState::m_bkMode, mode, 0);
}

int WINAPI GetBkMode(HDC dc) { return Read(dc, &DcState::m_bkMode, 0); }

int WINAPI SetROP2(HDC dc, int mode) {
    // The raster operation codes run without gaps from R2_BLACK (1) to R2_WHITE (16), so a range
    // check covers them.
    if (mode < R2_BLACK || mode > R2_WHITE) {
        return 0;
    }
    return Exchange(dc, &DcState::m_rop2, mode, 0);
}

int WINAPI GetROP2(HDC dc) { return Read(dc, &DcState::m_rop2, 0); }

int WINAPI SetPolyFillMode(HDC dc, int mode) {
    if (mode != ALTERNATE && mode != WINDING) {
        return 0;
    }
    return Exchange(dc, &DcState::m_polyFillMode, mode, 0);
}

BOOL WINAPI SetBrushOrgEx(HDC handle, int x, int y, LPPOINT previous) {
    DeviceContext* dc = FindDeviceContext(handle);
    if (!dc) {
        return FALSE;
    }
    // The old origin is optional, and has to be copied out before the new one replaces it.
    if (previous) {
        *previous = dc->m_state.m_brushOrigin;
    }
    dc->m_state.m_brushOrigin = POINT{x, y};
    return TRUE;
}

BOOL WINAPI GetBrushOrgEx(HDC handle, LPPOINT origin) {
    DeviceContext* dc = FindDeviceContext(handle);
    // Here a null pointer is a failure, unlike in SetBrushOrgEx, because the answer has nowhere
    // else to go.
    if (!dc || !origin) {
        return FALSE;
    }
    *origin = dc->m_state.m_brushOrigin;
    return TRUE;
}

int WINAPI IntersectClipRect(HDC handle, int left, int top, int right, int bottom) {
    DeviceContext* dc = FindDeviceContext(handle);
    if (!dc) {
        return ERROR;
    }
    // The corners may come in any order: (50, 40, 10, 20) becomes (10, 20, 50, 40).
    RECT wanted{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
    DcState& state = dc->m_state;
    // Repeated calls can only shrink the clip: 0 to 100 met by 50 to 150 leaves 50 to 100. Areas
    // that do not meet leave left at or past right, or top at or past bottom, which DcSurfaceClip
    // treats as empty. The rectangle is kept relative to the context's origin, not the surface.
    if (state.m_hasClip) {
        state.m_clip = RECT{std::max(state.m_clip.left, wanted.left), std::max(state.m_clip.top, wanted.top),
                            std::min(state.m_clip.right, wanted.right),
                            std::min(state.m_clip.bottom, wanted.bottom)};
    } else {
        state.m_clip = wanted;
        state.m_hasClip = true;
    }
    // The answer depends on what can really be drawn, so a clip lying wholly outside the visible
    // area gives NULLREGION even though it was stored.
    RECT clip = DcClipRect(*dc);
    return clip.left < clip.right && clip.top < clip.bottom ? SIMPLEREGION : NULLREGION;
}

int WINAPI GetClipBox(HDC handle, LPRECT rect) {
    DeviceContext* dc = FindDeviceContext(handle);
    if (!dc || !rect) {
        return ERROR;
    }
    *rect = DcClipRect(*dc);
    // DcClipRect gives all zeros when nothing is visible, so the caller's rectangle is filled in
    // even when the answer is NULLREGION.
    return rect->left < rect->right && rect->top < rect->bottom ? SIMPLEREGION : NULLREGION;
}

BOOL WINAPI MoveToEx(HDC handle, int x, int y, LPPOINT previous) {
    DeviceContext* dc = FindDeviceContext(handle);
    if (!dc) {
        return FALSE;
    }
    if (previous) {
        *previous = dc->m_state.m_position;
    }
    dc->m_state.m_position = POINT{x, y};
    // Both pattern counters restart with the move, so what they had reached before it does not
    // carry over to the new position.
    dc->m_dotPhase = 0;
    dc->m_dashDistance = 0;
    return TRUE;
}

BOOL WINAPI GetCurrentPositionEx(HDC handle, LPPOINT point) {
    DeviceContext* dc = FindDeviceContext(handle);
    if (!dc || !point) {
        return FALSE;
    }
    *point = dc->m_state.m_position;
    return TRUE;
}
