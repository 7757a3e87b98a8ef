/*
 * Answers the host's questions about two menu entries and carries out the plug-in's own figure
 * commands. The host's callbacks are told by a code what is wanted and write their answer through
 * data; running paste converts the clicked position and hands it to the document. The figure menu
 * works in two steps: its choice arrives as a command message at g_menuWnd, whose handlers act on
 * the context stored there. SetContext must therefore have run before a command is handled.
 * Handlers look the figure up anew through Figure and do nothing when there is none.
 */
#include "interact/ContextMenus.h"

#include "model/Document.h"
#include "render/CoordinateMapping.h"
#include "render/ActiveView.h"
#include "model/PluginIds.h"

#include <cstring>

namespace {
const char kPopupLabel[] = "Velmora(&G)...";
const char kPasteLabel[] = "貼り付け(&P)";
}  // namespace

LRESULT CALLBACK PopupMenuCallback(int code, WPARAM /*view*/, LPARAM data) {
    // The host receives the address of the label, not a copy, so the text has to be a static
    // array.
    if (code == HPI_MENU_LABEL && data) {
        *reinterpret_cast<LPCSTR*>(data) = kPopupLabel;
    }
    return 0;
}

LRESULT CALLBACK PasteMenuCallback(int code, WPARAM /*view*/, LPARAM data) {
    switch (code) {
        case HPI_MENU_RUN: {
            if (!data) {
                break;
            }
            UINT view = HPI_GetActiveView();
            // The host's record holds the position the menu was opened at,
            // at byte offset 8, in the datum of the view's map.
            MapMouseData event;
            // A copy is taken so that the conversion to the storage datum does not alter the
            // host's record.
            std::memcpy(&event, reinterpret_cast<const void*>(data), sizeof event);
            EventPosToStorage(HPI_GetMap(view), &event);
            PasteClipboardAt(view, event.pos);
            break;
        }
        case HPI_MENU_ENABLED:
            if (data) {
                *reinterpret_cast<int*>(data) = g_document.m_clipboard.GetSize() > 0 ? 1 : 0;
            }
            break;
        case HPI_MENU_LABEL:
            if (data) {
                *reinterpret_cast<LPCSTR*>(data) = kPasteLabel;
            }
            break;
        default:
            break;
    }
    return 0;
}

void PasteClipboardAt(UINT view, const tagGEOPOS& storagePos) {
    if (CDrawLayer* layer = g_document.GetCurrentLayer(0)) {
        // Each figure is moved so that its centre, or the first point of a line, lands on this
        // position; several pasted figures therefore share that reference point.
        g_document.PasteClipboard(layer, storagePos.lat, storagePos.lon);
        HPI_UpdateView(view, 1);
    }
}

void TrackFigureMenu(int kind, POINT cursor) {
    HMENU menu = CreatePopupMenu();
    AppendMenuA(menu, MF_STRING, ID_FIGURE_CUT, "切り取り(&U)");
    AppendMenuA(menu, MF_STRING, ID_FIGURE_COPY, "コピー(&T)");
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(menu, MF_STRING, ID_FIGURE_TOTOP, "最上位へ(&O)");
    AppendMenuA(menu, MF_STRING, ID_FIGURE_TOBOTTOM, "最下位へ(&B)");
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(menu, MF_STRING, ID_FIGURE_DELETE, "削除(&D)");
    // Only a hit on a segment tells between which vertices a new point belongs.
    if (kind == HIT_LINE_SEGMENT || kind == HIT_POLYGON_SEGMENT) {
        AppendMenuA(menu, MF_STRING, ID_FIGURE_INSERTPOINT, "ポイント挿入(&I)");
    }
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(menu, MF_STRING, ID_FIGURE_PROPERTIES, "プロパティ(&P)");
    // Without TPM_RETURNCMD the choice is posted to the owner window as WM_COMMAND, so the handler
    // runs later and the menu can be destroyed right away.
    TrackPopupMenu(menu, TPM_RIGHTBUTTON | TPM_RIGHTALIGN, cursor.x, cursor.y, 0, g_menuWnd->GetSafeHwnd(), nullptr);
    DestroyMenu(menu);
}

BEGIN_MESSAGE_MAP(CMenuWnd, CWnd)
ON_COMMAND(ID_FIGURE_CUT, OnCut)
ON_COMMAND(ID_FIGURE_COPY, OnCopy)
ON_COMMAND(ID_FIGURE_TOTOP, OnToTop)
ON_COMMAND(ID_FIGURE_TOBOTTOM, OnToBottom)
ON_COMMAND(ID_FIGURE_DELETE, OnDelete)
ON_COMMAND(ID_FIGURE_INSERTPOINT, OnInsertPoint)
ON_COMMAND(ID_FIGURE_PROPERTIES, OnProperties)
END_MESSAGE_MAP()

void CMenuWnd::SetContext(CDrawLayer* layer, const HandleRecord& record, int hitKind, const tagGEOPOS& clickPos) {
    m_layer = layer;
    // The record is copied, so later changes to the caller's record do not reach a command still
    // waiting.
    m_record = record;
    m_hitKind = hitKind;
    m_clickPos = clickPos;
}

CDrawShape* CMenuWnd::Figure() const { return m_layer ? m_layer->GetShape(m_record.figure) : nullptr; }

void CMenuWnd::OnCopy() {
    if (CDrawShape* figure = Figure()) {
        g_document.ClearClipboard();
        g_document.CopyToClipboard(*figure);
    }
}

void CMenuWnd::OnCut() {
    if (CDrawShape* figure = Figure()) {
        // Clearing first makes the clipboard hold just this figure, and the copy is taken before
        // the figure is marked deleted.
        g_document.ClearClipboard();
        g_document.CopyToClipboard(*figure);
        m_layer->DeleteFigure(m_record.figure);
        RedrawActiveView();
    }
}

void CMenuWnd::OnToTop() {
    if (Figure()) {
        // The target is an insertion place counted before the old entry is removed, so the count
        // itself is valid: with five figures, moving 1 to 5 inserts at 5, removes 1, and the
        // figure ends at index 4.
        m_layer->MoveInZOrder(m_record.figure, m_layer->m_shapes.GetSize());
        RedrawActiveView();
    }
}

void CMenuWnd::OnToBottom() {
    if (Figure()) {
        // A figure already at 0 is left alone by MoveInZOrder, without marking the drawing
        // changed.
        m_layer->MoveInZOrder(m_record.figure, 0);
        RedrawActiveView();
    }
}

void CMenuWnd::OnDelete() {
    CDrawShape* figure = Figure();
    if (!figure) {
        return;
    }
    // A hit on a vertex deletes that one point; other hits delete the whole figure. The question's
    // wording follows the same flag.
    bool vertex = m_hitKind == HIT_LINE_VERTEX || m_hitKind == HIT_POLYGON_VERTEX;
    CString question = figure->m_name;
    question += vertex ? "\nの１ポイントを削除してよろしいですか？" : "\nを削除してよろしいですか？";
    if (AfxMessageBox(question, MB_YESNO | MB_ICONEXCLAMATION) != IDYES) {
        return;
    }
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
    // The new point takes index sub and pushes the rest up: with sub 2 of four points, the old 2
    // and 3 become 3 and 4.
    figure->InsertPoint(m_record.sub, m_clickPos.lat, m_clickPos.lon);
    RedrawActiveView();
}

void CMenuWnd::OnProperties() {
    CDrawShape* figure = Figure();
    if (!figure) {
        return;
    }
    bool confirmed = figure->EditProperties();
    // The palette is refreshed from the selection even when the sheet was cancelled.
    m_layer->ShowSelectionAttributes();
    if (confirmed) {
        // A confirmed sheet has changed the figure: the drawing must be saved.
        SetModified(1);
        RedrawActiveView();
    }
}
