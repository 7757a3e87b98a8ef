#include "window/modal_loop.h"

#include <vplatform/input.h>

namespace vp::impl {

bool RunModalLoop(HWND window, const std::function<bool()>& ended, const std::function<bool(MSG*)>& filter) {
    while (!ended()) {
        if (!IsWindow(window) || vp::QuitPosted(nullptr)) {
            return false;
        }
        MSG msg{};
        if (!GetMessageA(&msg, nullptr, 0, 0)) {
            return false;
        }
        if (filter && filter(&msg)) {
            continue;
        }
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return true;
}

}  // namespace vp::impl
