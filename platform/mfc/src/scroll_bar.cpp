/*
 * Wraps the SCROLLBAR control, passing ranges and positions through SCROLLINFO records.
 */
#include "afx/scroll_bar.h"

#include <algorithm>

BOOL CScrollBar::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create("SCROLLBAR", nullptr, style, rect, parent, id);
}

BOOL CScrollBar::SetScrollInfo(LPSCROLLINFO info, BOOL redraw) {
    if (!info || !m_hWnd) {
        return FALSE;
    }
    info->cbSize = sizeof(SCROLLINFO);
    // An empty mask is taken to mean that all the fields are set.
    if (info->fMask == 0) {
        info->fMask = SIF_ALL;
    }
    ::SetScrollInfo(m_hWnd, SB_CTL, info, redraw);
    return TRUE;
}

BOOL CScrollBar::GetScrollInfo(LPSCROLLINFO info, UINT mask) {
    if (!info) {
        return FALSE;
    }
    info->cbSize = sizeof(SCROLLINFO);
    info->fMask = mask;
    return ::GetScrollInfo(m_hWnd, SB_CTL, info);
}

int CScrollBar::GetScrollLimit() {
    SCROLLINFO info{};
    if (!GetScrollInfo(&info, SIF_RANGE | SIF_PAGE)) {
        return 0;
    }
    // The thumb stops one page short of the end: range 0 to 99 with page 10 gives 99 - 10 + 1 =
    // 90.
    return info.nPage ? std::max(info.nMin, info.nMax - static_cast<int>(info.nPage) + 1) : info.nMax;
}
