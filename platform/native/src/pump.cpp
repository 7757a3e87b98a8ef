// The program's message loop run until the queue is empty, as the script
// runner needs it between its steps.
#include <vplatform/input.h>

#include <functional>
#include <set>

namespace vp {
namespace {

std::function<bool(MSG*)>& Filter() {
    static std::function<bool(MSG*)> s_filter;
    return s_filter;
}

}  // namespace

void SetMessageFilter(std::function<bool(MSG*)> filter) { Filter() = std::move(filter); }

// The system hands out WM_PAINT while a window is invalid: a window painted
// once in this pump that asks again ends it, so a procedure that never
// validates cannot hang the caller. A WM_QUIT is put back for the program's
// own loop. Messages are taken as Unicode, as the system's own loops take
// them: dispatched to an ANSI window, a double-byte character arrives whole,
// where the ANSI form of the loop splits it.
int PumpMessages() {
    int dispatched = 0;
    std::set<HWND> painted;
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
        if (msg.message == WM_PAINT && !painted.insert(msg.hwnd).second) break;
        if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) break;
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        ++dispatched;
        if (Filter() && Filter()(&msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return dispatched;
}

bool QuitPosted(int* exitCode) {
    MSG msg;
    if (!PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE)) return false;
    if (exitCode) *exitCode = static_cast<int>(msg.wParam);
    return true;
}

}  // namespace vp
