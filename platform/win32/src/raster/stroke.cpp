/*
 * Turns paths into pixels on rows, in one of two ways chosen by StrokePath from the selected pen.
 * A cosmetic pen is stepped pixel by pixel and plotted straight through the Painter. A geometric
 * pen is broken into pieces and joins; each shape is worked out one row at a time as an Interval
 * of x, rounded to whole pixels and gathered in a SpanSet, which is then filled in one go. Styled
 * pens of both kinds read and advance the caller's PenPhase, so segments have to be handled in
 * path order.
 */
#include "raster/stroke.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace vp::impl {
namespace {

// Slack for rounding, so that a pixel centre lying exactly on an edge still counts: a left edge
// computed as 3.0000000001 still takes in pixel 3. It also serves as the length below which a
// segment has no usable direction.
constexpr double kEpsilon = 1e-9;

// The part [t0, t1] of the segment from a to b (t from 0 to 1) that lies
// within the rectangle grown by margin; false when none does.
bool ClipSegment(PathPoint a, PathPoint b, const RECT& rect, double margin, double* t0, double* t1) {
    double low = 0;
    double high = 1;
    double dx = b.x - a.x;
    double dy = b.y - a.y;
    // Each of the four sides gives one condition p * t <= q on the position t along the segment,
    // in the order left, right, top, bottom.
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x - (rect.left - margin), (rect.right + margin) - a.x, a.y - (rect.top - margin),
                         (rect.bottom + margin) - a.y};
    for (int i = 0; i < 4; ++i) {
        // The segment runs parallel to this side, so t does not matter: it is either wholly
        // outside, or the side sets no limit. This also keeps the division below from dividing by
        // zero.
        if (std::fabs(p[i]) < 1e-12) {
            if (q[i] < 0) {
                return false;
            }
            continue;
        }
        double t = q[i] / p[i];
        // A negative p means the segment is coming in across this side, so it raises low; a
        // positive one means it is leaving and lowers high. From x = -10 to 30 against sides at 0
        // and 20, the left gives -10 / -40 = 0.25 and the right 30 / 40 = 0.75.
        if (p[i] < 0) {
            low = std::max(low, t);
        } else {
            high = std::min(high, t);
        }
    }
    *t0 = low;
    *t1 = high;
    return low <= high;
}

// A closed range of x on one row. The default value is empty, which lets Hull start from it and
// build up a row piece by piece.
struct Interval {
    double m_low = 1;
    double m_high = 0;  // empty while low > high
    bool Empty() const { return m_low > m_high; }
};

Interval Everything() { return Interval{-1e300, 1e300}; }

// Ranges that do not meet come out with low above high, which is just what Empty tests, so no
// special case is needed.
Interval Intersect(Interval a, Interval b) {
    return Interval{std::max(a.m_low, b.m_low), std::min(a.m_high, b.m_high)};
}

// The smallest range holding both, so a gap between them is filled in. An empty side has to be
// passed over, or its placeholder bounds 1 and 0 would stretch the result.
Interval Hull(Interval a, Interval b) {
    if (a.Empty()) {
        return b;
    }
    if (b.Empty()) {
        return a;
    }
    return Interval{std::min(a.m_low, b.m_low), std::max(a.m_high, b.m_high)};
}

// The x for which slope * x + offset lies in [low, high].
Interval SolveLinear(double slope, double offset, double low, double high) {
    // With no slope the value is the same for all x: either the whole row qualifies or none of it.
    if (std::fabs(slope) < 1e-12) {
        return offset >= low - kEpsilon && offset <= high + kEpsilon ? Everything() : Interval{};
    }
    double a = (low - offset) / slope;
    double b = (high - offset) / slope;
    // A negative slope swaps the two ends. For slope -2, offset 10 and the range 0 to 4, a is 5
    // and b is 3, giving [3, 5].
    return Interval{std::min(a, b), std::max(a, b)};
}

// Half the chord follows from Pythagoras: with radius 2.5 and a row 1.5 from the centre, 6.25 -
// 2.25 = 4, so the row reaches 2 to either side.
Interval DiscRow(PathPoint centre, double radius, double y) {
    double dy = y - centre.y;
    double left = radius * radius - dy * dy;
    if (left < -kEpsilon) {
        return Interval{};
    }
    // A row that just touches the disc may come out slightly negative; clamping gives a single
    // point instead of the square root of a negative number.
    double half = std::sqrt(std::max(left, 0.0));
    return Interval{centre.x - half, centre.x + half};
}

// Rounds inwards to the pixel centres in the range, with x1 one past the last of them: [2.5, 5]
// gives 3 and 6, that is pixels 3, 4 and 5. A range holding no centre, such as [2.3, 2.6], gives
// x0 == x1. Columns are not cut to the clip here; the callers limit the rows only.
void AddInterval(Interval interval, int y, SpanSet* spans) {
    if (interval.Empty()) {
        return;
    }
    // Keep within int range for shapes far outside any surface.
    double low = std::max(interval.m_low, -1e9);
    double high = std::min(interval.m_high, 1e9);
    int x0 = static_cast<int>(std::ceil(low - kEpsilon));
    int x1 = static_cast<int>(std::floor(high + kEpsilon)) + 1;
    spans->Add(y, x0, x1);
}

// Rows of the clip that a shape spanning [top, bottom] can touch.
bool RowRange(double top, double bottom, const RECT& rows, int* first, int* last) {
    // The limits are compared as doubles and cast only once they are known to lie within the clip,
    // so far-off coordinates cannot overflow an int. The clip's bottom row is exclusive: a shape
    // from 1.5 to 4.5 in rows 0 to 4 gives rows 2 and 3.
    double low = std::max(std::ceil(top - kEpsilon), static_cast<double>(rows.top));
    double high = std::min(std::floor(bottom + kEpsilon), static_cast<double>(rows.bottom) - 1);
    if (low > high) {
        return false;
    }
    *first = static_cast<int>(low);
    *last = static_cast<int>(high);
    return true;
}

// One dash or segment from a to b with the pen's caps where the piece
// really ends (not where it runs on through a vertex).
void AddPiece(PathPoint a, PathPoint b, double radius, UINT cap, bool capStart, bool capEnd, const RECT& rows,
              SpanSet* spans) {
    double dx = b.x - a.x;
    double dy = b.y - a.y;
    double length = std::sqrt(dx * dx + dy * dy);
    int first = 0;
    int last = 0;
    if (!RowRange(std::min(a.y, b.y) - radius, std::max(a.y, b.y) + radius, rows, &first, &last)) {
        return;
    }
    // A piece without length has no direction to lay a band along, so only a round cap leaves a
    // mark: a dot as wide as the pen.
    if (length < kEpsilon) {
        if (cap == PS_ENDCAP_ROUND) {
            for (int y = first; y <= last; ++y) {
                AddInterval(DiscRow(a, radius, y), y, spans);
            }
        }
        return;
    }
    double ux = dx / length;
    double uy = dy / length;
    // A square cap is simply the band made longer by half the pen's width at that end.
    double startExtra = capStart && cap == PS_ENDCAP_SQUARE ? radius : 0;
    double endExtra = capEnd && cap == PS_ENDCAP_SQUARE ? radius : 0;
    for (int y = first; y <= last; ++y) {
        // Along: (x - a.x) * ux + (y - a.y) * uy; across: -(x - a.x) * uy + (y - a.y) * ux.
        // The far end is left out, so dashes and segments that meet do not overlap.
        Interval along = SolveLinear(ux, -a.x * ux + (y - a.y) * uy, -startExtra, length + endExtra - 1e-6);
        // The row is where both conditions hold. For a width of 3 from (0, 0) to (10, 0), across
        // admits rows -1 to 1 and along gives 0 to just under 10, so pixels 0 to 9 are taken. The
        // 1e-6 taken off along is larger than kEpsilon, so the rounding in AddInterval does not
        // bring pixel 10 back.
        Interval across = SolveLinear(-uy, a.x * uy + (y - a.y) * ux, -radius, radius);
        Interval row = Intersect(along, across);
        // A round cap is a whole disc around the end point, merged with the band's part of the
        // row.
        if (capStart && cap == PS_ENDCAP_ROUND) {
            row = Hull(row, DiscRow(a, radius, y));
        }
        if (capEnd && cap == PS_ENDCAP_ROUND) {
            row = Hull(row, DiscRow(b, radius, y));
        }
        AddInterval(row, y, spans);
    }
}

void AddJoin(PathPoint before, PathPoint vertex, PathPoint after, double radius, UINT join, const RECT& rows,
             SpanSet* spans) {
    if (join == PS_JOIN_ROUND) {
        int first = 0;
        int last = 0;
        if (RowRange(vertex.y - radius, vertex.y + radius, rows, &first, &last)) {
            for (int y = first; y <= last; ++y) {
                AddInterval(DiscRow(vertex, radius, y), y, spans);
            }
        }
        return;
    }
    // The offset from the centre line to the pen's edge, at right angles to the segment. A segment
    // without length gives a zero offset rather than a division by zero.
    auto normal = [radius](PathPoint from, PathPoint to) {
        double dx = to.x - from.x;
        double dy = to.y - from.y;
        double length = std::sqrt(dx * dx + dy * dy);
        return length < kEpsilon ? PathPoint{0, 0} : PathPoint{-dy / length * radius, dx / length * radius};
    };
    PathPoint n1 = normal(before, vertex);
    PathPoint n2 = normal(vertex, after);
    // Drawing both sides saves working out which way the path turns. Coming along x to (0, 0) and
    // turning towards +y with radius 2, side -1 fills the open notch (0, 0), (0, -2), (2, 0),
    // while side 1 falls on the inner side of the bend.
    for (double side : {1.0, -1.0}) {
        AddConvexPolygon({vertex, PathPoint{vertex.x + side * n1.x, vertex.y + side * n1.y},
                          PathPoint{vertex.x + side * n2.x, vertex.y + side * n2.y}},
                         rows, spans);
    }
}

// The pattern in widths, on and off by turns; empty for a solid pen.
std::vector<double> GeometricPattern(int style) {
    switch (style) {
        case PS_DASH:
            return {3, 2};
        case PS_DOT:
            return {1, 2};
        case PS_DASHDOT:
            return {3, 2, 1, 2};
        case PS_DASHDOTDOT:
            return {3, 2, 1, 2, 1, 2};
        default:
            return {};
    }
}

// Run lengths in pixels. As in GeometricPattern, even entries are drawn and odd ones are gaps, an
// order CosmeticOn relies on; an empty list means a solid line.
std::vector<int> CosmeticPattern(int style) {
    switch (style) {
        case PS_DASH:
            return {18, 6};
        case PS_DOT:
            return {1, 1};
        case PS_DASHDOT:
            return {9, 6, 3, 6};
        case PS_DASHDOTDOT:
            return {9, 3, 3, 3, 3, 3};
        default:
            return {};
    }
}

bool CosmeticOn(const std::vector<int>& pattern, int pixel) {
    if (pattern.empty()) {
        return true;
    }
    int period = 0;
    for (int length : pattern) {
        period += length;
    }
    // Wraps into one period, then walks the runs. For PS_DASHDOT with a period of 24, pixel 40
    // becomes 16; less 9 and 6 that leaves 1, inside the third run, so it is on.
    int at = pixel % period;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (at < pattern[i]) {
            return i % 2 == 0;
        }
        at -= pattern[i];
    }
    return false;
}

// Bresenham from a towards b, b itself left out; the gaps of a styled
// pen in the gap colour where there is one. Lines far longer than any
// surface start where they come near the clip, so a huge coordinate
// cannot make the loop run for ever.
void CosmeticSegment(Painter& painter, POINT a, POINT b, const PenInfo& pen, int rop2, const std::vector<int>& pattern,
                     const COLORREF* gap, PenPhase* phase) {
    // The longer axis gives the number of pixels the line takes. The differences are taken in 64
    // bits because two LONG values can lie further apart than a LONG can hold.
    long long steps =
        std::max(std::llabs(static_cast<long long>(b.x) - a.x), std::llabs(static_cast<long long>(b.y) - a.y));
    if (steps > 4096) {
        PathPoint from{static_cast<double>(a.x), static_cast<double>(a.y)};
        PathPoint to{static_cast<double>(b.x), static_cast<double>(b.y)};
        double t0 = 0;
        double t1 = 0;
        // The margin of 2 puts a cut end outside the clip, so that rounding it to a whole pixel
        // does not happen in view.
        if (!ClipSegment(from, to, painter.Clip(), 2, &t0, &t1)) {
            phase->m_pixels += static_cast<int>(steps % 1000000);
            return;
        }
        POINT start{static_cast<LONG>(std::lround(from.x + (to.x - from.x) * t0)),
                    static_cast<LONG>(std::lround(from.y + (to.y - from.y) * t0))};
        POINT stop{static_cast<LONG>(std::lround(from.x + (to.x - from.x) * t1)),
                   static_cast<LONG>(std::lround(from.y + (to.y - from.y) * t1))};
        phase->m_pixels += static_cast<int>(static_cast<long long>(steps * t0) % 1000000);
        a = start;
        b = stop;
    }
    long long dx = std::llabs(static_cast<long long>(b.x) - a.x);
    // dy is kept negative, so that one error term, starting at dx + dy, serves lines of every
    // slope and direction.
    long long dy = -std::llabs(static_cast<long long>(b.y) - a.y);
    int sx = a.x < b.x ? 1 : -1;
    int sy = a.y < b.y ? 1 : -1;
    long long error = dx + dy;
    long long x = a.x;
    long long y = a.y;
    const RECT& clip = painter.Clip();
    // Stopping before b leaves a shared vertex to the next segment; plotted twice, it would cancel
    // itself out in a mode such as R2_XORPEN.
    while (x != b.x || y != b.y) {
        bool on = CosmeticOn(pattern, phase->m_pixels);
        if ((on || gap) && x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom) {
            painter.Plot(static_cast<int>(x), static_cast<int>(y), on ? pen.m_colour : *gap, rop2);
        }
        // Counts pixels outside the clip and in unpainted gaps too, so that clipping does not
        // shift the pattern along the loop.
        ++phase->m_pixels;
        // Both tests use the error from before the step, so a diagonal step moves x and y
        // together. From (0, 0) to (4, 2) the pixels are (0, 0), (1, 1), (2, 1) and (3, 2).
        long long twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x += sx;
        }
        if (twice <= dx) {
            error += dx;
            y += sy;
        }
    }
}

}  // namespace

// Takes the edges' crossings with each row and fills from the leftmost to the rightmost. That
// holds only for convex shapes, where a row is a single run; the corners may go round either way.
// For (0, 0), (4, 0), (0, 4), row 1 is crossed at 3 and 0, giving pixels 0 to 3.
void AddConvexPolygon(const std::vector<PathPoint>& corners, const RECT& rows, SpanSet* spans) {
    if (corners.size() < 3) {
        return;
    }
    double top = corners[0].y;
    double bottom = corners[0].y;
    for (const PathPoint& p : corners) {
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    int first = 0;
    int last = 0;
    if (!RowRange(top, bottom, rows, &first, &last)) {
        return;
    }
    for (int y = first; y <= last; ++y) {
        Interval row;
        for (size_t i = 0; i < corners.size(); ++i) {
            PathPoint a = corners[i];
            PathPoint b = corners[(i + 1) % corners.size()];
            if (y < std::min(a.y, b.y) - kEpsilon || y > std::max(a.y, b.y) + kEpsilon) {
                continue;
            }
            // A level edge has no single crossing and would divide by zero, so it adds its whole
            // extent.
            if (std::fabs(b.y - a.y) < kEpsilon) {
                row = Hull(row, Interval{std::min(a.x, b.x), std::max(a.x, b.x)});
            } else {
                double x = a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y);
                row = Hull(row, Interval{x, x});
            }
        }
        AddInterval(row, y, spans);
    }
}

void AddGeometricStroke(const std::vector<PathPoint>& input, bool closed, const PenInfo& pen, const RECT& rows,
                        PenPhase* phase, SpanSet* spans) {
    // A copy, because closing the path appends its first point; the closing side is then an
    // ordinary segment in the loops below.
    std::vector<PathPoint> path = input;
    if (closed && path.size() > 1) {
        path.push_back(path.front());
    }
    if (path.empty()) {
        return;
    }
    double radius = pen.m_width / 2.0;
    std::vector<double> pattern = GeometricPattern(pen.m_style);
    if (pattern.empty()) {
        // Solid: each segment with caps at the path's ends, joins between.
        if (path.size() == 1) {
            AddPiece(path[0], path[0], radius, pen.m_endCap, true, true, rows, spans);
        }
        for (size_t i = 0; i + 1 < path.size(); ++i) {
            // A closed path has no ends, so none of its segments gets a cap.
            bool start = i == 0 && !closed;
            bool end = i + 2 == path.size() && !closed;
            AddPiece(path[i], path[i + 1], radius, pen.m_endCap, start, end, rows, spans);
            if (i + 2 < path.size()) {
                AddJoin(path[i], path[i + 1], path[i + 2], radius, pen.m_join, rows, spans);
            } else if (closed && path.size() > 2) {
                // The last point repeats path[0], so the segment leaving it goes to path[1]. For a
                // square of four corners this joins path[3], path[4] and path[1].
                AddJoin(path[i], path[i + 1], path[1], radius, pen.m_join, rows, spans);
            }
        }
        return;
    }
    double period = 0;
    for (double& length : pattern) {
        // Scales the runs from widths to pixels, the unit of m_distance.
        length *= pen.m_width;
        period += length;
    }
    for (size_t i = 0; i + 1 < path.size(); ++i) {
        PathPoint a = path[i];
        PathPoint b = path[i + 1];
        double length = std::hypot(b.x - a.x, b.y - a.y);
        // Only the part near the clip is cut into dashes; the rest only
        // moves the phase on.
        double t0 = 0;
        double t1 = 0;
        // The margin includes the radius because a centre line outside the clip can still paint
        // inside it. A segment without length passes this test but leaves done equal to stop, so
        // the divisions by length below are not reached.
        if (!ClipSegment(a, b, rows, radius + 2, &t0, &t1)) {
            phase->m_distance += length;
            continue;
        }
        double done = t0 * length;
        double stop = t1 * length;
        phase->m_distance += done;
        while (done < stop) {
            // Where the phase stands in the pattern, and how much of it is left.
            double at = std::fmod(phase->m_distance, period);
            size_t part = 0;
            // For PS_DASH at width 4 the runs are 12 and 8. A distance of 33 stands at 13 in the
            // period of 20, which is 1 into the gap with 7 left.
            while (part + 1 < pattern.size() && at >= pattern[part]) {
                at -= pattern[part];
                ++part;
            }
            double step = std::min(pattern[part] - at, stop - done);
            // Rounding can leave the phase a hair short of a run's end. Steps that small might not
            // move the sum at all, so this one goes slightly past the boundary to keep the loop
            // advancing.
            if (step <= kEpsilon) {
                step = std::min(kEpsilon * 10 + pattern[part] - at, stop - done);
            }
            if (part % 2 == 0) {
                PathPoint p0{a.x + (b.x - a.x) * done / length, a.y + (b.y - a.y) * done / length};
                PathPoint p1{a.x + (b.x - a.x) * (done + step) / length, a.y + (b.y - a.y) * (done + step) / length};
                // A dash that crosses a vertex is cut there into two pieces, each with both caps;
                // styled pens get no joins.
                AddPiece(p0, p1, radius, pen.m_endCap, true, true, rows, spans);
            }
            done += step;
            phase->m_distance += step;
        }
        // Adds the part beyond the clip, so the segment moves the phase by its full length however
        // little of it was cut into dashes.
        phase->m_distance += length - stop;
    }
}

// At width 2 the shifted band runs from -1.5 to 0.5 and holds the two centres -1 and 0; unshifted,
// from -1 to 1, it would take in three.
double CentreLineShift(const PenInfo& pen) { return pen.m_width % 2 == 0 ? -0.5 : 0.0; }

void AddPenStroke(const std::vector<POINT>& points, bool closed, const PenInfo& pen, const RECT& rows,
                  PenPhase* phase, SpanSet* spans) {
    double shift = CentreLineShift(pen);
    std::vector<PathPoint> path;
    path.reserve(points.size());
    for (const POINT& p : points) {
        path.push_back(PathPoint{p.x + shift, p.y + shift});
    }
    AddGeometricStroke(path, closed, pen, rows, phase, spans);
}

PenInfo SelectedPen(const DeviceContext& dc) {
    if (const Pen* pen = FindPen(dc.m_state.m_pen)) {
        return pen->m_info;
    }
    // With no pen found, PS_NULL makes StrokePath return before it paints.
    PenInfo none;
    none.m_style = PS_NULL;
    return none;
}

void StrokePath(DeviceContext& dc, const std::vector<POINT>& points, bool closed, PenPhase* phase) {
    PenInfo pen = SelectedPen(dc);
    if (pen.m_style == PS_NULL || points.empty()) {
        return;
    }
    Painter painter(dc);
    if (painter.ClipIsEmpty()) {
        return;
    }
    int rop2 = dc.m_state.m_rop2;
    if (!pen.m_geometric) {
        std::vector<int> pattern = CosmeticPattern(pen.m_style);
        // The background mode applies to the styled pens of CreatePen only:
        // opaque fills their gaps with the background colour.
        const COLORREF background = dc.m_state.m_bkColour;
        const COLORREF* gap = !pen.m_extended && dc.m_state.m_bkMode == OPAQUE ? &background : nullptr;
        // Needs two points: a single one paints nothing with a cosmetic pen, even when the path is
        // closed.
        for (size_t i = 0; i + 1 < points.size(); ++i) {
            CosmeticSegment(painter, points[i], points[i + 1], pen, rop2, pattern, gap, phase);
        }
        if (closed && points.size() > 1) {
            CosmeticSegment(painter, points.back(), points.front(), pen, rop2, pattern, gap, phase);
        }
        return;
    }
    // The pieces are gathered first and filled together. Painting them one by one would apply a
    // mode such as R2_XORPEN again wherever pieces and joins overlap.
    SpanSet spans;
    AddPenStroke(points, closed, pen, painter.Clip(), phase, &spans);
    painter.Fill(spans, pen.m_colour, rop2);
}

}  // namespace vp::impl
