// Live handle drags: stretching lines by their bounds, resizing boxes, and
// moving or resizing text areas. None takes an undo snapshot: they run on
// every mouse move of a drag.
#include "model/Document.h"
#include "render/CoordinateMapping.h"

namespace {

// The edges a handle moves, and the corner held still while the vertices
// are stretched (for an edge handle only its coordinate across the moved
// edge counts).
struct HandleRule {
    bool north, south, east, west;
    bool fixedNorth, fixedEast;
};

constexpr HandleRule HANDLE_RULES[HANDLE_COUNT] = {
    {true, false, false, true, false, true},   // HANDLE_TOPLEFT
    {true, false, true, false, false, false},  // HANDLE_TOPRIGHT
    {false, true, false, true, true, true},    // HANDLE_BOTTOMLEFT
    {false, true, true, false, true, false},   // HANDLE_BOTTOMRIGHT
    {false, false, false, true, true, true},   // HANDLE_LEFT
    {true, false, false, false, false, false}, // HANDLE_TOP
    {false, false, true, false, false, false}, // HANDLE_RIGHT
    {false, true, false, false, true, true},   // HANDLE_BOTTOM
};

const HandleRule* RuleOf(int handle) {
    return handle >= 0 && handle < HANDLE_COUNT ? &HANDLE_RULES[handle] : nullptr;
}

struct Edges {
    double north, south, east, west;
};

// Moves the edges the handle moves to the pointer.
Edges MoveEdges(const HandleRule& rule, Edges edges, double lat, double lon) {
    if (rule.north) edges.north = lat;
    if (rule.south) edges.south = lat;
    if (rule.east) edges.east = lon;
    if (rule.west) edges.west = lon;
    return edges;
}

// The stretch of one axis; an axis without extent (all vertices on one
// latitude or longitude) cannot be stretched and is left as it is.
double ScaleFactor(double newExtent, double extent) { return extent == 0.0 ? 1.0 : newExtent / extent; }

}  // namespace

void CDrawShape::ScaleToHandle(int handle, double lat, double lon) {
    const HandleRule* rule = RuleOf(handle);
    // Boxes have no vertices to stretch; their bounds would be lost.
    if (!rule || (m_kind != SK_LINE && m_kind != SK_AREA && m_kind != SK_TEXTLINE)) {
        return;
    }
    // The bounds may be stale after vertex drags, which only widen them.
    ComputePointBounds();
    Edges old = {m_maxLat, m_minLat, m_maxLon, m_minLon};
    Edges moved = MoveEdges(*rule, old, lat, lon);
    double fixedLat = rule->fixedNorth ? old.north : old.south;
    double fixedLon = rule->fixedEast ? old.east : old.west;
    double latFactor = ScaleFactor(moved.north - moved.south, old.north - old.south);
    double lonFactor = ScaleFactor(moved.east - moved.west, old.east - old.west);
    ClearBounds();
    for (int i = 0; i < m_points.GetSize(); ++i) {
        CShapePoint& point = m_points[i];
        point.m_lat = fixedLat + (point.m_lat - fixedLat) * latFactor;
        point.m_lon = fixedLon + (point.m_lon - fixedLon) * lonFactor;
        GrowBounds(point.m_lat, point.m_lon);
    }
    SetModified(1);
}

void CDrawShape::ResizeBoxToHandle(int handle, double lat, double lon) {
    const HandleRule* rule = RuleOf(handle);
    if (!rule || (m_kind != SK_RECT && m_kind != SK_ELLIPSE)) {
        return;
    }
    Edges old = {m_centerLat + m_auxLat / 2, m_centerLat - m_auxLat / 2, m_centerLon + m_auxLon / 2,
                 m_centerLon - m_auxLon / 2};
    Edges moved = MoveEdges(*rule, old, lat, lon);
    // A handle dragged past the opposite edge leaves a negative extent,
    // stored as it is.
    m_maxLat = moved.north;
    m_minLat = moved.south;
    m_maxLon = moved.east;
    m_minLon = moved.west;
    m_centerLat = (moved.south + moved.north) / 2;
    m_centerLon = (moved.east + moved.west) / 2;
    m_auxLat = moved.north - moved.south;
    m_auxLon = moved.east - moved.west;
    SetModified(1);
}

void CDrawShape::EditTextAreaByHandle(UINT view, int handle, int x, int y, double lat, double lon) {
    // Only a text area's aux values are a box position.
    if (m_kind != SK_TEXT) {
        return;
    }
    if (handle == HANDLE_BODY) {
        m_auxLat = lat;
        m_auxLon = lon;
        // Without a leader line nothing shows the anchor apart from the box.
        if (!m_textAttr.m_showLeader) {
            m_centerLat = lat;
            m_centerLon = lon;
        }
        SetModified(1);
        return;
    }
    const HandleRule* rule = RuleOf(handle);
    if (!rule) {
        return;
    }
    // The box has a size in pixels; its position is moved so that it keeps
    // its relative place between the fixed edge and the dragged one.
    const RECT& box = m_textAttr.m_screenRect;
    tagGEOPOS topLeft;
    tagGEOPOS bottomRight;
    PixelToStoragePos(view, box.left, box.top, &topLeft);
    PixelToStoragePos(view, box.right, box.bottom, &bottomRight);
    // The box where the view shows it, taken to the figure's own copy of the world.
    double shift = CopyShift(topLeft.lon, m_auxLon);
    topLeft.lon += shift;
    bottomRight.lon += shift;
    double width = bottomRight.lon - topLeft.lon;
    double height = topLeft.lat - bottomRight.lat;
    // On an axis where the box has no extent on screen there is no relative
    // place to keep: the size changes, the position stays.
    if (rule->west) {
        m_textAttr.m_boxWidth += box.left - x;
        if (width != 0.0) {
            m_auxLon = bottomRight.lon - (bottomRight.lon - lon) * (bottomRight.lon - m_auxLon) / width;
        }
    }
    if (rule->east) {
        m_textAttr.m_boxWidth += x - box.right;
        if (width != 0.0) {
            m_auxLon = topLeft.lon + (m_auxLon - topLeft.lon) * (lon - topLeft.lon) / width;
        }
    }
    if (rule->north) {
        m_textAttr.m_boxHeight += box.top - y;
        if (height != 0.0) {
            m_auxLat = bottomRight.lat + (m_auxLat - bottomRight.lat) * (lat - bottomRight.lat) / height;
        }
    }
    if (rule->south) {
        m_textAttr.m_boxHeight += y - box.bottom;
        if (height != 0.0) {
            m_auxLat = topLeft.lat - (topLeft.lat - lat) * (topLeft.lat - m_auxLat) / height;
        }
    }
    SetModified(1);
}
