// A figure's geometry prepared for the 3D view: built by the 3D view's hook
// (render/) while a 3D view is open, owned by its figure through m_drape, so
// that the figure's copy and deletion handle it.
#pragma once

#include <afxwin.h>

struct DrapeVertex {
    double lat;
    double lon;
    double pathLength;  // sum of the segment lengths before this vertex
};

class DrapeShape {
public:
    virtual ~DrapeShape() = default;

    CArray<DrapeVertex> m_vertices;
    double m_north = 0.0;
    double m_east = 0.0;
    double m_south = 0.0;
    double m_west = 0.0;
};
