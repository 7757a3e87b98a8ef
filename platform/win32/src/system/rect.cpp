// The rectangle helpers of USER.
#include <windows.h>

#include <algorithm>

#include "common/Saturate.h"

BOOL WINAPI SetRect(LPRECT rect, int left, int top, int right, int bottom) {
    if (!rect) {
        return FALSE;
    }
    *rect = RECT{left, top, right, bottom};
    return TRUE;
}

BOOL WINAPI SetRectEmpty(LPRECT rect) { return SetRect(rect, 0, 0, 0, 0); }

BOOL WINAPI CopyRect(LPRECT to, const RECT* from) {
    if (!to || !from) {
        return FALSE;
    }
    *to = *from;
    return TRUE;
}

BOOL WINAPI OffsetRect(LPRECT rect, int dx, int dy) {
    if (!rect) {
        return FALSE;
    }
    // Edges stop at int's range rather than wrap round it.
    rect->left = SaturateInt(static_cast<long long>(rect->left) + dx);
    rect->right = SaturateInt(static_cast<long long>(rect->right) + dx);
    rect->top = SaturateInt(static_cast<long long>(rect->top) + dy);
    rect->bottom = SaturateInt(static_cast<long long>(rect->bottom) + dy);
    return TRUE;
}

// Each edge moves outward by the given amount, so a width of 10 with dx 2 becomes 14. Negative
// amounts shrink the rectangle and can leave it inverted, which IsRectEmpty reports as empty.
BOOL WINAPI InflateRect(LPRECT rect, int dx, int dy) {
    if (!rect) {
        return FALSE;
    }
    rect->left = SaturateInt(static_cast<long long>(rect->left) - dx);
    rect->right = SaturateInt(static_cast<long long>(rect->right) + dx);
    rect->top = SaturateInt(static_cast<long long>(rect->top) - dy);
    rect->bottom = SaturateInt(static_cast<long long>(rect->bottom) + dy);
    return TRUE;
}

BOOL WINAPI IsRectEmpty(const RECT* rect) {
    // Null, zero-sized and inverted rectangles all count as empty.
    return !rect || rect->right <= rect->left || rect->bottom <= rect->top;
}

BOOL WINAPI EqualRect(const RECT* a, const RECT* b) {
    // Compares edges, not areas: two empty rectangles with different edges are unequal, and so are
    // two nulls.
    return a && b && a->left == b->left && a->top == b->top && a->right == b->right && a->bottom == b->bottom;
}

BOOL WINAPI PtInRect(const RECT* rect, POINT point) {
    // The right and bottom edges lie outside: with left 0 and right 10, x = 9 is in and x = 10 is
    // not.
    return rect && point.x >= rect->left && point.x < rect->right && point.y >= rect->top && point.y < rect->bottom;
}

BOOL WINAPI IntersectRect(LPRECT out, const RECT* a, const RECT* b) {
    if (!out || !a || !b) {
        return FALSE;
    }
    // Worked out in a local, so out may be the same rectangle as a or b. Spans 0-10 and 5-20 give
    // 5-10; 0-10 and 10-20 only touch and give an empty result.
    RECT both{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
              std::min(a->bottom, b->bottom)};
    if (IsRectEmpty(&both)) {
        *out = RECT{0, 0, 0, 0};
        return FALSE;
    }
    *out = both;
    return TRUE;
}

BOOL WINAPI UnionRect(LPRECT out, const RECT* a, const RECT* b) {
    if (!out || !a || !b) {
        return FALSE;
    }
    // An empty rectangle adds nothing, so its coordinates must not stretch the result.
    if (IsRectEmpty(a)) {
        *out = *b;
    } else if (IsRectEmpty(b)) {
        *out = *a;
    } else {
        *out = RECT{std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
                    std::max(a->bottom, b->bottom)};
    }
    return IsRectEmpty(out) ? FALSE : TRUE;
}
