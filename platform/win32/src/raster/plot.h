// Where every drawing call ends: shapes become spans of pixels, painted
// through the context's clip with its ROP2 mode and brush.
#pragma once

#include <windows.h>

#include <map>
#include <vector>

#include "gdi/device_context.h"
#include "gdi/pen_brush.h"

namespace vp::impl {

class Bitmap;

// The pixels of one shape as merged runs per row, so a pixel covered twice
// is painted once (which matters for R2_XORPEN).
class SpanSet {
public:
    // Context coordinates, x1 excluded.
    void Add(int y, int x0, int x1);
    // Calls visit(y, x0, x1) for each merged run, rows top to bottom.
    template <class Visit>
    void ForEach(Visit visit) const {
        for (const auto& [y, runs] : m_rows) {
            for (const auto& [x0, x1] : Merged(runs)) {
                visit(y, x0, x1);
            }
        }
    }
    bool Empty() const { return m_rows.empty(); }

private:
    static std::vector<std::pair<int, int>> Merged(std::vector<std::pair<int, int>> runs);
    std::map<int, std::vector<std::pair<int, int>>> m_rows;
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

private:
    DeviceContext& m_dc;
    Bitmap& m_surface;
    RECT m_contextClip;
};

}  // namespace vp::impl
