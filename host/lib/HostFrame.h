// The host's frame around its parts: a menu bar strip at the top of the
// main window with the File and View menus, and a status line strip at the bottom.
// The platform draws no non-client area, so both are child windows the
// host paints. An interactive run shows them; a headless run keeps the
// main window as its parts alone, so a script's pixels stay where they were.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "HostWindows.h"
#include "MapSession.h"
#include "PluginRegistry.h"
#include "View3dWindow.h"

constexpr int HOST_MENU_BAR_HEIGHT = 20;
constexpr int HOST_STATUS_LINE_HEIGHT = 20;
// The menu bar's titles, side by side from the left: File, then View.
constexpr int HOST_FILE_TITLE_WIDTH = 90;
constexpr int HOST_VIEW_TITLE_WIDTH = 70;

// The File menu's commands: the plug-ins' items get HOST_FILE_COMMAND_FIRST
// and up, in the menu's order; Quit has its own.
constexpr UINT HOST_FILE_COMMAND_FIRST = 0x1000;
constexpr UINT HOST_FILE_COMMAND_QUIT = 0x0FFF;
// The View menu's command that opens the 3D view.
constexpr UINT HOST_VIEW_COMMAND_VIEW3D = 0x0FFE;

// One entry of the File menu as it is shown.
struct FileMenuEntry {
    UINT command = 0;
    int positionCode = 0;
    UINT itemId = 0;  // the plug-in's menu item
    std::string label;  // code page 932, with the shortcut after a tab
    bool enabled = true;
};

// The frame's texts (FrameLabels.cpp, code page 932).
extern const char HOST_FILE_MENU_TITLE[];  // "ファイル(&F)"
extern const char HOST_QUIT_LABEL[];       // "終了(&X)"
extern const char HOST_VIEW_MENU_TITLE[];    // "表示(&V)"
extern const char HOST_VIEW3D_MENU_LABEL[];  // "3D ビュー(&3)"
// What a position code's items are prefixed with in the File menu: "開く",
// "新規作成", "上書き保存", "名前を付けて保存"; "" for other codes.
const char* FileMenuVerb(int positionCode);

// "35.68123 N 139.76712 E": five decimals, the hemisphere after each.
std::string FormatLatLon(double lat, double lon);

// The frame's behaviour (HostFrame.cpp, the strips in HostWindows.cpp): the
// File menu from the registry's items, the View menu over the 3D view, the
// quit request, the wheel's zoom of the map and the status line's text.
class HostFrame {
public:
    // The strips are added to windows; the rest is read from the services.
    HostFrame(HostWindows& windows, PluginRegistry& plugins, MapSession& map, HostView3d& view3d)
        : m_windows(windows), m_plugins(plugins), m_map(map), m_view3d(view3d) {}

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

private:
    HostWindows& m_windows;
    PluginRegistry& m_plugins;
    MapSession& m_map;
    HostView3d& m_view3d;

    bool m_quitRequested = false;
    std::string m_statusText;
    POINT m_statusPointer{};
};
