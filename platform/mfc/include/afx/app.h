// The module's application object, the resource module, message boxes.
#pragma once

#include <windows.h>

class CWinApp {
public:
    explicit CWinApp(LPCSTR appName);
    virtual ~CWinApp();
    LPCSTR m_pszAppName;
};

CWinApp* AfxGetApp();
LPCSTR AfxGetAppName();
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE instance);
HINSTANCE AfxGetInstanceHandle();

// A message box owned by the active window, captioned with the application name.
int AfxMessageBox(LPCSTR text, UINT type = MB_OK, UINT helpId = 0);
