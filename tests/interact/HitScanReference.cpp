// The hit test as a walk over every record, from the last to the first:
// what the hit tracker answered before it looked only near the pointer,
// kept to hold the tracker's answers against.
#include "HitScanReference.h"

#include "model/Document.h"
#include "render/GdiSelect.h"
#include "render/ShapeMarks.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr int kHandleTolerance = 4;
constexpr int kVertexExtra = 4;
constexpr double kEllipseBand = 0.05;

// The record's rectangle, its corners in the order they were recorded.
RECT RecordRect(const HandleRecord& r) { return RECT{r.left, r.top, r.right, r.bottom}; }

// The first handle of the record's rectangle within the tolerance of p, or
// -1; the edge handles stand at the rectangle's midpoints.
int HandleAt(const HandleRecord& r, int px, int py) {
    RECT box = RecordRect(r);
    for (int h = 0; h < HANDLE_COUNT; ++h) {
        POINT handle = HandlePoint(box, h);
        if (std::abs(px - handle.x) <= kHandleTolerance && std::abs(py - handle.y) <= kHandleTolerance) {
            return h;
        }
    }
    return -1;
}

// The pointer within `tolerance` of the segment's line, with the foot of
// the perpendicular inside the segment's box grown by one pixel.
bool OnSegment(const HandleRecord& r, int px, int py, long long tolerance) {
    double ax = r.left, ay = r.top, bx = r.right, by = r.bottom;
    double dx = bx - ax, dy = by - ay;
    double lengthSquared = dx * dx + dy * dy;
    if (lengthSquared == 0.0) {
        return false;
    }
    double t = ((px - ax) * dx + (py - ay) * dy) / lengthSquared;
    POINT foot = {static_cast<LONG>(ax + t * dx + 0.5), static_cast<LONG>(ay + t * dy + 0.5)};
    double distance = std::fabs((px - ax) * dy - (py - ay) * dx) / std::sqrt(lengthSquared);
    RECT box = {std::min(r.left, r.right) - 1, std::min(r.top, r.bottom) - 1, std::max(r.left, r.right) + 1,
                std::max(r.top, r.bottom) + 1};
    return PtInRect(&box, foot) && distance <= static_cast<double>(tolerance);
}

// The record's rectangle as seen: a box with negative extents keeps its
// corners in the figure's order, which only the handles go by.
RECT SeenBox(const HandleRecord& r) { return NormalisedRect(RecordRect(r)); }

bool OnRectangleOutline(const RECT& r, int px, int py) {
    if (std::abs(px - r.left) <= kHandleTolerance || std::abs(px - r.right) <= kHandleTolerance) {
        return r.top <= py && py <= r.bottom;
    }
    if (std::abs(py - r.top) <= kHandleTolerance || std::abs(py - r.bottom) <= kHandleTolerance) {
        return r.left <= px && px <= r.right;
    }
    return false;
}

bool OnEllipseOutline(const HandleRecord& r, int px, int py) {
    double cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
    double a = std::abs(r.left - r.right) / 2.0, b = std::abs(r.top - r.bottom) / 2.0;
    if (a == 0.0 || b == 0.0) {
        return false;
    }
    double x = px - cx, y = py - cy;
    return std::fabs(x * x / (a * a) + y * y / (b * b) - 1.0) <= kEllipseBand;
}

}  // namespace

int ScanHitTest(CDrawLayer* layer, CArray<HandleRecord>& records, int px, int py, int* hit, int* hitKind) {
    *hit = -1;
    *hitKind = HIT_NONE;
    if (!layer || records.GetSize() == 0) {
        return 0;
    }
    for (int i = records.GetSize() - 1; i >= 0; --i) {
        HandleRecord& r = records[i];
        const CDrawShape* shape = layer->GetShape(r.figure);
        if (!shape) {
            continue;
        }
        int selected = shape->m_selected;
        int kind = HIT_NONE;
        switch (r.kind) {
            case HIT_LINE_VERTEX:
            case HIT_POLYGON_VERTEX: {
                // A figure's vertex records stand together; its vertices are
                // tried before its segments, or the segment that ends on a
                // vertex would always take the press meant for the vertex.
                int first = i;
                while (first > 0 && records[first - 1].figure == r.figure &&
                       (records[first - 1].kind == HIT_LINE_VERTEX ||
                        records[first - 1].kind == HIT_POLYGON_VERTEX)) {
                    --first;
                }
                // Widened: the line width is whatever the file stored.
                long long tolerance = static_cast<long long>(shape->m_lineFill.lineWidth) + kVertexExtra;
                for (int j = i; j >= first && kind == HIT_NONE; --j) {
                    const HandleRecord& v = records[j];
                    if (std::llabs(static_cast<long long>(px) - v.left) <= tolerance &&
                        std::llabs(static_cast<long long>(py) - v.top) <= tolerance) {
                        kind = v.kind;
                        i = j;
                    }
                }
                for (int j = i; j >= first && kind == HIT_NONE; --j) {
                    const HandleRecord& v = records[j];
                    if (OnSegment(v, px, py, tolerance)) {
                        kind = v.kind == HIT_LINE_VERTEX ? HIT_LINE_SEGMENT : HIT_POLYGON_SEGMENT;
                        i = j;
                    }
                }
                if (kind == HIT_NONE) {
                    i = first;  // the whole block is done
                }
                break;
            }
            case HIT_RECT_HANDLE:
            case HIT_ELLIPSE_HANDLE: {
                int handle = selected ? HandleAt(r, px, py) : -1;
                if (handle >= 0) {
                    r.sub = handle;
                    kind = r.kind;
                } else if (r.kind == HIT_RECT_HANDLE ? OnRectangleOutline(SeenBox(r), px, py)
                                                     : OnEllipseOutline(r, px, py)) {
                    kind = r.kind == HIT_RECT_HANDLE ? HIT_RECT_OUTLINE : HIT_ELLIPSE_OUTLINE;
                }
                break;
            }
            case HIT_ANCHOR:
                if (std::abs(px - r.left) <= kHandleTolerance && std::abs(py - r.top) <= kHandleTolerance) {
                    kind = HIT_ANCHOR;
                }
                break;
            case HIT_LINE_HANDLE:
            case HIT_POLYGON_HANDLE:
            case HIT_TEXT_HANDLE: {
                int handle = selected ? HandleAt(r, px, py) : -1;
                if (handle >= 0) {
                    r.sub = handle;
                    kind = r.kind;
                }
                break;
            }
            case HIT_TEXT_BODY: {
                RECT box = SeenBox(r);
                if (PtInRect(&box, POINT{px, py})) {
                    r.sub = -1;
                    kind = HIT_TEXT_BODY;
                }
                break;
            }
            default:
                break;
        }
        if (kind != HIT_NONE) {
            *hit = i;
            *hitKind = kind;
            return 1;
        }
    }
    return 0;
}
