/*
 * Runs the 3D view's life: opening plans a scene round the map centre, lets the hooks colour it,
 * makes the window, frames the camera on the map view's ground and shows the first picture. Input
 * arrives through the window procedure, which passes it to the view; a change of turn, tilt or
 * zoom alters the camera and renders the kept scene again without asking the hooks. Rendering
 * fills a pixel buffer and its size, and painting copies that buffer to the screen. The open and
 * closing flags, with the window handle, keep calls that come back in during opening and closing
 * from doing the work twice.
 */
#include "View3dWindow.h"

#include <windowsx.h>

#include <algorithm>
#include <cmath>


namespace {

constexpr char CLASS_VIEW3D[] = "AlveronView3d";
// At these rates 720 pixels of drag make a full turn, and 320 pixels cover the whole tilt range of
// 10 to 90 degrees.
constexpr double TURN_PER_PIXEL = 0.5;   // degrees a pixel of horizontal drag
constexpr double TILT_PER_PIXEL = 0.25;  // degrees a pixel of vertical drag
constexpr double ZOOM_PER_NOTCH = 1.25;
constexpr int WHEEL_NOTCH = 120;
constexpr int WINDOW_TOP = 16;  // where the window opens on the screen, room allowing

// The macros keep the sign, which matters because a captured drag can report points left of or
// above the client area.
POINT ClientPoint(LPARAM lparam) { return POINT{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)}; }

// The window keeps the view it shows, handed over at its creation.
LRESULT CALLBACK View3dProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    // The system sends some messages before this one; with no view stored yet they take the
    // default handling below. This message itself falls through to the default too, which must
    // accept it for creation to go on.
    if (msg == WM_NCCREATE) {
        auto* create = reinterpret_cast<const CREATESTRUCTA*>(lparam);
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<intptr_t>(create->lpCreateParams));
    }
    auto* shown = reinterpret_cast<HostView3d*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    if (!shown) return DefWindowProcA(hwnd, msg, wparam, lparam);
    HostView3d& view = *shown;
    switch (msg) {
        case WM_PAINT:
            view.Paint(hwnd);
            return 0;
        case WM_ERASEBKGND:
            return 1;  // the picture covers every pixel
        case WM_LBUTTONDOWN:
            view.LeftDown(ClientPoint(lparam));
            return 0;
        case WM_MOUSEMOVE:
            view.MouseMove(ClientPoint(lparam), (wparam & MK_LBUTTON) != 0);
            return 0;
        case WM_LBUTTONUP:
            view.LeftUp();
            return 0;
        case WM_MOUSEWHEEL:
            view.Wheel(GET_WHEEL_DELTA_WPARAM(wparam));
            return 0;
        case WM_KEYDOWN:
            // Escape, and Alt+F4 as the system's frame takes it, close the view.
            if (wparam == VK_ESCAPE || (wparam == VK_F4 && GetKeyState(VK_MENU) < 0)) {
                view.Close();
                return 0;
            }
            break;
        case WM_CLOSE:
            view.Close();
            return 0;
        case WM_DESTROY:
            // When Close destroys the window it has already cleared the view's handle, so this
            // call finds no match and does nothing.
            view.WindowDestroyed(hwnd);
            return 0;
    }
    return DefWindowProcA(hwnd, msg, wparam, lparam);
}

HWND CreateView3dWindow(HostView3d* view, HWND owner) {
    // Stays false when registration fails, so the next opening tries again.
    static bool registered = false;
    if (!registered) {
        WNDCLASSA wc{};
        wc.style = CS_HREDRAW | CS_VREDRAW;
        wc.lpfnWndProc = View3dProc;
        wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
        wc.lpszClassName = CLASS_VIEW3D;
        registered = RegisterClassA(&wc) != 0;
    }
    // Owned by the main window: when it closes, the keys go back there.
    HWND hwnd = CreateWindowExA(0, CLASS_VIEW3D, HOST_VIEW3D_TITLE, WS_OVERLAPPEDWINDOW, 0, WINDOW_TOP,
                                VIEW3D_WINDOW_WIDTH, VIEW3D_WINDOW_HEIGHT, owner, nullptr, nullptr, view);
    if (!hwnd) return nullptr;
    // The client area is what the default size names; the frame comes round it.
    RECT client{}, outer{};
    GetClientRect(hwnd, &client);
    GetWindowRect(hwnd, &outer);
    // The window was created with the default size as its outer size, so the frame's share is
    // outer less client. With an outer width of 1024 and a client width of 1008, the result is
    // 1024 + 16 = 1040.
    int width = VIEW3D_WINDOW_WIDTH + (outer.right - outer.left) - (client.right - client.left);
    int height = VIEW3D_WINDOW_HEIGHT + (outer.bottom - outer.top) - (client.bottom - client.top);
    // Whole on the screen, against its right edge: the main window's menu
    // titles on the left stay in reach while the view is open.
    int left = std::max(0, GetSystemMetrics(SM_CXSCREEN) - width);
    // A window taller than the screen starts at 0, keeping its title bar in reach: height 807 on a
    // screen of 800 gives -7, raised to 0.
    int top = std::max(0, std::min(WINDOW_TOP, GetSystemMetrics(SM_CYSCREEN) - height));
    MoveWindow(hwnd, left, top, width, height, FALSE);
    return hwnd;
}

}  // namespace

bool HostView3d::Open() {
    if (m_open) {
        if (m_window) SetWindowPos(m_window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        return true;
    }
    // The scene's place is known before the hooks hear of it: a plug-in
    // answering 900 may ask for the codes and the centre.
    tagGEOPOS centre = m_map.View().Centre();
    m_map.ConvertDatum(centre, &centre, m_map.ViewDatum(), HPI_DATUM_WGS84);
    m_scene = PlanScene3d(centre, VIEW3D_SCENE_BLOCKS);
    m_camera = Camera3d{};
    // Set before the hooks are told, so that Is and IsOpen already answer for the view, and a hook
    // that calls Open again gets true without starting a second scene.
    m_open = true;
    m_plugins.NotifyHooks(HPI_HOOK_VIEW3D, HOOK3D_CREATE, HOST_VIEW3D_ID, 0);
    // Done before the window exists; the scene is 16 blocks of 40 samples a side, so 640 x 640 =
    // 409,600 samples go to the hooks.
    ColourScene3d(&m_scene, m_plugins);
    m_window = CreateView3dWindow(this, m_windows.main);
    if (!m_window) {
        // Sends the hooks the closing notice that pairs with the opening one, and drops the scene.
        Close();
        return false;
    }
    RECT client{};
    GetClientRect(m_window, &client);
    // Needs the window's real client size and the planned scene's place, hence this late; the
    // first render must follow it.
    m_camera = FrameCamera3d(m_scene, MapViewGround(), client.right - client.left, client.bottom - client.top);
    Render();
    ShowWindow(m_window, SW_SHOW);
    UpdateWindow(m_window);
    return true;
}

GroundBox3d HostView3d::MapViewGround() {
    SIZE size = m_map.View().ViewSize();
    GroundBox3d box;
    // The box without area makes FrameCamera3d fall back to the default camera.
    if (size.cx <= 0 || size.cy <= 0) return box;
    // The first corner seeds the box; starting from its zeros would stretch it to the terrain
    // origin.
    bool first = true;
    for (POINT corner : {POINT{0, 0}, POINT{size.cx, 0}, POINT{0, size.cy}, POINT{size.cx, size.cy}}) {
        // The far edges' places: the span's, so that a view across 180° stays one box.
        tagGEOPOS pos = m_map.View().PixelToSpanPos(corner);
        m_map.ConvertDatum(pos, &pos, m_map.ViewDatum(), HPI_DATUM_WGS84);
        double x = 0, y = 0;
        PosToUnits(pos, &x, &y);
        box.west = first ? x : std::min(box.west, x);
        box.east = first ? x : std::max(box.east, x);
        box.south = first ? y : std::min(box.south, y);
        box.north = first ? y : std::max(box.north, y);
        first = false;
    }
    return box;
}

bool HostView3d::Close() {
    if (!m_open || m_closing) return false;
    // Guards against a hook calling Close while it is being told; the scene and the open flag
    // still stand at that point, so the hook can use them.
    m_closing = true;
    m_plugins.NotifyHooks(HPI_HOOK_VIEW3D, HOOK3D_DESTROY, HOST_VIEW3D_ID, 0);
    HWND window = m_window;
    // Cleared before the window goes, as DestroyWindow sends WM_DESTROY back into this object
    // before it returns.
    m_window = nullptr;
    if (window && IsWindow(window)) DestroyWindow(window);
    m_scene = Scene3d{};
    m_pixels = std::vector<uint32_t>{};
    m_size = SIZE{};
    m_camera = Camera3d{};
    m_dragging = false;
    m_open = false;
    m_closing = false;
    return true;
}

void HostView3d::WindowDestroyed(HWND hwnd) {
    // Destroyed from outside (the main window's end): the view closes too.
    if (hwnd == m_window) Close();
}

void HostView3d::Turn(double degrees) {
    if (!m_open) return;
    // fmod keeps the sign of its first argument, so a turn of 10 less 30 gives -20, brought round
    // to 340.
    double turn = std::fmod(m_camera.turn + degrees, 360.0);
    m_camera.turn = turn < 0 ? turn + 360.0 : turn;
    Repaint();
}

void HostView3d::Tilt(double degrees) {
    if (!m_open) return;
    m_camera.tilt = std::clamp(m_camera.tilt + degrees, VIEW3D_TILT_MIN, VIEW3D_TILT_MAX);
    Repaint();
}

void HostView3d::Zoom(double factor) {
    // Written as a negation so that NaN is turned away along with zero and negative factors.
    if (!m_open || !(factor > 0)) return;
    m_camera.zoom = std::clamp(m_camera.zoom * factor, VIEW3D_ZOOM_MIN, VIEW3D_ZOOM_MAX);
    Repaint();
}

void HostView3d::Render() {
    RECT client{};
    if (!m_window || !GetClientRect(m_window, &client)) return;
    SIZE size{client.right - client.left, client.bottom - client.top};
    // A minimised window has no client area; the last picture and its size are kept.
    if (size.cx <= 0 || size.cy <= 0) return;
    // Size and buffer change together, because Paint walks the buffer by this size.
    m_size = size;
    m_pixels.resize(static_cast<size_t>(size.cx) * static_cast<size_t>(size.cy));
    RenderScene3d(m_scene, m_camera, size.cx, size.cy, m_pixels.data());
}

void HostView3d::Repaint() {
    Render();
    if (!m_window) return;
    InvalidateRect(m_window, nullptr, FALSE);
    // Paints at once instead of waiting for the queue to empty, so the picture keeps up with a
    // drag.
    UpdateWindow(m_window);
}

void HostView3d::Paint(HWND hwnd) {
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(hwnd, &paint);
    RECT client{};
    GetClientRect(hwnd, &client);
    // After a resize the buffer no longer fits the client area, so it is rendered anew here before
    // being shown.
    if (dc && hwnd == m_window && (client.right != m_size.cx || client.bottom != m_size.cy)) Render();
    if (!dc || hwnd != m_window || m_pixels.empty()) {
        // EndPaint is due on this path too: it ends what BeginPaint began.
        EndPaint(hwnd, &paint);
        return;
    }
    // Through a DIB section, bottom-up 24-bit rows as the map view paints.
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = m_size.cx;
    info.bmiHeader.biHeight = m_size.cy;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (dib && bits) {
        // DIB rows are padded to whole 4 bytes: a width of 1021 takes 3063 bytes, rounded up to
        // 3064.
        size_t stride = static_cast<size_t>((m_size.cx * 3 + 3) & ~3);
        for (int y = 0; y < m_size.cy; ++y) {
            // A positive height means bottom-up rows, so the buffer's top row 0 goes to the DIB's
            // last one, 767 of 768.
            BYTE* row = static_cast<BYTE*>(bits) + static_cast<size_t>(m_size.cy - 1 - y) * stride;
            const uint32_t* from = m_pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(m_size.cx);
            for (int x = 0; x < m_size.cx; ++x) {
                // A 24-bit pixel is stored blue, green, red; 0xC8D8E8 becomes the bytes E8, D8,
                // C8.
                row[x * 3] = static_cast<BYTE>(from[x]);
                row[x * 3 + 1] = static_cast<BYTE>(from[x] >> 8);
                row[x * 3 + 2] = static_cast<BYTE>(from[x] >> 16);
            }
        }
        HDC memory = CreateCompatibleDC(dc);
        if (memory) {
            HGDIOBJ previous = SelectObject(memory, dib);
            BitBlt(dc, 0, 0, m_size.cx, m_size.cy, memory, 0, 0, SRCCOPY);
            // A bitmap still selected into a device context can't be deleted, so the old one goes
            // back first.
            SelectObject(memory, previous);
            DeleteDC(memory);
        }
    }
    if (dib) DeleteObject(dib);
    EndPaint(hwnd, &paint);
}

void HostView3d::LeftDown(POINT pixel) {
    if (!m_window) return;
    m_dragging = true;
    m_dragFrom = pixel;
    // Capture keeps the moves and the button's release coming when the pointer leaves the window.
    SetCapture(m_window);
}

void HostView3d::MouseMove(POINT pixel, bool leftHeld) {
    if (!m_dragging) return;
    // The release may have gone elsewhere; a move without the button ends the drag instead of
    // turning the view.
    if (!leftHeld) {
        LeftUp();
        return;
    }
    int dx = pixel.x - m_dragFrom.x, dy = pixel.y - m_dragFrom.y;
    // Each move counts from the one before, so the steps add up and a drag past the tilt's limit
    // answers as soon as it reverses.
    m_dragFrom = pixel;
    if (dx == 0 && dy == 0) return;
    double turn = std::fmod(m_camera.turn + dx * TURN_PER_PIXEL, 360.0);
    m_camera.turn = turn < 0 ? turn + 360.0 : turn;
    m_camera.tilt = std::clamp(m_camera.tilt + dy * TILT_PER_PIXEL, VIEW3D_TILT_MIN, VIEW3D_TILT_MAX);
    Repaint();
}

void HostView3d::LeftUp() {
    if (!m_dragging) return;
    m_dragging = false;
    // Capture that has since passed to another window is left alone.
    if (GetCapture() == m_window) ReleaseCapture();
}

// A power makes notches multiply: 120 gives 1.25, -120 gives 0.8, and a half notch of 60 about
// 1.118, so opposite notches cancel out unless the zoom was clamped between them.
void HostView3d::Wheel(int delta) { Zoom(std::pow(ZOOM_PER_NOTCH, static_cast<double>(delta) / WHEEL_NOTCH)); }
