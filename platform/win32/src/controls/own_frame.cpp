/*
 * Answers the frame messages of a control that has no frame, and returns false with result
 * untouched for the rest.
 */
#include "controls/own_frame.h"

namespace vp::impl {

bool AnswerOwnFrame(HWND hwnd, UINT msg, LPARAM lparam, LRESULT* result) {
    switch (msg) {
        case WM_NCCALCSIZE:
            // The rectangle given stays the client area.
            *result = 0;
            return true;
        case WM_NCPAINT:
            *result = 0;
            return true;
        case WM_NCHITTEST: {
            RECT rect;
            GetWindowRect(hwnd, &rect);
            // Signed macros, as screen coordinates left of the primary monitor are negative.
            POINT point{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
            *result = PtInRect(&rect, point) ? HTCLIENT : HTNOWHERE;
            return true;
        }
        default:
            return false;
    }
}

}  // namespace vp::impl
