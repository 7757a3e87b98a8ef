#include "render/OffscreenSurface.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

int OffscreenSurface::Create(HWND window, int left, int top, int right, int bottom, int bitCount) {
    // Releases the bitmap and context of an earlier Create, so a surface can be resized by calling
    // Create again.
    Destroy();
    m_rect = RECT{left, top, right, bottom};
    m_window = window;
    m_bytesPerPixel = bitCount / 8;
    int width = Width(), height = Height();
    // DIB rows are padded to a multiple of 4 bytes, and every row address here relies on the same
    // rounding. At 24 bits, a width of 5 needs 15 bytes and gives (15 + 3) / 4 * 4 = 16.
    m_stride = ((width * bitCount / 8 + 3) / 4) * 4;
    m_header = BITMAPINFOHEADER{};
    m_header.biSize = sizeof(BITMAPINFOHEADER);
    m_header.biWidth = width;
    m_header.biHeight = height;  // positive: rows bottom-up
    m_header.biPlanes = 1;
    m_header.biBitCount = static_cast<WORD>(bitCount);
    m_header.biCompression = BI_RGB;
    m_header.biSizeImage = static_cast<DWORD>(m_stride * height);
    // An empty or inverted rectangle leaves the surface invalid, though Width and Height still
    // report what was asked for.
    if (width <= 0 || height <= 0) {
        return 0;
    }
    HDC windowDc = GetDC(window);
    BITMAPINFO info = {};
    info.bmiHeader = m_header;
    void* bits = nullptr;
    m_bitmap = CreateDIBSection(windowDc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (m_bitmap) {
        m_dc = CreateCompatibleDC(windowDc);
    }
    // Released ahead of the check below so that the failure path gives the window context back
    // too.
    ReleaseDC(window, windowDc);
    if (!m_bitmap || !m_dc || !bits) {
        Destroy();
        return 0;
    }
    // This memory belongs to the bitmap: it is never freed separately, and the pointer dies with
    // DeleteObject.
    m_pixels = static_cast<BYTE*>(bits);
    m_valid = 1;
    return 1;
}

void OffscreenSurface::Clear(BYTE value) {
    if (m_valid) {
        // Covers the padding at the end of each row as well.
        std::memset(m_pixels, value, static_cast<size_t>(m_stride) * static_cast<size_t>(Height()));
    }
}

void OffscreenSurface::ClearArea(const RECT& area, BYTE value) {
    if (!m_valid) {
        return;
    }
    // Moves area from view to surface coordinates, then clips it. With m_rect from 10 to 110, an
    // area from 0 to 30 becomes columns 0 to 20.
    int left = std::max(0, static_cast<int>(area.left - m_rect.left));
    int top = std::max(0, static_cast<int>(area.top - m_rect.top));
    int right = std::min(Width(), static_cast<int>(area.right - m_rect.left));
    int bottom = std::min(Height(), static_cast<int>(area.bottom - m_rect.top));
    // A negative width would turn into a huge size_t below. An empty height needs no test, as the
    // loop then does not run.
    if (left >= right) {
        return;
    }
    size_t bytes = static_cast<size_t>(right - left) * static_cast<size_t>(m_bytesPerPixel);
    for (int y = top; y < bottom; ++y) {
        // Rows are stored bottom-up.
        BYTE* row = m_pixels + static_cast<size_t>(Height() - 1 - y) * static_cast<size_t>(m_stride);
        std::memset(row + static_cast<size_t>(left) * static_cast<size_t>(m_bytesPerPixel), value, bytes);
    }
}

HDC OffscreenSurface::Select() {
    if (!m_valid) {
        return nullptr;
    }
    // The context's former bitmap is kept for Deselect. Calls must alternate: a second Select in a
    // row would store this surface's own bitmap as the one to restore.
    m_previous = SelectObject(m_dc, m_bitmap);
    return m_dc;
}

void OffscreenSurface::Deselect() {
    if (m_valid && m_previous) {
        SelectObject(m_dc, m_previous);
        m_previous = nullptr;
    }
}

// Selects and deselects by itself, so it must not be called while the caller holds the context
// from Select.
void OffscreenSurface::CopyFrom(HDC dc, int srcX, int srcY, int dstX, int dstY, int width, int height) {
    HDC memory = Select();
    if (memory) {
        BitBlt(memory, dstX, dstY, width, height, dc, srcX, srcY, SRCCOPY);
        Deselect();
    }
}

void OffscreenSurface::CopyTo(HDC dc, int srcX, int srcY, int dstX, int dstY, int width, int height) {
    HDC memory = Select();
    if (memory) {
        BitBlt(dc, dstX, dstY, width, height, memory, srcX, srcY, SRCCOPY);
        Deselect();
    }
}

namespace {

// What BlendRow does with a byte: keep the background's, copy the fill's,
// or mix the two. Never 0, so that a 0 can stand for "not said here".
constexpr BYTE kKeep = 4;
constexpr BYTE kCopy = 2;
constexpr BYTE kMix = 1;

// Scratch for BlendRow, kept between calls.
std::vector<BYTE>& BlendModes() {
    // One buffer serves all surfaces, so two blends must not run at the same time.
    static std::vector<BYTE> modes;
    return modes;
}

// 0xFF at the first byte of every 3-byte pixel, 0 at the others.
const BYTE* PixelStarts(size_t bytes) {
    static std::vector<BYTE> starts;
    while (starts.size() < bytes) {
        starts.push_back(starts.size() % 3 == 0 ? 0xFF : 0);
    }
    return starts.data();
}

// What to do with a pixel, from its fill bytes: black is unpainted (keep),
// an odd blue opaque (copy), anything else semi-transparent (mix).
BYTE PixelMode(BYTE blue, BYTE green, BYTE red) {
    return (blue | green | red) == 0 ? kKeep : ((blue & 1) ? kCopy : kMix);
}

// The modes of a row of 3-byte pixels, one a byte, in loops the compiler
// turns into vector code: each byte first gets its pixel's mode if it is
// the pixel's first byte (0 else), then every byte takes the mode found at
// itself or one or two bytes before, where its pixel starts.
void PixelModes3(const BYTE* over, size_t bytes, std::vector<BYTE>* modes) {
    if (modes->size() < 2 * bytes + 2) {
        modes->resize(2 * bytes + 2);
    }
    BYTE* first = modes->data() + bytes + 2;  // two bytes of 0 before it
    first[-2] = first[-1] = 0;
    const BYTE* starts = PixelStarts(bytes);
    for (size_t i = 0; i + 2 < bytes; ++i) {
        first[i] = static_cast<BYTE>(PixelMode(over[i], over[i + 1], over[i + 2]) & starts[i]);
    }
    first[bytes - 2] = first[bytes - 1] = 0;  // no pixel starts there
    BYTE* mode = modes->data();
    for (size_t i = 0; i < bytes; ++i) {
        mode[i] = static_cast<BYTE>(first[i] | first[i - 1] | first[i - 2]);
    }
}

// One row of the blend: first, for every byte, whether its pixel in the
// fill is unpainted (black: keep), opaque (blue odd: copy) or
// semi-transparent (mix); then every byte at once, a loop the compiler
// turns into vector code.
void BlendRow(BYTE* back, const BYTE* over, int pixels, int bytesPerPixel, int weight, std::vector<BYTE>* modes) {
    size_t bytes = static_cast<size_t>(pixels) * static_cast<size_t>(bytesPerPixel);
    if (bytesPerPixel == 3) {
        PixelModes3(over, bytes, modes);
    } else {
        if (modes->size() < bytes) {
            modes->resize(bytes);
        }
        for (int x = 0; x < pixels; ++x) {
            const BYTE* p = over + static_cast<size_t>(x) * bytesPerPixel;
            BYTE mode = PixelMode(p[0], p[1], p[2]);
            for (int c = 0; c < bytesPerPixel; ++c) {
                // A fourth byte is not a colour: it stays.
                (*modes)[static_cast<size_t>(x) * bytesPerPixel + c] = c < 3 ? mode : kKeep;
            }
        }
    }
    const BYTE* mode = modes->data();
    if (weight < 0 || weight > 255) {
        for (size_t i = 0; i < bytes; ++i) {
            if (mode[i] != kKeep) {
                back[i] = static_cast<BYTE>(mode[i] == kCopy ? over[i]
                                                             : (back[i] * (255 - weight) + weight * over[i]) / 255);
            }
        }
        return;
    }
    // (sum + 1 + (sum >> 8)) >> 8 is sum / 255 for every sum up to 255 * 255,
    // and 16 bits hold it all.
    uint16_t backWeight = static_cast<uint16_t>(255 - weight), overWeight = static_cast<uint16_t>(weight);
    for (size_t i = 0; i < bytes; ++i) {
        uint16_t b = back[i], o = over[i];
        uint16_t sum = static_cast<uint16_t>(b * backWeight + overWeight * o);
        uint16_t blended = static_cast<uint16_t>((sum + 1 + (sum >> 8)) >> 8);
        BYTE chosen = static_cast<BYTE>(mode[i] == kKeep ? b : (mode[i] == kCopy ? o : blended));
        back[i] = chosen;
    }
}

}  // namespace

void OffscreenSurface::BlendFrom(const OffscreenSurface& fill, int weight, const RECT* area) {
    // Equal rectangles let one offset address both surfaces. That offset uses this surface's
    // stride and pixel size, so fill needs the same bit count. BlendRow reads three colour bytes
    // per pixel, hence the minimum.
    if (!m_valid || !fill.m_valid || !EqualRect(&m_rect, &fill.m_rect) || m_bytesPerPixel < 3) {
        return;
    }
    int width = Width(), height = Height();
    int left = 0, top = 0, right = width, bottom = height;
    if (area) {
        // Outside the area nothing is copied back, so nothing there needs
        // blending: the result inside is the same.
        left = std::max(0, static_cast<int>(area->left - m_rect.left));
        top = std::max(0, static_cast<int>(area->top - m_rect.top));
        right = std::min(width, static_cast<int>(area->right - m_rect.left));
        bottom = std::min(height, static_cast<int>(area->bottom - m_rect.top));
    }
    if (left >= right) {
        return;
    }
    std::vector<BYTE>& modes = BlendModes();
    for (int y = top; y < bottom; ++y) {
        // Rows are stored bottom-up.
        size_t row = static_cast<size_t>(height - 1 - y) * static_cast<size_t>(m_stride);
        size_t first = static_cast<size_t>(left) * static_cast<size_t>(m_bytesPerPixel);
        BlendRow(m_pixels + row + first, fill.m_pixels + row + first, right - left, m_bytesPerPixel, weight, &modes);
    }
}

// The order matters: Deselect works only while m_valid is set, and GDI does not delete a bitmap
// that is still selected into a context. Calling it again is harmless, since handles are nulled
// once freed.
void OffscreenSurface::Destroy() {
    if (m_dc) {
        Deselect();
        DeleteDC(m_dc);
        m_dc = nullptr;
    }
    if (m_bitmap) {
        DeleteObject(m_bitmap);
        m_bitmap = nullptr;
    }
    m_pixels = nullptr;
    m_valid = 0;
}
