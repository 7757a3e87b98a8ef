// LineTo and Polyline.
#include "raster/stroke.h"

using namespace vp::impl;

BOOL WINAPI LineTo(HDC handle, int x, int y) {
    DeviceContext* dc = FindDeviceContext(handle);
    if (!dc) {
        return FALSE;
    }
    // The phase of a styled pen runs on from the previous LineTo.
    PenPhase phase{dc->m_dotPhase, dc->m_dashDistance};
    StrokePath(*dc, {dc->m_state.m_position, POINT{x, y}}, false, &phase);
    dc->m_dotPhase = phase.m_pixels;
    dc->m_dashDistance = phase.m_distance;
    dc->m_state.m_position = POINT{x, y};
    return TRUE;
}

BOOL WINAPI Polyline(HDC handle, const POINT* points, int count) {
    DeviceContext* dc = FindDeviceContext(handle);
    if (!dc || !points || count < 2) {
        return FALSE;
    }
    // Polyline neither uses nor moves the current position.
    PenPhase phase;
    StrokePath(*dc, std::vector<POINT>(points, points + count), false, &phase);
    return TRUE;
}
