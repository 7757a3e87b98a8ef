// Platform state read by tests, screenshots and the host's report.
#include <vplatform/observe.h>

#include "gdi/bitmap.h"
#include "gdi/image_list.h"
#include "system/cursor.h"
#include "system/icon.h"
#include "window/window.h"

using namespace vp::impl;

// A handle with no bitmap answers all bits set, a value no plain RGB colour has, so a missing
// bitmap can be told from a black pixel.
COLORREF vp::GetBitmapPixel(HBITMAP bitmap, int x, int y) {
    const Bitmap* found = FindBitmap(bitmap);
    return found ? found->Pixel(x, y) : 0xFFFFFFFF;
}

COLORREF vp::GetImageListPixel(HIMAGELIST list, int index, int x, int y) {
    const ImageList* found = FindImageList(list);
    // The range is checked while the index is still signed; cast first, -1 would turn into a huge
    // size_t.
    if (!found || index < 0 || index >= static_cast<int>(found->m_images.size())) {
        return CLR_NONE;
    }
    return found->m_images[static_cast<size_t>(index)].Pixel(x, y);
}

COLORREF vp::GetIconPixel(HICON icon, int x, int y) {
    const IconImage* found = FindIcon(icon);
    return found ? found->Pixel(x, y) : CLR_NONE;
}

std::vector<vp::WindowInfo> vp::ListWindows() {
    std::vector<WindowInfo> windows;
    for (HWND hwnd : AllWindows()) {
        const Window* window = FindWindowRecord(hwnd);
        if (!window || hwnd == DesktopHandle()) {
            continue;
        }
        WindowInfo info;
        info.hwnd = hwnd;
        // The desktop is reported as null, so a top-level window shows up as having no parent.
        info.parent = window->m_parent == DesktopHandle() ? nullptr : window->m_parent;
        info.className = ClassNameOf(*window);
        info.text = window->m_text;
        info.style = window->m_style;
        info.id = window->m_id;
        // This is the window's own style bit: a visible child of a hidden parent still reports
        // true here, where IsWindowVisible would answer false.
        info.visible = (window->m_style & WS_VISIBLE) != 0;
        windows.push_back(std::move(info));
    }
    return windows;
}

std::string vp::DescribeCursor(HCURSOR cursor) {
    const Cursor* found = FindCursor(cursor);
    return found ? found->m_name : std::string();
}

COLORREF vp::GetCursorPixel(HCURSOR cursor, int x, int y) {
    const Cursor* found = FindCursor(cursor);
    return found ? CursorPixel(*found, x, y) : CLR_NONE;
}

// The point is written only on success; an unknown cursor or a null hotSpot answers false.
bool vp::GetCursorHotSpot(HCURSOR cursor, POINT* hotSpot) {
    const Cursor* found = FindCursor(cursor);
    if (!found || !hotSpot) {
        return false;
    }
    *hotSpot = found->m_hotSpot;
    return true;
}
