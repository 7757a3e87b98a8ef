// A left click through the platform's input at a point of the screen, each
// event handled before the next, as a person's clicks come.
#pragma once

#include <windows.h>
#include <vplatform/input.h>

inline POINT CentreOf(const RECT& rect) { return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2}; }

inline POINT CentreOf(HWND hwnd) {
    RECT rect{};
    GetWindowRect(hwnd, &rect);
    return CentreOf(rect);
}

inline void ClickAt(POINT point) {
    vp::InputPointerMove(point.x, point.y);
    vp::PumpMessages();
    vp::InputButtonDown(vp::MouseButton::Left);
    vp::PumpMessages();
    vp::InputButtonUp(vp::MouseButton::Left);
    vp::PumpMessages();
}
