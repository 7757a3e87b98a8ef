/*
 * Drives a Win32 combo box by turning calls into CB_ messages passed to Send and narrowing the
 * replies to the declared types. No list state is kept here: indexes, texts and item data come
 * from the control itself. Methods that return int hand back the control's own failure codes, such
 * as CB_ERR (-1), for the caller to test.
 */
#include "afx/combo_box.h"

BOOL CComboBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create("COMBOBOX", "", style, rect, parent, id);
}

int CComboBox::GetCount() const { return static_cast<int>(Send(CB_GETCOUNT)); }

int CComboBox::GetCurSel() const { return static_cast<int>(Send(CB_GETCURSEL)); }

// Passing -1 clears the selection, and the control answers CB_ERR then too, so that reply alone
// does not prove a failure.
int CComboBox::SetCurSel(int item) { return static_cast<int>(Send(CB_SETCURSEL, static_cast<WPARAM>(item))); }

int CComboBox::AddString(LPCSTR text) {
    return static_cast<int>(Send(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)));
}

// Index -1 appends. Unlike AddString, this message does not sort a CBS_SORT list.
int CComboBox::InsertString(int item, LPCSTR text) {
    return static_cast<int>(Send(CB_INSERTSTRING, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(text)));
}

int CComboBox::DeleteString(UINT item) { return static_cast<int>(Send(CB_DELETESTRING, item)); }

void CComboBox::ResetContent() { Send(CB_RESETCONTENT); }

// The search starts after startAfter and wraps round to the top; -1 searches from item 0.
int CComboBox::FindStringExact(int startAfter, LPCSTR text) const {
    return static_cast<int>(
        Send(CB_FINDSTRINGEXACT, static_cast<WPARAM>(startAfter), reinterpret_cast<LPARAM>(text)));
}

ULONG_PTR CComboBox::GetItemData(int item) const {
    return static_cast<ULONG_PTR>(Send(CB_GETITEMDATA, static_cast<WPARAM>(item)));
}

int CComboBox::SetItemData(int item, ULONG_PTR data) {
    return static_cast<int>(Send(CB_SETITEMDATA, static_cast<WPARAM>(item), static_cast<LPARAM>(data)));
}

int CComboBox::GetLBText(int item, LPSTR buffer) const {
    return static_cast<int>(Send(CB_GETLBTEXT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(buffer)));
}

void CComboBox::GetLBText(int item, CString& text) const {
    int length = GetLBTextLen(item);
    if (length == CB_ERR) {
        text = "";
        return;
    }
    // One byte more than the text, for the terminator the control writes; ReleaseBuffer then cuts
    // the string at that terminator.
    LPSTR buffer = text.GetBuffer(length + 1);
    GetLBText(item, buffer);
    text.ReleaseBuffer();
}

int CComboBox::GetLBTextLen(int item) const {
    return static_cast<int>(Send(CB_GETLBTEXTLEN, static_cast<WPARAM>(item)));
}

// Item -1 addresses the selection field instead of the list items.
int CComboBox::SetItemHeight(int item, UINT height) {
    return static_cast<int>(Send(CB_SETITEMHEIGHT, static_cast<WPARAM>(item), static_cast<LPARAM>(height)));
}

int CComboBox::GetItemHeight(int item) const {
    return static_cast<int>(Send(CB_GETITEMHEIGHT, static_cast<WPARAM>(item)));
}

void CComboBox::ShowDropDown(BOOL show) { Send(CB_SHOWDROPDOWN, static_cast<WPARAM>(show)); }

BOOL CComboBox::GetDroppedState() const { return Send(CB_GETDROPPEDSTATE) ? TRUE : FALSE; }

void CComboBox::GetDroppedControlRect(LPRECT rect) const {
    Send(CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(rect));
}

int CComboBox::GetTopIndex() const { return static_cast<int>(Send(CB_GETTOPINDEX)); }

int CComboBox::SetTopIndex(int item) { return static_cast<int>(Send(CB_SETTOPINDEX, static_cast<WPARAM>(item))); }

int CComboBox::FindString(int startAfter, LPCSTR text) const {
    return static_cast<int>(Send(CB_FINDSTRING, static_cast<WPARAM>(startAfter), reinterpret_cast<LPARAM>(text)));
}

int CComboBox::SelectString(int startAfter, LPCSTR text) {
    return static_cast<int>(Send(CB_SELECTSTRING, static_cast<WPARAM>(startAfter), reinterpret_cast<LPARAM>(text)));
}

// The low word is the start and the high word the first character after the selection: 0x00050002
// means characters 2 to 4.
DWORD CComboBox::GetEditSel() const { return static_cast<DWORD>(Send(CB_GETEDITSEL)); }

BOOL CComboBox::SetEditSel(int start, int end) {
    return Send(CB_SETEDITSEL, 0, MAKELPARAM(start, end)) == TRUE ? TRUE : FALSE;
}

BOOL CComboBox::LimitText(int bytes) { return Send(CB_LIMITTEXT, static_cast<WPARAM>(bytes)) == TRUE ? TRUE : FALSE; }
