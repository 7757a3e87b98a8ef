// Adding, moving and deleting single vertices of lines, areas and text lines.
#include "model/Document.h"
#include "model/Undo.h"

void CDrawShape::AppendPoint(double lat, double lon) {
    PushUndo();
    m_points.Add(CShapePoint(lat, lon));
    GrowBounds(lat, lon);
    SetModified(1);
}

void CDrawShape::InsertPoint(int vertex, double lat, double lon) {
    if (vertex < 0 || vertex > m_points.GetSize()) {
        return;
    }
    PushUndo();
    m_points.InsertAt(vertex, CShapePoint(lat, lon));
    GrowBounds(lat, lon);
    // Deleted vertices are numbered too: the number is the array position.
    for (int i = 0; i < m_points.GetSize(); ++i) {
        m_points[i].m_index = i;
    }
    SetModified(1);
}

void CDrawShape::DeletePoint(int vertex) {
    if (vertex < 0 || vertex >= m_points.GetSize()) {
        return;
    }
    m_points[vertex].MarkDeleted();
}

void CDrawShape::MoveVertex(int vertex, double lat, double lon) {
    if (vertex < 0 || vertex >= m_points.GetSize()) {
        return;
    }
    m_points[vertex].m_lat = lat;
    m_points[vertex].m_lon = lon;
    // The bounds only widen during the drag; a handle drag recomputes them.
    GrowBounds(lat, lon);
    SetModified(1);
}
