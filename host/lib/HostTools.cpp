// The rubber-band tools as the host runs them: armed by a plug-in, fed by
// the map view's mouse, drawn over the map from saved pixels, and reported
// to the plug-in that armed them.
#include <cstdlib>
#include <vector>

#include "MapSession.h"

bool MapSession::ArmTool(ToolKind kind, UINT pluginId, UINT view, int flags, POINT start) {
    if (!IsView(view) || kind == ToolKind::None) return false;
    HWND window = m_windows.mapView;
    if (m_tool.Armed() && window) m_band.Erase(window);
    m_band.Release();
    m_scrolling = false;
    m_tool.Arm(kind, pluginId, view, flags, start);
    if (window) {
        SetCapture(window);
        m_band.Save(window);
    }
    if (kind == ToolKind::Line) {
        AddLinePoint(start);
    } else if (GetKeyState(VK_LBUTTON) < 0) {
        // Armed by a press: the drag starts there; the pointer is where it was pressed.
        POINT pressed = start;
        if (window && GetCursorPos(&pressed)) ScreenToClient(window, &pressed);
        m_tool.BeginDrag(start, pressed);
    }
    if (window && m_tool.Armed()) m_band.Draw(window, m_tool.State());
    return true;
}

void MapSession::CancelTool() {
    if (m_tool.Armed()) EndTool();
}

void MapSession::ToolLeftDown(POINT pixel) {
    const ToolState& state = m_tool.State();
    if (state.kind == ToolKind::Line) {
        AddLinePoint(pixel);
    } else if (!state.dragging) {
        m_tool.BeginDrag(pixel, pixel);
    }
    if (m_tool.Armed() && m_windows.mapView) m_band.Draw(m_windows.mapView, m_tool.State());
}

void MapSession::ToolLeftUp(POINT pixel) {
    const ToolState& state = m_tool.State();
    if (state.kind == ToolKind::Line || !state.dragging) return;
    // A release closer to the press than the system's drag distance is a
    // click, not a box: the tool ends without a report, as when cancelled.
    if (std::abs(pixel.x - state.pressed.x) < GetSystemMetrics(SM_CXDRAG) &&
        std::abs(pixel.y - state.pressed.y) < GetSystemMetrics(SM_CYDRAG)) {
        EndTool();
        return;
    }
    m_tool.MoveTo(pixel);
    FinishTool();
}

void MapSession::ToolMove(POINT pixel) {
    m_tool.MoveTo(pixel);
    if (m_windows.mapView) m_band.Draw(m_windows.mapView, m_tool.State());
}

void MapSession::AddLinePoint(POINT pixel) {
    tagGEOPOS pos = m_view.PixelToPos(pixel);
    POINT at = pixel;
    std::vector<LayerRecord> layers = m_plugins.Layers();
    for (const LayerRecord& layer : layers) {
        SnapQuery query{};
        query.layerId = static_cast<int>(layer.id);
        if (layer.callback(LAYER_SNAPQUERY, VIEW_ID, reinterpret_cast<LPARAM>(&query)) == 0) continue;
        if (query.answerCount < 1 || !query.answers) continue;
        pos = query.answers[0].pos;
        m_view.PosToPixel(pos, &at, nullptr);
        break;
    }
    // A layer may have ended or replaced the tool while it answered.
    if (m_tool.State().kind == ToolKind::Line) m_tool.AddPoint(at, pos);
}

void MapSession::FinishTool() {
    ToolState state = m_tool.State();
    // Off before the report: the plug-in may arm the next tool while it handles it.
    EndTool();
    switch (state.kind) {
        case ToolKind::Line: {
            LineToolResult result{};
            result.count = static_cast<int>(state.points.size());
            result.points = state.points.data();
            m_plugins.NotifyPluginHooks(state.pluginId, HPI_HOOK_MAPVIEW, MAPHOOK_LINEDONE, state.view,
                              reinterpret_cast<LPARAM>(&result));
            break;
        }
        case ToolKind::Box:
        case ToolKind::Ellipse: {
            BoxToolResult result{};
            result.first = m_view.PixelToPos(state.start);
            result.second = m_view.PixelToPos(state.pointer);
            int code = state.kind == ToolKind::Box ? MAPHOOK_BOXDONE : MAPHOOK_ELLIPSEDONE;
            m_plugins.NotifyPluginHooks(state.pluginId, HPI_HOOK_MAPVIEW, code, state.view, reinterpret_cast<LPARAM>(&result));
            break;
        }
        case ToolKind::None:
            break;
    }
}

void MapSession::EndTool() {
    m_tool.Disarm();
    m_band.Release();
    HWND window = m_windows.mapView;
    if (window && GetCapture() == window) ReleaseCapture();
    RepaintView();
}

void MapSession::RedrawBandAfterPaint() {
    HWND window = m_windows.mapView;
    if (!m_tool.Armed() || !window) return;
    m_band.Save(window);
    m_band.Draw(window, m_tool.State());
}
