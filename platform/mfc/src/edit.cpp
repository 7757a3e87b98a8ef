/*
 * Drives a standard Windows edit control by sending EM_ messages to m_hWnd; nothing is cached
 * here, so each answer is the control's state at that moment.
 */
#include "afx/edit.h"

#include <windowsx.h>

BOOL CEdit::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    // Naming a class makes CreateEx subclass the control once it exists, so its creation messages
    // do not reach this object.
    return CreateEx(0, "EDIT", "", style | WS_CHILD, rect, parent, id);
}

void CEdit::SetSel(int start, int end, BOOL noScroll) {
    (void)noScroll;  // the control always keeps its caret in view
    ::SendMessageA(m_hWnd, EM_SETSEL, static_cast<WPARAM>(start), static_cast<LPARAM>(end));
}

void CEdit::GetSel(int& start, int& end) const {
    // The message's return value has only 16 bits for each end; these pointers receive the full
    // 32-bit positions.
    DWORD first = 0;
    DWORD last = 0;
    ::SendMessageA(m_hWnd, EM_GETSEL, reinterpret_cast<WPARAM>(&first), reinterpret_cast<LPARAM>(&last));
    start = static_cast<int>(first);
    end = static_cast<int>(last);
}

void CEdit::ReplaceSel(LPCSTR text, BOOL canUndo) {
    ::SendMessageA(m_hWnd, EM_REPLACESEL, static_cast<WPARAM>(canUndo), reinterpret_cast<LPARAM>(text));
}

void CEdit::LimitText(int bytes) { ::SendMessageA(m_hWnd, EM_LIMITTEXT, static_cast<WPARAM>(bytes), 0); }

UINT CEdit::GetLimitText() const { return static_cast<UINT>(::SendMessageA(m_hWnd, EM_GETLIMITTEXT, 0, 0)); }

BOOL CEdit::SetReadOnly(BOOL readOnly) {
    return ::SendMessageA(m_hWnd, EM_SETREADONLY, static_cast<WPARAM>(readOnly), 0) ? TRUE : FALSE;
}

int CEdit::GetLineCount() const { return static_cast<int>(::SendMessageA(m_hWnd, EM_GETLINECOUNT, 0, 0)); }

int CEdit::LineFromChar(int index) const {
    return static_cast<int>(::SendMessageA(m_hWnd, EM_LINEFROMCHAR, static_cast<WPARAM>(index), 0));
}

int CEdit::LineIndex(int line) const {
    return static_cast<int>(::SendMessageA(m_hWnd, EM_LINEINDEX, static_cast<WPARAM>(line), 0));
}

// Takes a character index, not a line number: for line n pass LineIndex(n).
int CEdit::LineLength(int index) const {
    return static_cast<int>(::SendMessageA(m_hWnd, EM_LINELENGTH, static_cast<WPARAM>(index), 0));
}

POINT CEdit::PosFromChar(UINT index) const {
    LRESULT position = ::SendMessageA(m_hWnd, EM_POSFROMCHAR, index, 0);
    if (position == -1) {
        return POINT{-1, -1};
    }
    // The macros sign-extend each half, so a character scrolled out above stays negative:
    // 0xFFF00005 gives x 5, y -16.
    return POINT{GET_X_LPARAM(position), GET_Y_LPARAM(position)};
}

int CEdit::CharFromPos(POINT point) const {
    return static_cast<int>(::SendMessageA(m_hWnd, EM_CHARFROMPOS, 0, MAKELPARAM(point.x, point.y)));
}
