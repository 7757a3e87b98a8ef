#include "afx/app.h"

namespace {
CWinApp* g_app = nullptr;
HINSTANCE g_resourceHandle = nullptr;
}  // namespace

CWinApp::CWinApp(LPCSTR appName) : m_pszAppName(appName) { g_app = this; }

CWinApp::~CWinApp() {
    if (g_app == this) {
        g_app = nullptr;
    }
}

CWinApp* AfxGetApp() { return g_app; }

LPCSTR AfxGetAppName() { return g_app ? g_app->m_pszAppName : ""; }

HINSTANCE AfxGetResourceHandle() { return g_resourceHandle; }

void AfxSetResourceHandle(HINSTANCE instance) { g_resourceHandle = instance; }

HINSTANCE AfxGetInstanceHandle() { return g_resourceHandle; }

int AfxMessageBox(LPCSTR text, UINT type, UINT /*helpId*/) {
    return ::MessageBoxA(::GetActiveWindow(), text, AfxGetAppName(), type);
}
