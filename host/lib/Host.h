// The host object: one per process (g_host), serving every HPI_ call.
// It holds the registry of what plug-ins registered and their profiles,
// and keeps the map view with its map and datum, the rubber-band tool,
// popup bookkeeping and search.
#pragma once

#include <PluginIf.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BaseMapSource.h"
#include "Datum.h"
#include "HostFrame.h"
#include "HostWindows.h"
#include "MapView.h"
#include "PluginRegistry.h"
#include "Popups.h"
#include "ProfileStore.h"
#include "RubberBand.h"
#include "Search.h"
#include "TerrainBaseMap.h"
#include "Tools.h"
#include "View3dWindow.h"

class AlveronHost {
public:
    static constexpr int DEFAULT_VERSION = 7840;
    static constexpr UINT VIEW_ID = 1;
    static constexpr UINT BASE_MAP_ID = 1;

    // ---- version and windows ----
    void SetVersion(int version) { m_version = version; }
    int Version() const { return m_version; }
    // Creates the main window and its parts once.
    void CreateWindows();
    const HostWindows& Windows() const { return m_windows; }
    void ForgetWindows() { m_windows = HostWindows{}; }

    // ---- what the plug-ins registered, and their profiles ----
    PluginRegistry& Registry() { return m_registry; }
    const PluginRegistry& Registry() const { return m_registry; }
    ProfileStore& Profiles() { return m_profiles; }
    const ProfileStore& Profiles() const { return m_profiles; }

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
    PopupBook& Popups() { return m_popups; }

    // ---- the frame (HostFrame.cpp, the strips in HostWindows.cpp) ----
    // Creates and shows the menu bar and status line strips once and lays
    // the parts out again: the map view gives up their height.
    void ShowFrame();
    bool FrameShown() const { return m_windows.menuBar != nullptr; }
    // The File menu as it would show now: the plug-ins' items under the
    // open, new, save and save-as codes, in that order.
    std::vector<FileMenuEntry> FileMenuEntries() const;
    // Drops the File menu under the menu bar and runs what is chosen.
    void ShowFileMenu();
    // Drops the View menu (the 3D view) beside it and runs what is chosen.
    void ShowViewMenu();
    // Ctrl+O, Ctrl+N, Ctrl+S: the first item of the open, new or save code
    // runs when enabled. True when the key is one of them.
    bool RunFileShortcut(UINT key);
    // The File menu's Quit or a close of the main window: the front end
    // takes the request and ends the session (the plug-in may refuse).
    void RequestQuit() { m_quitRequested = true; }
    bool TakeQuitRequest();
    // WM_MOUSEWHEEL over the map view: one zoom level a notch, about the
    // pointer's pixel.
    void MapWheel(POINT pixel, int delta);
    // The status line: the pointer's latitude and longitude in the view's
    // datum and the zoom.
    void UpdateStatusLine(POINT pixel);
    const std::string& StatusText() const { return m_statusText; }

    // ---- the 3D view (View3dWindow.cpp) ----
    HostView3d& View3d() { return m_view3d; }
    const HostView3d& View3d() const { return m_view3d; }

    // ---- search ----
    SearchRegistry& Search() { return m_search; }
    const SearchRegistry& Search() const { return m_search; }
    // Tells the search hooks that the plug-ins are loaded.
    void AnnounceSearch() { m_registry.NotifyHooks(HPI_HOOK_SEARCH, SEARCH_REGISTER, 0, 0); }
    // Asks the search hooks for text (code page 932) and keeps the results.
    // False with the reasons when a hook's answer had to be thrown away.
    bool RunSearch(const std::string& text, std::string* error);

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

    int m_version = DEFAULT_VERSION;
    HostWindows m_windows;

    PluginRegistry m_registry{m_windows};
    ProfileStore m_profiles;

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
    SearchRegistry m_search;
    HostView3d m_view3d;
    bool m_quitRequested = false;
    std::string m_statusText;
    POINT m_statusPointer{};
};

extern AlveronHost g_host;
