#include "raster/plot.h"

#include <algorithm>

#include "gdi/bitmap.h"

namespace vp::impl {

void SpanSet::Add(int y, int x0, int x1) {
    if (x0 < x1) {
        m_rows[y].emplace_back(x0, x1);
    }
}

std::vector<std::pair<int, int>> SpanSet::Merged(std::vector<std::pair<int, int>> runs) {
    std::sort(runs.begin(), runs.end());
    std::vector<std::pair<int, int>> merged;
    for (const auto& run : runs) {
        if (!merged.empty() && run.first <= merged.back().second) {
            merged.back().second = std::max(merged.back().second, run.second);
        } else {
            merged.push_back(run);
        }
    }
    return merged;
}

COLORREF ApplyRop2(int rop2, COLORREF pen, COLORREF destination) {
    // R2_ codes minus one are truth tables: bit (pen << 1 | destination).
    unsigned table = static_cast<unsigned>(rop2 - 1) & 0xF;
    COLORREF result = 0;
    if (table & 1) {
        result |= ~pen & ~destination;
    }
    if (table & 2) {
        result |= ~pen & destination;
    }
    if (table & 4) {
        result |= pen & ~destination;
    }
    if (table & 8) {
        result |= pen & destination;
    }
    return result & 0x00FFFFFF;
}

bool BrushColourAt(const BrushInfo& brush, const DcState& state, int x, int y, COLORREF* colour) {
    switch (brush.m_style) {
        case BS_SOLID:
            *colour = brush.m_colour;
            return true;
        case BS_PATTERN: {
            int px = ((x - state.m_brushOrigin.x) % 8 + 8) % 8;
            int py = ((y - state.m_brushOrigin.y) % 8 + 8) % 8;
            int index = py * 8 + px;
            if (!brush.m_monoPattern) {
                *colour = brush.m_patternColours[index];
                return true;
            }
            if (brush.m_patternBits[index]) {
                *colour = state.m_bkColour;
                return state.m_bkMode != TRANSPARENT;
            }
            *colour = state.m_textColour;
            return true;
        }
        default:
            return false;
    }
}

Painter::Painter(DeviceContext& dc) : m_dc(dc), m_surface(DcSurface(dc)), m_contextClip(DcClipRect(dc)) {}

void Painter::Plot(int x, int y, COLORREF colour, int rop2) {
    if (x < m_contextClip.left || x >= m_contextClip.right || y < m_contextClip.top || y >= m_contextClip.bottom) {
        return;
    }
    int sx = x + m_dc.m_origin.x;
    int sy = y + m_dc.m_origin.y;
    COLORREF result = rop2 == R2_COPYPEN ? colour : ApplyRop2(rop2, colour, m_surface.Pixel(sx, sy));
    m_surface.SetPixel(sx, sy, result);
}

void Painter::Fill(const SpanSet& spans, COLORREF colour, int rop2) {
    spans.ForEach([&](int y, int x0, int x1) {
        if (y < m_contextClip.top || y >= m_contextClip.bottom) {
            return;
        }
        for (int x = std::max(x0, static_cast<int>(m_contextClip.left));
             x < std::min(x1, static_cast<int>(m_contextClip.right)); ++x) {
            Plot(x, y, colour, rop2);
        }
    });
}

void Painter::Fill(const SpanSet& spans, const BrushInfo& brush, int rop2) {
    if (brush.m_style == BS_NULL) {
        return;
    }
    spans.ForEach([&](int y, int x0, int x1) {
        if (y < m_contextClip.top || y >= m_contextClip.bottom) {
            return;
        }
        for (int x = std::max(x0, static_cast<int>(m_contextClip.left));
             x < std::min(x1, static_cast<int>(m_contextClip.right)); ++x) {
            COLORREF colour = 0;
            if (BrushColourAt(brush, m_dc.m_state, x, y, &colour)) {
                Plot(x, y, colour, rop2);
            }
        }
    });
}

}  // namespace vp::impl
