// The hit records bucketed by where a pointer can hit them. Each record
// reaches a little beyond its own rectangle (the tolerances of the hit
// test); a record is listed in every cell its reach touches, so the records
// of a cell are all that a pointer in it can hit.
#include "interact/HitGrid.h"

#include "model/Document.h"
#include "render/GdiSelect.h"
#include "render/ShapeMarks.h"

#include <algorithm>
#include <climits>
#include <utility>

namespace {

constexpr int kGridCellSize = 16;
constexpr long long kGridMaxCells = 1 << 18;
// The handle, anchor and outline tolerance of the hit test.
constexpr long long kNearReach = 4;
// Beyond the line-width tolerance: the perpendicular foot may stand a
// pixel outside the segment's box and is rounded by half a pixel.
constexpr long long kSegmentSlack = 2;
constexpr long long kVertexExtra = 4;

struct Reach {
    long long left, top, right, bottom;  // inclusive
};

Reach Around(long long x, long long y, long long margin) { return Reach{x - margin, y - margin, x + margin, y + margin}; }

Reach Inflated(const RECT& box, long long mx, long long my) {
    return Reach{box.left - mx, box.top - my, box.right + mx, box.bottom + my};
}

// Calls add(reach) for the areas where a pointer can hit record r; a figure
// that is gone reaches everywhere, as nothing is known of its line width.
template <typename Add>
void ForEachReach(const HandleRecord& r, const CDrawShape* runShape, Add add) {
    RECT raw = {r.left, r.top, r.right, r.bottom};
    RECT box = NormalisedRect(raw);
    switch (r.kind) {
        case HIT_LINE_VERTEX:
        case HIT_POLYGON_VERTEX: {
            if (!runShape) {
                add(Reach{LLONG_MIN / 4, LLONG_MIN / 4, LLONG_MAX / 4, LLONG_MAX / 4});
                return;
            }
            long long tolerance = static_cast<long long>(runShape->m_lineFill.lineWidth) + kVertexExtra;
            if (tolerance < 0) return;  // neither the vertex nor the segment can be hit
            add(Inflated(box, tolerance + kSegmentSlack, tolerance + kSegmentSlack));
            return;
        }
        case HIT_RECT_HANDLE: {
            // The outline and the handles on it: four bands along the edges.
            long long m = kNearReach;
            add(Reach{box.left - m, box.top - m, box.left + m, box.bottom + m});
            add(Reach{box.right - m, box.top - m, box.right + m, box.bottom + m});
            add(Reach{box.left - m, box.top - m, box.right + m, box.top + m});
            add(Reach{box.left - m, box.bottom - m, box.right + m, box.bottom + m});
            return;
        }
        case HIT_ELLIPSE_HANDLE: {
            // The band reaches 1.025 half axes out, the centre is a whole
            // pixel: a 64th of the box and four pixels cover both.
            long long width = static_cast<long long>(box.right) - box.left;
            long long height = static_cast<long long>(box.bottom) - box.top;
            add(Inflated(box, width / 64 + kNearReach, height / 64 + kNearReach));
            return;
        }
        case HIT_ANCHOR:
            add(Around(r.left, r.top, kNearReach));
            return;
        case HIT_LINE_HANDLE:
        case HIT_POLYGON_HANDLE:
        case HIT_TEXT_HANDLE:
            for (int h = 0; h < HANDLE_COUNT; ++h) {
                POINT handle = HandlePoint(raw, h);
                add(Around(handle.x, handle.y, kNearReach));
            }
            return;
        case HIT_TEXT_BODY:
            add(Reach{box.left, box.top, static_cast<long long>(box.right) - 1, static_cast<long long>(box.bottom) - 1});
            return;
        default:
            return;  // never hit
    }
}

bool IsVertexKind(int kind) { return kind == HIT_LINE_VERTEX || kind == HIT_POLYGON_VERTEX; }

}  // namespace

void CHitGrid::Clear() {
    m_built = false;
    m_layer = nullptr;
    m_entries.clear();
    m_cellStart.clear();
    m_every.clear();
    m_runFirst.clear();
}

void CHitGrid::Build(const CArray<HandleRecord>& records, CDrawLayer* layer, const RECT& area, long long serial) {
    m_built = true;
    m_layer = layer;
    m_serial = serial;
    m_count = records.GetSize();
    RECT grid = NormalisedRect(area);
    long long width = std::max(1L, static_cast<long>(grid.right - grid.left));
    long long height = std::max(1L, static_cast<long>(grid.bottom - grid.top));
    m_cellSize = kGridCellSize;
    while (((width + m_cellSize - 1) / m_cellSize) * ((height + m_cellSize - 1) / m_cellSize) > kGridMaxCells)
        m_cellSize *= 2;
    m_originX = grid.left;
    m_originY = grid.top;
    m_columns = static_cast<int>((width + m_cellSize - 1) / m_cellSize);
    m_rows = static_cast<int>((height + m_cellSize - 1) / m_cellSize);
    size_t cells = static_cast<size_t>(m_columns) * static_cast<size_t>(m_rows);

    m_every.resize(static_cast<size_t>(m_count));
    m_runFirst.resize(static_cast<size_t>(m_count));
    for (int i = 0; i < m_count; ++i) {
        m_every[static_cast<size_t>(i)] = i;
        const HandleRecord& r = records[i];
        bool continues = i > 0 && IsVertexKind(r.kind) && IsVertexKind(records[i - 1].kind) &&
                         records[i - 1].figure == r.figure;
        m_runFirst[static_cast<size_t>(i)] = continues ? m_runFirst[static_cast<size_t>(i - 1)] : i;
    }

    m_reachLeft = m_reachTop = LLONG_MAX;
    m_reachRight = m_reachBottom = LLONG_MIN;
    long long gridRight = static_cast<long long>(m_originX) + static_cast<long long>(m_columns) * m_cellSize - 1;
    long long gridBottom = static_cast<long long>(m_originY) + static_cast<long long>(m_rows) * m_cellSize - 1;
    std::vector<int> lastListed(cells, -1);
    // Two passes: count each cell's records, then list them in record order.
    auto visit = [&](auto listed) {
        std::fill(lastListed.begin(), lastListed.end(), -1);
        for (int i = 0; i < m_count; ++i) {
            const HandleRecord& r = records[i];
            // A run of vertices goes by the line width of the figure of its last record.
            const CDrawShape* runShape = nullptr;
            if (IsVertexKind(r.kind) && layer) runShape = std::as_const(*layer).GetShape(r.figure);
            ForEachReach(r, runShape, [&](const Reach& reach) {
                m_reachLeft = std::min(m_reachLeft, reach.left);
                m_reachTop = std::min(m_reachTop, reach.top);
                m_reachRight = std::max(m_reachRight, reach.right);
                m_reachBottom = std::max(m_reachBottom, reach.bottom);
                long long left = std::max<long long>(reach.left, m_originX);
                long long top = std::max<long long>(reach.top, m_originY);
                long long right = std::min(reach.right, gridRight);
                long long bottom = std::min(reach.bottom, gridBottom);
                if (left > right || top > bottom) return;
                int c0 = static_cast<int>((left - m_originX) / m_cellSize);
                int c1 = static_cast<int>((right - m_originX) / m_cellSize);
                int r0 = static_cast<int>((top - m_originY) / m_cellSize);
                int r1 = static_cast<int>((bottom - m_originY) / m_cellSize);
                for (int row = r0; row <= r1; ++row) {
                    for (int column = c0; column <= c1; ++column) {
                        size_t cell = static_cast<size_t>(row) * static_cast<size_t>(m_columns) + column;
                        if (lastListed[cell] == i) continue;
                        lastListed[cell] = i;
                        listed(cell, i);
                    }
                }
            });
        }
    };
    m_cellStart.assign(cells + 1, 0);
    visit([&](size_t cell, int) { ++m_cellStart[cell + 1]; });
    for (size_t cell = 0; cell < cells; ++cell) m_cellStart[cell + 1] += m_cellStart[cell];
    m_entries.resize(static_cast<size_t>(m_cellStart[cells]));
    std::vector<int> fill(m_cellStart.begin(), m_cellStart.end() - 1);
    visit([&](size_t cell, int i) { m_entries[static_cast<size_t>(fill[cell]++)] = i; });
}

const int* CHitGrid::Candidates(int x, int y, int* count) const {
    *count = 0;
    if (!m_built || x < m_reachLeft || x > m_reachRight || y < m_reachTop || y > m_reachBottom) {
        return nullptr;
    }
    long long column = (static_cast<long long>(x) - m_originX);
    long long row = (static_cast<long long>(y) - m_originY);
    if (column < 0 || row < 0 || column >= static_cast<long long>(m_columns) * m_cellSize ||
        row >= static_cast<long long>(m_rows) * m_cellSize) {
        // Off the grid, where records still reach: every record.
        *count = m_count;
        return m_every.data();
    }
    size_t cell = static_cast<size_t>(row / m_cellSize) * static_cast<size_t>(m_columns) +
                  static_cast<size_t>(column / m_cellSize);
    *count = m_cellStart[cell + 1] - m_cellStart[cell];
    return m_entries.data() + m_cellStart[cell];
}
