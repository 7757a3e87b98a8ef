// Editing figures: a layer's figures by their index, the selection and the
// stacking order, and a figure's own vertex edits and whole moves.
#include "model/Document.h"
#include "model/Undo.h"
#include "model/PluginIds.h"
#include "interact/PaletteLink.h"

#include <utility>

// Edits of a layer's figure by its index: the figure's own operation, then
// the drawing marked changed.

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

void CDrawLayer::DeleteFigure(int index) {
    if (CDrawShape* figure = GetShape(index)) {
        figure->MarkDeleted();
        SetModified(1);
    }
}

// The selection: the figures marked selected in the layer (clearing it is
// the model's own, model/Document.cpp).

void CDrawLayer::ShowSelectionAttributes() {
    for (int i = 0; i < m_shapes.GetSize(); ++i) {
        const CDrawShape& shape = std::as_const(m_shapes)[i];
        if (shape.m_inUse && shape.m_selected) {
            ShowPaletteAttributes(shape.m_lineFill);
            return;
        }
    }
}

int CDrawLayer::ApplyAttributesToSelection(const LineFillAttr& attrs) {
    int changed = 0;
    for (int i = 0; i < m_shapes.GetSize(); ++i) {
        const CDrawShape& shape = std::as_const(m_shapes)[i];
        if (shape.m_inUse && shape.m_selected) {
            m_shapes[i].m_lineFill = attrs;
            changed = 1;
        }
    }
    return changed;
}

// Changing the stacking order of a layer's figures.

void CDrawLayer::MoveInZOrder(int from, int to) {
    int count = m_shapes.GetSize();
    if (from == to || from < 0 || from >= count || to < 0 || to > count) {
        return;
    }
    CDrawShape copy(m_shapes[from]);
    m_shapes.InsertAt(to, copy);
    m_shapes.RemoveAt(to < from ? from + 1 : from);
    // Only the figures between the two places get another number.
    for (int i = 0; i < m_shapes.GetSize(); ++i) {
        if (std::as_const(m_shapes)[i].m_index != i) {
            m_shapes[i].m_index = i;
        }
    }
    SetModified(1);
}

// Adding, moving and deleting single vertices of lines, areas and text lines.

void CDrawShape::AppendPoint(double lat, double lon) {
    PushUndoBeforeChanging(*this);
    m_points.Add(CShapePoint(lat, lon));
    GrowBounds(lat, lon);
    SetModified(1);
}

void CDrawShape::InsertPoint(int vertex, double lat, double lon) {
    if (vertex < 0 || vertex > m_points.GetSize()) {
        return;
    }
    PushUndoBeforeChanging(*this);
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
    // The vertex takes the snapshot itself before it changes.
    m_points[vertex].MarkDeleted();
    NoteFigureWritten(*this);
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

// Moving whole figures: the end of a move drag and the placing of pasted
// figures.

void CDrawShape::MoveBoxFigure(double dLat, double dLon) {
    PushUndoBeforeChanging(*this);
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
    PushUndoBeforeChanging(*this);
    ClearBounds();
    for (int i = 0; i < m_points.GetSize(); ++i) {
        CShapePoint& point = m_points[i];
        point.m_lat += dLat;
        point.m_lon += dLon;
        GrowBounds(point.m_lat, point.m_lon);
    }
    SetModified(1);
}

// Pasting places the clipboard's figures with the moves above.
void CDrawDocument::PasteClipboard(CDrawLayer* layer, double lat, double lon) {
    if (!layer) {
        return;
    }
    for (int i = 0; i < m_clipboard.GetSize(); ++i) {
        int index = layer->m_shapes.Add(m_clipboard[i]);
        CDrawShape& shape = layer->m_shapes[index];
        shape.m_index = index;
        // A copy of a selected figure must not show handles beside it.
        shape.m_selected = 0;
        switch (shape.m_kind) {
            case SK_RECT:
            case SK_ELLIPSE:
            case SK_TEXT:
                shape.MoveBoxFigure(lat - shape.m_centerLat, lon - shape.m_centerLon);
                break;
            case SK_LINE:
            case SK_AREA:
            case SK_TEXTLINE:
                // A line without points has no reference point to move.
                if (shape.m_points.GetSize() > 0) {
                    shape.MovePoints(lat - shape.m_points[0].m_lat, lon - shape.m_points[0].m_lon);
                }
                break;
            default:
                break;
        }
    }
}
