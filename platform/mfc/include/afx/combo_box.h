// CComboBox: wrapper of the platform's "COMBOBOX" control; each call is
// the control's message.
#pragma once

#include "window.h"

class CComboBox : public CWnd {
public:
    using CWnd::Create;
    // The style takes CBS_ flags; WS_CHILD is added.
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    int GetCount() const;
    int GetCurSel() const;
    int SetCurSel(int item);
    int AddString(LPCSTR text);
    int InsertString(int item, LPCSTR text);
    int DeleteString(UINT item);
    void ResetContent();
    int FindStringExact(int startAfter, LPCSTR text) const;
    // Prefix searches after startAfter (-1: from the top), ASCII case ignored.
    int FindString(int startAfter, LPCSTR text) const;
    int SelectString(int startAfter, LPCSTR text);
    // The edit of a CBS_DROPDOWN combo box: its selection as MAKELONG(start,
    // end), byte positions; end -1 is the text's end, start -1 no selection.
    DWORD GetEditSel() const;
    BOOL SetEditSel(int start, int end);
    BOOL LimitText(int bytes);
    ULONG_PTR GetItemData(int item) const;
    int SetItemData(int item, ULONG_PTR data);
    int GetLBText(int item, LPSTR buffer) const;
    void GetLBText(int item, CString& text) const;
    int GetLBTextLen(int item) const;
    // item -1 is the selection field.
    int SetItemHeight(int item, UINT height);
    int GetItemHeight(int item) const;
    void ShowDropDown(BOOL show = TRUE);
    BOOL GetDroppedState() const;
    void GetDroppedControlRect(LPRECT rect) const;
    int GetTopIndex() const;
    int SetTopIndex(int item);

private:
    LRESULT Send(UINT msg, WPARAM wparam = 0, LPARAM lparam = 0) const {
        return ::SendMessageA(m_hWnd, msg, wparam, lparam);
    }
};
