// Edits of a layer's figure by its index: the figure's own operation, then
// the drawing marked changed.
#include "model/Document.h"

// An index outside the array gives no figure, so nothing changes and the drawing is not marked.
// The vertex number is checked later, by the figure itself.
void CDrawLayer::MoveVertex(int index, int vertex, double lat, double lon) {
    if (CDrawShape* figure = GetShape(index)) {
        figure->MoveVertex(vertex, lat, lon);
        SetModified(1);
    }
}

void CDrawLayer::ScaleToHandle(int index, int handle, double lat, double lon) {
    if (CDrawShape* figure = GetShape(index)) {
        figure->ScaleToHandle(handle, lat, lon);
        SetModified(1);
    }
}

void CDrawLayer::ResizeBoxToHandle(int index, int handle, double lat, double lon) {
    if (CDrawShape* figure = GetShape(index)) {
        figure->ResizeBoxToHandle(handle, lat, lon);
        SetModified(1);
    }
}

void CDrawLayer::EditTextAreaByHandle(UINT view, int index, int handle, int x, int y, double lat, double lon) {
    if (CDrawShape* figure = GetShape(index)) {
        figure->EditTextAreaByHandle(view, handle, x, y, lat, lon);
        SetModified(1);
    }
}

// The figure is marked and stays in m_shapes, so the indices of the other figures, which hit
// records and the menu context hold, still name the same figures.
void CDrawLayer::DeleteFigure(int index) {
    if (CDrawShape* figure = GetShape(index)) {
        figure->MarkDeleted();
        SetModified(1);
    }
}
