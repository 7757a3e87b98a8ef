// CScrollBar: wrapper of a "SCROLLBAR" control.
#pragma once

#include "window.h"

class CScrollBar : public CWnd {
public:
    using CWnd::Create;
    // style takes SBS_VERT or SBS_HORZ besides the window styles.
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    int SetScrollPos(int pos, BOOL redraw = TRUE) { return ::SetScrollPos(m_hWnd, SB_CTL, pos, redraw); }
    int GetScrollPos() const { return ::GetScrollPos(m_hWnd, SB_CTL); }
    void SetScrollRange(int minPos, int maxPos, BOOL redraw = TRUE) {
        ::SetScrollRange(m_hWnd, SB_CTL, minPos, maxPos, redraw);
    }
    void GetScrollRange(int* minPos, int* maxPos) const { ::GetScrollRange(m_hWnd, SB_CTL, minPos, maxPos); }
    // Sets what info's mask names (SIF_ALL when the mask is 0, as MFC does).
    BOOL SetScrollInfo(LPSCROLLINFO info, BOOL redraw = TRUE);
    BOOL GetScrollInfo(LPSCROLLINFO info, UINT mask = SIF_ALL);
    // The largest position the bar can take: max less the page, plus one.
    int GetScrollLimit();
};
