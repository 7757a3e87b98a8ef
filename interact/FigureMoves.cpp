// Moving whole figures: the end of a move drag and the placing of pasted
// figures.
#include "model/Document.h"
#include "model/Undo.h"

void CDrawShape::MoveBoxFigure(double dLat, double dLon) {
    PushUndo();
    m_centerLat += dLat;
    m_centerLon += dLon;
    if (m_kind == SK_TEXT) {
        // The bounds of a text area are recomputed where they are used.
        m_auxLat += dLat;
        m_auxLon += dLon;
    } else {
        m_maxLat += dLat;
        m_minLat += dLat;
        m_maxLon += dLon;
        m_minLon += dLon;
    }
    SetModified(1);
}

void CDrawShape::MovePoints(double dLat, double dLon) {
    PushUndo();
    m_maxLat = SHAPE_EMPTY_MAX;
    m_maxLon = SHAPE_EMPTY_MAX;
    m_minLat = SHAPE_EMPTY_MIN;
    m_minLon = SHAPE_EMPTY_MIN;
    for (int i = 0; i < m_points.GetSize(); ++i) {
        CShapePoint& point = m_points[i];
        point.m_lat += dLat;
        point.m_lon += dLon;
        GrowBounds(point.m_lat, point.m_lon);
    }
    SetModified(1);
}
