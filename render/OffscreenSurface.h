// An off-screen 24-bit bitmap with its own memory device context: the
// compositor copies map pixels into one, draws fills into another, and
// blends them. Surface pixel (x, y) is view pixel (x, y).
#pragma once

#include <windows.h>

class OffscreenSurface {
public:
    OffscreenSurface() = default;
    virtual ~OffscreenSurface() { Destroy(); }
    OffscreenSurface(const OffscreenSurface&) = delete;
    OffscreenSurface& operator=(const OffscreenSurface&) = delete;

    // 1 on success; 0 (and invalid) when the DIB section cannot be made.
    int Create(HWND window, int left, int top, int right, int bottom, int bitCount);
    int IsValid() const { return m_valid; }
    int Width() const { return m_rect.right - m_rect.left; }
    int Height() const { return m_rect.bottom - m_rect.top; }
    const RECT& Rect() const { return m_rect; }

    // Sets every byte of the pixel memory to value.
    void Clear(BYTE value);
    // Sets the bytes of the pixels inside area (view coordinates, clipped
    // to the surface) to the value.
    void ClearArea(const RECT& area, BYTE value);
    // Selects the DIB section into the memory DC; null when invalid.
    HDC Select();
    void Deselect();
    void CopyFrom(HDC dc, int srcX, int srcY, int dstX, int dstY, int width, int height);
    void CopyTo(HDC dc, int srcX, int srcY, int dstX, int dstY, int width, int height);
    // Blends fill into this surface inside area (view pixels; the whole
    // surface when null): black fill pixels leave this surface alone, odd
    // blue bytes are copied, even ones mixed at weight / 255.
    void BlendFrom(const OffscreenSurface& fill, int weight, const RECT* area = nullptr);
    void Destroy();

    // The pixel bytes (blue, green, red), bottom-up rows of Stride() bytes.
    const BYTE* Pixels() const { return m_pixels; }
    int Stride() const { return m_stride; }

private:
    int m_bytesPerPixel = 0;
    int m_stride = 0;
    BITMAPINFOHEADER m_header = {};
    RECT m_rect = {0, 0, 0, 0};
    HWND m_window = nullptr;
    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_previous = nullptr;
    BYTE* m_pixels = nullptr;
    int m_valid = 0;
};
