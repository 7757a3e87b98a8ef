// The host object: one per process (g_host), serving every HPI_ call.
// It holds the registry of what plug-ins registered and their profiles,
// and keeps the map view with its map and datum, the rubber-band tool,
// popup bookkeeping and search.
#pragma once

#include <PluginIf.h>

#include <optional>
#include <string>
#include <vector>

#include "HostFrame.h"
#include "HostWindows.h"
#include "MapSession.h"
#include "PluginRegistry.h"
#include "ProfileStore.h"
#include "Search.h"
#include "View3dWindow.h"

class AlveronHost {
public:
    static constexpr int DEFAULT_VERSION = 7840;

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

    // ---- the map view, its painting, input and tools ----
    MapSession& Map() { return m_map; }
    const MapSession& Map() const { return m_map; }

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

    int m_version = DEFAULT_VERSION;
    HostWindows m_windows;

    PluginRegistry m_registry{m_windows};
    ProfileStore m_profiles;

    MapSession m_map{m_windows, m_registry};
    SearchRegistry m_search;
    HostView3d m_view3d;
    bool m_quitRequested = false;
    std::string m_statusText;
    POINT m_statusPointer{};
};

extern AlveronHost g_host;
