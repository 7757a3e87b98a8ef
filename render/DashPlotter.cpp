#include "render/DashPlotter.h"

#include "common/Int128.h"
#include "common/Saturate.h"
#include "render/LineStyle.h"

#include <algorithm>
#include <climits>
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
    return static_cast<long long>((Int128{2} * m * i + d) / (Int128{2} * d));
}

long long ErrorAfter(long long i, long long d, long long m) {
    return static_cast<long long>(Int128{2} * m * (i + 1) - d - Int128{2} * d * MinorMovesAfter(i, d, m));
}

// The steps at which the minor-axis moves made so far lie in [k0, k1]
// (0 <= k0 <= k1 <= m): the moves only grow along the walk.
StepRange StepsWithMinorMoves(StepRange moves, long long d, long long m) {
    if (moves.first > moves.last) {
        return moves;
    }
    // The first step with 2mi + d >= 2dk, and the last one before 2d(k + 1).
    auto firstReaching = [&](long long k) {
        Int128 need = Int128{2} * d * k - d;
        return static_cast<long long>((need + 2 * m - 1) / (2 * m));
    };
    long long first = moves.first == 0 ? 0 : firstReaching(moves.first);
    long long last = moves.last == m ? d : firstReaching(moves.last + 1) - 1;
    return StepRange{first, last};
}

// No limit: a number of steps larger than any walk has.
constexpr long long kAnySteps = LLONG_MAX / 4;

// The moves an edge at e can make by step along an axis (one unit each)
// before its value clamped to [low, high] changes.
long long MovesKeepingClamp(long long e, int step, long long low, long long high) {
    if (step > 0) {
        return e >= high ? kAnySteps : (e <= low ? low - e : 0);
    }
    return e <= low ? kAnySteps : (e >= high ? e - high : 0);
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

long long DashPlotter::StepsAlike(long long i, long long counter, bool painted, long long px, long long py,
                                  bool xMajor, int majorStep, int minorStep, long long major, long long minor) const {
    // Without a clip box each square is filled whole, and no two are alike.
    if (!m_hasVisible || !Inside(px, py)) {
        return 0;
    }
    // The dash rule takes the counter a unit at a time: the counters below
    // it in its unit give the same answer.
    long long steps = kAnySteps;
    switch (m_style) {
        case LS_DASH:
        case LS_LONG_DASH:
        case LS_DOT:
        case LS_DASH_DOT:
        case LS_DASH_DOT_DOT:
            steps = counter % m_width;
            break;
        default:
            break;
    }
    if (!painted || steps == 0) {
        return steps;
    }
    // A painted step: the next ones fill the same rectangles while every
    // edge of their squares, clamped to the clip box, stays where it is
    // (a square entirely outside the box clamps to an empty one). The
    // edges of a dot as PaintDot makes them, along and across the walk.
    const long long w = m_width;
    const long long left = px - m_offsetX, top = py - m_offsetY;
    long long xEdges[4], yEdges[4];
    int xCount = 2, yCount = 2;
    if (m_style == LS_DOUBLE) {
        if (xMajor) {
            xEdges[0] = left, xEdges[1] = left + w;
            yEdges[0] = top - w, yEdges[1] = top, yEdges[2] = top + w, yEdges[3] = top + 2 * w;
            yCount = 4;
        } else {
            xEdges[0] = left - w, xEdges[1] = left, xEdges[2] = left + w, xEdges[3] = left + 2 * w;
            yEdges[0] = top, yEdges[1] = top + w;
            xCount = 4;
        }
    } else if (w <= 1) {
        xEdges[0] = px, xEdges[1] = px + 1;
        yEdges[0] = py, yEdges[1] = py + 1;
    } else {
        xEdges[0] = left, xEdges[1] = left + w;
        yEdges[0] = top, yEdges[1] = top + w;
    }
    const long long* majorEdges = xMajor ? xEdges : yEdges;
    const long long* minorEdges = xMajor ? yEdges : xEdges;
    const int majorCount = xMajor ? xCount : yCount, minorCount = xMajor ? yCount : xCount;
    const long long majorLow = xMajor ? m_visible.left : m_visible.top;
    const long long majorHigh = xMajor ? m_visible.right : m_visible.bottom;
    const long long minorLow = xMajor ? m_visible.top : m_visible.left;
    const long long minorHigh = xMajor ? m_visible.bottom : m_visible.right;
    // Along the walk the edges move every step.
    for (int k = 0; k < majorCount; ++k) {
        steps = std::min(steps, MovesKeepingClamp(majorEdges[k], majorStep, majorLow, majorHigh));
    }
    if (steps == 0 || minor == 0) {
        return steps;
    }
    // Across it they move with the minor moves: the steps before the move
    // past those that keep every clamped edge.
    long long moves = kAnySteps;
    for (int k = 0; k < minorCount; ++k) {
        moves = std::min(moves, MovesKeepingClamp(minorEdges[k], minorStep, minorLow, minorHigh));
    }
    if (moves < major) {
        // The first step whose minor moves reach target: 2m j + d >= 2d target.
        Int128 target = Int128{MinorMovesAfter(i, major, minor)} + moves + 1;
        Int128 need = Int128{2} * major * target - major;
        Int128 reaching = (need + 2 * minor - 1) / (2 * minor);
        steps = static_cast<long long>(std::min<Int128>(steps, reaching - 1 - i));
    }
    return std::max(steps, 0LL);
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
            const bool painted = Inside(px, py) && DashRuleHolds(m_style, m_width, n);
            if (painted) {
                PaintDot(static_cast<int>(px), static_cast<int>(py), xMajor);
            }
            // The steps after this one that would do just what it did are
            // passed over: wide dots far off the visible part, or long dash
            // runs, would otherwise cost a step each, billions for a width
            // near int's range.
            const long long alike = std::min(StepsAlike(i, n, painted, px, py, xMajor, majorStep, minorStep, major,
                                                        minor),
                                             last - i);
            --n;
            if (alike > 0) {
                i += alike;
                n -= alike;
                if (i == last) {
                    break;
                }
                majorAt = majorStart + majorStep * i;
                minorAt = minorStart + minorStep * MinorMovesAfter(i, major, minor);
                error = ErrorAfter(i, major, minor);
            }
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
