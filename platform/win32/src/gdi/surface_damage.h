// Which parts of a surface were written since they were last taken: the
// surface is cut into square tiles and a write marks its tile, so marking
// costs one store whatever the drawing call, and the tiles taken come back
// merged into a few rectangles.
#pragma once

#include <windows.h>

#include <vector>

namespace vp::impl {

class SurfaceDamage {
public:
    static constexpr int kTileShift = 5;  // 32 x 32 pixels a tile
    static constexpr int kTileSide = 1 << kTileShift;

    // Every tile starts marked: nothing of a new surface has been shown yet.
    SurfaceDamage(int width, int height);

    void Mark(int x, int y) {
        m_tiles[static_cast<size_t>(y >> kTileShift) * m_columns + static_cast<size_t>(x >> kTileShift)] = 1;
        m_any = true;
    }
    // The pixels [x0, x1) of row y; x0 < x1.
    void MarkRow(int y, int x0, int x1) {
        unsigned char* row = &m_tiles[static_cast<size_t>(y >> kTileShift) * m_columns];
        for (int tile = x0 >> kTileShift; tile <= (x1 - 1) >> kTileShift; ++tile) {
            row[tile] = 1;
        }
        m_any = true;
    }
    void MarkAll();
    // Rectangles in surface pixels, clipped to the surface and not
    // overlapping, that cover every marked tile; the marks are cleared.
    std::vector<RECT> Take();

private:
    int m_width;
    int m_height;
    int m_columns;
    int m_rows;
    bool m_any = false;
    std::vector<unsigned char> m_tiles;
};

}  // namespace vp::impl
