/*
 * Judges each press against the stored previous one, then stores it in turn.
 */
#include "DoubleClick.h"

#include <cstdlib>

bool DoubleClickRule::Press(vp::MouseButton button, POINT at, DWORD time) {
    // Unsigned subtraction survives the timer's wrap: 5 - 0xFFFFFFFB is 10 ms.
    bool isDouble = m_havePress && button == m_button && time - m_time <= GetDoubleClickTime() &&
                    std::abs(at.x - m_at.x) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
                    std::abs(at.y - m_at.y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
    m_havePress = !isDouble;
    m_button = button;
    m_at = at;
    m_time = time;
    return isDouble;
}
