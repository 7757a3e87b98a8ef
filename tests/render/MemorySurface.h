// A 24-bit memory surface for drawing tests: a DIB section selected into a
// memory device context, filled white at the start.
#pragma once

#include "render/DashPlotter.h"

#include <windows.h>

// Owns its bitmap and device context for its whole life. Copying is disabled because two objects
// would otherwise release the same handles.
class MemorySurface {
public:
    MemorySurface(int width, int height) : m_width(width), m_height(height) {
        BITMAPINFO info = {};
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, height, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
        void* bits = nullptr;
        // The pointer to the pixels is not kept; reading and filling go through the device
        // context.
        m_bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        m_dc = CreateCompatibleDC(nullptr);
        // The bitmap selected before is remembered, since it must be put back before the context
        // is deleted.
        m_previous = SelectObject(m_dc, m_bitmap);
        Fill(kWhite);
    }
    ~MemorySurface() {
        // A bitmap cannot be deleted while it is selected into a context, so the old one is
        // restored first.
        SelectObject(m_dc, m_previous);
        DeleteDC(m_dc);
        DeleteObject(m_bitmap);
    }
    MemorySurface(const MemorySurface&) = delete;
    MemorySurface& operator=(const MemorySurface&) = delete;

    bool Valid() const { return m_bitmap && m_dc; }
    HDC Dc() const { return m_dc; }
    COLORREF At(int x, int y) const { return GetPixel(m_dc, x, y); }
    void Fill(COLORREF colour) { FillSolidRect(m_dc, RECT{0, 0, m_width, m_height}, colour); }

    static constexpr COLORREF kWhite = 0xFFFFFF;

private:
    int m_width;
    int m_height;
    HBITMAP m_bitmap = nullptr;
    HDC m_dc = nullptr;
    HGDIOBJ m_previous = nullptr;
};
