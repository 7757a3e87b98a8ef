// A figure's geometry prepared for the 3D view: built by the 3D view's hook
// (render/) while a 3D view is open, owned by its figure through m_drape, so
// that the figure's copy and deletion handle it. Positions are degrees of
// the 3D map's datum.
#pragma once

#include <afxwin.h>

struct DrapeVertex {
    double lat;
    double lon;
    double pathLength;  // sum of the segment lengths before this vertex
};

// What a point test needs of the segment from one vertex to the next,
// worked out once: its box, and the line through it as lat = g lon + k
// with sqrt(g^2 + 1), or which of the special forms it takes.
enum DrapeSegmentForm {
    DRAPE_SEGMENT_SLOPED = 0,
    DRAPE_SEGMENT_EAST_WEST = 1,    // one latitude
    DRAPE_SEGMENT_NORTH_SOUTH = 2,  // one longitude
    DRAPE_SEGMENT_POINT = 3,        // both ends the same
};

struct DrapeSegment {
    double south;
    double north;
    double west;
    double east;
    double slope;   // g, sloped segments only
    double offset;  // k
    double norm;    // sqrt(g^2 + 1)
    double length;
    int form;
};

// An ellipse seen from one of its foci: the major semi-axis, the focus's
// coordinate along the major axis and the eccentricity.
struct DrapeEllipse {
    double major = 0.0;
    double focus = 0.0;
    double eccentricity = 0.0;
};

class DrapeShape {
public:
    virtual ~DrapeShape() = default;

    CArray<DrapeVertex> m_vertices;
    // m_vertices' segments, one fewer than the vertices (made with them).
    CArray<DrapeSegment> m_segments;
    // The quick-rejection box.
    double m_north = 0.0;
    double m_east = 0.0;
    double m_south = 0.0;
    double m_west = 0.0;
    // Ellipses only: the outer and inner edges of the ring, the major axis
    // of both running north-south or east-west. Without an inner ellipse
    // (a line as wide as the smaller extent) all of the outer one is ring.
    DrapeEllipse m_outer;
    DrapeEllipse m_inner;
    int m_hasInner = 0;
    int m_northSouthMajor = 0;
};
