#include "window/close_box_loop.h"

#include <vplatform/input.h>

#include "window/modal_loop.h"

namespace vp::impl {

void RunCloseBoxLoop(HWND hwnd) {
    SetCapture(hwnd);
    bool released = false;
    MSG msg{};
    while (IsWindow(hwnd) && GetCapture() == hwnd) {
        if (!NextTrackingMessage(&msg)) break;
        if (msg.message == WM_LBUTTONUP) {
            released = true;
            break;
        }
        if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) {
            break;
        }
        if ((msg.message < WM_MOUSEMOVE || msg.message > WM_MOUSEWHEEL) &&
            (msg.message < WM_KEYDOWN || msg.message > WM_CHAR)) {
            DispatchMessageA(&msg);
        }
    }
    if (!IsWindow(hwnd)) {
        return;
    }
    if (GetCapture() == hwnd) {
        ReleaseCapture();
    }
    if (released) {
        POINT at = msg.pt;
        if (SendMessageA(hwnd, WM_NCHITTEST, 0, MAKELPARAM(at.x, at.y)) == HTCLOSE) {
            SendMessageA(hwnd, WM_SYSCOMMAND, SC_CLOSE, MAKELPARAM(at.x, at.y));
        }
    }
}

}  // namespace vp::impl
