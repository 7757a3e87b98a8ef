// Filled shapes: Rectangle, Ellipse and Polygon, the brush inside and the
// pen on the outline.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "raster/stroke.h"

using namespace vp::impl;

namespace {

struct Box {
    int m_left;
    int m_top;
    int m_right;
    int m_bottom;

    // Centre and half sizes in double: a box across int's range would
    // overflow an int sum or difference.
    double CentreX() const { return (static_cast<double>(m_left) + m_right) / 2.0; }
    double CentreY() const { return (static_cast<double>(m_top) + m_bottom) / 2.0; }
    double HalfWidth() const { return (static_cast<double>(m_right) - m_left) / 2.0; }
    double HalfHeight() const { return (static_cast<double>(m_bottom) - m_top) / 2.0; }
};

Box Normalized(int left, int top, int right, int bottom) {
    return Box{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
}

BrushInfo SelectedBrush(const DeviceContext& dc) {
    BrushInfo brush;
    if (!ResolveBrush(dc.m_state.m_brush, &brush)) {
        brush.m_style = BS_NULL;
    }
    return brush;
}

void AddRect(int left, int top, int right, int bottom, const RECT& clip, SpanSet* spans) {
    for (int y = std::max(top, static_cast<int>(clip.top)); y < std::min(bottom, static_cast<int>(clip.bottom)); ++y) {
        spans->Add(y, std::max(left, static_cast<int>(clip.left) - 1),
                   std::min(right, static_cast<int>(clip.right) + 1));
    }
}

// The pixels of the ellipse inscribed in the box shrunk by inset on every
// side: those whose centre lies inside it.
void AddEllipse(const Box& box, int inset, const RECT& clip, SpanSet* spans) {
    double a = box.HalfWidth() - inset;
    double b = box.HalfHeight() - inset;
    if (a <= 0 || b <= 0) {
        return;
    }
    double cx = box.CentreX();
    double cy = box.CentreY();
    int first = std::max(box.m_top + inset, static_cast<int>(clip.top));
    int last = std::min(box.m_bottom - inset, static_cast<int>(clip.bottom));
    for (int y = first; y < last; ++y) {
        double dy = (y + 0.5 - cy) / b;
        double left = 1 - dy * dy;
        if (left < 0) {
            continue;
        }
        double half = a * std::sqrt(left);
        int x0 = static_cast<int>(std::ceil(cx - half - 0.5 - 1e-9));
        int x1 = static_cast<int>(std::floor(cx + half - 0.5 + 1e-9)) + 1;
        spans->Add(y, std::max(x0, static_cast<int>(clip.left) - 1), std::min(x1, static_cast<int>(clip.right) + 1));
    }
}

// Pixels in the first set and not in the second; both merged per row.
SpanSet Subtract(const SpanSet& outer, const SpanSet& inner) {
    SpanSet holes;
    inner.ForEach([&](int y, int x0, int x1) { holes.Add(y, x0, x1); });
    const std::vector<SpanSet::Run>& hole = holes.SortedRuns();
    size_t rowStart = 0;
    SpanSet result;
    outer.ForEach([&](int y, int x0, int x1) {
        while (rowStart < hole.size() && hole[rowStart].y < y) {
            ++rowStart;
        }
        int x = x0;
        for (size_t k = rowStart; k < hole.size() && hole[k].y == y; ++k) {
            int h0 = hole[k].x0, h1 = hole[k].x1;
            if (h1 <= x || h0 >= x1) {
                continue;
            }
            result.Add(y, x, std::max(x, h0));
            x = std::max(x, h1);
        }
        result.Add(y, x, x1);
    });
    return result;
}

// A styled pen along the inside of a box: the centre line runs half the
// pen's width in, and nothing leaves the box.
void StrokeInsideBox(DeviceContext& dc, const PenInfo& pen, const std::vector<PathPoint>& path, const Box& box) {
    Painter painter(dc);
    RECT rows = painter.Clip();
    rows.left = std::max(rows.left, static_cast<LONG>(box.m_left));
    rows.top = std::max(rows.top, static_cast<LONG>(box.m_top));
    rows.right = std::min(rows.right, static_cast<LONG>(box.m_right));
    rows.bottom = std::min(rows.bottom, static_cast<LONG>(box.m_bottom));
    if (rows.left >= rows.right || rows.top >= rows.bottom) {
        return;
    }
    SpanSet stroke;
    PenPhase phase;
    AddGeometricStroke(path, true, pen, rows, &phase, &stroke);
    SpanSet inside;
    AddRect(rows.left, rows.top, rows.right, rows.bottom, rows, &inside);
    SpanSet outside = Subtract(stroke, inside);
    painter.Fill(Subtract(stroke, outside), pen.m_colour, dc.m_state.m_rop2);
}

// A fine polygon round the ellipse of centre (cx, cy) and half axes a, b,
// in pixel-centre coordinates.
std::vector<PathPoint> EllipsePath(double cx, double cy, double a, double b) {
    // A multiple of four, so the polygon is as symmetric as the ellipse.
    // Half axes whose sum is beyond int's range (or not a number) take the
    // fewest steps, as their conversion to int always gave them.
    double wanted = (a + b) * 2;
    int around = wanted > -2147483648.0 && wanted < 2147483648.0 ? static_cast<int>(wanted) : 16;
    int steps = (std::clamp(around, 16, 4096) + 3) / 4 * 4;
    std::vector<PathPoint> path;
    for (int i = 0; i < steps; ++i) {
        double angle = 2 * M_PI * i / steps;
        path.push_back(PathPoint{cx + a * std::cos(angle), cy + b * std::sin(angle)});
    }
    return path;
}

// The ellipse inside the box shrunk by inset on every side.
std::vector<PathPoint> InsetEllipsePath(const Box& box, double inset) {
    return EllipsePath(box.CentreX() - 0.5, box.CentreY() - 0.5, box.HalfWidth() - inset, box.HalfHeight() - inset);
}

// A pen wider than one pixel is centred on the outline, as on a path
// through the box's corners (Rectangle) or on the ellipse through the
// middles of its sides (Ellipse); only PS_INSIDEFRAME keeps it inside.
bool PenIsCentred(const PenInfo& pen) {
    return pen.m_style != PS_NULL && pen.m_style != PS_INSIDEFRAME && pen.m_width > 1;
}

// The brush inside the shape, then the centred pen over it: the brush
// leaves out what the pen paints, so a ROP2 mode sees each pixel once.
void FillUnderCentredPen(DeviceContext& dc, Painter& painter, const BrushInfo& brush, const PenInfo& pen,
                         const SpanSet& shape, const SpanSet& stroke) {
    int rop2 = dc.m_state.m_rop2;
    painter.Fill(Subtract(shape, stroke), brush, rop2);
    painter.Fill(stroke, pen.m_colour, rop2);
}

// Crossings of the scan line through pixel centres y with the polygon's
// edges; an edge owns the rows from its top up to, not including, its bottom.
void AddPolygonFill(const POINT* points, int count, int fillMode, const RECT& clip, SpanSet* spans) {
    struct Edge {
        POINT m_upper;
        POINT m_lower;
        int m_direction;
    };
    std::vector<Edge> edges;
    edges.reserve(static_cast<size_t>(count));
    long long top = points[0].y;
    long long bottom = points[0].y;
    for (int i = 0; i < count; ++i) {
        top = std::min<long long>(top, points[i].y);
        bottom = std::max<long long>(bottom, points[i].y);
        const POINT& a = points[i];
        const POINT& b = points[i + 1 < count ? i + 1 : 0];
        if (a.y != b.y) {
            int direction = b.y > a.y ? 1 : -1;
            edges.push_back(direction > 0 ? Edge{a, b, direction} : Edge{b, a, direction});
        }
    }
    long long first = std::max<long long>(top, clip.top);
    long long last = std::min<long long>(bottom, clip.bottom);
    std::vector<std::pair<double, int>> crossings;
    crossings.reserve(edges.size());
    for (long long y = first; y < last; ++y) {
        crossings.clear();
        for (const Edge& edge : edges) {
            const POINT& upper = edge.m_upper;
            const POINT& lower = edge.m_lower;
            if (y < upper.y || y >= lower.y) {
                continue;
            }
            // Corners anywhere in int's range: the differences in double.
            double x = upper.x + (static_cast<double>(lower.x) - upper.x) * static_cast<double>(y - upper.y) /
                                     (static_cast<double>(lower.y) - upper.y);
            // In order as they come: a row crosses a few edges.
            auto at = crossings.end();
            std::pair<double, int> crossing(x, edge.m_direction);
            while (at != crossings.begin() && crossing < *(at - 1)) {
                --at;
            }
            crossings.insert(at, crossing);
        }
        int winding = 0;
        for (size_t i = 0; i + 1 < crossings.size(); ++i) {
            winding += fillMode == WINDING ? crossings[i].second : 1;
            bool inside = fillMode == WINDING ? winding != 0 : winding % 2 != 0;
            if (!inside) {
                continue;
            }
            // Centres on the left edge are in, on the right edge out.
            double x0 = std::max(crossings[i].first, clip.left - 1.0);
            double x1 = std::min(crossings[i + 1].first, clip.right + 1.0);
            spans->Add(static_cast<int>(y), static_cast<int>(std::ceil(x0)), static_cast<int>(std::ceil(x1)));
        }
    }
}

}  // namespace

BOOL WINAPI Rectangle(HDC handle, int left, int top, int right, int bottom) {
    DeviceContext* dc = FindDeviceContext(handle);
    if (!dc) {
        return FALSE;
    }
    Box box = Normalized(left, top, right, bottom);
    PenInfo pen = SelectedPen(*dc);
    BrushInfo brush = SelectedBrush(*dc);
    int rop2 = dc->m_state.m_rop2;
    Painter painter(*dc);
    const RECT& clip = painter.Clip();
    if (PenIsCentred(pen)) {
        SpanSet shape;
        AddRect(box.m_left, box.m_top, box.m_right, box.m_bottom, clip, &shape);
        SpanSet stroke;
        PenPhase phase;
        AddPenStroke({POINT{box.m_left, box.m_top}, POINT{box.m_right, box.m_top}, POINT{box.m_right, box.m_bottom},
                      POINT{box.m_left, box.m_bottom}},
                     true, pen, clip, &phase, &stroke);
        FillUnderCentredPen(*dc, painter, brush, pen, shape, stroke);
        return TRUE;
    }
    if (pen.m_style == PS_NULL) {
        // Without a pen the box is a pixel narrower and lower: the brush
        // stops where the pen's right and bottom edges would have begun.
        SpanSet interior;
        AddRect(box.m_left, box.m_top, box.m_right - 1, box.m_bottom - 1, clip, &interior);
        painter.Fill(interior, brush, rop2);
        return TRUE;
    }
    int band = pen.m_width;
    SpanSet interior;
    AddRect(box.m_left + band, box.m_top + band, box.m_right - band, box.m_bottom - band, clip, &interior);
    painter.Fill(interior, brush, rop2);
    bool styled = pen.m_style != PS_SOLID && pen.m_style != PS_INSIDEFRAME;
    if (!styled) {
        SpanSet outer;
        AddRect(box.m_left, box.m_top, box.m_right, box.m_bottom, clip, &outer);
        painter.Fill(Subtract(outer, interior), pen.m_colour, rop2);
    } else if (!pen.m_geometric) {
        // The outline pixels in order, so the dots run on round the corners.
        PenPhase phase;
        StrokePath(*dc,
                   {POINT{box.m_left, box.m_top}, POINT{box.m_right - 1, box.m_top},
                    POINT{box.m_right - 1, box.m_bottom - 1}, POINT{box.m_left, box.m_bottom - 1}},
                   true, &phase);
    } else {
        double in = (band - 1) / 2.0;
        StrokeInsideBox(
            *dc, pen,
            {PathPoint{box.m_left + in, box.m_top + in}, PathPoint{box.m_right - 1 - in, box.m_top + in},
             PathPoint{box.m_right - 1 - in, box.m_bottom - 1 - in}, PathPoint{box.m_left + in, box.m_bottom - 1 - in}},
            box);
    }
    return TRUE;
}

BOOL WINAPI Ellipse(HDC handle, int left, int top, int right, int bottom) {
    DeviceContext* dc = FindDeviceContext(handle);
    if (!dc) {
        return FALSE;
    }
    Box box = Normalized(left, top, right, bottom);
    PenInfo pen = SelectedPen(*dc);
    BrushInfo brush = SelectedBrush(*dc);
    int rop2 = dc->m_state.m_rop2;
    Painter painter(*dc);
    const RECT& clip = painter.Clip();
    if (PenIsCentred(pen)) {
        SpanSet shape;
        AddEllipse(box, 0, clip, &shape);
        SpanSet stroke;
        PenPhase phase;
        double shift = CentreLineShift(pen);
        double cx = box.CentreX() + shift, cy = box.CentreY() + shift;
        AddGeometricStroke(EllipsePath(cx, cy, box.HalfWidth(), box.HalfHeight()),
                           true, pen, clip, &phase, &stroke);
        FillUnderCentredPen(*dc, painter, brush, pen, shape, stroke);
        return TRUE;
    }
    int band = pen.m_style == PS_NULL ? 0 : pen.m_width;
    SpanSet interior;
    AddEllipse(box, band, clip, &interior);
    painter.Fill(interior, brush, rop2);
    if (band == 0) {
        return TRUE;
    }
    bool styled = pen.m_style != PS_SOLID && pen.m_style != PS_INSIDEFRAME;
    if (!styled) {
        SpanSet outer;
        AddEllipse(box, 0, clip, &outer);
        painter.Fill(Subtract(outer, interior), pen.m_colour, rop2);
    } else {
        // Styled outlines follow a fine polygon round the middle of the band.
        PenInfo along = pen;
        along.m_geometric = true;
        StrokeInsideBox(*dc, along, InsetEllipsePath(box, band / 2.0), box);
    }
    return TRUE;
}

BOOL WINAPI Polygon(HDC handle, const POINT* points, int count) {
    DeviceContext* dc = FindDeviceContext(handle);
    if (!dc || !points || count < 2) {
        return FALSE;
    }
    BrushInfo brush = SelectedBrush(*dc);
    Painter painter(*dc);
    SpanSet fill;
    AddPolygonFill(points, count, dc->m_state.m_polyFillMode, painter.Clip(), &fill);
    painter.Fill(fill, brush, dc->m_state.m_rop2);
    PenPhase phase;
    StrokePath(*dc, std::vector<POINT>(points, points + count), true, &phase);
    return TRUE;
}
