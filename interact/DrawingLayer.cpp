/*
 * Serves the plug-in's map layer: the callback hands each host code to a function that draws,
 * follows the pointer or acts on a press. Drawing refills the hit records, and a hit test on each
 * draw or move finds the figure under the pointer. Presses, snap queries and the context menu rely
 * on that stored hit without testing again. Incoming positions are converted from the map's datum
 * to the storage datum, and a snap answer is converted back.
 */
#include "interact/DrawingLayer.h"

#include "interact/ContextMenus.h"
#include "interact/HitCursor.h"
#include "interact/HitTracker.h"
#include "interact/HoverPopup.h"
#include "interact/ToolState.h"
#include "model/Document.h"
#include "model/PluginIds.h"
#include "render/ActiveView.h"
#include "render/CoordinateMapping.h"

#include <afxwin.h>

namespace {

// The pointer of codes 602, 604 and 605, with its storage-datum position.
MapMouseData PointerOf(UINT view, LPARAM data) {
    const LayerPointerData& pointer = *reinterpret_cast<const LayerPointerData*>(data);
    MapMouseData event = {pointer.x, pointer.y, {0, 0}};
    PixelToStoragePos(view, pointer.x, pointer.y, &event.pos);
    return event;
}

// Draws every visible layer; the records the renderer leaves describe the
// figures of the current layer only. Then the hit under the cursor is
// found again, so that it matches the new records.
LRESULT DrawLayers(UINT view, const LayerDrawRecord* hostRecord) {
    CDrawLayer* current = g_document.GetCurrentLayer(0);
    if (!current || !hostRecord) {
        return 0;
    }
    // The redraw paints over the popup: its saved pixels are stale.
    DiscardFigurePopup();
    // The host's record is const, so its corners are converted in a copy.
    LayerDrawRecord record = *hostRecord;
    int datum = HPI_GetDatum(HPI_GetMap(view));
    HPI_ConvertDatum(&record.northWest, &record.northWest, datum, HPI_DATUM_TOKYO);
    HPI_ConvertDatum(&record.southEast, &record.southEast, datum, HPI_DATUM_TOKYO);

    // Must precede the loop, since drawing the current layer adds the new records.
    g_hitTracker.ResetRecords();
    for (int i = 0; i < g_document.m_layers.GetSize(); ++i) {
        CDrawLayer& layer = g_document.m_layers[i];
        // Set for each layer before it draws: with three layers and the second current, layers 0
        // and 2 draw without leaving records. A hidden current layer is not drawn, so it leaves
        // none.
        if (&layer == current) {
            g_hitTracker.SetRecordLayer(&layer);
            g_hitRecords.SetAccepting(1);
        } else {
            g_hitRecords.SetAccepting(0);
        }
        if (layer.m_inUse && layer.m_visible) {
            layer.Draw(view, record);
        }
    }
    POINT cursor;
    GetCursorPos(&cursor);
    // GetCursorPos gives screen coordinates, while the hit test needs pixels of the view's window.
    ScreenToClient(HPI_GetHwnd(view), &cursor);
    MapMouseData pointer = {cursor.x, cursor.y, {0, 0}};
    PixelToStoragePos(view, cursor.x, cursor.y, &pointer.pos);
    g_hitTracker.HitTest(current, view, pointer);
    return 0;
}

LRESULT MouseMove(UINT view, LPARAM data) {
    // While the lock is set, moves, presses and the context menu are ignored; drawing, snap
    // queries and the release still run.
    if (g_editLock) {
        return 0;
    }
    MapMouseData event = *reinterpret_cast<const MapMouseData*>(data);
    EventPosToStorage(HPI_GetMap(view), &event);
    CDrawLayer* layer = g_document.GetCurrentLayer(0);
    if (!layer || !g_hitTracker.HitTest(layer, view, event)) {
        HideFigurePopup(HPI_GetHwnd(view));
        return 0;
    }
    HPI_RestorePopup(view);
    SetCursor(CursorForHit(g_hitTracker.GetHitKind()));
    CDrawLayer* hitLayer = nullptr;
    HandleRecord record;
    if (g_hitTracker.GetHit(&hitLayer, &record)) {
        ShowFigurePopup(view, hitLayer, g_layerId, event.x, event.y, record.figure);
    }
    return 1;
}

LRESULT ButtonDown(UINT view, LPARAM data) {
    if (g_editLock) {
        return 0;
    }
    HideFigurePopup(HPI_GetHwnd(view));
    CDrawLayer* layer = g_document.GetCurrentLayer(0);
    MapMouseData event = PointerOf(view, data);
    // A drawing without a layer can still be drawn on: the tool's result
    // makes the first layer.
    if (g_toolState.IsArmed()) {
        int kind = g_hitTracker.GetHitKind();
        // A range test, so it depends on the order of the HIT_ constants; SnapQueryAnswer uses the
        // same range.
        if (layer && kind >= HIT_LINE_VERTEX && kind <= HIT_POLYGON_HANDLE) {
            // The new figure starts exactly on the vertex, anchor or centre.
            g_hitTracker.GetHitPosition(view, &event.pos);
        }
        POINT start;
        // The pixel is derived from the position again, because the position may just have moved
        // onto a figure's point.
        StoragePosToPixel(view, event.pos, &start, nullptr);
        if (layer && layer->ClearSelection()) {
            RedrawActiveView();
        }
        // An armed tool takes the press even over a figure, so no drag begins.
        return g_toolState.ArmHostTool(view, event.pos, start);
    }
    if (!layer) {
        return 0;
    }
    if (g_hitTracker.GetHitKind() != HIT_NONE) {
        return g_hitTracker.BeginDrag(layer, view, event);
    }
    if (layer->ClearSelection()) {
        RedrawActiveView();
    }
    return 0;
}

LRESULT SnapQueryAnswer(UINT view, LPARAM data) {
    // Static because the query receives a pointer to it that is read after the return; the next
    // answer overwrites it.
    static ToolPointEntry s_answer;
    SnapQuery* query = reinterpret_cast<SnapQuery*>(data);
    int kind = g_hitTracker.GetHitKind();
    if (kind < HIT_LINE_VERTEX || kind > HIT_POLYGON_HANDLE || static_cast<UINT>(query->layerId) != g_layerId) {
        return 0;
    }
    tagGEOPOS position;
    if (!g_hitTracker.GetHitPosition(view, &position)) {
        return 0;
    }
    s_answer = ToolPointEntry{};
    // The reverse of the usual conversion: the host expects the datum of the view's map.
    HPI_ConvertDatum(&position, &s_answer.pos, HPI_DATUM_TOKYO, HPI_GetDatum(HPI_GetMap(view)));
    query->answerCount = 1;
    query->answers = &s_answer;
    return 1;
}

LRESULT ContextMenu(UINT view, LPARAM data) {
    if (g_editLock) {
        return 0;
    }
    HideFigurePopup(HPI_GetHwnd(view));
    if (g_hitTracker.IsDragging()) {
        g_hitTracker.CancelDrag(view);
    }
    // Read after the cancel, whose redraw can run the hit test again and change the hit.
    int kind = g_hitTracker.GetHitKind();
    if (kind == HIT_NONE || !g_menuWnd) {
        return 0;
    }
    POINT cursor;
    // The menu is placed in screen coordinates, whereas the context below takes the map position
    // from the pointer record.
    GetCursorPos(&cursor);
    MapMouseData event = PointerOf(view, data);
    CDrawLayer* layer = nullptr;
    HandleRecord record;
    g_hitTracker.GetHit(&layer, &record);
    // Stored before the menu opens, because its commands find their figure through this context.
    g_menuWnd->SetContext(layer, record, kind, event.pos);

    TrackFigureMenu(kind, cursor);
    // The context holds its own copy of the record, so clearing the hit does not disturb a command
    // still to come.
    g_hitTracker.ClearHit();
    return 1;
}

}  // namespace

LRESULT CALLBACK DrawingLayerCallback(int code, WPARAM viewParam, LPARAM data) {
    UINT view = static_cast<UINT>(viewParam);
    // Every code handled below reads a record through data, so null is refused once here.
    if (!data) {
        return 0;
    }
    switch (code) {
        case LAYER_DRAW:
            return DrawLayers(view, reinterpret_cast<const LayerDrawRecord*>(data));
        case LAYER_MOUSEMOVE:
            return MouseMove(view, data);
        case LAYER_LBUTTONDOWN:
            return ButtonDown(view, data);
        case LAYER_SNAPQUERY:
            return SnapQueryAnswer(view, data);
        case LAYER_LBUTTONUP:
            // EndDrag returns 0 when no drag is under way, so an ordinary release changes nothing.
            return g_hitTracker.EndDrag(view, PointerOf(view, data));
        case LAYER_CONTEXTMENU:
            return ContextMenu(view, data);
        default:
            return 0;
    }
}
