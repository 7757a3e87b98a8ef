// CEdit: wrapper of the platform's edit control ("EDIT").
#pragma once

#include "window.h"

class CEdit : public CWnd {
public:
    CEdit() = default;

    using CWnd::Create;
    // A child edit of parent; the style takes ES_ values.
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    // Byte positions in the code page 932 text; end -1 is the text's end,
    // start -1 removes the selection.
    void SetSel(int start, int end, BOOL noScroll = FALSE);
    void GetSel(int& start, int& end) const;
    void ReplaceSel(LPCSTR text, BOOL canUndo = FALSE);
    // 0 lifts the limit.
    void LimitText(int bytes = 0);
    void SetLimitText(UINT bytes) { LimitText(static_cast<int>(bytes)); }
    UINT GetLimitText() const;
    BOOL SetReadOnly(BOOL readOnly = TRUE);

    // Lines of a multi-line edit (a single-line edit is one line); -1 is
    // the caret's line or the selection's start.
    int GetLineCount() const;
    int LineFromChar(int index = -1) const;
    int LineIndex(int line = -1) const;
    int LineLength(int index = -1) const;
    // Client positions: the top-left of a character (-1, -1 past the last
    // one), and the character nearest a point.
    POINT PosFromChar(UINT index) const;
    int CharFromPos(POINT point) const;
};
