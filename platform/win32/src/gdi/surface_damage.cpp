/*
 * Keeps one mark per tile and turns the marks into rectangles on request. The constructor and
 * MarkAll set every mark; Take merges the marked tiles, clears them and so starts the next round.
 * m_any goes along with the marks and lets Take return at once when nothing was written.
 */
#include "gdi/surface_damage.h"

#include <algorithm>

namespace vp::impl {

// Tile counts round up so that a partial tile at the edge is counted: a width of 100 gives (100 +
// 31) / 32 = 4 columns.
SurfaceDamage::SurfaceDamage(int width, int height)
    : m_width(width),
      m_height(height),
      m_columns((width + kTileSide - 1) / kTileSide),
      m_rows((height + kTileSide - 1) / kTileSide),
      m_tiles(static_cast<size_t>(m_columns) * m_rows, 0) {
    MarkAll();
}

void SurfaceDamage::MarkAll() {
    std::fill(m_tiles.begin(), m_tiles.end(), 1);
    m_any = true;
}

std::vector<RECT> SurfaceDamage::Take() {
    std::vector<RECT> rects;
    if (!m_any) return rects;
    // Runs of marked tiles along each tile row; a run that continues one of
    // the row above with the same columns grows that rectangle downwards.
    std::vector<size_t> open;  // rects that end at the row above
    for (int row = 0; row < m_rows; ++row) {
        std::vector<size_t> next;
        int top = row * kTileSide;
        int bottom = std::min(top + kTileSide, m_height);
        const unsigned char* tiles = m_tiles.data() + static_cast<size_t>(row) * m_columns;
        for (int column = 0; column < m_columns;) {
            if (!tiles[column]) {
                ++column;
                continue;
            }
            int first = column;
            while (column < m_columns && tiles[column]) ++column;
            LONG left = first * kTileSide;
            // The last tile may stick out past the surface: at width 100, a run ending at column 4
            // stops at 100, not 128.
            LONG right = std::min(column * kTileSide, m_width);
            auto above = std::find_if(open.begin(), open.end(), [&](size_t index) {
                return rects[index].left == left && rects[index].right == right;
            });
            if (above != open.end()) {
                rects[*above].bottom = bottom;
                next.push_back(*above);
            } else {
                rects.push_back(RECT{left, top, right, bottom});
                next.push_back(rects.size() - 1);
            }
        }
        // A rectangle that this row did not continue drops out here and can no longer grow.
        open = std::move(next);
    }
    std::fill(m_tiles.begin(), m_tiles.end(), 0);
    m_any = false;
    return rects;
}

}  // namespace vp::impl
