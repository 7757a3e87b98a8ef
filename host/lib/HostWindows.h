// The host's windows: the main window and, inside it, the dialog-panel
// area (left), the map view (middle) and the feature bar (right); with the
// frame shown, the menu bar strip above them with the search field, the
// list of its results dropped over the parts, and the status line below.
#pragma once

#include <windows.h>

struct HostWindows {
    HWND main = nullptr;
    HWND panelArea = nullptr;
    HWND mapView = nullptr;
    HWND featureBar = nullptr;
    HWND menuBar = nullptr;     // null until the frame is shown
    HWND statusLine = nullptr;
    HWND searchField = nullptr;    // an edit control on the menu bar
    HWND searchResults = nullptr;  // a list box, hidden while no results are shown
};

constexpr int HOST_SCREEN_WIDTH = 1280;
constexpr int HOST_SCREEN_HEIGHT = 800;
constexpr int HOST_PANEL_AREA_WIDTH = 200;
constexpr int HOST_FEATURE_BAR_WIDTH = 240;

// Registers the host's window classes and creates the windows, visible.
HostWindows CreateHostWindows();
// Adds the menu bar (with the search field) and status line strips to the
// main window.
void CreateFrameStrips(HostWindows* windows);
// The height the strips take from the main window's client area.
int FrameStripsHeight(const HostWindows& windows);
// Places the parts inside the main window's client area.
void LayoutHostWindows(const HostWindows& windows);
// Makes the message loop give keys to the modeless dialog they are typed in.
void RouteKeysToModelessDialogs();
// Fits a plug-in's window into a host part (panel area or feature bar).
void PlaceInside(HWND window, HWND part);
