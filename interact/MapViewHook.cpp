/*
 * Handles the host's pointer and tool events on the 2D map and turns them into drags, menu
 * commands and new figures. A button press arms the host's rubber-band tool for the chosen figure
 * kind; the host reports the finished line or box in a later event, whose positions are converted
 * to the storage datum and added to the current layer. The figure kind is read from g_toolState
 * when that result arrives, so the tool must stay armed until then and is reset only afterwards.
 * Hovering, dragging and double-clicks go through the hit that g_hitTracker holds.
 */
#include "interact/MapViewHook.h"

#include "interact/ContextMenus.h"
#include "interact/HitCursor.h"
#include "interact/HitTracker.h"
#include "interact/ToolState.h"
#include "model/Document.h"
#include "model/PluginIds.h"
#include "render/ActiveView.h"
#include "render/CoordinateMapping.h"
#include "interact/PaletteLink.h"

#include <afxwin.h>

#include <algorithm>
#include <vector>

namespace {

// The event record with its position in the storage datum.
MapMouseData Converted(UINT view, LPARAM data) {
    // Works on a copy, so the host's own record keeps its position in the map's datum.
    MapMouseData event = *reinterpret_cast<const MapMouseData*>(data);
    EventPosToStorage(HPI_GetMap(view), &event);
    return event;
}

tagGEOPOS ToStorage(UINT view, tagGEOPOS pos) {
    HPI_ConvertDatum(&pos, &pos, HPI_GetDatum(HPI_GetMap(view)), HPI_DATUM_TOKYO);
    return pos;
}

// What a new figure's longitudes are shifted by, all alike, so that the
// middle of their span lies within ±180°: a figure made on a far copy of
// the world in a view wider than it is stored at its place, and one drawn
// over the 180th meridian keeps its continuous longitudes.
double ToHomeCopy(double west, double east) { return CopyShift((west + east) / 2, 0.0); }

// Every figure needs its own choice of tool: back to scrolling.
void BackToScrolling() {
    g_toolState.SetTool(TOOL_SCROLL);
    ShowPaletteTool(TOOL_SCROLL);
}

LRESULT ButtonDown(UINT view, LPARAM data) {
    MapMouseData event = Converted(view, data);
    CDrawLayer* layer = g_document.GetCurrentLayer(0);
    if (g_editLock) {
        return 0;
    }
    // A drag still open when a new press arrives is ended first, whether or not a tool is armed.
    if (g_hitTracker.IsDragging()) {
        g_hitTracker.CancelDrag(view);
    }
    // Without a layer the tool is armed all the same; its result makes one.
    if (g_toolState.IsArmed()) {
        // ClearSelection answers 1 only when a figure was really deselected, which spares the
        // redraw otherwise.
        if (layer && layer->ClearSelection()) {
            RedrawActiveView();
        }
        // The position goes over in the storage datum, the point in view pixels.
        g_toolState.ArmHostTool(view, event.pos, POINT{event.x, event.y});
        return 1;
    }
    return 0;
}

LRESULT ClearSelectionEvent(UINT view, LPARAM data) {
    CDrawLayer* layer = g_document.GetCurrentLayer(0);
    if (data) {
        Converted(view, data);
    }
    if (layer && layer->ClearSelection()) {
        RedrawActiveView();
    }
    return 0;
}

LRESULT DoubleClick(UINT view, LPARAM data) {
    if (g_editLock || g_hitTracker.GetHitKind() == HIT_NONE || !g_menuWnd) {
        return 0;
    }
    const MapMouseData& event = *reinterpret_cast<const MapMouseData*>(data);
    tagGEOPOS position;
    PixelToStoragePos(view, event.x, event.y, &position);
    CDrawLayer* layer = nullptr;
    HandleRecord record;
    // The tracker can report a hit kind and still have no figure to hand out; without one there is
    // nothing to show properties for.
    if (!g_hitTracker.GetHit(&layer, &record)) {
        return 0;
    }
    // The context must be set before the command is posted, as the command finds its figure
    // through it.
    g_menuWnd->SetContext(layer, record, g_hitTracker.GetHitKind(), position);
    // Posted, not sent: the property sheet opens after the hook returns.
    g_menuWnd->PostMessage(WM_COMMAND, ID_FIGURE_PROPERTIES, 0);
    g_hitTracker.ClearHit();
    return 1;
}

LRESULT SetCursorEvent() {
    if (g_editLock) {
        return 0;
    }
    // Answers 1 only when a cursor was set here; a hit kind without a cursor of its own answers 0.
    HCURSOR cursor = CursorForHit(g_hitTracker.GetHitKind());
    if (!cursor) {
        return 0;
    }
    SetCursor(cursor);
    return 1;
}

LRESULT LineDone(UINT view, LPARAM data) {
    const LineToolResult* result = reinterpret_cast<const LineToolResult*>(data);
    if (g_editLock || !result || result->count < 1 || !result->points) {
        return 0;
    }
    // Creates the first layer when the drawing has none, which ButtonDown leaves to this step.
    CDrawLayer* layer = g_document.GetCurrentLayer(1);
    // Asked before BackToScrolling, because GetShapeKind answers 0 once the tool is no longer
    // armed. An index of -1 means no figure was made.
    int index = layer ? layer->AddLineFigure(g_toolState.GetShapeKind(), g_toolState.m_tool == TOOL_VTEXTLINE) : -1;
    if (layer && index >= 0) {
        // The points are gathered before any is appended: the shift depends on the whole span.
        // Longitudes 530 and 540 have their middle at 535, so both move by -360 to 170 and 180.
        std::vector<tagGEOPOS> points;
        double west = 0, east = 0;
        for (int i = 0; i < result->count; ++i) {
            points.push_back(ToStorage(view, result->points[i].pos));
            west = i == 0 ? points.back().lon : std::min(west, points.back().lon);
            east = i == 0 ? points.back().lon : std::max(east, points.back().lon);
        }
        double shift = ToHomeCopy(west, east);
        for (const tagGEOPOS& pos : points) {
            layer->AppendFigurePoint(index, pos.lat, pos.lon + shift);
        }
        RedrawActiveView();
    }
    // Reached without a new figure too, so a failed creation also ends the tool.
    BackToScrolling();
    return 0;
}

LRESULT BoxDone(UINT view, LPARAM data, int kind) {
    if (g_editLock || !data) {
        return 0;
    }
    const BoxToolResult& result = *reinterpret_cast<const BoxToolResult*>(data);
    CDrawLayer* layer = g_document.GetCurrentLayer(1);
    tagGEOPOS c1 = ToStorage(view, result.first), c2 = ToStorage(view, result.second);
    // One shift for both corners keeps the box's width and the order of its corners.
    double shift = ToHomeCopy(c1.lon, c2.lon);
    c1.lon += shift;
    c2.lon += shift;
    int index = -1;
    // An ellipse is known from the event itself; for the other event the armed tool decides
    // between a text area and a rectangle, and an unarmed tool makes nothing.
    if (layer && kind == SK_ELLIPSE) {
        index = layer->AddBoxFigure(c1, c2, SK_ELLIPSE);
    } else if (layer && g_toolState.IsArmed()) {
        if (g_toolState.GetShapeKind() == SK_TEXT) {
            // The box's pixel size from the corners as they arrived, in the map's datum.
            POINT p1, p2;
            HPI_PosToPixel(view, result.first, &p1, nullptr);
            HPI_PosToPixel(view, result.second, &p2, nullptr);
            // Anchored at the middle of the two corners, with zero margins. Of the tools, only
            // TOOL_HTEXTAREA gives horizontal text here.
            index = layer->AddTextArea((c1.lat + c2.lat) / 2, (c1.lon + c2.lon) / 2, p2.x - p1.x, p2.y - p1.y, 0, 0,
                                       0, 0, g_toolState.m_tool != TOOL_HTEXTAREA);
        } else {
            index = layer->AddBoxFigure(c1, c2, SK_RECT);
        }
    }
    if (layer && index >= 0) {
        RedrawActiveView();
    }
    BackToScrolling();
    return 0;
}

}  // namespace

LRESULT CALLBACK MapViewHook(int code, WPARAM viewParam, LPARAM data) {
    UINT view = static_cast<UINT>(viewParam);
    switch (code) {
        case MAPHOOK_LBUTTONDOWN:
            // The handlers called behind this kind of test read the record without checking it;
            // LineDone, BoxDone and ClearSelectionEvent accept null data themselves.
            return data ? ButtonDown(view, data) : 0;
        case MAPHOOK_CLEARSELECTION:
            return ClearSelectionEvent(view, data);
        case MAPHOOK_MOUSEMOVE:
            return data ? g_hitTracker.DragTo(view, Converted(view, data)) : 0;
        case MAPHOOK_DBLCLK:
            return data ? DoubleClick(view, data) : 0;
        case MAPHOOK_QUERYDRAG:
            return g_hitTracker.IsDragging();
        case MAPHOOK_LINEDONE:
            return LineDone(view, data);
        case MAPHOOK_BOXDONE:
            return BoxDone(view, data, SK_RECT);
        case MAPHOOK_SETCURSOR:
            return SetCursorEvent();
        case MAPHOOK_ELLIPSEDONE:
            return BoxDone(view, data, SK_ELLIPSE);
        default:
            return 0;
    }
}
