// Making new figures: the results of the line, box and text-area tools.
#include "model/Document.h"
#include "model/Undo.h"
#include "interact/PaletteLink.h"

#include <PluginIf.h>

namespace {

const char NEW_FIGURE_NAME[] = "新規";

// The line and fill attributes a new figure takes: the palette's. Without a
// palette (the plug-in's panel not made, as in tests) they are the defaults.
LineFillAttr NewFigureAttrs() { return PaletteAttributes(); }

// Appends a copy of the figure and gives it its index, name and attributes.
CDrawShape& AppendNewFigure(CShapeArray& shapes, const CDrawShape& figure) {
    int index = shapes.Add(figure);
    CDrawShape& added = shapes[index];
    added.m_index = index;
    added.m_name = NEW_FIGURE_NAME;
    added.m_lineFill = NewFigureAttrs();
    return added;
}

}  // namespace

int CDrawLayer::AddLineFigure(int kind, int vertical) {
    if (kind != SK_LINE && kind != SK_AREA && kind != SK_TEXTLINE) {
        return -1;
    }
    PushUndo();
    SetVisible(1);
    CDrawShape figure;
    figure.m_kind = kind;
    CDrawShape& added = AppendNewFigure(m_shapes, figure);
    added.m_textAttr.m_font.Reset(vertical);
    added.m_textAttr.m_text = added.m_name;
    SetModified(1);
    return added.m_index;
}

int CDrawLayer::AppendFigurePoint(int index, double lat, double lon) {
    CDrawShape* figure = GetShape(index);
    if (!figure) {
        return -1;
    }
    figure->AppendPoint(lat, lon);
    SetModified(1);
    return index;
}

int CDrawLayer::AddBoxFigure(const tagGEOPOS& first, const tagGEOPOS& second, int kind) {
    if (kind != SK_RECT && kind != SK_ELLIPSE) {
        return -1;
    }
    PushUndo();
    SetVisible(1);
    // Signed extents: a box dragged from south-east to north-west keeps
    // negative ones.
    CDrawShape figure((first.lat + second.lat) / 2, (first.lon + second.lon) / 2, first.lat - second.lat,
                      second.lon - first.lon);
    figure.m_kind = kind;
    int index = AppendNewFigure(m_shapes, figure).m_index;
    SetModified(1);
    return index;
}

int CDrawLayer::AddTextArea(double lat, double lon, int width, int height, int marginLeft, int marginTop,
                            int marginRight, int marginBottom, int vertical) {
    PushUndo();
    SetVisible(1);
    // The anchor and the box's middle start on the same point.
    CDrawShape figure(lat, lon, lat, lon);
    figure.m_kind = SK_TEXT;
    CDrawShape& added = AppendNewFigure(m_shapes, figure);
    CTextAttr& text = added.m_textAttr;
    text.m_font.Reset(vertical);
    text.m_text = NEW_FIGURE_NAME;
    text.m_reservedFlag = 1;
    text.m_boxWidth = width;
    text.m_boxHeight = height;
    text.m_marginLeft = marginLeft;
    text.m_marginTop = marginTop;
    text.m_marginRight = marginRight;
    text.m_marginBottom = marginBottom;
    SetModified(1);
    return added.m_index;
}
