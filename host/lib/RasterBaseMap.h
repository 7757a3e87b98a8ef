// A base map from a raster GDAL reads, shown in the view's Web Mercator: the
// view is cut into tiles on the world grid of its zoom, each tile warped
// once by GDAL and kept in a cache, so panning and repainting read only the
// tiles that came into sight.
#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "BaseMapSource.h"
#include "MercatorTileCache.h"
#include "RasterTileReader.h"

// What the view shows where the raster has nothing.
constexpr COLORREF RASTER_BACKGROUND = RGB(224, 224, 224);

class RasterBaseMap : public BaseMapSource {
public:
    // Tiles that came into sight are warped side by side, each reader on
    // its own GDAL handle of the file.
    static constexpr unsigned MAX_READERS = 8;

    // The raster at path; null with "PATH: why" in *error.
    static std::unique_ptr<RasterBaseMap> Open(const std::string& path, std::string* error);

    ~RasterBaseMap() override;
    RasterBaseMap(const RasterBaseMap&) = delete;
    RasterBaseMap& operator=(const RasterBaseMap&) = delete;

    void Render(const MapView& view, int mapDatum, DatumConverter& datums, BYTE* bits) override;
    bool ReadsPending() const override { return !m_pending.empty(); }
    bool TakeArrivals() override;
    // Web Mercator stands on WGS 84; so do the places of a warped raster.
    int FixedDatum() const override { return HPI_DATUM_WGS84; }
    BaseMapInfo Info() const override;

    MercatorTileCache& Cache() { return m_cache; }
    // Tiles warped out of the file so far.
    long long TileReads() const { return m_tileReads; }

private:
    RasterBaseMap() = default;
    // A tile of a service, asked of the workers and, once read, handed back.
    struct TileRequest {
        MercatorTileKey key;
        MercatorBox box;
        std::shared_ptr<const MercatorTile> pixels;  // null when the read failed
    };
    void Request(const MercatorTileKey& key, const MercatorBox& box);
    void Work();
    // Readers for up to wanted tiles at once; at least the first.
    size_t Readers(size_t wanted);

    std::string m_path;
    std::vector<std::unique_ptr<RasterTileReader>> m_readers;
    MercatorTileCache m_cache;
    long long m_tileReads = 0;
    bool m_toldTooCoarse = false;  // the zoom too far out for the raster was said once

    // A tile service's tiles are read by workers, each on its own handle.
    bool m_service = false;
    std::vector<MercatorTileKey> m_pending;  // asked and not yet taken in (window's thread)
    std::mutex m_mutex;                      // guards what follows
    std::condition_variable m_wake;
    std::deque<TileRequest> m_requests;
    std::vector<TileRequest> m_arrived;
    bool m_stopping = false;
    std::vector<std::thread> m_workers;
};
