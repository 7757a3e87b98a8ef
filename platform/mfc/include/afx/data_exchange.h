// Dialog data exchange: DoDataExchange moves members to a dialog's controls
// and back, one DDX_ call a control. When reading (m_bSaveAndValidate) an
// entry that cannot be taken shows the system's message and fails the
// exchange: UpdateData answers FALSE and the control takes the focus.
#pragma once

#include "cstring.h"
#include "window.h"

class CDataExchange {
public:
    CDataExchange(CWnd* dialog, BOOL saveAndValidate);

    BOOL m_bSaveAndValidate;  // TRUE: controls to members, with the checks
    CWnd* m_pDlgWnd;

    // The control with `id`, remembered as the one a failure gives the focus to.
    HWND PrepareCtrl(int id);
    // The same, for an edit control, whose text is then selected on failure.
    HWND PrepareEditCtrl(int id);
    // Gives the last prepared control the focus and throws CUserException.
    [[noreturn]] void Fail();

    HWND m_hWndLastControl = nullptr;
    BOOL m_bEditLastControl = FALSE;
};

// The text of an edit (or any window): as it is, a signed or an unsigned
// whole number. A number that cannot be read shows its message and fails.
void DDX_Text(CDataExchange* dx, int id, CString& value);
void DDX_Text(CDataExchange* dx, int id, int& value);
void DDX_Text(CDataExchange* dx, int id, UINT& value);
// A check box: BST_UNCHECKED, BST_CHECKED or BST_INDETERMINATE.
void DDX_Check(CDataExchange* dx, int id, int& value);
// A group of radio buttons starting at `id` (the first has WS_GROUP, the
// group runs to the next WS_GROUP): the index of the checked one, -1 for none.
void DDX_Radio(CDataExchange* dx, int id, int& value);
// A combo box's selected index (-1 for none).
void DDX_CBIndex(CDataExchange* dx, int id, int& index);
// A combo box's text: reading takes an editable combo's text or the selected
// item's; writing selects the first item that begins with the text (and an
// editable combo shows the text itself).
void DDX_CBString(CDataExchange* dx, int id, CString& value);
