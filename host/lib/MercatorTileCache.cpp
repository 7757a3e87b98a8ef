/*
 * Keeps tiles in a list ordered by use, with a hash index from key to list node. Find moves a hit
 * to the front; Insert adds at the front, then Trim drops from the back until the bytes fit the
 * budget. List, index and byte count must change together.
 */
#include "MercatorTileCache.h"

#include <bit>
#include <functional>

MercatorTileKey MakeTileKey(double zoom, long long x, long long y) {
    return MercatorTileKey{std::bit_cast<uint64_t>(zoom + 0.0), x, y};  // + 0.0: -0 and 0 are one zoom
}

size_t MercatorTileCache::KeyHash::operator()(const MercatorTileKey& key) const {
    size_t hash = std::hash<uint64_t>{}(key.zoomBits);
    hash = hash * 1000003u ^ std::hash<long long>{}(key.x);
    hash = hash * 1000003u ^ std::hash<long long>{}(key.y);
    return hash;
}

std::shared_ptr<const MercatorTile> MercatorTileCache::Find(const MercatorTileKey& key) {
    auto found = m_index.find(key);
    if (found == m_index.end()) return nullptr;
    // Relinks the node without copying it, so the iterator held in the index stays valid.
    m_entries.splice(m_entries.begin(), m_entries, found->second);
    return found->second->tile;
}

void MercatorTileCache::Insert(const MercatorTileKey& key, std::shared_ptr<const MercatorTile> tile) {
    if (!tile) return;
    auto found = m_index.find(key);
    if (found != m_index.end()) {
        m_bytes -= found->second->bytes;
        m_entries.erase(found->second);
        m_index.erase(found);
    }
    size_t bytes = tile->bgr.empty() ? EMPTY_TILE_BYTES : tile->bgr.size();
    // Tested after the old entry is gone, so an oversized replacement leaves its key with no tile.
    if (bytes > m_budget) return;
    m_entries.push_front(Entry{key, std::move(tile), bytes});
    m_index.emplace(key, m_entries.begin());
    m_bytes += bytes;
    Trim();
}

void MercatorTileCache::SetBudget(size_t byteBudget) {
    m_budget = byteBudget;
    Trim();
}

void MercatorTileCache::Trim() {
    while (m_bytes > m_budget && !m_entries.empty()) {
        // A reference into the last node: its size and key must be used before pop_back destroys
        // it.
        const Entry& oldest = m_entries.back();
        m_bytes -= oldest.bytes;
        m_index.erase(oldest.key);
        m_entries.pop_back();
    }
}
