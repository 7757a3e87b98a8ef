/*
 * Clears, shows and changes the selection of a layer, which is a flag on each figure rather than a
 * separate list. Figures no longer in use are skipped.
 */
#include "model/Document.h"
#include "ui/ToolPalette.h"

// Returns 1 only if a figure was deselected, so that callers can save a redraw.
int CDrawLayer::ClearSelection() {
    int changed = 0;
    for (int i = 0; i < m_shapes.GetSize(); ++i) {
        CDrawShape& shape = m_shapes[i];
        if (shape.m_inUse && shape.m_selected) {
            shape.m_selected = 0;
            changed = 1;
        }
    }
    return changed;
}

// With several figures selected, the first in array order supplies the attributes.
void CDrawLayer::ShowSelectionAttributes() {
    for (int i = 0; i < m_shapes.GetSize(); ++i) {
        const CDrawShape& shape = m_shapes[i];
        if (shape.m_inUse && shape.m_selected) {
            if (g_toolPalette) {
                g_toolPalette->m_attrs = shape.m_lineFill;
                g_toolPalette->LoadAttributes();
            }
            return;
        }
    }
}

int CDrawLayer::ApplyAttributesToSelection(const LineFillAttr& attrs) {
    int changed = 0;
    for (int i = 0; i < m_shapes.GetSize(); ++i) {
        CDrawShape& shape = m_shapes[i];
        if (shape.m_inUse && shape.m_selected) {
            shape.m_lineFill = attrs;
            changed = 1;
        }
    }
    return changed;
}
