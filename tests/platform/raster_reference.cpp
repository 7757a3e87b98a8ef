// The rasterizer's pixel-at-a-time painting as it was before rows were
// written directly: spans merged through a map of runs, every pixel through
// Bitmap::Pixel and SetPixel. Only the comparison tests link it.
#include "raster_reference.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "gdi/bitmap.h"

using namespace vp::impl;

namespace vptest {

// Paints fills, rectangles, blits and polygon interiors one pixel at a time, giving the tests a
// surface to compare byte by byte. Runs are half-open and collect per row; merging them before
// painting means an overlapped pixel gets its ROP2 once. ReferencePolygonFill produces such runs,
// and ReferenceFill clips them, asks BrushColourAt for each colour and passes the pixel to
// ReferencePlot, which adds the context's origin. ReferenceFillDcRect shifts its whole rectangle
// instead. The plotting and filling functions need the handle of an existing context, because they
// dereference the lookup at once.
void ReferenceSpans::Add(int y, int x0, int x1) {
    if (x0 < x1) {
        m_rows[y].emplace_back(x0, x1);
    }
}

std::vector<std::array<int, 3>> ReferenceSpans::Merged() const {
    std::vector<std::array<int, 3>> out;
    // The binding copies each row's runs, so sorting them here leaves m_rows as it was and the
    // method can be const.
    for (auto [y, runs] : m_rows) {
        std::sort(runs.begin(), runs.end());
        std::vector<std::pair<int, int>> merged;
        for (const auto& run : runs) {
            // Touching runs join as well as overlapping ones: 2..5 and 5..9 become 2..9, while
            // 2..5 and 6..9 stay apart because pixel 5 is uncovered.
            if (!merged.empty() && run.first <= merged.back().second) {
                merged.back().second = std::max(merged.back().second, run.second);
            } else {
                merged.push_back(run);
            }
        }
        for (const auto& [x0, x1] : merged) {
            out.push_back({y, x0, x1});
        }
    }
    return out;
}

namespace {

void ReferencePlot(DeviceContext& dc, const RECT& clip, int x, int y, COLORREF colour, int rop2) {
    if (x < clip.left || x >= clip.right || y < clip.top || y >= clip.bottom) {
        return;
    }
    Bitmap& surface = DcSurface(dc);
    int sx = x + dc.m_origin.x;
    int sy = y + dc.m_origin.y;
    // R2_COPYPEN skips reading the destination; the other modes combine the colour with the pixel
    // already there.
    COLORREF result = rop2 == R2_COPYPEN ? colour : ApplyRop2(rop2, colour, surface.Pixel(sx, sy));
    surface.SetPixel(sx, sy, result);
}

}  // namespace

void ReferencePlotPixel(HDC handle, int x, int y, COLORREF colour, int rop2) {
    DeviceContext& dc = *FindDeviceContext(handle);
    ReferencePlot(dc, DcClipRect(dc), x, y, colour, rop2);
}

void ReferenceFillDcRect(HDC handle, const RECT& rect, COLORREF colour) {
    DeviceContext& dc = *FindDeviceContext(handle);
    RECT area = rect;
    // From here on the rectangle is in surface coordinates, as DcSurfaceClip is. If it misses the
    // clip, the intersection comes out reversed and the loops don't run.
    OffsetRect(&area, dc.m_origin.x, dc.m_origin.y);
    RECT clip = DcSurfaceClip(dc);
    area = RECT{std::max(area.left, clip.left), std::max(area.top, clip.top), std::min(area.right, clip.right),
                std::min(area.bottom, clip.bottom)};
    Bitmap& surface = DcSurface(dc);
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            surface.SetPixel(x, y, colour);
        }
    }
}

void ReferenceFill(HDC handle, const ReferenceSpans& spans, const BrushInfo& brush, int rop2) {
    DeviceContext& dc = *FindDeviceContext(handle);
    RECT clip = DcClipRect(dc);
    if (brush.m_style == BS_NULL) {
        return;
    }
    // Merging first matters for modes such as R2_XORPEN, where painting an overlap twice would
    // undo it.
    for (const auto& [y, x0, x1] : spans.Merged()) {
        if (y < clip.top || y >= clip.bottom) {
            continue;
        }
        for (int x = std::max(x0, static_cast<int>(clip.left)); x < std::min(x1, static_cast<int>(clip.right)); ++x) {
            COLORREF colour = 0;
            if (BrushColourAt(brush, dc.m_state, x, y, &colour)) {
                ReferencePlot(dc, clip, x, y, colour, rop2);
            }
        }
    }
}

namespace {
constexpr COLORREF kWhite = RGB(255, 255, 255);

// Bit n of the table is the result for one combination of input bits: 4 for pattern, 2 for source,
// 1 for destination. Each set bit adds its combination, computed for the whole colour at once.
// 0xCC has bits 2, 3, 6 and 7, exactly those with the source bit set, so it yields the source.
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
    // The inverted operands set bits in the high byte, which is no part of the colour.
    return result & 0x00FFFFFF;
}

// Compares the table entries with the source bit set to those with it clear. For 0x5A the shift
// gives 0x16, the XOR 0x4C and the mask 0, so the source makes no difference; for 0xCC the mask
// leaves 0x33.
bool UsesSource(BYTE table) { return ((table >> 2) ^ table) & 0x33; }

bool IsMonochrome(DeviceContext& dc) { return DcSurface(dc).Format().m_bitsPerPixel == 1; }

COLORREF PatternAt(const BrushInfo& brush, const DcState& state, int x, int y) {
    COLORREF colour = 0;
    if (BrushColourAt(brush, state, x, y, &colour)) {
        return colour;
    }
    // Blits ignore the background mode: a pattern's 1 bits are the background colour.
    return brush.m_style == BS_PATTERN ? state.m_bkColour : 0;
}

RECT Intersect(const RECT& a, const RECT& b) {
    return RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom)};
}

BOOL OldBlit(HDC destHandle, int x, int y, int width, int height, HDC sourceHandle, int srcX, int srcY, DWORD rop) {
    DeviceContext* dest = FindDeviceContext(destHandle);
    BYTE table = static_cast<BYTE>((rop >> 16) & 0xFF);
    bool usesSource = UsesSource(table);
    // Looked up only when the table depends on it, so a pattern blit may pass a null source
    // handle.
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
        // Moves the source's clip into destination coordinates: with x 10 and srcX 3, source
        // column 0 lands on destination column 7.
        OffsetRect(&from, x - srcX, y - srcY);
        area = Intersect(area, from);
    }
    if (area.left >= area.right || area.top >= area.bottom) {
        return TRUE;
    }
    int areaWidth = area.right - area.left;
    int areaHeight = area.bottom - area.top;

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
                    // Monochrome to colour uses the destination's text and background colours; the
                    // opposite direction below compares with the source's background colour.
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
            // Zero is as good as any value here, since UsesSource found that the table ignores the
            // source.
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

BOOL ReferenceBitBlt(HDC dest, int x, int y, int width, int height, HDC source, int srcX, int srcY, DWORD rop) {
    return OldBlit(dest, x, y, width, height, source, srcX, srcY, rop);
}

void ReferencePolygonFill(const POINT* points, int count, int fillMode, const RECT& clip, ReferenceSpans* spans) {
    long long top = points[0].y;
    long long bottom = points[0].y;
    for (int i = 0; i < count; ++i) {
        top = std::min<long long>(top, points[i].y);
        bottom = std::max<long long>(bottom, points[i].y);
    }
    long long first = std::max<long long>(top, clip.top);
    long long last = std::min<long long>(bottom, clip.bottom);
    std::vector<std::pair<double, int>> crossings;
    for (long long y = first; y < last; ++y) {
        crossings.clear();
        for (int i = 0; i < count; ++i) {
            const POINT& a = points[i];
            const POINT& b = points[(i + 1) % count];
            if (a.y == b.y) {
                continue;
            }
            int direction = b.y > a.y ? 1 : -1;
            const POINT& upper = direction > 0 ? a : b;
            const POINT& lower = direction > 0 ? b : a;
            // An edge owns its upper end but not its lower one, so a corner where the outline runs
            // on downwards is crossed once, not twice.
            if (y < upper.y || y >= lower.y) {
                continue;
            }
            // The crossing is taken at the row's integer y: the edge from (4, 0) to (0, 4) gives 4
            // - 4 * 1 / 4 = 3 on row 1.
            double x = upper.x + static_cast<double>(lower.x - upper.x) * (y - upper.y) / (lower.y - upper.y);
            crossings.emplace_back(x, direction);
        }
        std::sort(crossings.begin(), crossings.end());
        int winding = 0;
        for (size_t i = 0; i + 1 < crossings.size(); ++i) {
            // WINDING adds up edge directions and fills while the sum isn't zero; otherwise the
            // crossings are counted and odd counts are inside.
            winding += fillMode == WINDING ? crossings[i].second : 1;
            bool inside = fillMode == WINDING ? winding != 0 : winding % 2 != 0;
            if (!inside) {
                continue;
            }
            double x0 = std::max(crossings[i].first, clip.left - 1.0);
            double x1 = std::min(crossings[i + 1].first, clip.right + 1.0);
            // Rounding both ends up keeps a pixel whose x is at or right of the left crossing and
            // left of the right one: 1.2 to 4.0 paints 2 and 3.
            spans->Add(static_cast<int>(y), static_cast<int>(std::ceil(x0)), static_cast<int>(std::ceil(x1)));
        }
    }
}

}  // namespace vptest
