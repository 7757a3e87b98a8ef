// The host's windows: the main window and, inside it, the dialog-panel
// area (left), the map view (middle) and the feature bar (right).
#pragma once

#include <windows.h>

struct HostWindows {
    HWND main = nullptr;
    HWND panelArea = nullptr;
    HWND mapView = nullptr;
    HWND featureBar = nullptr;
};

constexpr int HOST_SCREEN_WIDTH = 1280;
constexpr int HOST_SCREEN_HEIGHT = 800;
constexpr int HOST_PANEL_AREA_WIDTH = 200;
constexpr int HOST_FEATURE_BAR_WIDTH = 240;

// Registers the host's window classes and creates the windows, visible.
HostWindows CreateHostWindows();
// Places the parts inside the main window's client area.
void LayoutHostWindows(const HostWindows& windows);
// Makes the message loop give keys to the modeless dialog they are typed in.
void RouteKeysToModelessDialogs();
// Fits a plug-in's window into a host part (panel area or feature bar).
void PlaceInside(HWND window, HWND part);
