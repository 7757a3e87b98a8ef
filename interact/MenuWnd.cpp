/*
 * Carries out the figure menu's commands on the figure that SetContext stored. SetContext must run
 * before a command arrives, since the commands carry no target of their own. Each handler looks
 * the figure up again through Figure(), does nothing if there is none, and redraws the view after
 * changing the layer.
 */
#include "interact/MenuWnd.h"

#include "model/Document.h"
#include "render/ActiveView.h"

// The property sheet (ID_FIGURE_PROPERTIES) comes with the sheet itself.
BEGIN_MESSAGE_MAP(CMenuWnd, CWnd)
ON_COMMAND(ID_FIGURE_CUT, OnCut)
ON_COMMAND(ID_FIGURE_COPY, OnCopy)
ON_COMMAND(ID_FIGURE_TOTOP, OnToTop)
ON_COMMAND(ID_FIGURE_TOBOTTOM, OnToBottom)
ON_COMMAND(ID_FIGURE_DELETE, OnDelete)
ON_COMMAND(ID_FIGURE_INSERTPOINT, OnInsertPoint)
END_MESSAGE_MAP()

void CMenuWnd::SetContext(CDrawLayer* layer, const HandleRecord& record, int hitKind, const tagGEOPOS& clickPos) {
    m_layer = layer;
    m_record = record;
    m_hitKind = hitKind;
    m_clickPos = clickPos;
}

// Looked up by index at each command instead of keeping a pointer, which would dangle once the
// array of figures is reallocated.
CDrawShape* CMenuWnd::Figure() const { return m_layer ? m_layer->GetShape(m_record.figure) : nullptr; }

void CMenuWnd::OnCopy() {
    if (CDrawShape* figure = Figure()) {
        g_document.ClearClipboard();
        g_document.CopyToClipboard(*figure);
    }
}

void CMenuWnd::OnCut() {
    if (CDrawShape* figure = Figure()) {
        // Emptied first, so the clipboard holds just this one figure.
        g_document.ClearClipboard();
        g_document.CopyToClipboard(*figure);
        m_layer->DeleteFigure(m_record.figure);
        RedrawActiveView();
    }
}

void CMenuWnd::OnToTop() {
    if (Figure()) {
        // The target is an insertion position, so the array size means behind the last figure:
        // drawn last, on top.
        m_layer->MoveInZOrder(m_record.figure, m_layer->m_shapes.GetSize());
        RedrawActiveView();
    }
}

void CMenuWnd::OnToBottom() {
    if (Figure()) {
        m_layer->MoveInZOrder(m_record.figure, 0);
        RedrawActiveView();
    }
}

void CMenuWnd::OnDelete() {
    CDrawShape* figure = Figure();
    if (!figure) {
        return;
    }
    bool vertex = m_hitKind == HIT_LINE_VERTEX || m_hitKind == HIT_POLYGON_VERTEX;
    CString question = figure->m_name;
    question += vertex ? "\nの１ポイントを削除してよろしいですか？" : "\nを削除してよろしいですか？";
    if (AfxMessageBox(question, MB_YESNO | MB_ICONEXCLAMATION) != IDYES) {
        return;
    }
    // On a vertex hit, sub is the vertex number and only that point goes; any other hit deletes
    // the whole figure.
    if (vertex) {
        figure->DeletePoint(m_record.sub);
    } else {
        m_layer->DeleteFigure(m_record.figure);
    }
    RedrawActiveView();
}

void CMenuWnd::OnInsertPoint() {
    CDrawShape* figure = Figure();
    if (!figure || (m_hitKind != HIT_LINE_SEGMENT && m_hitKind != HIT_POLYGON_SEGMENT)) {
        return;
    }
    // The new point takes position sub; the vertex that stood there and those after it move up by
    // one.
    figure->InsertPoint(m_record.sub, m_clickPos.lat, m_clickPos.lon);
    RedrawActiveView();
}
