// The hit tracker: the records the renderer leaves, which of them lies under
// the pointer, and what the hit stands for.
#include "interact/HitTracker.h"

#include "model/Document.h"
#include "render/CoordinateMapping.h"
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
    // Far from the segment's box the foot cannot be in it within reach:
    // no division and no square root for those.
    if (static_cast<long long>(px) < static_cast<long long>(std::min(r.left, r.right)) - 2 - tolerance ||
        static_cast<long long>(px) > static_cast<long long>(std::max(r.left, r.right)) + 2 + tolerance ||
        static_cast<long long>(py) < static_cast<long long>(std::min(r.top, r.bottom)) - 2 - tolerance ||
        static_cast<long long>(py) > static_cast<long long>(std::max(r.top, r.bottom)) + 2 + tolerance) {
        return false;
    }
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

CHitTracker g_hitTracker;

void CHitTracker::ResetRecords() {
    g_hitRecords.RemoveAll();
    m_grid.Clear();
    m_currentHit = -1;
    m_currentKind = HIT_NONE;
    m_recordLayer = nullptr;
}

int CHitTracker::HitTest(CDrawLayer* layer, UINT view, const MapMouseData& pointer) {
    ClearHit();
    CArray<HandleRecord>& records = g_hitRecords.m_records;
    if (!layer || layer != m_recordLayer || records.GetSize() == 0) {
        return 0;
    }
    if (!m_grid.IsFor(layer, g_hitRecords.m_serial, records.GetSize())) {
        // The first test after a drawing buckets its records over the view.
        RECT area = {0, 0, 0, 0};
        HWND window = HPI_GetHwnd(view);
        if (!window || !GetClientRect(window, &area)) area = RECT{0, 0, 0, 0};
        m_grid.Build(records, layer, area, g_hitRecords.m_serial);
    }
    int px = pointer.x, py = pointer.y;
    // The records that can be hit here, in record order: walked from the
    // last, as every record would be, so the same one answers.
    int count = 0;
    const int* candidates = m_grid.Candidates(px, py, &count);
    for (int k = count - 1; k >= 0; --k) {
        int i = candidates[k];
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
                // Those of them that can be hit here are together too.
                int first = m_grid.RunFirst(i);
                int firstCandidate = k;
                while (firstCandidate > 0 && candidates[firstCandidate - 1] >= first) {
                    --firstCandidate;
                }
                // Widened: the line width is whatever the file stored.
                long long tolerance = static_cast<long long>(shape->m_lineFill.lineWidth) + kVertexExtra;
                for (int j = k; j >= firstCandidate && kind == HIT_NONE; --j) {
                    const HandleRecord& v = records[candidates[j]];
                    if (std::llabs(static_cast<long long>(px) - v.left) <= tolerance &&
                        std::llabs(static_cast<long long>(py) - v.top) <= tolerance) {
                        kind = v.kind;
                        i = candidates[j];
                    }
                }
                for (int j = k; j >= firstCandidate && kind == HIT_NONE; --j) {
                    const HandleRecord& v = records[candidates[j]];
                    if (OnSegment(v, px, py, tolerance)) {
                        kind = v.kind == HIT_LINE_VERTEX ? HIT_LINE_SEGMENT : HIT_POLYGON_SEGMENT;
                        i = candidates[j];
                    }
                }
                if (kind == HIT_NONE) {
                    k = firstCandidate;  // the whole run is done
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
            m_currentHit = i;
            m_currentKind = kind;
            return 1;
        }
    }
    return 0;
}

int CHitTracker::GetHit(CDrawLayer** layer, HandleRecord* record) const {
    if (m_currentHit < 0 || m_currentHit >= g_hitRecords.m_records.GetSize()) {
        return 0;
    }
    *layer = m_recordLayer;
    *record = g_hitRecords.m_records[m_currentHit];
    return 1;
}

int CHitTracker::GetHitPosition(UINT view, tagGEOPOS* position) const {
    CDrawLayer* layer = nullptr;
    HandleRecord r;
    if (!GetHit(&layer, &r) || !layer) {
        return 0;
    }
    const CDrawShape* shape = layer->GetShape(r.figure);
    if (!shape) {
        return 0;
    }
    switch (m_currentKind) {
        case HIT_RECT_HANDLE:
        case HIT_ELLIPSE_HANDLE:
        case HIT_ANCHOR:
            *position = tagGEOPOS{shape->m_centerLat, shape->m_centerLon};
            return 1;
        case HIT_LINE_VERTEX:
        case HIT_POLYGON_VERTEX:
            if (r.sub < 0 || r.sub >= shape->m_points.GetSize()) {
                return 0;
            }
            *position = tagGEOPOS{shape->m_points[r.sub].m_lat, shape->m_points[r.sub].m_lon};
            return 1;
        case HIT_LINE_HANDLE:
        case HIT_POLYGON_HANDLE: {
            // The bounds handle's own corner or edge midpoint on the screen.
            if (r.sub < 0 || r.sub >= HANDLE_COUNT) {
                return 0;
            }
            POINT handle = HandlePoint(RecordRect(r), r.sub);
            PixelToStoragePos(view, handle.x, handle.y, position);
            return 1;
        }
        default:
            return 0;
    }
}
