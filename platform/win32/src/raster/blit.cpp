// BitBlt and PatBlt: any ternary raster operation of pattern, source and
// destination, between any two contexts.
#include <algorithm>
#include <cstring>
#include <vector>

#include "gdi/bitmap.h"
#include "raster/plot.h"

using namespace vp::impl;

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);

// The operation's index byte is a truth table: bit (P << 2 | S << 1 | D).
COLORREF ApplyRop3(BYTE table, COLORREF pattern, COLORREF source, COLORREF destination) {
    COLORREF result = 0;
    for (int minterm = 0; minterm < 8; ++minterm) {
        if (!(table & (1 << minterm))) {
            continue;
        }
        COLORREF p = (minterm & 4) ? pattern : ~pattern;
        COLORREF s = (minterm & 2) ? source : ~source;
        COLORREF d = (minterm & 1) ? destination : ~destination;
        result |= p & s & d;
    }
    return result & 0x00FFFFFF;
}

bool UsesSource(BYTE table) { return ((table >> 2) ^ table) & 0x33; }

bool IsMonochrome(DeviceContext& dc) { return DcSurface(dc).Format().m_bitsPerPixel == 1; }

COLORREF PatternAt(const BrushInfo& brush, const DcState& state, int x, int y) {
    COLORREF colour = 0;
    if (BrushColourAt(brush, state, x, y, &colour)) {
        return colour;
    }
    // A null brush reads as black.
    return 0;
}

RECT Intersect(const RECT& a, const RECT& b) {
    return RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom)};
}

bool IsDirect(const Bitmap& bitmap) {
    int bits = bitmap.Format().m_bitsPerPixel;
    return bits == 24 || bits == 32;
}

// One row of pixels from a 24- or 32-bit row to another: a plain copy when
// the depths agree (memmove, as source and destination may overlap), else
// converted pixel by pixel. A 32-bit pixel's unused byte is written 0, as
// SetPixel writes it.
void CopyRow(BYTE* to, int toBytes, const BYTE* from, int fromBytes, int count) {
    if (toBytes == fromBytes) {
        std::memmove(to, from, static_cast<size_t>(count) * toBytes);
        if (toBytes == 4) {
            for (int i = 0; i < count; ++i) {
                to[i * 4 + 3] = 0;
            }
        }
        return;
    }
    for (int i = 0; i < count; ++i, to += toBytes, from += fromBytes) {
        to[0] = from[0];
        to[1] = from[1];
        to[2] = from[2];
        if (toBytes == 4) {
            to[3] = 0;
        }
    }
}

// The common blits between 24- and 32-bit surfaces done a row at a time:
// SRCCOPY, and PATCOPY, BLACKNESS and WHITENESS with a solid brush. The
// area is in destination context coordinates and already clipped; the
// source pixel of (px, py) is (px - shiftX, py - shiftY). False for what
// this does not handle.
bool BlitRows(DeviceContext& dest, DeviceContext* source, const RECT& area, int shiftX, int shiftY, BYTE table) {
    Bitmap& to = DcSurface(dest);
    if (!IsDirect(to)) {
        return false;
    }
    int toBytes = to.Format().m_bitsPerPixel / 8;
    int left = area.left + dest.m_origin.x;
    int right = area.right + dest.m_origin.x;
    int top = area.top + dest.m_origin.y;
    int bottom = area.bottom + dest.m_origin.y;
    if (table == 0xCC) {
        Bitmap& from = DcSurface(*source);
        if (!IsDirect(from)) {
            return false;
        }
        int fromBytes = from.Format().m_bitsPerPixel / 8;
        int dx = source->m_origin.x - dest.m_origin.x - shiftX;
        int dy = source->m_origin.y - dest.m_origin.y - shiftY;
        // Rows in the order that reads each source row before it is written over.
        bool upward = &from == &to && dy < 0;
        for (int i = 0; i < bottom - top; ++i) {
            int row = upward ? bottom - 1 - i : top + i;
            CopyRow(to.Row(row) + static_cast<size_t>(left) * toBytes, toBytes,
                    from.Row(row + dy) + static_cast<size_t>(left + dx) * fromBytes, fromBytes, right - left);
            to.MarkWritten(row, left, right);
        }
        return true;
    }
    COLORREF colour = 0;
    if (table == 0x00) {
        colour = RGB(0, 0, 0);
    } else if (table == 0xFF) {
        colour = kWhite;
    } else if (table == 0xF0) {
        BrushInfo brush;
        if (!ResolveBrush(dest.m_state.m_brush, &brush) || brush.m_style != BS_SOLID) {
            return false;
        }
        colour = brush.m_colour;
    } else {
        return false;
    }
    SolidRowFill solid(toBytes, colour);
    for (int row = top; row < bottom; ++row) {
        solid.Fill(to.Row(row), left, right);
        to.MarkWritten(row, left, right);
    }
    return true;
}

BOOL Blit(HDC destHandle, int x, int y, int width, int height, HDC sourceHandle, int srcX, int srcY, DWORD rop) {
    DeviceContext* dest = FindDeviceContext(destHandle);
    BYTE table = static_cast<BYTE>((rop >> 16) & 0xFF);
    bool usesSource = UsesSource(table);
    DeviceContext* source = usesSource ? FindDeviceContext(sourceHandle) : nullptr;
    if (!dest || (usesSource && !source)) {
        return FALSE;
    }
    if (width <= 0 || height <= 0) {
        return TRUE;
    }
    RECT area = Intersect(RECT{x, y, x + width, y + height}, DcClipRect(*dest));
    if (usesSource) {
        // Only pixels whose source lies within the source's visible area move.
        RECT from = DcClipRect(*source);
        OffsetRect(&from, x - srcX, y - srcY);
        area = Intersect(area, from);
    }
    if (area.left >= area.right || area.top >= area.bottom) {
        return TRUE;
    }
    int areaWidth = area.right - area.left;
    int areaHeight = area.bottom - area.top;
    if (BlitRows(*dest, source, area, x - srcX, y - srcY, table)) {
        return TRUE;
    }

    // The source is read whole first, so overlapping blits on one surface copy correctly.
    std::vector<COLORREF> sourcePixels;
    if (usesSource) {
        Bitmap& from = DcSurface(*source);
        bool monoToColour = IsMonochrome(*source) && !IsMonochrome(*dest);
        bool colourToMono = !IsMonochrome(*source) && IsMonochrome(*dest);
        sourcePixels.resize(static_cast<size_t>(areaWidth) * areaHeight);
        for (int row = 0; row < areaHeight; ++row) {
            for (int column = 0; column < areaWidth; ++column) {
                int sx = area.left + column - x + srcX + source->m_origin.x;
                int sy = area.top + row - y + srcY + source->m_origin.y;
                COLORREF colour = from.Pixel(sx, sy);
                if (monoToColour) {
                    colour = colour == kWhite ? dest->m_state.m_bkColour : dest->m_state.m_textColour;
                } else if (colourToMono) {
                    colour = colour == source->m_state.m_bkColour ? kWhite : RGB(0, 0, 0);
                }
                sourcePixels[static_cast<size_t>(row) * areaWidth + column] = colour;
            }
        }
    }

    BrushInfo brush;
    if (!ResolveBrush(dest->m_state.m_brush, &brush)) {
        brush.m_style = BS_NULL;
    }
    Bitmap& to = DcSurface(*dest);
    for (int row = 0; row < areaHeight; ++row) {
        for (int column = 0; column < areaWidth; ++column) {
            int px = area.left + column;
            int py = area.top + row;
            int dx = px + dest->m_origin.x;
            int dy = py + dest->m_origin.y;
            COLORREF s = usesSource ? sourcePixels[static_cast<size_t>(row) * areaWidth + column] : 0;
            COLORREF result;
            if (table == 0xCC) {
                result = s;
            } else {
                result = ApplyRop3(table, PatternAt(brush, dest->m_state, px, py), s, to.Pixel(dx, dy));
            }
            to.SetPixel(dx, dy, result);
        }
    }
    return TRUE;
}

}  // namespace

BOOL WINAPI BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int srcX, int srcY, DWORD rop) {
    return Blit(dest, x, y, width, height, source, srcX, srcY, rop);
}

BOOL WINAPI PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop) {
    BYTE table = static_cast<BYTE>((rop >> 16) & 0xFF);
    if (UsesSource(table)) {
        return FALSE;
    }
    // A negative extent runs left or up from the given corner.
    if (width < 0) {
        x += width;
        width = -width;
    }
    if (height < 0) {
        y += height;
        height = -height;
    }
    return Blit(dc, x, y, width, height, nullptr, 0, 0, rop);
}
