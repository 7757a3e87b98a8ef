#include "afx/dialog.h"

#include "afx/app.h"

// The dialog procedure attaches the CDialog at the dialog's first message,
// so that the messages its controls send while they are created
// (WM_MEASUREITEM, say) reach it before WM_INITDIALOG, as in MFC.

BOOL CDialog::Create(UINT templateId, CWnd* parent) {
    if (m_hWnd) {
        return FALSE;
    }
    m_templateId = templateId;
    m_parent = parent;
    PrepareToAttach();
    HWND hwnd = ::CreateDialogParamA(AfxGetResourceHandle(), MAKEINTRESOURCEA(templateId),
                                     parent ? parent->m_hWnd : nullptr, &CDialog::AfxDlgProc,
                                     reinterpret_cast<LPARAM>(this));
    // A template that is not there sends no message to take the object.
    CancelPendingAttach();
    if (!hwnd && m_hWnd) {
        Detach();
    }
    return hwnd != nullptr && m_hWnd == hwnd;
}

INT_PTR CDialog::DoModal() {
    if (m_hWnd) {
        return -1;
    }
    PrepareToAttach();
    INT_PTR result = ::DialogBoxParamA(AfxGetResourceHandle(), MAKEINTRESOURCEA(m_templateId),
                                       m_parent ? m_parent->m_hWnd : ::GetActiveWindow(),
                                       &CDialog::AfxDlgProc, reinterpret_cast<LPARAM>(this));
    CancelPendingAttach();
    if (m_hWnd) {
        Detach();
    }
    return result;
}

BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK() {
    // A refused entry keeps the dialog open.
    if (!UpdateData(TRUE)) {
        return;
    }
    EndDialog(IDOK);
}

BOOL CDialog::OnCommand(WPARAM wparam, LPARAM lparam) {
    if (CWnd::OnCommand(wparam, lparam)) {
        return TRUE;
    }
    // BN_CLICKED is 0, so this also matches the IDOK and IDCANCEL commands the dialog manager
    // sends for Enter and Escape.
    if (HIWORD(wparam) == BN_CLICKED) {
        if (LOWORD(wparam) == IDOK) {
            OnOK();
            return TRUE;
        }
        if (LOWORD(wparam) == IDCANCEL) {
            OnCancel();
            return TRUE;
        }
    }
    return FALSE;
}

INT_PTR CALLBACK CDialog::AfxDlgProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    CWnd* wnd = FromHandlePermanent(hwnd);
    if (!wnd && (wnd = TakePendingAttach()) != nullptr) {
        wnd->Attach(hwnd);
    }
    // Fallback if no attach was pending: lparam carries the `this` given at creation.
    if (!wnd && msg == WM_INITDIALOG && lparam) {
        wnd = reinterpret_cast<CDialog*>(lparam);
        wnd->Attach(hwnd);
    }
    if (!wnd) {
        return FALSE;
    }
    auto* dialog = static_cast<CDialog*>(wnd);
    if (msg == WM_INITDIALOG) {
        return dialog->OnInitDialog();
    }
    if (msg == WM_NCDESTROY) {
        // Detached first, and the object is not touched after PostNcDestroy, where an override may
        // delete it.
        dialog->Detach();
        dialog->PostNcDestroy();
        return FALSE;
    }
    LRESULT result = 0;
    if (dialog->OnWndMsg(msg, wparam, lparam, &result)) {
        ::SetWindowLongPtrA(hwnd, DWLP_MSGRESULT, result);
        return TRUE;
    }
    return FALSE;
}
