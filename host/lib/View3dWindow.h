// The host's 3D view as the user and the plug-ins see it: opened over the
// map view's centre and framed on the ground the map view shows, it tells the kind 6 hooks (900, a 953 for every
// sample, 901 when it closes), keeps the scene and shows it in a top-level
// window of its own, turned and tilted with a left drag and zoomed with the
// wheel; Escape and Alt+F4 close it.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "HostWindows.h"
#include "MapSession.h"
#include "PluginRegistry.h"
#include "View3d.h"
#include "View3dRender.h"

constexpr int VIEW3D_WINDOW_WIDTH = 1024;
constexpr int VIEW3D_WINDOW_HEIGHT = 768;

// The window's title (FrameLabels.cpp, code page 932): "3D ビュー".
extern const char HOST_VIEW3D_TITLE[];

class HostView3d {
public:
    // The view opens over the map session's centre, tells the registry's
    // hooks and is owned by the windows' main window.
    HostView3d(const HostWindows& windows, PluginRegistry& plugins, MapSession& map)
        : m_windows(windows), m_plugins(plugins), m_map(map) {}

    // Opens the view over the map view's centre; a view already open comes
    // to the front instead. False when the window could not be made (the
    // view is then closed again).
    bool Open();
    // 901 to the hooks, the window and the scene gone. False when none was open.
    bool Close();
    bool IsOpen() const { return m_open; }
    // The view's id when it is one, for the HPI_ calls.
    bool Is(UINT view) const { return m_open && view == HOST_VIEW3D_ID; }
    const Scene3d& Scene() const { return m_scene; }

    const Camera3d& Camera() const { return m_camera; }
    // By degrees, the turn kept in 0..360, the tilt clamped; by a factor,
    // the zoom clamped. Each renders and repaints.
    void Turn(double degrees);
    void Tilt(double degrees);
    void Zoom(double factor);

    HWND Window() const { return m_window; }
    // The last rendered picture, rows top-down, 0x00RRGGBB.
    const std::vector<uint32_t>& Pixels() const { return m_pixels; }
    SIZE PixelSize() const { return m_size; }

    // The window's messages (View3dWindow.cpp).
    void Paint(HWND hwnd);
    void LeftDown(POINT pixel);
    void MouseMove(POINT pixel, bool leftHeld);
    void LeftUp();
    void Wheel(int delta);
    void WindowDestroyed(HWND hwnd);

private:
    // The ground the map view shows, as a box of the 3D map's units.
    GroundBox3d MapViewGround();
    void Render();
    void Repaint();

    const HostWindows& m_windows;
    PluginRegistry& m_plugins;
    MapSession& m_map;

    bool m_open = false;
    bool m_closing = false;
    Scene3d m_scene;
    Camera3d m_camera;
    HWND m_window = nullptr;
    std::vector<uint32_t> m_pixels;
    SIZE m_size{};
    bool m_dragging = false;
    POINT m_dragFrom{};
};
