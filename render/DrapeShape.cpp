/*
 * Turns a figure's stored geometry into a DrapeShape in a given datum and answers point tests
 * against it. Building converts positions with StorageToDatum, then derives path lengths,
 * per-segment line equations and a bounding box, or for an ellipse two focus-based curves. The hit
 * tests only read that shape, so it has to be built first, and their query points must be in the
 * same datum. A hit on a path or text area carries the path length there, which is the input
 * DrapeDashOn takes to decide between dash and gap. The pattern functions stand apart from shapes
 * and work on pattern rows alone.
 */
#include "render/DrapeShape.h"

#include "render/CoordinateMapping.h"
#include "render/LineStyle.h"

#include <PluginIf.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// A position as the figure stores it, in degrees, before StorageToDatum; DrapeVertex holds the
// converted one.
struct LatLon {
    double lat;
    double lon;
};

// Vertices in the datum, path lengths summed along them, and the box their
// extent.
DrapeSegment MakeDrapeSegment(const DrapeVertex& a, const DrapeVertex& b) {
    DrapeSegment seg{};
    seg.south = std::min(a.lat, b.lat);
    seg.north = std::max(a.lat, b.lat);
    seg.west = std::min(a.lon, b.lon);
    seg.east = std::max(a.lon, b.lon);
    seg.length = std::hypot(b.lat - a.lat, b.lon - a.lon);
    // The order of these tests matters: the third, on equal latitudes alone, means coinciding ends
    // only because the first has already taken equal latitudes with different longitudes.
    if (a.lat == b.lat && a.lon != b.lon) {
        seg.form = DRAPE_SEGMENT_EAST_WEST;
    } else if (a.lon == b.lon && a.lat != b.lat) {
        seg.form = DRAPE_SEGMENT_NORTH_SOUTH;
    } else if (a.lat == b.lat) {
        seg.form = DRAPE_SEGMENT_POINT;
    } else {
        seg.form = DRAPE_SEGMENT_SLOPED;
        // Latitude as a function of longitude. Both differences are non-zero here, so the slope is
        // finite and not zero, and SegmentCrossesWest can divide by it. Ends (1, 0) and (3, 4) as
        // (lat, lon) give slope 0.5, offset 1 and norm about 1.118.
        seg.slope = (a.lat - b.lat) / (a.lon - b.lon);
        seg.offset = a.lat - seg.slope * a.lon;
        seg.norm = std::sqrt(seg.slope * seg.slope + 1);
    }
    return seg;
}

// Needs count of at least 1, as the box starts from vertex 0. One vertex gives no segments and a
// box of no size. The box bounds the vertices alone, without any line width.
void SetVertices(DrapeShape& shape, const LatLon* positions, int count, int datum) {
    shape.m_vertices.SetSize(count);
    DrapeVertex* vertices = shape.m_vertices.GetData();
    double length = 0.0;
    for (int i = 0; i < count; ++i) {
        StorageToDatum(positions[i].lat, positions[i].lon, &vertices[i].lat, &vertices[i].lon, datum);
        if (i > 0) {
            length += std::hypot(vertices[i].lat - vertices[i - 1].lat, vertices[i].lon - vertices[i - 1].lon);
        }
        // Running total from vertex 0, so dashes carry on round corners instead of starting again
        // at each segment.
        vertices[i].pathLength = length;
    }
    shape.m_segments.SetSize(count > 1 ? count - 1 : 0);
    for (int i = 0; i + 1 < count; ++i) {
        shape.m_segments[i] = MakeDrapeSegment(vertices[i], vertices[i + 1]);
    }
    shape.m_north = shape.m_south = vertices[0].lat;
    shape.m_east = shape.m_west = vertices[0].lon;
    for (int i = 1; i < count; ++i) {
        shape.m_north = std::max(shape.m_north, vertices[i].lat);
        shape.m_south = std::min(shape.m_south, vertices[i].lat);
        shape.m_east = std::max(shape.m_east, vertices[i].lon);
        shape.m_west = std::min(shape.m_west, vertices[i].lon);
    }
}

// The ellipse of semi-axes northSouth and eastWest about the centre, seen
// from the focus on the positive side of the major axis.
DrapeEllipse EllipseFromFocus(double northSouth, double eastWest, double centreAlongMajor) {
    // Semi-axes 5 and 3 give c = 4 and eccentricity 0.8, with the focus 4 beyond the centre. The
    // focus is an absolute coordinate along the major axis, not an offset from the centre. A
    // circle gets c = 0 and its centre as focus.
    const double major = std::max(northSouth, eastWest);
    const double minor = std::min(northSouth, eastWest);
    const double c = std::sqrt(std::fabs(major * major - minor * minor));
    DrapeEllipse ellipse;
    ellipse.major = major;
    ellipse.focus = c + centreAlongMajor;
    ellipse.eccentricity = major != 0.0 ? c / major : 0.0;
    return ellipse;
}

// Only the centre goes through the datum conversion; the extents are used as degrees unchanged. A
// figure without height or width is refused before anything is set.
bool BuildEllipse(DrapeShape& shape, const CDrawShape& figure, int datum, double w) {
    // The extents are signed by the corner the drag started from; the
    // ellipse is the same either way.
    const double dLat = std::fabs(figure.m_auxLat);
    const double dLon = std::fabs(figure.m_auxLon);
    if (dLat == 0.0 || dLon == 0.0) {
        return false;
    }
    const LatLon centre = {figure.m_centerLat, figure.m_centerLon};
    SetVertices(shape, &centre, 1, datum);
    const double lat = shape.m_vertices[0].lat;
    const double lon = shape.m_vertices[0].lon;
    shape.m_north = lat + (dLat + w) / 2;
    shape.m_east = lon + (dLon + w) / 2;
    shape.m_south = lat - dLat / 2 - w / 2;
    shape.m_west = lon - dLon / 2 - w / 2;
    // The line straddles the drawn edge, half its width on each side. Extents 10 and 6 with w = 2
    // give outer semi-axes 6 and 4 and inner ones 4 and 2. Taking the same w from both extents
    // keeps their order, so one m_northSouthMajor serves both ellipses.
    const double outerNorthSouth = (dLat + w) / 2;
    const double outerEastWest = (dLon + w) / 2;
    shape.m_northSouthMajor = outerNorthSouth > outerEastWest ? 1 : 0;
    const double centreAlongMajor = shape.m_northSouthMajor ? lat : lon;
    shape.m_outer = EllipseFromFocus(outerNorthSouth, outerEastWest, centreAlongMajor);
    // A line at least as wide as the smaller extent leaves no inner ellipse:
    // all of the outer one is ring.
    shape.m_hasInner = w < std::min(dLat, dLon) ? 1 : 0;
    if (shape.m_hasInner) {
        shape.m_inner = EllipseFromFocus((dLat - w) / 2, (dLon - w) / 2, centreAlongMajor);
    }
    return true;
}

// Makes the fixed seven vertices TextBoxHit relies on: corners north-west, north-east, south-east,
// south-west, the first again to close the box, then the anchor and the corner its leader meets.
// The box is sized in pixels, so widthScale turns it into degrees about the centre held in
// m_auxLat and m_auxLon.
void BuildTextArea(DrapeShape& shape, const CDrawShape& figure, int datum, double widthScale) {
    const RECT& box = figure.m_textAttr.m_screenRect;
    const double boxLat = figure.m_auxLat;
    const double boxLon = figure.m_auxLon;
    const double halfHeight = widthScale * (box.bottom - box.top) / 2;
    const double halfWidth = widthScale * (box.right - box.left) / 2;
    LatLon v[7];
    v[0] = {boxLat + halfHeight, boxLon - halfWidth};
    v[1] = {boxLat + halfHeight, boxLon + halfWidth};
    v[2] = {boxLat - halfHeight, boxLon + halfWidth};
    v[3] = {boxLat - halfHeight, boxLon - halfWidth};
    v[4] = v[0];
    v[5] = {figure.m_centerLat, figure.m_centerLon};
    // The leader runs to the box corner on the anchor's side.
    if (v[5].lon > boxLon) {
        v[6] = v[5].lat >= boxLat ? v[1] : v[2];
    } else {
        v[6] = v[5].lat < boxLat ? v[3] : v[0];
    }
    // The box edges count as inside. Moving the anchor onto the corner keeps the vertex count at
    // seven and shrinks the leader to a point segment.
    if (v[5].lat >= v[3].lat && v[5].lat <= v[0].lat && v[5].lon >= v[0].lon && v[5].lon <= v[1].lon) {
        v[5] = v[6];  // an anchor inside the box has no leader
    }
    SetVertices(shape, v, 7, datum);
}

// Skips points not in use, so vertex numbers need not match indexes into m_points. Without a
// single used point it returns false, which keeps SetVertices from being called with nothing.
bool BuildPath(DrapeShape& shape, const CDrawShape& figure, int datum) {
    std::vector<LatLon> positions;
    positions.reserve(static_cast<size_t>(figure.m_points.GetSize()) + 1);
    for (int i = 0; i < figure.m_points.GetSize(); ++i) {
        const CShapePoint& point = figure.m_points.GetAt(i);
        if (point.m_inUse) {
            positions.push_back({point.m_lat, point.m_lon});
        }
    }
    if (positions.empty()) {
        return false;
    }
    // The closing vertex gives the last side a segment of its own; the crossing count in PathHit
    // needs a closed outline.
    if (figure.m_kind == SK_AREA) {
        positions.push_back(positions.front());
    }
    SetVertices(shape, positions.data(), static_cast<int>(positions.size()), datum);
    return true;
}

// Whether the point is within h of the segment a-b (inside its box widened
// by h); t is then the path length there.
bool SegmentOnLine(const DrapeSegment& seg, const DrapeVertex& a, const DrapeVertex& b, double lat, double lon,
                   double h, double* t) {
    // The distances below, except for a point segment, are to the endless line through the ends;
    // this box is what stops a hit far beyond them. It also settles most distant points without a
    // square root.
    if (lat < seg.south - h || lat > seg.north + h || lon < seg.west - h || lon > seg.east + h) {
        return false;
    }
    double d;
    switch (seg.form) {
    case DRAPE_SEGMENT_EAST_WEST:
        d = std::fabs(lat - a.lat);
        break;
    case DRAPE_SEGMENT_NORTH_SOUTH:
        d = std::fabs(lon - a.lon);
        break;
    case DRAPE_SEGMENT_POINT:
        // A segment whose ends coincide is measured as the distance to that
        // point.
        d = std::hypot(lat - a.lat, lon - a.lon);
        break;
    default:
        // Perpendicular distance to the line. With slope 0.5, offset 1 and norm 1.118, the point
        // at latitude 3, longitude 2 gives |1 - 3 + 1| / 1.118, about 0.894.
        d = std::fabs(seg.slope * lon - lat + seg.offset) / seg.norm;
        break;
    }
    // t is written only past this test, so a miss leaves the caller's path length as it was. It
    // uses the straight distance from a, not the projection onto the segment, and a zero-length
    // segment takes a's own path length to avoid dividing by zero.
    if (d > h) {
        return false;
    }
    *t = seg.length == 0.0
             ? a.pathLength
             : a.pathLength + std::hypot(lat - a.lat, lon - a.lon) * (b.pathLength - a.pathLength) / seg.length;
    return true;
}

// Tells whether the segment meets the point's parallel somewhere west of it, the unit of the
// even-odd count. With slope 0.5 and offset 1, latitude 2 is met at longitude 2: a crossing for a
// point at longitude 3, none for one at longitude 1.
bool SegmentCrossesWest(const DrapeSegment& seg, const DrapeVertex& a, double lat, double lon) {
    if (seg.form == DRAPE_SEGMENT_EAST_WEST || seg.form == DRAPE_SEGMENT_POINT || lat < seg.south ||
        lat > seg.north) {
        return false;
    }
    if (seg.form == DRAPE_SEGMENT_NORTH_SOUTH) {
        return a.lon < lon;
    }
    return (lat - seg.offset) / seg.slope < lon;
}

// The segments of a shape's vertices: its own when made with them, else
// worked out here (a shape put together by hand).
const DrapeSegment* SegmentsOf(const DrapeShape& shape, std::vector<DrapeSegment>* scratch) {
    // The result may point into scratch, so scratch has to outlive its use. It is null below two
    // vertices, where PathHit's loop does not run.
    const int segments = shape.m_vertices.GetSize() - 1;
    if (segments <= 0) {
        return nullptr;
    }
    if (shape.m_segments.GetSize() == segments) {
        return shape.m_segments.GetData();
    }
    scratch->resize(static_cast<size_t>(segments));
    const DrapeVertex* v = shape.m_vertices.GetData();
    for (int s = 0; s < segments; ++s) {
        (*scratch)[static_cast<size_t>(s)] = MakeDrapeSegment(v[s], v[s + 1]);
    }
    return scratch->data();
}

// The ellipse's distance from its focus toward (u, v) against the point's:
// r the point's, R the ellipse's.
void FocusDistances(const DrapeEllipse& ellipse, double u, double v, double* r, double* R) {
    *r = std::hypot(v, u - ellipse.focus);
    // Angle at the focus, zero toward the positive end of the major axis. For major 5 and
    // eccentricity 0.8, R is 0.36 * 5 / 1.8 = 1 at angle zero and 0.36 * 5 / 0.2 = 9 opposite, the
    // focus's distances to the two ends.
    const double theta = std::atan2(v, u - ellipse.focus);
    const double e = ellipse.eccentricity;
    *R = (1 - e * e) * ellipse.major / (e * std::cos(theta) + 1);
}

}  // namespace

int BuildDrapeShape(CDrawShape& figure, UINT view, double widthScale) {
    return BuildDrapeShapeInDatum(figure, HPI_GetDatum(HPI_GetMap3d(view)), widthScale);
}

// The figure owns its shape through a plain pointer. The old one is deleted and the pointer
// cleared first, so a failed build leaves null and not a stale shape.
int BuildDrapeShapeInDatum(CDrawShape& figure, int datum, double widthScale) {
    delete figure.m_drape;
    figure.m_drape = nullptr;
    auto shape = std::make_unique<DrapeShape>();
    const double w = figure.m_lineFill.lineWidth * widthScale;
    bool made = false;
    switch (figure.m_kind) {
        case SK_RECT: {
            const double lat = figure.m_centerLat;
            const double lon = figure.m_centerLon;
            const double dLat = figure.m_auxLat;
            const double dLon = figure.m_auxLon;
            // The first corner is repeated to close the outline. With positive extents the path
            // starts at the north-west corner and runs clockwise, which is where the dash phase
            // begins.
            const LatLon corners[5] = {{lat + dLat / 2, lon - dLon / 2},
                                       {lat + dLat / 2, lon + dLon / 2},
                                       {lat - dLat / 2, lon + dLon / 2},
                                       {lat - dLat / 2, lon - dLon / 2},
                                       {lat + dLat / 2, lon - dLon / 2}};
            SetVertices(*shape, corners, 5, datum);
            made = true;
            break;
        }
        case SK_ELLIPSE:
            made = BuildEllipse(*shape, figure, datum, w);
            break;
        case SK_TEXT:
            BuildTextArea(*shape, figure, datum, widthScale);
            made = true;
            break;
        case SK_LINE:
        case SK_AREA:
            made = BuildPath(*shape, figure, datum);
            break;
        default:
            break;
    }
    if (!made) {
        return 0;
    }
    figure.m_drape = shape.release();
    return 1;
}

// The first segment within reach wins, so where two meet at a corner the earlier one supplies the
// path length. The parity is worked out for open paths too, but describes an interior only for a
// closed one.
DrapeHit PathHit(const DrapeShape& shape, double lat, double lon, double halfWidth) {
    DrapeHit hit;
    const DrapeVertex* v = shape.m_vertices.GetData();
    const int segments = shape.m_vertices.GetSize() - 1;
    std::vector<DrapeSegment> scratch;
    const DrapeSegment* seg = SegmentsOf(shape, &scratch);
    int crossings = 0;
    for (int s = 0; s < segments; ++s) {
        if (SegmentOnLine(seg[s], v[s], v[s + 1], lat, lon, halfWidth, &hit.pathLength)) {
            hit.onLine = true;
            return hit;
        }
        if (SegmentCrossesWest(seg[s], v[s], lat, lon)) {
            ++crossings;
        }
    }
    // East of a square the parallel meets two sides, an even count and so outside; within it only
    // the western side is met, which is odd.
    hit.inside = crossings % 2 == 1;
    return hit;
}

DrapeHit TextBoxHit(const DrapeShape& shape, double lat, double lon, double halfWidth, int showFrame,
                    int showLeader) {
    DrapeHit hit;
    if (shape.m_vertices.GetSize() != 7) {
        return hit;
    }
    const DrapeVertex* v = shape.m_vertices.GetData();
    std::vector<DrapeSegment> scratch;
    const DrapeSegment* seg = SegmentsOf(shape, &scratch);
    // Segments 0 to 3 are the box sides, 4 joins nothing new, 5 is the
    // leader; a frameless box has neither sides nor inside.
    int crossings = 0;
    // Starting at 5 without a frame leaves crossings at 0, so inside stays false. Path lengths on
    // the leader start from the anchor's, which already includes the box's perimeter and the step
    // from corner to anchor.
    for (int s = showFrame ? 0 : 5; s < 6; ++s) {
        const bool side = s <= 3;
        const bool lineShown = side ? showFrame != 0 : (s == 5 && showLeader != 0);
        if (lineShown && SegmentOnLine(seg[s], v[s], v[s + 1], lat, lon, halfWidth, &hit.pathLength)) {
            hit.onLine = true;
            return hit;
        }
        if (side && SegmentCrossesWest(seg[s], v[s], lat, lon)) {
            ++crossings;
        }
    }
    hit.inside = crossings % 2 == 1;
    return hit;
}

DrapeHit EllipseHit(const DrapeShape& shape, double lat, double lon) {
    DrapeHit hit;
    if (shape.m_vertices.GetSize() < 1) {
        return hit;
    }
    const DrapeVertex& centre = shape.m_vertices.GetData()[0];
    // u stays absolute because the focus includes the centre's coordinate, while v is taken
    // relative to the centre.
    const double u = shape.m_northSouthMajor ? lat : lon;
    const double v = shape.m_northSouthMajor ? lon - centre.lon : lat - centre.lat;
    double r, R;
    FocusDistances(shape.m_outer, u, v, &r, &R);
    if (!shape.m_hasInner) {
        hit.onLine = r <= R;
        return hit;
    }
    double ri, Ri;
    FocusDistances(shape.m_inner, u, v, &ri, &Ri);
    // The ring is within the outer ellipse but not within the inner one, whose edge belongs to the
    // ring. With semi-axes 6 and 4 along the major axis, a point 5 from the centre is on the ring,
    // one at 3 is inside and one at 7 is neither.
    hit.onLine = r <= R && ri >= Ri;
    hit.inside = !hit.onLine && ri <= Ri;
    return hit;
}

bool DrapeDashOn(const CDrawShape& figure, double pathLength, double widthScale) {
    const int unit = figure.m_lineFill.lineWidth;
    if (unit == 0) {
        return false;
    }
    const int style = figure.m_lineFill.lineStyle;
    // Styles outside the dash range draw as an unbroken line.
    if (style < LS_DASH || style > LS_DASH_DOT_DOT) {
        return true;
    }
    const double quotient = std::trunc(pathLength / widthScale);
    // Beyond what a counter holds the phase means nothing; it starts again.
    const long long n = std::fabs(quotient) < 9.0e18 ? static_cast<long long>(quotient) : 0;
    return DashRuleHolds(style, unit, n);
}

bool PatternPixelIsFill(const unsigned char* rows, long long a, long long b) {
    // The remainder keeps the sign of a negative operand, hence the added 8: a = -1 gives column
    // 7. Rows count upward from the bottom, so b = 0 reads row 7 and b = -1 wraps to row 0.
    const long long column = (a % 8 + 8) % 8;
    const long long row = 7 - (b % 8 + 8) % 8;
    return (rows[row * 2] & (0x80 >> column)) == 0;
}

double PatternCoverage(const unsigned char* rows, double x, double y, double patternScale, double widthScale) {
    const double px = x * patternScale / widthScale;
    const double py = y * patternScale / widthScale;
    // Rounding down, not toward zero, keeps the fractions in 0 to 1 for negative coordinates:
    // -0.25 gives pixel -1 and fraction 0.75.
    const double fi = std::floor(px);
    const double fj = std::floor(py);
    const double fx = px - fi;
    const double fy = py - fj;
    const auto i = static_cast<long long>(fi);
    const auto j = static_cast<long long>(fj);
    const double f00 = PatternPixelIsFill(rows, i, j) ? 1.0 : 0.0;
    const double f10 = PatternPixelIsFill(rows, i + 1, j) ? 1.0 : 0.0;
    const double f01 = PatternPixelIsFill(rows, i, j + 1) ? 1.0 : 0.0;
    const double f11 = PatternPixelIsFill(rows, i + 1, j + 1) ? 1.0 : 0.0;
    // At px = 2.25 and py = 0.5 the weights are 0.375 for each pixel of column 2 and 0.125 for
    // each of column 3, so fill in column 2 alone gives 0.75.
    return (f11 * fx + f01 * (1 - fx)) * fy + (1 - fy) * (f10 * fx + f00 * (1 - fx));
}
