#include "afx/app.h"

#include "afx/window.h"

namespace {
CWinApp* g_app = nullptr;
HINSTANCE g_resourceHandle = nullptr;
// One hook for the module, however many application objects it has.
HHOOK g_preTranslateHook = nullptr;
int g_apps = 0;

// The module's windows from the message's own outwards.
BOOL WalkPreTranslate(MSG* msg) {
    for (HWND hwnd = msg->hwnd; hwnd; hwnd = ::GetParent(hwnd)) {
        CWnd* wnd = CWnd::FromHandlePermanent(hwnd);
        if (wnd && wnd->PreTranslateMessage(msg)) return TRUE;
    }
    return FALSE;
}

// The application's pre-translation of each message the loop takes; the
// windows' own while no application object is current.
LRESULT CALLBACK PreTranslateHook(int code, WPARAM wparam, LPARAM lparam) {
    auto* msg = reinterpret_cast<MSG*>(lparam);
    if (code == HC_ACTION && wparam == PM_REMOVE && msg &&
        (g_app ? g_app->PreTranslateMessage(msg) : WalkPreTranslate(msg))) {
        msg->message = WM_NULL;
    }
    return CallNextHookEx(g_preTranslateHook, code, wparam, lparam);
}

}  // namespace

CWinApp::CWinApp(LPCSTR appName) : m_pszAppName(appName) {
    g_app = this;
    if (g_apps++ == 0) {
        g_preTranslateHook = SetWindowsHookExA(WH_GETMESSAGE, PreTranslateHook, nullptr, GetCurrentThreadId());
    }
}

CWinApp::~CWinApp() {
    // The hook must not outlive the module's code.
    if (--g_apps == 0 && g_preTranslateHook) {
        UnhookWindowsHookEx(g_preTranslateHook);
        g_preTranslateHook = nullptr;
    }
    // With A made before B, destroying A leaves B current; destroying B leaves none, even if A
    // remains.
    if (g_app == this) {
        g_app = nullptr;
    }
}

BOOL CWinApp::PreTranslateMessage(MSG* msg) { return WalkPreTranslate(msg); }

CWinApp* AfxGetApp() { return g_app; }

LPCSTR AfxGetAppName() { return g_app ? g_app->m_pszAppName : ""; }

HINSTANCE AfxGetResourceHandle() { return g_resourceHandle; }

void AfxSetResourceHandle(HINSTANCE instance) { g_resourceHandle = instance; }

HINSTANCE AfxGetInstanceHandle() { return g_resourceHandle; }

int AfxMessageBox(LPCSTR text, UINT type, UINT /*helpId*/) {
    return ::MessageBoxA(::GetActiveWindow(), text, AfxGetAppName(), type);
}
