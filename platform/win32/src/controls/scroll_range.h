// A scroll bar's range, page and position, kept as SetScrollInfo keeps them.
#pragma once

#include <windows.h>

namespace vp::impl {

struct ScrollRange {
    int m_min = 0;
    int m_max = 0;
    UINT m_page = 0;
    int m_pos = 0;
};

// The largest position: the last page starts there.
int MaxScrollPos(const ScrollRange& range);
// Takes the fields that info's mask names, then keeps page within the
// range and the position within min .. MaxScrollPos.
void ApplyScrollInfo(ScrollRange* range, const SCROLLINFO& info);
int ClampScrollPos(const ScrollRange& range, int pos);

}  // namespace vp::impl
