#include "TerrainBaseMap.h"

#include <algorithm>
#include <cstring>

#include "Terrain.h"

namespace {

// Views kept: about 6 MB each at 1920 x 1080.
constexpr size_t TERRAIN_KEPT_VIEWS = 4;

// Rows are padded to a multiple of four bytes: 5 pixels take 15 bytes, 15 + 3 = 18, and clearing
// the low two bits gives 16.
size_t Stride(SIZE size) { return static_cast<size_t>((size.cx * 3 + 3) & ~3); }

// Compares bits rather than using ==, so 0.0 and -0.0 differ, while a NaN matches its own bits.
bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

bool SameRange(const std::vector<double>& a, size_t aFirst, const std::vector<double>& b, size_t bFirst, size_t count) {
    return std::memcmp(a.data() + aFirst, b.data() + bFirst, count * sizeof(double)) == 0;
}

// The offset d with now[i] == before[i + d] over the whole overlap, found
// from where either list's first entry stands in the other.
bool FindShift(const std::vector<double>& now, const std::vector<double>& before, int* shift) {
    size_t n = now.size();
    if (n == 0 || before.size() != n) return false;
    // Here now begins inside before: for before {1, 2, 3, 4} and now {3, 4, 5, 6}, j = 2 matches
    // two entries and the shift is 2.
    for (size_t j = 0; j < n; ++j) {
        if (SameBits(before[j], now[0]) && SameRange(now, 0, before, j, n - j)) {
            *shift = static_cast<int>(j);
            return true;
        }
    }
    // The opposite direction, from 1 because 0 was tried above: the same lists exchanged give j =
    // 2 and the shift -2.
    for (size_t j = 1; j < n; ++j) {
        if (SameBits(now[j], before[0]) && SameRange(now, j, before, 0, n - j)) {
            *shift = -static_cast<int>(j);
            return true;
        }
    }
    return false;
}

}  // namespace

bool TerrainBaseMap::FindScroll(const KeptView& keptView, const ViewSamples& samples, int* dx, int* dy) {
    const ViewSamples& kept = keptView.samples;
    if (keptView.terrain.empty() || kept.size.cx != samples.size.cx || kept.size.cy != samples.size.cy) return false;
    if (!SameBits(kept.shift.lat, samples.shift.lat) || !SameBits(kept.shift.lon, samples.shift.lon) ||
        !SameBits(kept.radiansPerPixel, samples.radiansPerPixel) ||
        TerrainOctaves(kept.finestMetres) != TerrainOctaves(samples.finestMetres))
        return false;
    int sx = 0, sy = 0, sx2 = 0;
    if (!FindShift(samples.lats, kept.lats, &sy) || !FindShift(samples.cosLons, kept.cosLons, &sx) ||
        !FindShift(samples.sinLons, kept.sinLons, &sx2) || sx != sx2)
        return false;
    *dx = sx;
    *dy = sy;
    return true;
}

void TerrainBaseMap::Render(const MapView& view, int mapDatum, DatumConverter& datums, BYTE* bits) {
    SIZE size = view.ViewSize();
    if (size.cx <= 0 || size.cy <= 0 || !bits) return;
    ViewSamples samples = SampleView(view, mapDatum, datums);
    size_t stride = Stride(size);
    size_t bytes = stride * static_cast<size_t>(size.cy);
    // Of the kept views that serve, the one that leaves the least to render:
    // the same view where one is kept, not a neighbour scrolled to it.
    int dx = 0, dy = 0;
    size_t found = m_kept.size();
    long long leastUncovered = 0;
    for (size_t i = 0; i < m_kept.size(); ++i) {
        int sx = 0, sy = 0;
        if (!FindScroll(m_kept[i], samples, &sx, &sy) || std::abs(sx) >= size.cx || std::abs(sy) >= size.cy) continue;
        long long uncovered = static_cast<long long>(std::abs(sx)) * size.cy + static_cast<long long>(std::abs(sy)) * size.cx;
        if (found < m_kept.size() && uncovered >= leastUncovered) continue;
        found = i;
        leastUncovered = uncovered;
        dx = sx;
        dy = sy;
    }
    if (found < m_kept.size()) {
        // In front now; past the limit below, the least recently used goes.
        std::rotate(m_kept.begin(), m_kept.begin() + static_cast<ptrdiff_t>(found),
                    m_kept.begin() + static_cast<ptrdiff_t>(found) + 1);
        ++m_reusedRenders;
    }
    if (found == m_kept.size() || dx != 0 || dy != 0) {
        // A new view, in room that a dropped one left where there is some.
        std::vector<BYTE> terrain;
        terrain.swap(m_scratch);
        if (found < m_kept.size()) {
            ++m_scrolledRenders;
            // The kept pixels move by the scroll; the strips it uncovered
            // are rendered as a full render would render them. The view
            // scrolled from stays kept too: a drag back finds it whole.
            const std::vector<BYTE>& before = m_kept.front().terrain;
            terrain.resize(bytes);
            size_t rowBytes = static_cast<size_t>(size.cx) * 3;
            for (int y = 0; y < size.cy; ++y)  // row padding as a new buffer has it
                std::memset(terrain.data() + static_cast<size_t>(y) * stride + rowBytes, 0, stride - rowBytes);
            int x0 = std::max(0, -dx), x1 = std::min<int>(size.cx, size.cx - dx);
            for (int y = std::max(0, -dy); y < std::min<int>(size.cy, size.cy - dy); ++y) {
                BYTE* to = terrain.data() + static_cast<size_t>(size.cy - 1 - y) * stride;
                const BYTE* from = before.data() + static_cast<size_t>(size.cy - 1 - (y + dy)) * stride;
                std::memcpy(to + static_cast<size_t>(x0) * 3, from + static_cast<size_t>(x0 + dx) * 3,
                            static_cast<size_t>(x1 - x0) * 3);
            }
            int y0 = std::max(0, -dy), y1 = std::min<int>(size.cy, size.cy - dy);
            RenderTerrain(samples, terrain.data(), RECT{0, 0, size.cx, y0});
            RenderTerrain(samples, terrain.data(), RECT{0, y1, size.cx, size.cy});
            RenderTerrain(samples, terrain.data(), RECT{0, y0, x0, y1});
            RenderTerrain(samples, terrain.data(), RECT{x1, y0, size.cx, y1});
        } else {
            terrain.assign(bytes, 0);
            RenderTerrain(samples, terrain.data(), RECT{0, 0, size.cx, size.cy});
        }
        if (m_kept.size() >= TERRAIN_KEPT_VIEWS) {
            m_scratch.swap(m_kept.back().terrain);
            m_kept.pop_back();
        }
        m_kept.insert(m_kept.begin(), KeptView{ViewSamples{}, std::move(terrain)});
    }
    m_kept.front().samples = std::move(samples);
    std::memcpy(bits, m_kept.front().terrain.data(), bytes);
    DrawGraticule(view, bits);
}

BaseMapInfo TerrainBaseMap::Info() const {
    BaseMapInfo info;
    info.kind = "terrain";
    return info;
}
