/*
 * Keeps a scroll range consistent. ApplyScrollInfo settles the limits first, then cuts the page to
 * them and clamps the position last, since each step depends on the one before. For 0 to 99 with a
 * page of 10, positions end at 90.
 */
#include "controls/scroll_range.h"

#include <algorithm>

namespace vp::impl {

int MaxScrollPos(const ScrollRange& range) {
    if (range.m_page == 0) {
        return range.m_max;
    }
    return std::max(range.m_min, range.m_max - static_cast<int>(range.m_page) + 1);
}

int ClampScrollPos(const ScrollRange& range, int pos) { return std::clamp(pos, range.m_min, MaxScrollPos(range)); }

void ApplyScrollInfo(ScrollRange* range, const SCROLLINFO& info) {
    if (info.fMask & SIF_RANGE) {
        range->m_min = info.nMin;
        // A reversed range is taken as an empty one at its minimum.
        range->m_max = std::max(info.nMin, info.nMax);
    }
    if (info.fMask & SIF_PAGE) {
        range->m_page = info.nPage;
    }
    // Counted in 64 bits, because the span from INT_MIN to INT_MAX overflows an int.
    long long span = static_cast<long long>(range->m_max) - range->m_min + 1;
    range->m_page = static_cast<UINT>(std::min<long long>(range->m_page, span));
    if (info.fMask & SIF_POS) {
        range->m_pos = info.nPos;
    }
    range->m_pos = ClampScrollPos(*range, range->m_pos);
}

}  // namespace vp::impl
