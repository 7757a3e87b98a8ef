// Web Mercator tiles of a raster base map, kept so that panning and
// repainting do not read them again: keyed by the zoom and the tile's x and
// y, held within a byte budget, the least recently used dropped first.
#pragma once

#include <PluginIf.h>

#include <cstdint>
#include <list>
#include <memory>
#include <unordered_map>
#include <vector>

constexpr int MERCATOR_TILE_SIDE = 256;

// One tile's pixels, already laid over the background: rows top-down, three
// bytes a pixel, blue-green-red. Empty when the whole tile is background.
struct MercatorTile {
    std::vector<BYTE> bgr;
};

struct MercatorTileKey {
    uint64_t zoomBits = 0;  // the view's zoom, bit for bit: fractional zooms have their own tiles
    long long x = 0;
    long long y = 0;
    bool operator==(const MercatorTileKey&) const = default;
};

MercatorTileKey MakeTileKey(double zoom, long long x, long long y);

class MercatorTileCache {
public:
    static constexpr size_t DEFAULT_BUDGET = 96u << 20;
    // What a tile of background alone is charged, so that a budget also
    // bounds how many of them are kept.
    static constexpr size_t EMPTY_TILE_BYTES = 64;

    explicit MercatorTileCache(size_t byteBudget = DEFAULT_BUDGET) : m_budget(byteBudget) {}

    // The tile, now the most recently used; null when it is not kept.
    std::shared_ptr<const MercatorTile> Find(const MercatorTileKey& key);
    // Keeps the tile (replacing one under the same key) and drops the least
    // recently used until the budget holds. A tile alone over the budget is
    // not kept. Callers keep their shared pointers valid after a drop.
    void Insert(const MercatorTileKey& key, std::shared_ptr<const MercatorTile> tile);

    void SetBudget(size_t byteBudget);
    size_t Budget() const { return m_budget; }
    size_t Bytes() const { return m_bytes; }
    size_t Count() const { return m_entries.size(); }

private:
    struct KeyHash {
        size_t operator()(const MercatorTileKey& key) const;
    };
    struct Entry {
        MercatorTileKey key;
        std::shared_ptr<const MercatorTile> tile;
        size_t bytes = 0;
    };
    void Trim();

    size_t m_budget;
    size_t m_bytes = 0;
    std::list<Entry> m_entries;  // most recently used first
    std::unordered_map<MercatorTileKey, std::list<Entry>::iterator, KeyHash> m_index;
};
