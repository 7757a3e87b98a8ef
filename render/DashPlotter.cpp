#include "render/DashPlotter.h"

#include "common/Saturate.h"
#include "render/LineStyle.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Steps i of a walk, first..last; empty when first > last.
struct StepRange {
    long long first;
    long long last;
};

// The steps i in [0, end] at which start + direction * i lies in [low, high).
StepRange StepsWithin(long long start, int direction, long long low, long long high, long long end) {
    long long first = direction > 0 ? low - start : start - (high - 1);
    long long last = direction > 0 ? high - 1 - start : start - low;
    return StepRange{std::max(first, 0LL), std::min(last, end)};
}

// The walk's minor-axis moves after i major steps, for major length d and
// minor length m with the error term starting at 2m - d: the error term
// stays in [2m - 2d, 2m), which leaves floor((2mi + d) / 2d). The products
// of two segment lengths pass 64 bits.
long long MinorMovesAfter(long long i, long long d, long long m) {
    return static_cast<long long>((__int128{2} * m * i + d) / (__int128{2} * d));
}

long long ErrorAfter(long long i, long long d, long long m) {
    return static_cast<long long>(__int128{2} * m * (i + 1) - d - __int128{2} * d * MinorMovesAfter(i, d, m));
}

// The steps at which the minor-axis moves made so far lie in [k0, k1]
// (0 <= k0 <= k1 <= m): the moves only grow along the walk.
StepRange StepsWithMinorMoves(StepRange moves, long long d, long long m) {
    if (moves.first > moves.last) {
        return moves;
    }
    // The first step with 2mi + d >= 2dk, and the last one before 2d(k + 1).
    auto firstReaching = [&](long long k) {
        __int128 need = __int128{2} * d * k - d;
        return static_cast<long long>((need + 2 * m - 1) / (2 * m));
    };
    long long first = moves.first == 0 ? 0 : firstReaching(moves.first);
    long long last = moves.last == m ? d : firstReaching(moves.last + 1) - 1;
    return StepRange{first, last};
}

}  // namespace

void FillSolidRect(HDC dc, const RECT& rect, COLORREF colour) {
    SetBkColor(dc, colour);
    ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
}

void DashPlotter::Start(HDC dc, COLORREF colour, int width, int style, const RECT& clientRect) {
    m_dc = dc;
    m_colour = colour;
    m_width = width;
    m_style = style;
    m_offsetX = width / 2 - 1;
    m_offsetY = width / 2;
    m_counter = 0;
    const long long grow = static_cast<long long>(width) - 1;
    m_clipLeft = clientRect.left - grow;
    m_clipTop = clientRect.top - grow;
    m_clipRight = clientRect.right + grow;
    m_clipBottom = clientRect.bottom + grow;
    m_current = POINT{0, 0};
    m_fresh = false;
    m_pixelDots = width <= 1 && style != LS_DOUBLE;
}

void DashPlotter::MoveTo(int x, int y) {
    m_current = POINT{x, y};
    m_fresh = true;
}

bool DashPlotter::Inside(long long x, long long y) const {
    return x >= m_clipLeft && x < m_clipRight && y >= m_clipTop && y < m_clipBottom;
}

void DashPlotter::PaintDot(int x, int y, bool xMajor) {
    // A dot near the edge of int's range reaches past it: the corners are
    // clamped, which keeps every pixel that a surface can have.
    const long long w = m_width;
    auto box = [](long long left, long long top, long long right, long long bottom) {
        return RECT{SaturateInt(left), SaturateInt(top), SaturateInt(right), SaturateInt(bottom)};
    };
    const long long left = static_cast<long long>(x) - m_offsetX;
    const long long top = static_cast<long long>(y) - m_offsetY;
    if (m_style == LS_DOUBLE) {
        // Two dots, one width to either side of the path.
        RECT first, second;
        if (xMajor) {
            first = box(left, top - w, left + w, top);
            second = box(left, top + w, left + w, top + 2 * w);
        } else {
            first = box(left - w, top, left, top + w);
            second = box(left + w, top, left + 2 * w, top + w);
        }
        GatherSquare(0, first);
        GatherSquare(1, second);
        return;
    }
    if (w <= 1) {
        GatherSquare(0, RECT{x, y, x + 1, y + 1});
        return;
    }
    GatherSquare(0, box(left, top, left + w, top + w));
}

void DashPlotter::GatherSquare(int side, const RECT& square) {
    // The context clips to one rectangle: filling only what of a square
    // lies in it paints the same pixels.
    RECT shown = square;
    if (m_hasVisible) {
        shown = RECT{std::max(square.left, m_visible.left), std::max(square.top, m_visible.top),
                     std::min(square.right, m_visible.right), std::min(square.bottom, m_visible.bottom)};
        if (shown.left >= shown.right || shown.top >= shown.bottom) {
            return;
        }
    }
    Pending& pending = m_pending[side];
    if (pending.has) {
        RECT& rect = pending.rect;
        bool sameRows = shown.top == rect.top && shown.bottom == rect.bottom;
        bool sameColumns = shown.left == rect.left && shown.right == rect.right;
        if (sameRows && shown.left <= rect.right && shown.right >= rect.left) {
            rect.left = std::min(rect.left, shown.left);
            rect.right = std::max(rect.right, shown.right);
            return;
        }
        if (sameColumns && shown.top <= rect.bottom && shown.bottom >= rect.top) {
            rect.top = std::min(rect.top, shown.top);
            rect.bottom = std::max(rect.bottom, shown.bottom);
            return;
        }
        FillGathered();
    }
    pending = Pending{shown, true};
}

void DashPlotter::FillGathered() {
    for (Pending& pending : m_pending) {
        if (!pending.has) {
            continue;
        }
        pending.has = false;
        // FillSolidRect's fill, the background colour set once a walk (and
        // put back by FinishWalk for pixels, which setting leaves alone).
        if (!m_backgroundSet) {
            m_savedBackground = SetBkColor(m_dc, m_colour);
            m_backgroundSet = true;
        }
        BOOL filled = ExtTextOutA(m_dc, 0, 0, ETO_OPAQUE, &pending.rect, nullptr, 0, nullptr);
        if (!filled && m_pixelDots) {
            // Text output needs a font; setting pixels does not.
            const RECT& rect = pending.rect;
            for (int y = rect.top; y < rect.bottom; ++y) {
                for (int x = rect.left; x < rect.right; ++x) {
                    SetPixelV(m_dc, x, y, m_colour);
                }
            }
        }
    }
}

void DashPlotter::FinishWalk() {
    FillGathered();
    if (m_pixelDots && m_backgroundSet) {
        SetBkColor(m_dc, m_savedBackground);
    }
    m_backgroundSet = false;
}

void DashPlotter::LineTo(int x, int y) {
    if (m_width <= 0) {
        m_current = POINT{x, y};
        m_fresh = false;
        return;
    }
    // Other drawing may come between two calls: each walk starts afresh.
    m_hasVisible = GetClipBox(m_dc, &m_visible) != ERROR;
    m_backgroundSet = false;
    if (x == m_current.x && y == m_current.y) {
        if (m_fresh && m_style != LS_DOUBLE && DashRuleHolds(m_style, m_width, m_counter)) {
            PaintDot(x, y, false);
            FinishWalk();
        }
        m_fresh = false;
        return;
    }
    // Ends anywhere in int's range: the lengths need 64 bits.
    const long long dx = std::abs(static_cast<long long>(x) - m_current.x);
    const long long dy = std::abs(static_cast<long long>(y) - m_current.y);
    const bool xMajor = dx > dy;
    const long long major = xMajor ? dx : dy;
    const long long minor = xMajor ? dy : dx;
    // The walk runs from the new point back to the current one.
    const int stepX = m_current.x > x ? 1 : -1;
    const int stepY = m_current.y > y ? 1 : -1;
    const int majorStep = xMajor ? stepX : stepY;
    const int minorStep = xMajor ? stepY : stepX;
    const long long majorStart = xMajor ? x : y;
    const long long minorStart = xMajor ? y : x;
    const long long majorLow = xMajor ? m_clipLeft : m_clipTop;
    const long long majorHigh = xMajor ? m_clipRight : m_clipBottom;
    const long long minorLow = xMajor ? m_clipTop : m_clipLeft;
    const long long minorHigh = xMajor ? m_clipBottom : m_clipRight;

    // Only the steps inside the clip paint; the walk starts at the first
    // of them with the counter and the error term it would have reached.
    StepRange alongMajor = StepsWithin(majorStart, majorStep, majorLow, majorHigh, major);
    StepRange alongMinor =
        StepsWithMinorMoves(StepsWithin(minorStart, minorStep, minorLow, minorHigh, minor), major, minor);
    const long long first = std::max(alongMajor.first, alongMinor.first);
    const long long last = std::min(alongMajor.last, alongMinor.last);
    if (first <= last) {
        long long minorAt = minorStart + minorStep * MinorMovesAfter(first, major, minor);
        long long majorAt = majorStart + majorStep * first;
        long long error = ErrorAfter(first, major, minor);
        // The pixels carry the values old + d at (x, y) down to old at the
        // current point.
        long long n = m_counter + major - first;
        for (long long i = first;; ++i) {
            long long px = xMajor ? majorAt : minorAt;
            long long py = xMajor ? minorAt : majorAt;
            if (Inside(px, py) && DashRuleHolds(m_style, m_width, n)) {
                PaintDot(static_cast<int>(px), static_cast<int>(py), xMajor);
            }
            --n;
            if (i == last) {
                break;
            }
            if (error >= 0) {
                minorAt += minorStep;
                error += 2 * (minor - major);
            } else {
                error += 2 * minor;
            }
            majorAt += majorStep;
        }
        FinishWalk();
    }
    // The counter then stands at old + d - 1, so the next segment's pattern
    // runs on from this one's far end.
    m_counter += major - 1;
    m_current = POINT{x, y};
    m_fresh = false;
}
