// A small 24-bit DIB section in a memory context, for pixel tests: every
// pixel of it can be read back and drawn as a character picture.
#pragma once

#include <windows.h>

#include <map>
#include <string>

namespace vptest {

class Canvas {
public:
    Canvas(int width, int height, COLORREF background);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    HDC Dc() const { return m_dc; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    BYTE* Bits() const { return static_cast<BYTE*>(m_bits); }
    COLORREF Pixel(int x, int y) const { return GetPixel(m_dc, x, y); }
    void Fill(COLORREF colour);
    // One character a pixel, rows ended by '\n'; colours not in the legend show as '?'.
    std::string Picture(const std::map<COLORREF, char>& legend) const;

private:
    int m_width;
    int m_height;
    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_previous = nullptr;
    void* m_bits = nullptr;
};

}  // namespace vptest
