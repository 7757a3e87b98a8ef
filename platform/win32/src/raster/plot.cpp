#include "raster/plot.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <mutex>

#include "gdi/bitmap.h"

namespace vp::impl {

namespace {

// Storage of finished span sets, handed to the next one: drawing a shape
// then allocates nothing once the first few shapes have been drawn. Made
// once and never freed, so that no exit-time order can pull it away.
struct SpareRuns {
    std::mutex m_lock;
    std::vector<std::vector<SpanSet::Run>> m_spare;
};

// The language makes the first call of this static thread-safe; from then on m_lock guards the
// pool.
SpareRuns& Spare() {
    static SpareRuns* spare = new SpareRuns;
    return *spare;
}

}  // namespace

// Takes over the last spare array, if there is one. Clearing it drops the old runs but keeps the
// capacity; without a spare the set starts with no storage.
SpanSet::SpanSet() {
    SpareRuns& spare = Spare();
    std::lock_guard<std::mutex> hold(spare.m_lock);
    if (!spare.m_spare.empty()) {
        m_runs.swap(spare.m_spare.back());
        spare.m_spare.pop_back();
        m_runs.clear();
    }
}

SpanSet::~SpanSet() {
    if (m_runs.capacity() == 0) {
        return;
    }
    SpareRuns& spare = Spare();
    std::lock_guard<std::mutex> hold(spare.m_lock);
    // At most 16 arrays are kept; beyond that the vector frees its storage as usual. The old runs
    // stay in a spare array until the constructor clears them.
    if (spare.m_spare.size() < 16) {
        spare.m_spare.emplace_back();
        spare.m_spare.back().swap(m_runs);
    }
}

void SpanSet::Sort() const {
    if (m_sorted || m_runs.empty()) {
        m_sorted = true;
        return;
    }
    m_sorted = true;
    // Shapes add their runs a piece at a time, each piece top to bottom, so
    // rows come round again and again. Over a compact range of rows the runs
    // are dealt into rows first (a counting sort, which keeps their order),
    // then each row is sorted on its own; the order is the same as one sort
    // of the whole array would give, as runs compare on all their fields.
    auto [lowest, highest] = std::minmax_element(m_runs.begin(), m_runs.end(),
                                                 [](const Run& a, const Run& b) { return a.y < b.y; });
    long long rows = static_cast<long long>(highest->y) - lowest->y + 1;
    if (rows > static_cast<long long>(m_runs.size()) * 4 + 64) {
        std::sort(m_runs.begin(), m_runs.end());
        return;
    }
    int top = lowest->y;
    static thread_local std::vector<size_t> starts;
    static thread_local std::vector<Run> dealt;
    starts.assign(static_cast<size_t>(rows) + 1, 0);
    for (const Run& run : m_runs) {
        ++starts[static_cast<size_t>(run.y - top) + 1];
    }
    for (size_t row = 1; row < starts.size(); ++row) {
        starts[row] += starts[row - 1];
    }
    dealt.resize(m_runs.size());
    for (const Run& run : m_runs) {
        dealt[starts[static_cast<size_t>(run.y - top)]++] = run;
    }
    // starts[row] is now where the next row begins.
    size_t begin = 0;
    for (size_t row = 0; row + 1 < starts.size(); ++row) {
        size_t end = starts[row];
        if (end - begin > 1) {
            std::sort(dealt.begin() + static_cast<std::ptrdiff_t>(begin),
                      dealt.begin() + static_cast<std::ptrdiff_t>(end));
        }
        begin = end;
    }
    m_runs.swap(dealt);
}

COLORREF ApplyRop2(int rop2, COLORREF pen, COLORREF destination) {
    // R2_ codes minus one are truth tables: bit (pen << 1 | destination).
    unsigned table = static_cast<unsigned>(rop2 - 1) & 0xF;
    // R2_XORPEN is 7, so its table is 6: bits 1 and 2 give pen xor destination. R2_COPYPEN is 13,
    // table 12, and bits 2 and 3 together give the pen alone.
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
    // The complements set the top byte, which is no part of the colour.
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
            // The background mode is for text, hatches and styled pens: a
            // pattern's 1 bits are the background colour in either mode.
            *colour = brush.m_patternBits[index] ? state.m_bkColour : state.m_textColour;
            return true;
        }
        default:
            return false;
    }
}

Painter::Painter(DeviceContext& dc)
    : m_dc(dc), m_surface(DcSurface(dc)), m_contextClip(DcClipRect(dc)), m_direct(RowsAreDirect()),
      m_bytesPerPixel(m_surface.Format().m_bitsPerPixel / 8) {}

void Painter::Plot(int x, int y, COLORREF colour, int rop2) {
    if (x < m_contextClip.left || x >= m_contextClip.right || y < m_contextClip.top || y >= m_contextClip.bottom) {
        return;
    }
    int sx = x + m_dc.m_origin.x;
    int sy = y + m_dc.m_origin.y;
    if (rop2 == R2_COPYPEN && m_direct) {
        // Inside the clip, so inside the surface: straight into the row.
        BYTE* at = m_surface.Row(sy) + static_cast<size_t>(sx) * m_bytesPerPixel;
        at[0] = GetBValue(colour);
        at[1] = GetGValue(colour);
        at[2] = GetRValue(colour);
        if (m_bytesPerPixel == 4) {
            at[3] = 0;
        }
        m_surface.MarkWritten(sy, sx, sx + 1);
        return;
    }
    COLORREF result = rop2 == R2_COPYPEN ? colour : ApplyRop2(rop2, colour, m_surface.Pixel(sx, sy));
    m_surface.SetPixel(sx, sy, result);
}

namespace {

// The pixels [x0, x1) of one row of a 24- or 32-bit surface: solid colours
// straight into the row, other modes through ApplyRop2 on the bytes there.
// colourAt(x) gives the colour at x, or false where nothing is painted.
template <class ColourAt>
void PaintRow(BYTE* row, int bytesPerPixel, int x0, int x1, int rop2, ColourAt colourAt) {
    // The pointer steps in the loop header, so a pixel that colourAt skips still moves it on. The
    // bytes lie as blue, green, red.
    BYTE* at = row + static_cast<size_t>(x0) * bytesPerPixel;
    for (int x = x0; x < x1; ++x, at += bytesPerPixel) {
        COLORREF colour = 0;
        if (!colourAt(x, &colour)) {
            continue;
        }
        if (rop2 != R2_COPYPEN) {
            colour = ApplyRop2(rop2, colour, RGB(at[2], at[1], at[0]));
        }
        at[0] = GetBValue(colour);
        at[1] = GetGValue(colour);
        at[2] = GetRValue(colour);
        if (bytesPerPixel == 4) {
            at[3] = 0;
        }
    }
}

}  // namespace

bool Painter::RowsAreDirect() const {
    int bits = m_surface.Format().m_bitsPerPixel;
    return bits == 24 || bits == 32;
}

void Painter::Fill(const SpanSet& spans, COLORREF colour, int rop2) {
    if (!RowsAreDirect()) {
        FillPerPixel(spans, colour, rop2);
        return;
    }
    int bytesPerPixel = m_surface.Format().m_bitsPerPixel / 8;
    int ox = m_dc.m_origin.x, oy = m_dc.m_origin.y;
    SolidRowFill solid(bytesPerPixel, colour);
    spans.ForEach([&](int y, int x0, int x1) {
        if (y < m_contextClip.top || y >= m_contextClip.bottom) {
            return;
        }
        int from = std::max(x0, static_cast<int>(m_contextClip.left)) + ox;
        int to = std::min(x1, static_cast<int>(m_contextClip.right)) + ox;
        if (from >= to) {
            return;
        }
        BYTE* row = m_surface.Row(y + oy);
        if (rop2 == R2_COPYPEN) {
            solid.Fill(row, from, to);
        } else {
            PaintRow(row, bytesPerPixel, from, to, rop2, [&](int, COLORREF* c) {
                *c = colour;
                return true;
            });
        }
        m_surface.MarkWritten(y + oy, from, to);
    });
}

void Painter::Fill(const SpanSet& spans, const BrushInfo& brush, int rop2) {
    if (brush.m_style == BS_NULL) {
        return;
    }
    if (brush.m_style == BS_SOLID) {
        Fill(spans, brush.m_colour, rop2);
        return;
    }
    if (!RowsAreDirect() || brush.m_style != BS_PATTERN) {
        FillPerPixel(spans, brush, rop2);
        return;
    }
    const DcState& state = m_dc.m_state;
    int bytesPerPixel = m_surface.Format().m_bitsPerPixel / 8;
    int ox = m_dc.m_origin.x, oy = m_dc.m_origin.y;
    spans.ForEach([&](int y, int x0, int x1) {
        if (y < m_contextClip.top || y >= m_contextClip.bottom) {
            return;
        }
        int from = std::max(x0, static_cast<int>(m_contextClip.left));
        int to = std::min(x1, static_cast<int>(m_contextClip.right));
        if (from >= to) {
            return;
        }
        // The pattern's row, rotated so that entry 0 is the pixel at from.
        COLORREF colours[8];
        bool paints[8];
        for (int i = 0; i < 8; ++i) {
            paints[i] = BrushColourAt(brush, state, from + i, y, &colours[i]);
        }
        int start = from + ox;
        PaintRow(m_surface.Row(y + oy), bytesPerPixel, start, to + ox, rop2, [&](int x, COLORREF* c) {
            int i = (x - start) & 7;
            *c = colours[i];
            return paints[i];
        });
        m_surface.MarkWritten(y + oy, start, to + ox);
    });
}

void Painter::FillBox(const RECT& box, const BrushInfo& brush, int rop2) {
    LONG left = std::max(box.left, m_contextClip.left);
    LONG right = std::min(box.right, m_contextClip.right);
    LONG top = std::max(box.top, m_contextClip.top);
    LONG bottom = std::min(box.bottom, m_contextClip.bottom);
    if (brush.m_style != BS_SOLID || rop2 != R2_COPYPEN || !m_direct) {
        SpanSet spans;
        for (LONG y = top; y < bottom; ++y) {
            spans.Add(static_cast<int>(y), static_cast<int>(left), static_cast<int>(right));
        }
        Fill(spans, brush, rop2);
        return;
    }
    // Nothing of the box in the clip: no row of the surface is touched.
    if (left >= right || top >= bottom) {
        return;
    }
    int from = static_cast<int>(left) + m_dc.m_origin.x, to = static_cast<int>(right) + m_dc.m_origin.x;
    SolidRowFill solid(m_bytesPerPixel, brush.m_colour);
    // Row by row from the first, a stride apart in the memory order.
    const BitmapFormat& format = m_surface.Format();
    int first = static_cast<int>(top) + m_dc.m_origin.y;
    BYTE* bits = m_surface.Row(first);
    std::ptrdiff_t step = format.m_bottomUp ? -format.m_stride : format.m_stride;
    for (int i = 0; i < bottom - top; ++i) {
        solid.Fill(bits + i * step, from, to);
        m_surface.MarkWritten(first + i, from, to);
    }
}

void Painter::FillPerPixel(const SpanSet& spans, COLORREF colour, int rop2) {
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

// The brush is asked in context coordinates, since the brush origin is given in them; a pixel it
// leaves out never reaches Plot.
void Painter::FillPerPixel(const SpanSet& spans, const BrushInfo& brush, int rop2) {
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
