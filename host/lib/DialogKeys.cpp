// The host's message loop hands keys to the modeless dialog they are
// typed in, as every desktop program's loop does with IsDialogMessage:
// TAB moves between a panel's controls, SPACE and RETURN press buttons.
// Before that, with the frame shown, the File menu's shortcuts are taken
// wherever in the main window they are typed, as an accelerator table's,
// Ctrl+F puts the keys in the search field, and Alt+F4 asks to quit.
#include <vplatform/input.h>

#include <cstring>

#include "HostServices.h"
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

bool InMainWindow(HWND hwnd) {
    HWND main = g_host.Windows().main;
    return main && (hwnd == main || IsChild(main, hwnd));
}

}  // namespace

void RouteKeysToModelessDialogs() {
    vp::SetMessageFilter([](MSG* msg) {
        if (!IsKeyMessage(msg->message)) return false;
        if (msg->message == WM_KEYDOWN && g_host.Frame().FrameShown() && InMainWindow(msg->hwnd)) {
            bool control = GetKeyState(VK_CONTROL) < 0;
            bool alt = GetKeyState(VK_MENU) < 0;
            if (control && !alt && g_host.Frame().RunFileShortcut(static_cast<UINT>(msg->wParam))) return true;
            if (control && !alt && msg->wParam == 'F') {
                g_host.SearchBox().Focus();
                return true;
            }
            // Alt+F4 closes the main window, as the system's frame does.
            if (alt && !control && msg->wParam == VK_F4) {
                g_host.Frame().RequestQuit();
                return true;
            }
        }
        HWND dialog = DialogAround(msg->hwnd);
#ifdef _WIN32
        // The pump over the real system takes its messages as Unicode.
        return dialog && IsDialogMessageW(dialog, msg);
#else
        return dialog && IsDialogMessageA(dialog, msg);
#endif
    });
}
