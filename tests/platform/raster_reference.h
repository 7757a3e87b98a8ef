// The rasterizer's old pixel-at-a-time painting, kept for the tests that
// compare the row-at-a-time paths with it on random input.
#pragma once

#include <windows.h>

#include <array>
#include <map>
#include <utility>
#include <vector>

#include "gdi/device_context.h"
#include "gdi/pen_brush.h"
#include "raster/plot.h"

namespace vptest {

// Runs per row in a map, merged when read.
class ReferenceSpans {
public:
    void Add(int y, int x0, int x1);
    // (y, x0, x1) for each merged run, rows top to bottom.
    std::vector<std::array<int, 3>> Merged() const;

private:
    std::map<int, std::vector<std::pair<int, int>>> m_rows;
};

// Painter::Plot, through Bitmap::Pixel and SetPixel.
void ReferencePlotPixel(HDC dc, int x, int y, COLORREF colour, int rop2);
// FillDcRect, pixel by pixel.
void ReferenceFillDcRect(HDC dc, const RECT& rect, COLORREF colour);
// Painter::Fill with a brush, one pixel at a time.
void ReferenceFill(HDC dc, const ReferenceSpans& spans, const vp::impl::BrushInfo& brush, int rop2);
// BitBlt, one pixel at a time.
BOOL ReferenceBitBlt(HDC dest, int x, int y, int width, int height, HDC source, int srcX, int srcY, DWORD rop);
// Polygon's interior as it was scanned before the edges were listed once:
// every edge tried on every row, the crossings sorted.
void ReferencePolygonFill(const POINT* points, int count, int fillMode, const RECT& clip, ReferenceSpans* spans);

}  // namespace vptest
