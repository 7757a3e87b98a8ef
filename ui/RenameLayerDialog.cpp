/*
 * Shows m_name in an edit and replaces it only on OK, so the caller sets it before opening the
 * dialog and finds it unchanged after a cancel.
 */
#include "ui/RenameLayerDialog.h"

#include "res/resource.h"

CRenameLayerDialog::CRenameLayerDialog(CWnd* parent) : CDialog(IDD_RENAME_LAYER, parent) {}

BOOL CRenameLayerDialog::OnInitDialog() {
    ::SetDlgItemTextA(m_hWnd, IDC_RENAME_EDIT, m_name);
    return TRUE;
}

void CRenameLayerDialog::OnOK() {
    HWND edit = ::GetDlgItem(m_hWnd, IDC_RENAME_EDIT);
    // Excludes the terminator, hence the extra character in the buffer.
    int length = ::GetWindowTextLengthA(edit);
    CString text;
    ::GetWindowTextA(edit, text.GetBuffer(length + 1), length + 1);
    text.ReleaseBuffer();
    m_name = text;
    CDialog::OnOK();
}
