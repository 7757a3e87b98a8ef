/*
 * Sets up a 24-bit bitmap in its own memory context, paints it through that context and turns its
 * pixels into text. The constructor must select the bitmap before it fills the background, and the
 * destructor puts the previous bitmap back before it deletes anything.
 */
#include "raster_canvas.h"

namespace vptest {

Canvas::Canvas(int width, int height, COLORREF background) : m_width(width), m_height(height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    // A positive height makes the section bottom-up, so Bits() starts at the picture's last row.
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    m_bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &m_bits, nullptr, 0);
    m_dc = CreateCompatibleDC(nullptr);
    m_previous = SelectObject(m_dc, m_bitmap);
    Fill(background);
}

void Canvas::Fill(COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    RECT all{0, 0, m_width, m_height};
    FillRect(m_dc, &all, brush);
    DeleteObject(brush);
}

Canvas::~Canvas() {
    // A bitmap still selected into a context can't be deleted.
    SelectObject(m_dc, m_previous);
    DeleteDC(m_dc);
    DeleteObject(m_bitmap);
}

std::string Canvas::Picture(const std::map<COLORREF, char>& legend) const {
    std::string picture;
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            auto it = legend.find(Pixel(x, y));
            picture += it == legend.end() ? '?' : it->second;
        }
        picture += '\n';
    }
    return picture;
}

}  // namespace vptest
