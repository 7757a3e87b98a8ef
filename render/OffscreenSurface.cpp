#include "render/OffscreenSurface.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

int OffscreenSurface::Create(HWND window, int left, int top, int right, int bottom, int bitCount) {
    Destroy();
    m_rect = RECT{left, top, right, bottom};
    m_window = window;
    m_bytesPerPixel = bitCount / 8;
    int width = Width(), height = Height();
    m_stride = ((width * bitCount / 8 + 3) / 4) * 4;
    m_header = BITMAPINFOHEADER{};
    m_header.biSize = sizeof(BITMAPINFOHEADER);
    m_header.biWidth = width;
    m_header.biHeight = height;  // positive: rows bottom-up
    m_header.biPlanes = 1;
    m_header.biBitCount = static_cast<WORD>(bitCount);
    m_header.biCompression = BI_RGB;
    m_header.biSizeImage = static_cast<DWORD>(m_stride * height);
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
    ReleaseDC(window, windowDc);
    if (!m_bitmap || !m_dc || !bits) {
        Destroy();
        return 0;
    }
    m_pixels = static_cast<BYTE*>(bits);
    m_valid = 1;
    return 1;
}

void OffscreenSurface::Clear(BYTE value) {
    if (m_valid) {
        std::memset(m_pixels, value, static_cast<size_t>(m_stride) * static_cast<size_t>(Height()));
    }
}

void OffscreenSurface::ClearArea(const RECT& area, BYTE value) {
    if (!m_valid) {
        return;
    }
    int left = std::max(0, static_cast<int>(area.left - m_rect.left));
    int top = std::max(0, static_cast<int>(area.top - m_rect.top));
    int right = std::min(Width(), static_cast<int>(area.right - m_rect.left));
    int bottom = std::min(Height(), static_cast<int>(area.bottom - m_rect.top));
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
    m_previous = SelectObject(m_dc, m_bitmap);
    return m_dc;
}

void OffscreenSurface::Deselect() {
    if (m_valid && m_previous) {
        SelectObject(m_dc, m_previous);
        m_previous = nullptr;
    }
}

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

// Scratch for BlendRow, kept between calls.
std::vector<BYTE>& BlendModes() {
    static std::vector<BYTE> modes;
    return modes;
}

// One row of the blend: first, for every byte, whether its pixel in the
// fill is unpainted (black: keep), opaque (blue odd: copy) or
// semi-transparent (blend); then every byte at once, a loop the compiler
// turns into vector code.
// One 24-bit pixel: black keeps the background, an odd blue copies the
// fill, anything else mixes each channel with the weight.
inline void BlendPixel24(BYTE* b, const BYTE* o, uint16_t backWeight, uint16_t overWeight) {
    if ((o[0] | o[1] | o[2]) == 0) {
        return;
    }
    for (int c = 0; c < 3; ++c) {
        // (sum + 1 + (sum >> 8)) >> 8 is sum / 255 for every sum up to
        // 255 * 255, and 16 bits hold it all.
        uint16_t sum = static_cast<uint16_t>(b[c] * backWeight + overWeight * o[c]);
        b[c] = (o[0] & 1) ? o[c] : static_cast<BYTE>((sum + 1 + (sum >> 8)) >> 8);
    }
}

#if defined(__SSE2__)
// The sum / 255 of BlendPixel24 on eight 16-bit lanes.
inline __m128i Blend16(__m128i back, __m128i over, __m128i backWeight, __m128i overWeight) {
    __m128i sum = _mm_add_epi16(_mm_mullo_epi16(back, backWeight), _mm_mullo_epi16(over, overWeight));
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(sum, _mm_set1_epi16(1)), _mm_srli_epi16(sum, 8)), 8);
}

// Sixteen bytes of a row starting at channel `phase` of a pixel (the byte's
// position modulo 3 at lane 0). Each byte needs its whole pixel: the three
// bytes of the pixel are found in the loads one and two bytes either side,
// picked by the lane's channel.
inline void BlendVector24(BYTE* back, const BYTE* over, int phase, __m128i backWeight, __m128i overWeight) {
    // Lane masks of the channels 0, 1 and 2, for the phases 0, 1 and 2.
    alignas(16) static const BYTE kChannels[3][3][16] = {
        {{255, 0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 255},
         {0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0},
         {0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 255, 0}},
        {{0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 255, 0},
         {255, 0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 255},
         {0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0}},
        {{0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0},
         {0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 255, 0},
         {255, 0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 255}},
    };
    __m128i c0 = _mm_load_si128(reinterpret_cast<const __m128i*>(kChannels[phase][0]));
    __m128i c1 = _mm_load_si128(reinterpret_cast<const __m128i*>(kChannels[phase][1]));
    __m128i c2 = _mm_load_si128(reinterpret_cast<const __m128i*>(kChannels[phase][2]));
    __m128i m2 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(over - 2));
    __m128i m1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(over - 1));
    __m128i o = _mm_loadu_si128(reinterpret_cast<const __m128i*>(over));
    __m128i p1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(over + 1));
    __m128i p2 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(over + 2));
    // The pixel's three bytes OR-ed, and its blue byte (channel 0).
    __m128i any = _mm_or_si128(_mm_or_si128(_mm_and_si128(c0, _mm_or_si128(p1, p2)),
                                            _mm_and_si128(c1, _mm_or_si128(m1, p1))),
                               _mm_and_si128(c2, _mm_or_si128(m2, m1)));
    any = _mm_or_si128(any, o);
    __m128i blue = _mm_or_si128(_mm_or_si128(_mm_and_si128(c0, o), _mm_and_si128(c1, m1)), _mm_and_si128(c2, m2));
    __m128i zero = _mm_setzero_si128();
    __m128i keep = _mm_cmpeq_epi8(any, zero);
    __m128i opaque = _mm_cmpeq_epi8(_mm_and_si128(blue, _mm_set1_epi8(1)), _mm_set1_epi8(1));
    __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(back));
    __m128i low = Blend16(_mm_unpacklo_epi8(b, zero), _mm_unpacklo_epi8(o, zero), backWeight, overWeight);
    __m128i high = Blend16(_mm_unpackhi_epi8(b, zero), _mm_unpackhi_epi8(o, zero), backWeight, overWeight);
    __m128i blended = _mm_packus_epi16(low, high);
    __m128i painted = _mm_or_si128(_mm_and_si128(opaque, o), _mm_andnot_si128(opaque, blended));
    __m128i result = _mm_or_si128(_mm_and_si128(keep, b), _mm_andnot_si128(keep, painted));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(back), result);
}
#endif

// The 24-bit row: sixteen bytes at a time where the loads either side stay
// inside the row, a pixel at a time at its ends.
void BlendRow24(BYTE* back, const BYTE* over, int pixels, int weight) {
    uint16_t backWeight = static_cast<uint16_t>(255 - weight), overWeight = static_cast<uint16_t>(weight);
    size_t bytes = static_cast<size_t>(pixels) * 3;
    size_t at = 0;
#if defined(__SSE2__)
    __m128i backWeights = _mm_set1_epi16(static_cast<short>(backWeight));
    __m128i overWeights = _mm_set1_epi16(static_cast<short>(overWeight));
    // The first pixel by itself, so that every vector may look two bytes back.
    at = 3;
    if (bytes > 3) {
        BlendPixel24(back, over, backWeight, overWeight);
        // Three vectors make whole pixels: phases 0, 1 and 2.
        for (; at + 48 + 2 <= bytes; at += 48) {
            BlendVector24(back + at, over + at, 0, backWeights, overWeights);
            BlendVector24(back + at + 16, over + at + 16, 1, backWeights, overWeights);
            BlendVector24(back + at + 32, over + at + 32, 2, backWeights, overWeights);
        }
    } else {
        at = 0;
    }
#endif
    for (; at < bytes; at += 3) {
        BlendPixel24(back + at, over + at, backWeight, overWeight);
    }
}

void BlendRow(BYTE* back, const BYTE* over, int pixels, int bytesPerPixel, int weight, std::vector<BYTE>* modes) {
    size_t bytes = static_cast<size_t>(pixels) * static_cast<size_t>(bytesPerPixel);
    if (modes->size() < bytes) {
        modes->resize(bytes);
    }
    if (bytesPerPixel == 3 && weight >= 0 && weight <= 255) {
        BlendRow24(back, over, pixels, weight);
        return;
    }
    BYTE* keep = modes->data();  // 0xFF: keep the background byte
    BYTE* copy = keep;           // for the others, 0x01 copies and 0x00 blends
    if (bytesPerPixel == 3) {
        for (int x = 0; x < pixels; ++x) {
            const BYTE* p = over + static_cast<size_t>(x) * 3;
            BYTE mode = (p[0] | p[1] | p[2]) == 0 ? 0xFF : static_cast<BYTE>(p[0] & 1);
            keep[static_cast<size_t>(x) * 3] = mode;
            keep[static_cast<size_t>(x) * 3 + 1] = mode;
            keep[static_cast<size_t>(x) * 3 + 2] = mode;
        }
    }
    for (int x = 0; bytesPerPixel != 3 && x < pixels; ++x) {
        const BYTE* p = over + static_cast<size_t>(x) * bytesPerPixel;
        BYTE mode = (p[0] | p[1] | p[2]) == 0 ? 0xFF : static_cast<BYTE>(p[0] & 1);
        for (int c = 0; c < bytesPerPixel; ++c) {
            // A fourth byte is not a colour: it stays.
            keep[static_cast<size_t>(x) * bytesPerPixel + c] = c < 3 ? mode : 0xFF;
        }
    }
    if (weight < 0 || weight > 255) {
        for (size_t i = 0; i < bytes; ++i) {
            if (keep[i] != 0xFF) {
                back[i] = static_cast<BYTE>(keep[i] ? over[i] : (back[i] * (255 - weight) + weight * over[i]) / 255);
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
        BYTE mode = copy[i];
        BYTE chosen = static_cast<BYTE>(mode == 0xFF ? b : (mode ? o : blended));
        back[i] = chosen;
    }
}

}  // namespace

void OffscreenSurface::BlendFrom(const OffscreenSurface& fill, int weight, const RECT* area) {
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
