// Mouse and keys on the map view: the plug-ins' layers and map hooks get
// them first; what nobody handles the host does itself (scrolling, the map
// menu, the arrow cursor). While a rubber-band tool runs it owns the
// buttons.
#include <vector>

#include "MapSession.h"
#include "MouseData.h"

namespace {

// Layers in registration order, until one answers non-zero when
// untilHandled; each gets a copy, so one that scribbles on its record
// cannot mislead the next. The first non-zero answer, or 0.
template <class Record>
LRESULT SendToLayers(std::vector<LayerRecord> layers, int code, const Record& record, bool untilHandled) {
    LRESULT handled = 0;
    for (const LayerRecord& layer : layers) {
        Record copy = record;
        LRESULT answer = layer.callback(code, MapSession::VIEW_ID, reinterpret_cast<LPARAM>(&copy));
        if (answer == 0) continue;
        if (untilHandled) return answer;
        if (handled == 0) handled = answer;
    }
    return handled;
}

LayerPointerData PointerData(POINT pixel, WPARAM keys) {
    LayerPointerData data{};
    data.flags = static_cast<DWORD>(keys);
    data.x = pixel.x;
    data.y = pixel.y;
    return data;
}

}  // namespace

void MapSession::MapMouseMove(POINT pixel) {
    if (m_scrolling) {
        m_view.Pan(pixel.x - m_scrollFrom.x, pixel.y - m_scrollFrom.y);
        bool moved = pixel.x != m_scrollFrom.x || pixel.y != m_scrollFrom.y;
        m_scrollFrom = pixel;
        if (moved) RepaintView();
    }
    MapMouseData data = MakeMouseData(m_view, pixel);
    SendToLayers(m_plugins.Layers(), LAYER_MOUSEMOVE, data, false);
    if (m_plugins.SendHookEvent(HPI_HOOK_MAPVIEW, MAPHOOK_QUERYDRAG, VIEW_ID, 0) != 0)
        m_plugins.SendHookEvent(HPI_HOOK_MAPVIEW, MAPHOOK_MOUSEMOVE, VIEW_ID, reinterpret_cast<LPARAM>(&data));
    // The band goes on last, over whatever the layers drew.
    if (m_tool.Armed()) ToolMove(pixel);
    m_mapCursor = GetCursor();
}

void MapSession::MapLeftDown(POINT pixel, WPARAM keys) {
    if (m_tool.Armed()) {
        ToolLeftDown(pixel);
        return;
    }
    // A layer or hook that arms a tool takes the press with it, whatever it answers.
    if (SendToLayers(m_plugins.Layers(), LAYER_LBUTTONDOWN, PointerData(pixel, keys), true) != 0 || m_tool.Armed()) return;
    MapMouseData data = MakeMouseData(m_view, pixel);
    if (m_plugins.SendHookEvent(HPI_HOOK_MAPVIEW, MAPHOOK_LBUTTONDOWN, VIEW_ID, reinterpret_cast<LPARAM>(&data)) != 0 ||
        m_tool.Armed())
        return;
    HWND view = m_windows.mapView;
    if (!view) return;
    m_scrolling = true;
    m_scrollFrom = pixel;
    SetCapture(view);
}

void MapSession::MapLeftUp(POINT pixel, WPARAM keys) {
    if (m_tool.Armed()) {
        ToolLeftUp(pixel);
        return;
    }
    if (m_scrolling) StopScrolling();
    SendToLayers(m_plugins.Layers(), LAYER_LBUTTONUP, PointerData(pixel, keys), true);
}

void MapSession::MapDoubleClick(POINT pixel) {
    if (m_tool.Armed()) {
        // The press before the double-click added the last point.
        if (m_tool.State().kind == ToolKind::Line) FinishTool();
        return;
    }
    MapMouseData data = MakeMouseData(m_view, pixel);
    m_plugins.SendHookEvent(HPI_HOOK_MAPVIEW, MAPHOOK_DBLCLK, VIEW_ID, reinterpret_cast<LPARAM>(&data));
}

void MapSession::MapRightUp(POINT pixel, WPARAM keys) {
    if (m_tool.Armed()) {
        if (m_tool.State().kind == ToolKind::Line) FinishTool();
        return;
    }
    if (SendToLayers(m_plugins.Layers(), LAYER_CONTEXTMENU, PointerData(pixel, keys), true) != 0) return;
    ShowMapMenu(pixel);
}

void MapSession::MapKeyDown(UINT key) {
    if (key != VK_ESCAPE) return;
    if (m_tool.Armed()) {
        CancelTool();
        return;
    }
    POINT pointer{};
    GetCursorPos(&pointer);
    if (m_windows.mapView) ScreenToClient(m_windows.mapView, &pointer);
    MapMouseData data = MakeMouseData(m_view, pointer);
    m_plugins.NotifyHooks(HPI_HOOK_MAPVIEW, MAPHOOK_CLEARSELECTION, VIEW_ID, reinterpret_cast<LPARAM>(&data));
}

void MapSession::MapSetCursor() {
    if (m_plugins.SendHookEvent(HPI_HOOK_MAPVIEW, MAPHOOK_SETCURSOR, VIEW_ID, 0) == 0)
        SetCursor(LoadCursorA(nullptr, IDC_ARROW));
    m_mapCursor = GetCursor();
}

void MapSession::MapCaptureLost(HWND newCapture) {
    if (newCapture && newCapture == m_windows.mapView) return;
    m_scrolling = false;
    CancelTool();
}

void MapSession::StopScrolling() {
    m_scrolling = false;
    if (m_windows.mapView && GetCapture() == m_windows.mapView) ReleaseCapture();
}
