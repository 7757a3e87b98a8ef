// Device contexts of windows on the screen surface: GetDC, BeginPaint and
// the background erase they bring.
#include <algorithm>

#include "gdi/device_context.h"
#include "system/settings.h"
#include "window/paint.h"
#include "window/window.h"

using namespace vp::impl;

namespace {

// Makes the device contexts through which windows draw on the screen, each with an origin and a
// visible rectangle in screen coordinates. GetDC, GetWindowDC and BeginPaint all go through
// MakeWindowDc, which cuts the window's area by its ancestors' client areas. BeginPaint narrows
// that further to the update rectangle, and EndPaint closes what it opened. The kind stored in a
// context decides which call may release it.
RECT Intersect(const RECT& a, const RECT& b) {
    return RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom)};
}

// The handle must be that of a live window, since the record is used unchecked.
RECT ClientOnScreen(HWND hwnd) {
    const Window* window = FindWindowRecord(hwnd);
    POINT origin = ClientOriginOnScreen(hwnd);
    return RECT{origin.x, origin.y, origin.x + (window->m_client.right - window->m_client.left),
                origin.y + (window->m_client.bottom - window->m_client.top)};
}

RECT FrameOnScreen(HWND hwnd) {
    RECT rect{};
    GetWindowRect(hwnd, &rect);
    return rect;
}

// The client area (or the whole window) cut by every ancestor's client
// area; nothing for a hidden window.
RECT VisibleArea(HWND hwnd, bool wholeWindow) {
    if (!IsWindowVisible(hwnd)) {
        return RECT{0, 0, 0, 0};
    }
    RECT area = wholeWindow ? FrameOnScreen(hwnd) : ClientOnScreen(hwnd);
    for (const Window* window = FindWindowRecord(hwnd); window && window->m_parent;
         window = FindWindowRecord(window->m_parent)) {
        // The desktop's client area is not applied, so a top-level window reaching past the screen
        // edge keeps its full rectangle here.
        if (window->m_parent != DesktopHandle()) {
            area = Intersect(area, ClientOnScreen(window->m_parent));
        }
    }
    // Areas that do not meet give left past right or top past bottom: {0, 0, 100, 100} cut by
    // {150, 0, 200, 100} is {150, 0, 100, 100}, which means nothing is visible.
    return area;
}

HDC MakeWindowDc(HWND hwnd, DcKind kind, bool wholeWindow = false) {
    auto dc = std::make_unique<DeviceContext>();
    dc->m_kind = kind;
    if (!hwnd || hwnd == DesktopHandle()) {
        // Replaces the kind asked for, which is why ReleaseDC accepts Screen as well as Window.
        dc->m_kind = DcKind::Screen;
        dc->m_visible = RECT{0, 0, ScreenWidth(), ScreenHeight()};
    } else {
        dc->m_window = hwnd;
        dc->m_origin = wholeWindow ? WindowOriginOnScreen(hwnd) : ClientOriginOnScreen(hwnd);
        dc->m_visible = VisibleArea(hwnd, wholeWindow);
    }
    return AddDeviceContext(std::move(dc));
}

}  // namespace

HDC WINAPI GetDC(HWND hwnd) {
    if (hwnd && !FindWindowRecord(hwnd)) {
        return nullptr;
    }
    return MakeWindowDc(hwnd, DcKind::Window);
}

HDC WINAPI GetWindowDC(HWND hwnd) {
    if (hwnd && !FindWindowRecord(hwnd)) {
        return nullptr;
    }
    // The origin is the window's corner, so (0, 0) is on the frame and not in the client area.
    return MakeWindowDc(hwnd, DcKind::Window, true);
}

int WINAPI ReleaseDC(HWND, HDC handle) {
    DeviceContext* dc = FindDeviceContext(handle);
    // Paint contexts are left to EndPaint, and memory contexts are refused too.
    if (!dc || (dc->m_kind != DcKind::Window && dc->m_kind != DcKind::Screen)) {
        return 0;
    }
    return DestroyDeviceContext(handle) ? 1 : 0;
}

HDC WINAPI BeginPaint(HWND hwnd, PAINTSTRUCT* paint) {
    Window* window = FindWindowRecord(hwnd);
    if (!window || !paint) {
        return nullptr;
    }
    PaintFrameIfDirty(hwnd);
    // Painting the frame can run the window procedure, which may have destroyed the window.
    window = FindWindowRecord(hwnd);
    if (!window) {
        return nullptr;
    }
    // Read before ValidateRect clears it. Validating ahead of the erase and the caller's drawing
    // means that anything invalidated during them stays pending for the next paint.
    RECT update = window->m_hasUpdate ? window->m_update : RECT{0, 0, 0, 0};
    bool erase = window->m_hasUpdate && window->m_erase;
    ValidateRect(hwnd, nullptr);

    HDC handle = MakeWindowDc(hwnd, DcKind::Paint);
    DeviceContext* dc = FindDeviceContext(handle);
    RECT updateOnScreen = update;
    // From client to screen coordinates: {10, 10, 50, 40} with the origin at (114, 84) becomes
    // {124, 94, 164, 124}. Without an update the rectangle is empty, and so is the visible area.
    OffsetRect(&updateOnScreen, dc->m_origin.x, dc->m_origin.y);
    dc->m_visible = Intersect(dc->m_visible, updateOnScreen);

    *paint = PAINTSTRUCT{};
    paint->hdc = handle;
    paint->rcPaint = update;
    // The window procedure may erase; if it does not, the caller must.
    if (erase) {
        // Sent only once the context is cut to the update, so the erase stays inside it.
        paint->fErase = SendMessageA(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(handle), 0) ? FALSE : TRUE;
    }
    return handle;
}

BOOL WINAPI EndPaint(HWND, const PAINTSTRUCT* paint) {
    if (!paint) {
        return FALSE;
    }
    DeviceContext* dc = FindDeviceContext(paint->hdc);
    if (!dc || dc->m_kind != DcKind::Paint) {
        return FALSE;
    }
    // Needs the window and the painted area from the context, so it comes before the context is
    // destroyed.
    ExposeWindowsAbove(dc->m_window, dc->m_visible);
    return DestroyDeviceContext(paint->hdc) ? TRUE : FALSE;
}

HWND WINAPI WindowFromDC(HDC handle) {
    DeviceContext* dc = FindDeviceContext(handle);
    // A memory context belongs to no window.
    if (!dc || dc->m_kind == DcKind::Memory) {
        return nullptr;
    }
    return dc->m_kind == DcKind::Screen ? DesktopHandle() : dc->m_window;
}
