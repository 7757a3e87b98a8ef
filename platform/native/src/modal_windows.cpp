// What the modal driver asks of a dialog, answered from the system's own
// window. EndDialog hides a dialog at once (its loop destroys it after), so
// a dialog that is gone or hidden has ended. A property sheet's loop ends it
// only when it next looks, after the press of OK or Cancel that ended it has
// been handled: what tells of that end is what the sheet tells its pages, a
// reset (Cancel, once the pages let it), or the apply of OK that every page
// accepted. The system keeps the result to itself and hands it to the
// caller of DialogBox or PropertySheet.
#include <vplatform/modal_driver.h>

#include <commctrl.h>
#include <prsht.h>

#include <set>

#include "dialogs/modal_windows.h"

namespace vp {
namespace {

HHOOK g_notifyHook = nullptr;
std::set<HWND> g_sheetsEnded;
std::set<HWND> g_sheetsRefused;  // a page refused the apply of this OK

void SeeSheetNotice(const CWPRETSTRUCT& call) {
    // The next press of OK asks the pages again.
    if (call.message == WM_COMMAND && LOWORD(call.wParam) == IDOK) g_sheetsRefused.erase(call.hwnd);
    if (call.message != WM_NOTIFY || !call.lParam) return;
    const NMHDR* header = reinterpret_cast<const NMHDR*>(call.lParam);
    HWND sheet = GetParent(call.hwnd);
    if (header->code == static_cast<UINT>(PSN_RESET)) {
        g_sheetsEnded.insert(sheet);
    } else if (header->code == static_cast<UINT>(PSN_APPLY) &&
               reinterpret_cast<const PSHNOTIFY*>(call.lParam)->lParam) {
        bool accepted = GetWindowLongPtrA(call.hwnd, DWLP_MSGRESULT) == PSNRET_NOERROR;
        if (!accepted) g_sheetsRefused.insert(sheet), g_sheetsEnded.erase(sheet);
        else if (!g_sheetsRefused.count(sheet)) g_sheetsEnded.insert(sheet);
    }
}

LRESULT CALLBACK NotifyHookProc(int code, WPARAM wparam, LPARAM lparam) {
    if (code == HC_ACTION) SeeSheetNotice(*reinterpret_cast<const CWPRETSTRUCT*>(lparam));
    return CallNextHookEx(g_notifyHook, code, wparam, lparam);
}

}  // namespace

namespace impl {

void WatchPropertySheetsOnThisThread() {
    g_notifyHook = SetWindowsHookExA(WH_CALLWNDPROCRET, NotifyHookProc, nullptr, GetCurrentThreadId());
}

}  // namespace impl

bool DialogEnded(HWND dialog, INT_PTR* result) {
    bool ended = !IsWindow(dialog) || !IsWindowVisible(dialog) || g_sheetsEnded.count(dialog);
    if (ended && result) *result = 0;
    return ended;
}

namespace impl {

// A dialog still running after its OK or Cancel command was taken: its
// procedure (or a page) kept it open.
bool DialogProcedureTookLastCommand(HWND dialog) { return !DialogEnded(dialog, nullptr); }

}  // namespace impl
}  // namespace vp
