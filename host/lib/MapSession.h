// The map session: the map view with its base map and datum, its
// painting (the base map, then the plug-ins' layers), the mouse and keys on
// it (handed to the layers and map hooks first), the rubber-band tools the
// plug-ins arm on it, the host's map menu and the popup bookkeeping. It
// reads the plug-ins' layers, hooks and context menus from the registry.
#pragma once

#include <PluginIf.h>

#include <memory>
#include <vector>

#include "BaseMapSource.h"
#include "Datum.h"
#include "HostWindows.h"
#include "MapView.h"
#include "PluginRegistry.h"
#include "Popups.h"
#include "RubberBand.h"
#include "TerrainBaseMap.h"
#include "Tools.h"

class MapSession {
public:
    static constexpr UINT VIEW_ID = 1;
    static constexpr UINT BASE_MAP_ID = 1;

    // The map view's window is the windows' mapView; the plug-ins' layers and
    // hooks are the registry's.
    MapSession(const HostWindows& windows, PluginRegistry& plugins) : m_windows(windows), m_plugins(plugins) {}

    // ---- views, maps and datums ----
    UINT ActiveView() const { return VIEW_ID; }
    UINT MapOfView(UINT view) const { return view == VIEW_ID ? BASE_MAP_ID : 0; }
    HWND ViewWindow(UINT view) const { return view == VIEW_ID ? m_windows.mapView : nullptr; }
    // -1 for an unknown map.
    int MapDatum(UINT map) const { return map == BASE_MAP_ID ? m_baseMapDatum : -1; }
    // Keeps the centre's numbers (the view moves to another place) and does
    // not repaint; SwitchBaseMapDatum is what a user's change of datum does.
    // False, the datum kept, when the base map is fixed to another one.
    bool SetBaseMapDatum(int datum);
    int ViewDatum() const { return MapDatum(MapOfView(ActiveView())); }
    // A datum moves a place by metres: the longitude stays continuous with
    // the source's (181° stays about 181°), however PROJ wraps its answer,
    // so that figures and view edges past ±180° keep their side.
    void ConvertDatum(const tagGEOPOS& source, tagGEOPOS* target, int fromDatum, int toDatum);
    // Converts the view's centre to the new datum, so the same place stays
    // in the middle, and repaints. False, nothing changed, when the base map
    // is fixed to another datum.
    bool SwitchBaseMapDatum(int datum);
    // What the view paints its base map from; the terrain until another is
    // set. A map fixed to one datum takes the base map to that datum, the
    // same place staying in the middle.
    void SetBaseMap(std::unique_ptr<BaseMapSource> map);
    // While the base map reads tiles off the window's thread, the map view's
    // timer takes in what arrived and paints it.
    static constexpr UINT_PTR TILE_TIMER_ID = 0x7431;
    static constexpr UINT TILE_TIMER_MS = 100;
    void TakeArrivedTiles();
    BaseMapSource& BaseMap() { return *m_baseMap; }
    const BaseMapSource& BaseMap() const { return *m_baseMap; }
    MapView& View() { return m_view; }
    const MapView& View() const { return m_view; }
    bool IsView(UINT view) const { return view == VIEW_ID; }
    static constexpr int MAX_VIEW_SIDE = 4096;
    // Sizes the map view's client area and repaints; the main window is
    // sized to hold it, and the screen grows when the window would not fit
    // on it. False for a size outside 1..MAX_VIEW_SIDE or without windows.
    bool SetViewSize(int width, int height);
    // Paints the map view now, after a change of centre, zoom, size or datum.
    void RepaintView();
    // redraw 1 repaints the view at once; every call on a known view counts.
    void UpdateView(UINT view, int redraw);
    int UpdateCount() const { return m_updateCount; }

    // WM_PAINT of the map view: the base map, then every layer's code 600
    // with the draw record, in registration order.
    void PaintMapView(HWND hwnd);
    int MapPaintCount() const { return m_mapPaints; }

    // ---- input on the map view (MapInput.cpp) ----
    // The map view's window procedure hands its mouse and key messages
    // here; pixels are the view's client pixels. Mouse events become layer
    // codes 601..605 and hook 3 codes 310..353, or feed the running tool.
    void MapMouseMove(POINT pixel);
    void MapLeftDown(POINT pixel, WPARAM keys);
    void MapLeftUp(POINT pixel, WPARAM keys);
    void MapDoubleClick(POINT pixel);
    void MapRightUp(POINT pixel, WPARAM keys);
    void MapKeyDown(UINT key);
    // WM_SETCURSOR over the map view: the plug-ins' cursor (hook 3 code
    // 353), else the host's arrow.
    void MapSetCursor();
    // The mouse capture went to another window: the host's own scrolling
    // or tool stops, without a report.
    void MapCaptureLost(HWND newCapture);
    bool Scrolling() const { return m_scrolling; }
    // The cursor last set while the pointer was over the map view; null
    // before any was.
    HCURSOR MapCursor() const { return m_mapCursor; }

    // ---- tools (HostTools.cpp) and popups ----
    // Arms a rubber-band tool on the view: the band starts at start, the
    // host takes the mouse until the tool reports or is cancelled. A tool
    // that was running is cancelled first. False for an unknown view.
    bool ArmTool(ToolKind kind, UINT pluginId, UINT view, int flags, POINT start);
    // Ends the tool without a report and repaints the map once.
    void CancelTool();
    RubberBandTool& Tool() { return m_tool; }
    const RubberBandTool& Tool() const { return m_tool; }
    PopupBook& Popups() { return m_popups; }

private:
    // The host's map context menu at a view pixel (MapMenu.cpp): asks which
    // plug-in entry to run and runs it with the position of the click.
    void ShowMapMenu(POINT pixel);
    // In an interactive run the menu is a popup the person chooses from: the
    // command chosen, 0 for none.
    UINT TrackMapMenu(const std::vector<ContextMenuItem>& items);
    // HostTools.cpp: what the running tool does with the mouse.
    void ToolLeftDown(POINT pixel);
    void ToolLeftUp(POINT pixel);
    void ToolMove(POINT pixel);
    // Line tool: asks the layers for a snap (603) and adds the point.
    void AddLinePoint(POINT pixel);
    // Reports the result to the plug-in that armed the tool.
    void FinishTool();
    // Tool off, mouse released, map repainted once.
    void EndTool();
    // After the map was painted under a running tool: the band goes back on.
    void RedrawBandAfterPaint();
    void StopScrolling();

    const HostWindows& m_windows;
    PluginRegistry& m_plugins;

    int m_baseMapDatum = HPI_DATUM_TOKYO;
    std::unique_ptr<BaseMapSource> m_baseMap = std::make_unique<TerrainBaseMap>();
    DatumConverter m_datum;
    MapView m_view;
    int m_updateCount = 0;
    int m_mapPaints = 0;
    bool m_painting = false;  // inside PaintMapView

    RubberBandTool m_tool;
    RubberBandPainter m_band;
    bool m_scrolling = false;  // the host drags the map
    POINT m_scrollFrom{};      // pointer pixel the last scroll step ended at
    HCURSOR m_mapCursor = nullptr;
    PopupBook m_popups;
};
