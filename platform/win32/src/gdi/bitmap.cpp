// CreateBitmap, LoadBitmapA and the pixel store behind them.
#include "gdi/bitmap.h"

#include <vplatform/resources.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "system/resources_internal.h"

namespace vp::impl {
namespace {

// Larger requests are refused rather than allocated.
constexpr int kMaxBitmapSide = 32767;
// The side limit alone would still allow 32767 x 32767 at 32 bits, about 4 GB. A 32-bit 8192 x
// 8192 bitmap is exactly 256 MiB and still passes, since the test below is <=.
constexpr size_t kMaxBitmapBytes = size_t{256} << 20;

bool FormatIsValid(const BitmapFormat& format) {
    if (format.m_width <= 0 || format.m_height <= 0 || format.m_width > kMaxBitmapSide ||
        format.m_height > kMaxBitmapSide) {
        return false;
    }
    if (format.m_bitsPerPixel != 1 && format.m_bitsPerPixel != 24 && format.m_bitsPerPixel != 32) {
        return false;
    }
    // Bits rounded up to whole bytes: 9 monochrome pixels need 2 bytes. A longer stride is
    // accepted as padding; a shorter one would let the pixel code run into the next row, or past
    // the store on the last one.
    size_t minimum = (static_cast<size_t>(format.m_width) * format.m_bitsPerPixel + 7) / 8;
    if (format.m_stride < 0 || static_cast<size_t>(format.m_stride) < minimum) {
        return false;
    }
    return static_cast<size_t>(format.m_stride) * format.m_height <= kMaxBitmapBytes;
}

}  // namespace

// Rounds the row's bits up to 16-bit words, then counts two bytes a word: 17 monochrome pixels
// give (17 + 15) / 16 = 2 words, 4 bytes; 3 pixels of 24 bits give 5 words, 10 bytes.
int WordAlignedStride(int width, int bitsPerPixel) { return ((width * bitsPerPixel + 15) / 16) * 2; }

std::unique_ptr<Bitmap> Bitmap::Create(const BitmapFormat& format) {
    if (!FormatIsValid(format)) {
        return nullptr;
    }
    return std::unique_ptr<Bitmap>(new Bitmap(format));
}

// The vector zero-fills its bytes, so a new bitmap reads as black at each depth. Create has
// checked the format by now, which keeps this product within the byte limit.
Bitmap::Bitmap(const BitmapFormat& format)
    : GdiObject(GdiType::Bitmap), m_format(format), m_bits(static_cast<size_t>(format.m_stride) * format.m_height) {}

COLORREF Bitmap::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_format.m_width || y >= m_format.m_height) {
        return 0xFFFFFFFF;
    }
    const BYTE* row = Row(y);
    switch (m_format.m_bitsPerPixel) {
        case 1:
            // The leftmost pixel is the byte's highest bit: x = 10 reads byte 1 with mask 0x20.
            return (row[x / 8] & (0x80 >> (x % 8))) ? RGB(255, 255, 255) : RGB(0, 0, 0);
        case 24:
            return RGB(row[x * 3 + 2], row[x * 3 + 1], row[x * 3]);
        default:
            return RGB(row[x * 4 + 2], row[x * 4 + 1], row[x * 4]);
    }
}

void Bitmap::SetPixel(int x, int y, COLORREF colour) {
    if (x < 0 || y < 0 || x >= m_format.m_width || y >= m_format.m_height) {
        return;
    }
    // Marked after the range check, so the tracker gets coordinates inside the bitmap. A write
    // that leaves the colour as it was is marked too.
    if (m_damage) {
        m_damage->Mark(x, y);
    }
    BYTE* row = Row(y);
    switch (m_format.m_bitsPerPixel) {
        case 1: {
            // The channels sum to at most 765, and 383 is the first whole number above half: grey
            // 128 (384) turns white, grey 127 (381) black.
            bool white = GetRValue(colour) + GetGValue(colour) + GetBValue(colour) >= 383;
            BYTE bit = static_cast<BYTE>(0x80 >> (x % 8));
            row[x / 8] = static_cast<BYTE>(white ? row[x / 8] | bit : row[x / 8] & ~bit);
            break;
        }
        case 24:
            row[x * 3] = GetBValue(colour);
            row[x * 3 + 1] = GetGValue(colour);
            row[x * 3 + 2] = GetRValue(colour);
            break;
        default:
            row[x * 4] = GetBValue(colour);
            row[x * 4 + 1] = GetGValue(colour);
            row[x * 4 + 2] = GetRValue(colour);
            row[x * 4 + 3] = 0;
            break;
    }
}

// A null out asks for the size needed. A buffer that is too small gets nothing and 0; a larger one
// has just its first sizeof(BITMAP) bytes written.
int Bitmap::Describe(int size, void* out) const {
    if (!out) {
        return static_cast<int>(sizeof(BITMAP));
    }
    if (size < static_cast<int>(sizeof(BITMAP))) {
        return 0;
    }
    BITMAP info{};
    info.bmType = 0;
    info.bmWidth = m_format.m_width;
    info.bmHeight = m_format.m_height;
    info.bmWidthBytes = m_format.m_stride;
    info.bmPlanes = 1;
    info.bmBitsPixel = static_cast<WORD>(m_format.m_bitsPerPixel);
    // The start of memory, which for a bottom-up bitmap is the bottom row. The pointer lasts as
    // long as the Bitmap does.
    info.bmBits = m_reportsBits ? const_cast<BYTE*>(m_bits.data()) : nullptr;
    std::memcpy(out, &info, sizeof info);
    return static_cast<int>(sizeof info);
}

// Twelve is a multiple of both 3 and 4, so the seed holds whole pixels at either depth. The two
// copies take it to 24 and then 48 bytes, the length m_ready starts with.
SolidRowFill::SolidRowFill(int bytesPerPixel, COLORREF colour) : m_bytesPerPixel(bytesPerPixel) {
    const BYTE pixel[4] = {GetBValue(colour), GetGValue(colour), GetRValue(colour), 0};
    // Twelve bytes (whole pixels either way) by hand, then doubled to m_ready.
    for (size_t i = 0; i < 12; ++i) {
        m_pattern[i] = bytesPerPixel == 4 ? pixel[i % 4] : pixel[i % 3];
    }
    std::memcpy(m_pattern + 12, m_pattern, 12);
    std::memcpy(m_pattern + 24, m_pattern, 24);
    // Greys qualify at 24 bits, but at 32 bits just black does, because the fourth byte is 0 and
    // must match the others.
    m_oneByte = pixel[0] == pixel[1] && pixel[1] == pixel[2] && (bytesPerPixel == 3 || pixel[2] == 0);
}

// What is laid out stays for later rows, so a row no longer than an earlier one costs no more
// growth. Wanting 100 bytes takes m_ready from 48 to 96 to 192.
void SolidRowFill::Grow(size_t wanted) {
    // Doubled: each length is whole pixels, so every copy starts on one.
    wanted = std::min(wanted, kPatternBytes);
    while (m_ready < wanted) {
        // Capped at the room left, so the last doubling cannot write past m_pattern.
        size_t step = std::min(m_ready, kPatternBytes - m_ready);
        // memmove, for the library's copy (see Fill).
        std::memmove(m_pattern + m_ready, m_pattern, step);
        m_ready += step;
    }
}

void FillRowSolid(BYTE* row, int bytesPerPixel, int x0, int x1, COLORREF colour) {
    SolidRowFill(bytesPerPixel, colour).Fill(row, x0, x1);
}

Bitmap* FindBitmap(HBITMAP bitmap) { return FindGdiObjectAs<Bitmap>(AsGdiObject(bitmap), GdiType::Bitmap); }

}  // namespace vp::impl

using namespace vp::impl;

HBITMAP WINAPI CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
    if (planes != 1) {
        return nullptr;
    }
    BitmapFormat format;
    format.m_width = width;
    format.m_height = height;
    format.m_bitsPerPixel = static_cast<int>(bitsPerPixel);
    // The caller's rows are taken to have this same 16-bit padding, which is why one block copy
    // below is enough. With null bits the bitmap stays zeroed, that is black.
    format.m_stride = WordAlignedStride(width, static_cast<int>(bitsPerPixel));
    auto bitmap = Bitmap::Create(format);
    if (!bitmap) {
        return nullptr;
    }
    if (bits) {
        std::memcpy(bitmap->Bits(), bits, static_cast<size_t>(format.m_stride) * height);
    }
    return reinterpret_cast<HBITMAP>(AddGdiObject(std::move(bitmap)));
}

// Returns the bytes copied, 0 on failure. A size beyond the bitmap is cut to its total; a smaller
// one may end partway through a row.
LONG WINAPI GetBitmapBits(HBITMAP bitmap, LONG size, LPVOID bits) {
    Bitmap* found = FindBitmap(bitmap);
    if (!found || size <= 0 || !bits) {
        return 0;
    }
    const BitmapFormat& format = found->Format();
    const size_t total = static_cast<size_t>(format.m_stride) * format.m_height;
    const size_t copied = std::min(total, static_cast<size_t>(size));
    // Row by row from the top, whatever order the store keeps them in.
    auto* out = static_cast<BYTE*>(bits);
    for (size_t done = 0; done < copied; done += static_cast<size_t>(format.m_stride)) {
        const int row = static_cast<int>(done / static_cast<size_t>(format.m_stride));
        // The last copy may be short: with a 4-byte stride and size 10, the rows give 4, 4 and 2
        // bytes.
        std::memcpy(out + done, found->Row(row), std::min(static_cast<size_t>(format.m_stride), copied - done));
    }
    return static_cast<LONG>(copied);
}

HBITMAP WINAPI LoadBitmapA(HINSTANCE instance, LPCSTR name) {
    UINT id = 0;
    if (!ResourceIdFromName(name, &id)) {
        return nullptr;
    }
    const vp::ResourceEntry* entry = vp::FindModuleResource(instance, vp::RES_BITMAP, id);
    const auto* resource = entry ? static_cast<const vp::BitmapResource*>(entry->data) : nullptr;
    // A 24-bit resource is refused although the store could hold one; the two branches below read
    // just 1-bit rows and 32-bit colours.
    if (!resource || !resource->bits || (resource->bitsPerPixel != 1 && resource->bitsPerPixel != 32)) {
        return nullptr;
    }
    BitmapFormat format;
    format.m_width = resource->width;
    format.m_height = resource->height;
    format.m_bitsPerPixel = resource->bitsPerPixel;
    format.m_stride = WordAlignedStride(resource->width, resource->bitsPerPixel);
    auto bitmap = Bitmap::Create(format);
    if (!bitmap) {
        return nullptr;
    }
    if (resource->bitsPerPixel == 1) {
        // Same row layout as the resource: rows padded to 16 bits.
        std::memcpy(bitmap->Bits(), resource->bits, static_cast<size_t>(format.m_stride) * format.m_height);
    } else {
        // Colours lie row after row from the top with no padding. COLORREF has red in its lowest
        // byte while the store puts blue first, so each goes through SetPixel instead of a block
        // copy.
        const auto* colours = static_cast<const COLORREF*>(resource->bits);
        for (int y = 0; y < format.m_height; ++y) {
            for (int x = 0; x < format.m_width; ++x) {
                bitmap->SetPixel(x, y, colours[static_cast<size_t>(y) * format.m_width + x]);
            }
        }
    }
    return reinterpret_cast<HBITMAP>(AddGdiObject(std::move(bitmap)));
}
