/*
 * Paints a view from a raster by finding the world-grid tiles under it and copying their pixels
 * into a bottom-up 24-bit bitmap. For a file, Render reads the missing tiles before it returns, on
 * several threads with a reader each. For a network service it queues them and paints background;
 * worker threads leave results in m_arrived, and TakeArrivals has to move them into the cache
 * before a later Render can show them. The cache and m_pending are used without the lock, so
 * Render and TakeArrivals belong on one thread.
 */
#include "RasterBaseMap.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <thread>

namespace {

// Metres from the middle of the Web Mercator square to its edge; TileBox spreads twice this over
// the world's pixels.
constexpr double MERCATOR_HALF_WORLD = 20037508.342789244;

// A tile of the view: where it is in the world and, once had, its pixels.
struct ViewTile {
    MercatorTileKey key;
    MercatorBox box;
    bool covered = false;  // the raster reaches into the box
    // Null paints as background. Shared ownership keeps the pixels alive through the paint,
    // whatever the cache drops meanwhile.
    std::shared_ptr<const MercatorTile> pixels;
};

bool Overlaps(const MercatorBox& a, const MercatorBox& b) {
    // Strict comparisons: boxes that merely share an edge do not overlap, so such a tile is not
    // read.
    return a.west < b.east && b.west < a.east && a.south < b.north && b.south < a.north;
}

// Tile (tx, ty) of a world world pixels wide. GDAL samples pixel centres,
// the view samples PixelToPos at whole world pixels, so the box starts
// half a pixel before the tile's first world pixel.
MercatorBox TileBox(long long tx, long long ty, double world) {
    // With a world of 1024 pixels this is about 39135.76 metres, so tile 0 starts half of that,
    // 19567.88 metres, west of the world's edge.
    double metresPerPixel = 2 * MERCATOR_HALF_WORLD / world;
    double left = static_cast<double>(tx * MERCATOR_TILE_SIDE) - 0.5;
    double top = static_cast<double>(ty * MERCATOR_TILE_SIDE) - 0.5;
    // West, south, east, north. Rows count down from the north while metres grow upwards, so the
    // south edge comes from the row's far end.
    return MercatorBox{left * metresPerPixel - MERCATOR_HALF_WORLD,
                       MERCATOR_HALF_WORLD - (top + MERCATOR_TILE_SIDE) * metresPerPixel,
                       (left + MERCATOR_TILE_SIDE) * metresPerPixel - MERCATOR_HALF_WORLD,
                       MERCATOR_HALF_WORLD - top * metresPerPixel};
}

void PutBackground(BYTE* pixel) {
    // Blue, green, red: the byte order of the bitmap and of the tiles' bgr data.
    pixel[0] = GetBValue(RASTER_BACKGROUND);
    pixel[1] = GetGValue(RASTER_BACKGROUND);
    pixel[2] = GetRValue(RASTER_BACKGROUND);
}

}  // namespace

std::unique_ptr<RasterBaseMap> RasterBaseMap::Open(const std::string& path, std::string* error) {
    auto reader = std::make_unique<RasterTileReader>();
    if (!reader->Open(path, error)) return nullptr;
    std::unique_ptr<RasterBaseMap> map(new RasterBaseMap);
    map->m_path = path;
    // Render takes bounds and read limits from this first reader, so a map is never handed out
    // without one.
    map->m_readers.push_back(std::move(reader));
    map->m_service = RasterTileReader::IsNetworkService(path);
    return map;
}

RasterBaseMap::~RasterBaseMap() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Set under the lock, so a worker about to sleep cannot miss it. The lock is released
        // before the joins, since a worker finishing a read needs it to hand the tile over.
        m_stopping = true;
        m_requests.clear();
    }
    m_wake.notify_all();
    // A worker inside a read finishes it first, within the service's time limit.
    for (std::thread& worker : m_workers) worker.join();
}

void RasterBaseMap::Request(const MercatorTileKey& key, const MercatorBox& box) {
    // A key stays pending until TakeArrivals removes it, so repaints during a slow read do not
    // queue the tile again.
    if (std::find(m_pending.begin(), m_pending.end(), key) != m_pending.end()) return;
    m_pending.push_back(key);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_requests.push_back(TileRequest{key, box, nullptr});
    }
    // Threads are added one a request while more tiles are pending than there are workers: a third
    // pending tile starts a third worker, up to MAX_READERS. They then live until the destructor.
    if (m_workers.size() < MAX_READERS && m_workers.size() < m_pending.size())
        m_workers.emplace_back(&RasterBaseMap::Work, this);
    m_wake.notify_one();
}

void RasterBaseMap::Work() {
    RasterTileReader reader;
    std::string error;
    // If this fails the worker still takes requests and returns them without pixels; otherwise
    // their keys would stay pending for good.
    bool opened = reader.Open(m_path, &error);
    for (;;) {
        TileRequest request;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || !m_requests.empty(); });
            if (m_stopping) return;
            request = std::move(m_requests.front());
            m_requests.pop_front();
        }
        auto pixels = std::make_shared<MercatorTile>();
        // Read without the lock, so painting can queue tiles and other workers can fetch theirs
        // during a slow read.
        if (opened && reader.ReadTile(request.box, RASTER_BACKGROUND, pixels.get())) request.pixels = std::move(pixels);
        std::lock_guard<std::mutex> lock(m_mutex);
        m_arrived.push_back(std::move(request));
    }
}

bool RasterBaseMap::TakeArrivals() {
    std::vector<TileRequest> arrived;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Swapped out so that the lock is held briefly and the cache is filled without it.
        arrived.swap(m_arrived);
    }
    bool shown = false;
    for (TileRequest& tile : arrived) {
        m_pending.erase(std::remove(m_pending.begin(), m_pending.end(), tile.key), m_pending.end());
        // A failed read is not kept: the next paint that shows the tile asks again.
        if (!tile.pixels) continue;
        ++m_tileReads;
        m_cache.Insert(tile.key, tile.pixels);
        shown = true;
    }
    return shown;
}

size_t RasterBaseMap::Readers(size_t wanted) {
    // The thread count may be reported as 0 when unknown, hence the lower bound of 1. Ten tiles on
    // four hardware threads get at most four readers.
    size_t limit = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, MAX_READERS);
    wanted = std::min(wanted, limit);
    while (m_readers.size() < wanted) {
        auto reader = std::make_unique<RasterTileReader>();
        std::string error;
        if (!reader->Open(m_path, &error)) break;  // the first handle still reads them all
        m_readers.push_back(std::move(reader));
    }
    return std::max<size_t>(1, std::min(wanted, m_readers.size()));
}

void RasterBaseMap::Render(const MapView& view, int mapDatum, DatumConverter& datums, BYTE* bits) {
    SIZE size = view.ViewSize();
    if (size.cx <= 0 || size.cy <= 0 || !bits) return;
    // The raster's places are WGS 84; a view in another datum looks at the
    // same place through its centre's shift.
    MapView shown = view;
    if (mapDatum != HPI_DATUM_WGS84) {
        tagGEOPOS centre{};
        datums.Convert(view.Centre(), &centre, mapDatum, HPI_DATUM_WGS84);
        shown.SetCentre(centre);
    }
    double world = shown.WorldWidth();
    // At least 1, as it divides in the column wrap below.
    long long worldPixels = std::max(1LL, std::llround(world));
    double gx0 = 0;
    double gy0 = 0;
    shown.WorldPixel(POINT{0, 0}, &gx0, &gy0);

    // Every column and row of the view on the world grid: the tile it falls
    // in (longitudes wrap; past the poles' edge is background) and its
    // place inside that tile.
    std::map<long long, int> columnSlots;
    // Slots number the distinct tiles in the order they are met. A view wide enough to repeat the
    // world maps both copies of a column to one slot, so the tile is read once.
    std::map<long long, int> rowSlots;
    std::vector<int> columnSlot(size.cx);
    std::vector<int> columnInside(size.cx);
    std::vector<int> rowSlot(size.cy);
    std::vector<int> rowInside(size.cy);
    std::vector<long long> tileXs;
    std::vector<long long> tileYs;
    for (int x = 0; x < size.cx; ++x) {
        // Rounds to the nearest world pixel, then wraps. In a world of 1024 pixels, gx0 = -3.2 at
        // x = 0 floors to -3 and becomes 1021; the remainder alone would stay negative.
        long long g = static_cast<long long>(std::floor(gx0 + x + 0.5)) % worldPixels;
        if (g < 0) g += worldPixels;
        auto [slot, added] = columnSlots.emplace(g / MERCATOR_TILE_SIDE, static_cast<int>(tileXs.size()));
        if (added) tileXs.push_back(g / MERCATOR_TILE_SIDE);
        columnSlot[x] = slot->second;
        columnInside[x] = static_cast<int>(g % MERCATOR_TILE_SIDE);
    }
    for (int y = 0; y < size.cy; ++y) {
        long long g = static_cast<long long>(std::floor(gy0 + y + 0.5));
        if (g < 0 || g >= worldPixels) {
            rowSlot[y] = -1;
            continue;
        }
        auto [slot, added] = rowSlots.emplace(g / MERCATOR_TILE_SIDE, static_cast<int>(tileYs.size()));
        if (added) tileYs.push_back(g / MERCATOR_TILE_SIDE);
        rowSlot[y] = slot->second;
        rowInside[y] = static_cast<int>(g % MERCATOR_TILE_SIDE);
    }

    // The tiles in sight: from the cache, or warped now.
    std::vector<ViewTile> tiles(tileXs.size() * tileYs.size());
    // Points into tiles, which must not be resized from here on.
    std::vector<ViewTile*> missing;
    const MercatorBox& bounds = m_readers.front()->Bounds();
    bool refused = false;
    for (size_t row = 0; row < tileYs.size(); ++row)
        for (size_t column = 0; column < tileXs.size(); ++column) {
            ViewTile& tile = tiles[row * tileXs.size() + column];
            tile.key = MakeTileKey(shown.Zoom(), tileXs[column], tileYs[row]);
            tile.box = TileBox(tileXs[column], tileYs[row], world);
            tile.covered = Overlaps(tile.box, bounds);
            if (!tile.covered) continue;
            // A tile that would read too much of the raster stays background.
            if (!m_readers.front()->CanRead(tile.box)) {
                tile.covered = false;
                refused = true;
                continue;
            }
            tile.pixels = m_cache.Find(tile.key);
            if (tile.pixels) continue;
            // A service's tile shows as background until it arrives.
            if (m_service) {
                Request(tile.key, tile.box);
            } else {
                missing.push_back(&tile);
            }
        }
    if (refused && !m_toldTooCoarse) {
        m_toldTooCoarse = true;
        std::fprintf(stderr,
                     "alveron: %s: too large to show at zoom %g without overviews (a tile would read more than %d of "
                     "its pixels each way); zoom in, or give it overviews\n",
                     m_path.c_str(), shown.Zoom(), static_cast<int>(RASTER_MAX_TILE_WINDOW));
    }
    if (!missing.empty()) {
        size_t readers = Readers(missing.size());
        std::vector<std::thread> workers;
        // Reader first takes every readers-th tile: with 3 readers and 8 tiles, reader 0 takes 0,
        // 3 and 6, reader 1 takes 1, 4 and 7, reader 2 takes 2 and 5. No tile or handle is shared,
        // so no lock is needed.
        auto readEvery = [&missing, readers, this](size_t first) {
            for (size_t i = first; i < missing.size(); i += readers) {
                auto pixels = std::make_shared<MercatorTile>();
                if (m_readers[first]->ReadTile(missing[i]->box, RASTER_BACKGROUND, pixels.get()))
                    missing[i]->pixels = std::move(pixels);
            }
        };
        for (size_t first = 1; first < readers; ++first) workers.emplace_back(readEvery, first);
        // The painting thread does the first share itself; the joins then come before the cache is
        // touched.
        readEvery(0);
        for (std::thread& worker : workers) worker.join();
        // A failed read is not kept: the next paint asks again.
        for (ViewTile* tile : missing) m_cache.Insert(tile->key, tile->pixels);
        m_tileReads += static_cast<long long>(missing.size());
    }

    // Rows are padded to a multiple of 4 bytes: 5 pixels take 15 bytes and a stride of 16.
    const int stride = (size.cx * 3 + 3) & ~3;
    for (int y = 0; y < size.cy; ++y) {
        // The view's top row goes last in the buffer.
        BYTE* out = bits + static_cast<size_t>(size.cy - 1 - y) * stride;
        if (rowSlot[y] < 0) {
            for (int x = 0; x < size.cx; ++x) PutBackground(out + x * 3);
            continue;
        }
        const ViewTile* row = &tiles[static_cast<size_t>(rowSlot[y]) * tileXs.size()];
        size_t inRow = static_cast<size_t>(rowInside[y]) * MERCATOR_TILE_SIDE;
        for (int x = 0; x < size.cx; ++x) {
            const ViewTile& tile = row[columnSlot[x]];
            if (!tile.pixels || tile.pixels->bgr.empty()) {
                PutBackground(out + x * 3);
                continue;
            }
            const BYTE* in = &tile.pixels->bgr[(inRow + columnInside[x]) * 3];
            out[x * 3] = in[0];
            out[x * 3 + 1] = in[1];
            out[x * 3 + 2] = in[2];
        }
    }
}

BaseMapInfo RasterBaseMap::Info() const {
    BaseMapInfo info;
    info.kind = "raster";
    info.path = m_path;
    info.tileReads = m_tileReads;
    info.tilesCached = static_cast<long long>(m_cache.Count());
    info.cachedBytes = static_cast<long long>(m_cache.Bytes());
    return info;
}
