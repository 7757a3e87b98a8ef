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
};
