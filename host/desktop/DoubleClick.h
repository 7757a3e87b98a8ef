// Which press completes a double-click, by the system's own rule: the
// same button again within the double-click time (GetDoubleClickTime) and
// within the double-click rectangle (SM_CXDOUBLECLK x SM_CYDOUBLECLK)
// centred on the first press. The press after a double-click starts anew.
#pragma once

#include <vplatform/input.h>
#include <windows.h>

class DoubleClickRule {
public:
    // A press at a screen point, at a time in milliseconds; true when it
    // is the second press of a double-click.
    bool Press(vp::MouseButton button, POINT at, DWORD time);

private:
    bool m_havePress = false;
    vp::MouseButton m_button = vp::MouseButton::Left;
    POINT m_at{};
    DWORD m_time = 0;
};
