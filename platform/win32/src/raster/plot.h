// Where every drawing call ends: shapes become spans of pixels, painted
// through the context's clip with its ROP2 mode and brush.
#pragma once

#include <windows.h>

#include <algorithm>
#include <vector>

#include "gdi/device_context.h"
#include "gdi/pen_brush.h"

namespace vp::impl {

class Bitmap;

// The pixels of one shape as merged runs per row, so a pixel covered twice
// is painted once (which matters for R2_XORPEN). The runs live in one flat
// array whose storage is reused from shape to shape.
class SpanSet {
public:
    struct Run {
        int y;
        int x0;
        int x1;
        bool operator<(const Run& other) const {
            return y != other.y ? y < other.y : x0 != other.x0 ? x0 < other.x0 : x1 < other.x1;
        }
    };

    SpanSet();
    ~SpanSet();
    SpanSet(const SpanSet&) = delete;
    SpanSet& operator=(const SpanSet&) = delete;
    SpanSet(SpanSet&& other) noexcept : m_runs(std::move(other.m_runs)), m_sorted(other.m_sorted) {}

    // Context coordinates, x1 excluded.
    void Add(int y, int x0, int x1) {
        if (x0 < x1) {
            m_sorted = m_sorted && (m_runs.empty() || !(Run{y, x0, x1} < m_runs.back()));
            m_runs.push_back(Run{y, x0, x1});
        }
    }
    // Calls visit(y, x0, x1) for each merged run, rows top to bottom.
    template <class Visit>
    void ForEach(Visit visit) const {
        Sort();
        size_t i = 0;
        while (i < m_runs.size()) {
            int y = m_runs[i].y;
            int x0 = m_runs[i].x0;
            int x1 = m_runs[i].x1;
            for (++i; i < m_runs.size() && m_runs[i].y == y && m_runs[i].x0 <= x1; ++i) {
                x1 = std::max(x1, m_runs[i].x1);
            }
            visit(y, x0, x1);
        }
    }
    bool Empty() const { return m_runs.empty(); }
    // The runs as added, in row order (merged only if they were added merged).
    const std::vector<Run>& SortedRuns() const {
        Sort();
        return m_runs;
    }

private:
    void Sort() const;
    mutable std::vector<Run> m_runs;
    mutable bool m_sorted = true;
};

// The R2_ mode applied to a pen colour and the destination pixel.
COLORREF ApplyRop2(int rop2, COLORREF pen, COLORREF destination);

// The brush's colour at a pixel of the context (pattern brushes follow the
// brush origin); false where the brush leaves the pixel alone.
bool BrushColourAt(const BrushInfo& brush, const DcState& state, int x, int y, COLORREF* colour);

class Painter {
public:
    explicit Painter(DeviceContext& dc);

    // The clip in context coordinates: shapes need not make rows outside it.
    const RECT& Clip() const { return m_contextClip; }
    bool ClipIsEmpty() const { return m_contextClip.left >= m_contextClip.right; }

    void Plot(int x, int y, COLORREF colour, int rop2);
    void Fill(const SpanSet& spans, COLORREF colour, int rop2);
    void Fill(const SpanSet& spans, const BrushInfo& brush, int rop2);
    // The pixels of box (context coordinates, clipped here) as Fill paints
    // them for a set of one run per row: a solid copy goes straight into
    // the rows, without the set.
    void FillBox(const RECT& box, const BrushInfo& brush, int rop2);

private:
    // 24- and 32-bit surfaces are painted a row at a time; monochrome ones
    // a pixel at a time.
    bool RowsAreDirect() const;
    void FillPerPixel(const SpanSet& spans, COLORREF colour, int rop2);
    void FillPerPixel(const SpanSet& spans, const BrushInfo& brush, int rop2);

    DeviceContext& m_dc;
    Bitmap& m_surface;
    RECT m_contextClip;
    bool m_direct;
    int m_bytesPerPixel;
};

}  // namespace vp::impl
