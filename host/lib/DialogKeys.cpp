// The host's message loop hands keys to the modeless dialog they are
// typed in, as every desktop program's loop does with IsDialogMessage:
// TAB moves between a panel's controls, SPACE and RETURN press buttons.
#include <vplatform/input.h>

#include <cstring>

#include "HostWindows.h"

namespace {

bool IsKeyMessage(UINT message) { return message == WM_KEYDOWN || message == WM_KEYUP || message == WM_CHAR; }

// The nearest dialog at or above hwnd; a dialog made as a control of
// another dialog (DS_CONTROL) belongs to the one above it.
HWND DialogAround(HWND hwnd) {
    for (; hwnd; hwnd = GetParent(hwnd)) {
        char name[16] = "";
        GetClassNameA(hwnd, name, sizeof name);
        if (std::strcmp(name, "#32770") == 0 && !(GetWindowLongA(hwnd, GWL_STYLE) & DS_CONTROL)) {
            return hwnd;
        }
    }
    return nullptr;
}

}  // namespace

void RouteKeysToModelessDialogs() {
    vp::SetMessageFilter([](MSG* msg) {
        if (!IsKeyMessage(msg->message)) return false;
        HWND dialog = DialogAround(msg->hwnd);
        return dialog && IsDialogMessageA(dialog, msg);
    });
}
