/*
 * Drives the system tooltip control by messages. AddTool and DelTool both describe a tool through
 * FillInToolInfo, which decides whether it is a whole window or something inside one; the
 * remaining calls pass mouse messages, activation and delay times on to the control.
 */
#include "afx/tooltip_ctrl.h"

#include "afx/app.h"

BOOL CToolTipCtrl::Create(CWnd* parent, DWORD style) {
    // Placed and sized by the control itself when it shows a tip.
    RECT unplaced{0, 0, 0, 0};
    return CWnd::CreateEx(WS_EX_TOPMOST, TOOLTIPS_CLASS, nullptr, WS_POPUP | style, unplaced, parent, 0);
}

void CToolTipCtrl::FillInToolInfo(TOOLINFOA& info, CWnd* window, LPCRECT toolRect, UINT_PTR toolId) const {
    info = TOOLINFOA{};
    info.cbSize = sizeof(TOOLINFOA);
    HWND hwnd = window ? window->GetSafeHwnd() : nullptr;
    // With neither a rectangle nor an id, the whole window is the tool and its handle serves as
    // the id. Otherwise the tool belongs to the window under toolId, and its rectangle is in that
    // window's client coordinates.
    if (!toolRect && toolId == 0) {
        // The window is the tool; the window holding it is its parent.
        info.uFlags = TTF_IDISHWND;
        info.hwnd = ::GetParent(hwnd);
        info.uId = reinterpret_cast<UINT_PTR>(hwnd);
    } else {
        info.hwnd = hwnd;
        info.uId = toolId;
        if (toolRect) {
            info.rect = *toolRect;
        }
    }
}

BOOL CToolTipCtrl::AddTool(CWnd* window, LPCSTR text, LPCRECT toolRect, UINT_PTR toolId) {
    TOOLINFOA info;
    FillInToolInfo(info, window, toolRect, toolId);
    info.lpszText = const_cast<LPSTR>(text);
    return SendMessage(TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&info)) ? TRUE : FALSE;
}

BOOL CToolTipCtrl::AddTool(CWnd* window, UINT textId, LPCRECT toolRect, UINT_PTR toolId) {
    TOOLINFOA info;
    FillInToolInfo(info, window, toolRect, toolId);
    info.hinst = AfxGetResourceHandle();
    // The control reads a text pointer whose high part is zero as a string id, to be loaded from
    // hinst.
    info.lpszText = MAKEINTRESOURCEA(textId);
    return SendMessage(TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&info)) ? TRUE : FALSE;
}

void CToolTipCtrl::DelTool(CWnd* window, UINT_PTR toolId) {
    TOOLINFOA info;
    FillInToolInfo(info, window, nullptr, toolId);
    SendMessage(TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&info));
}

int CToolTipCtrl::GetToolCount() const {
    return static_cast<int>(::SendMessageA(m_hWnd, TTM_GETTOOLCOUNT, 0, 0));
}

void CToolTipCtrl::RelayEvent(LPMSG msg) { SendMessage(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(msg)); }

void CToolTipCtrl::Activate(BOOL activate) { SendMessage(TTM_ACTIVATE, activate, 0); }

// TTDT_AUTOMATIC sets the initial, autopop and reshow delays together, in proportion to this one
// value in milliseconds.
void CToolTipCtrl::SetDelayTime(UINT delay) { SendMessage(TTM_SETDELAYTIME, TTDT_AUTOMATIC, MAKELPARAM(delay, 0)); }

void CToolTipCtrl::SetDelayTime(DWORD which, int time) {
    SendMessage(TTM_SETDELAYTIME, which, MAKELPARAM(static_cast<WORD>(time), 0));
}

int CToolTipCtrl::GetDelayTime(DWORD which) const {
    return static_cast<int>(::SendMessageA(m_hWnd, TTM_GETDELAYTIME, which, 0));
}
