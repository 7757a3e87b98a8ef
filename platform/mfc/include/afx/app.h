// The module's application object, the resource module, message boxes.
#pragma once

#include <windows.h>

// While it lives, the messages the thread's loop takes pass through the
// application's PreTranslateMessage (a WH_GETMESSAGE hook: the loop may
// belong to another module).
class CWinApp {
public:
    explicit CWinApp(LPCSTR appName);
    virtual ~CWinApp();
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;
    // TRUE when the message has been dealt with and must not be dispatched.
    // By default it goes to the PreTranslateMessage of its window and then of
    // each window around it that this module made, innermost first, until one
    // deals with it.
    virtual BOOL PreTranslateMessage(MSG* msg);
    LPCSTR m_pszAppName;
};

CWinApp* AfxGetApp();
LPCSTR AfxGetAppName();
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE instance);
HINSTANCE AfxGetInstanceHandle();

// A message box owned by the active window, captioned with the application name.
int AfxMessageBox(LPCSTR text, UINT type = MB_OK, UINT helpId = 0);
