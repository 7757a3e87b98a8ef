#include "window/modal_loop.h"

#include <vplatform/input.h>

namespace vp::impl {
namespace {

bool IsButtonOrWheel(UINT message) {
    return (message >= WM_LBUTTONDOWN && message <= WM_MBUTTONDBLCLK) || message == WM_MOUSEWHEEL;
}

// Whether the window or one it lies in is disabled. The routing of input
// looks at the window itself only; while a modal window runs, the controls
// of its disabled owner must not take the person's clicks either.
bool InsideDisabled(HWND hwnd) {
    for (HWND window = hwnd; window; window = GetParent(window)) {
        if (!IsWindowEnabled(window)) {
            return true;
        }
        if (!(GetWindowLongA(window, GWL_STYLE) & WS_CHILD)) {
            break;
        }
    }
    return false;
}

}  // namespace

bool RunModalLoop(HWND window, const std::function<bool()>& ended, const std::function<bool(MSG*)>& filter) {
    while (!ended()) {
        if (!IsWindow(window) || vp::QuitPosted(nullptr)) {
            return false;
        }
        MSG msg{};
        if (!GetMessageA(&msg, nullptr, 0, 0)) {
            return false;
        }
        if (IsButtonOrWheel(msg.message) && msg.hwnd && InsideDisabled(msg.hwnd)) {
            continue;
        }
        if (filter && filter(&msg)) {
            continue;
        }
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return true;
}

bool NextTrackingMessage(MSG* msg) {
    bool quitWaiting = vp::QuitPosted(nullptr);
    if (GetMessageA(msg, nullptr, 0, 0)) return true;
    if (quitWaiting) PostQuitMessage(static_cast<int>(msg->wParam));
    return false;
}

}  // namespace vp::impl
