// Bitmaps: one pixel store for device-dependent bitmaps (top-down, rows
// padded to 16 bits, as CreateBitmap takes them) and, later, DIB sections
// (bottom-up, blue-green-red, rows padded to 32 bits, bits shared with the
// caller).
#pragma once

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "gdi/object.h"
#include "gdi/surface_damage.h"

namespace vp::impl {

struct BitmapFormat {
    int m_width = 0;
    int m_height = 0;
    int m_bitsPerPixel = 0;  // 1, 24 or 32
    int m_stride = 0;        // bytes a row
    bool m_bottomUp = false; // DIB layout: the first row in memory is the bottom one
};

// Rows padded to 16 bits, as Windows lays out device-dependent bitmaps.
int WordAlignedStride(int width, int bitsPerPixel);

class Bitmap : public GdiObject {
public:
    // Null when the format is not one we keep or is too large.
    static std::unique_ptr<Bitmap> Create(const BitmapFormat& format);

    const BitmapFormat& Format() const { return m_format; }
    int Width() const { return m_format.m_width; }
    int Height() const { return m_format.m_height; }
    BYTE* Bits() { return m_bits.data(); }
    const BYTE* Bits() const { return m_bits.data(); }
    // y counts from the top whatever the memory order.
    BYTE* Row(int y) {
        int memoryRow = m_format.m_bottomUp ? m_format.m_height - 1 - y : y;
        return m_bits.data() + static_cast<size_t>(memoryRow) * m_format.m_stride;
    }
    const BYTE* Row(int y) const { return const_cast<Bitmap*>(this)->Row(y); }

    // Out of range: 0xFFFFFFFF for reads, nothing for writes. Monochrome
    // bitmaps hold black (0) and white (1); a colour goes to the nearer.
    COLORREF Pixel(int x, int y) const;
    void SetPixel(int x, int y, COLORREF colour);

    // DIB sections report their bits through GetObjectA; DDBs do not.
    bool m_reportsBits = false;

    // From now on SetPixel marks what it writes (the screen does, so that
    // only what changed need be shown); null when not tracked.
    void TrackDamage() { m_damage = std::make_unique<SurfaceDamage>(Width(), Height()); }
    SurfaceDamage* Damage() { return m_damage.get(); }
    // What row writers call for the pixels [x0, x1) of row y they wrote
    // straight into Row(y), in range.
    void MarkWritten(int y, int x0, int x1) {
        if (m_damage) {
            m_damage->MarkRow(y, x0, x1);
        }
    }

    int Describe(int size, void* out) const override;

private:
    explicit Bitmap(const BitmapFormat& format);

    BitmapFormat m_format;
    std::vector<BYTE> m_bits;
    std::unique_ptr<SurfaceDamage> m_damage;
};

Bitmap* FindBitmap(HBITMAP bitmap);

// One colour over the pixels [x0, x1) of a row of a 24- or 32-bit bitmap,
// as SetPixel would write them (a 32-bit pixel's fourth byte 0).
void FillRowSolid(BYTE* row, int bytesPerPixel, int x0, int x1, COLORREF colour);

// FillRowSolid for many rows in one colour: the colour's bytes are laid out
// once, as long as the longest row needs, and each row is one copy of them.
class SolidRowFill {
public:
    SolidRowFill(int bytesPerPixel, COLORREF colour);
    // The pixels [x0, x1) of row.
    void Fill(BYTE* row, int x0, int x1) {
        BYTE* start = row + static_cast<size_t>(x0) * m_bytesPerPixel;
        size_t total = static_cast<size_t>(x1 - x0) * m_bytesPerPixel;
        if (m_oneByte) {
            std::memset(start, m_pattern[0], total);
            return;
        }
        if (total > m_ready) {
            Grow(total);
        }
        if (total <= 32) {
            CopyShort(start, total);
            return;
        }
        // memmove, not memcpy: with the length known to be small the
        // compiler would copy inline a word at a time, where the library
        // moves whole vector registers.
        for (size_t done = 0; done < total; done += kPatternBytes) {
            std::memmove(start + done, m_pattern, std::min(kPatternBytes, total - done));
        }
    }

private:
    // Lays the pattern out as far as wanted bytes, or all of it.
    void Grow(size_t wanted);
    // Up to 32 bytes: two copies of a fixed length, the second ending where
    // the run ends (they overlap in the middle, with the same bytes).
    void CopyShort(BYTE* start, size_t total) const {
        if (total >= 16) {
            std::memcpy(start, m_pattern, 16);
            std::memcpy(start + total - 16, m_pattern + total - 16, 16);
        } else if (total >= 8) {
            std::memcpy(start, m_pattern, 8);
            std::memcpy(start + total - 8, m_pattern + total - 8, 8);
        } else if (total >= 4) {
            std::memcpy(start, m_pattern, 4);
            std::memcpy(start + total - 4, m_pattern + total - 4, 4);
        } else {
            for (size_t i = 0; i < total; ++i) {
                start[i] = m_pattern[i];
            }
        }
    }

    // Whole pixels of 3 and of 4 bytes, at every doubling from 48 on.
    static constexpr size_t kPatternBytes = 1536;
    int m_bytesPerPixel;
    bool m_oneByte = false;  // every byte the same: a plain memset
    size_t m_ready = 48;     // bytes of m_pattern laid out
    BYTE m_pattern[kPatternBytes];
};

}  // namespace vp::impl
