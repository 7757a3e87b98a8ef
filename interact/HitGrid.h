// A uniform grid over the view that lists, for each cell, the hit records
// that could be hit by a pointer in it, so that a mouse move looks at the
// few records near the pointer instead of every record of the drawing.
#pragma once

#include "render/HitRecords.h"

#include <vector>

class CDrawLayer;

class CHitGrid {
public:
    // Lists every record of `records` in the cells of the area around it
    // where a pointer can hit it, over `area` (view pixels; records and
    // pointers outside it are handled by WalksEverything). The line widths
    // of the layer's figures set how far their vertices and segments reach.
    void Build(const CArray<HandleRecord>& records, CDrawLayer* layer, const RECT& area, long long serial);
    // Built for these records: the same layer, list serial and count.
    bool IsFor(const CDrawLayer* layer, long long serial, int count) const {
        return m_built && m_layer == layer && m_serial == serial && m_count == count;
    }
    void Clear();

    // The indices of the records a pointer at (x, y) can hit, ascending;
    // *count entries. Outside the grid's area it is every record, unless
    // no record reaches that far (then none).
    const int* Candidates(int x, int y, int* count) const;

    // The first record of the run of vertex records that ends at `index`
    // (the figure's vertices stand together and are tested as one).
    int RunFirst(int index) const { return m_runFirst[static_cast<size_t>(index)]; }

private:
    bool m_built = false;
    const CDrawLayer* m_layer = nullptr;
    long long m_serial = -1;
    int m_count = 0;
    int m_cellSize = 16;
    int m_originX = 0, m_originY = 0;
    int m_columns = 0, m_rows = 0;
    // The reach of all records together; a pointer outside it hits nothing.
    long long m_reachLeft = 0, m_reachTop = 0, m_reachRight = -1, m_reachBottom = -1;
    std::vector<int> m_cellStart;  // m_columns * m_rows + 1 offsets into m_entries
    std::vector<int> m_entries;
    std::vector<int> m_every;      // 0 .. count - 1
    std::vector<int> m_runFirst;
};
