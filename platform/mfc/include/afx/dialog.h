// CDialog: a dialog made from a template of the resource module.
#pragma once

#include "window.h"

class CDialog : public CWnd {
public:
    CDialog() = default;
    explicit CDialog(UINT templateId, CWnd* parent = nullptr) : m_templateId(templateId), m_parent(parent) {}

    using CWnd::Create;
    // Modeless: creates the dialog as a window (a child when the template
    // says WS_CHILD) of parent.
    virtual BOOL Create(UINT templateId, CWnd* parent = nullptr);
    // Modal: runs the dialog; IDOK, IDCANCEL or what EndDialog was given.
    virtual INT_PTR DoModal();
    void EndDialog(int result) { ::EndDialog(m_hWnd, result); }

    // Loads the controls from the members (UpdateData(FALSE)).
    virtual BOOL OnInitDialog();
    // Takes the controls' values back; a failed check keeps the dialog open.
    virtual void OnOK();
    virtual void OnCancel() { EndDialog(IDCANCEL); }
    BOOL OnCommand(WPARAM wparam, LPARAM lparam) override;

    static INT_PTR CALLBACK AfxDlgProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);

protected:
    UINT m_templateId = 0;
    CWnd* m_parent = nullptr;
};
