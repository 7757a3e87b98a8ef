// A base map from a raster GDAL reads, shown in the view's Web Mercator: the
// view is cut into tiles on the world grid of its zoom, each tile warped
// once by GDAL and kept in a cache, so panning and repainting read only the
// tiles that came into sight.
#pragma once

#include <memory>
#include <string>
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

    void Render(const MapView& view, int mapDatum, DatumConverter& datums, BYTE* bits) override;
    // Web Mercator stands on WGS 84; so do the places of a warped raster.
    int FixedDatum() const override { return HPI_DATUM_WGS84; }
    BaseMapInfo Info() const override;

    MercatorTileCache& Cache() { return m_cache; }
    // Tiles warped out of the file so far.
    long long TileReads() const { return m_tileReads; }

private:
    RasterBaseMap() = default;
    // Readers for up to wanted tiles at once; at least the first.
    size_t Readers(size_t wanted);

    std::string m_path;
    std::vector<std::unique_ptr<RasterTileReader>> m_readers;
    MercatorTileCache m_cache;
    long long m_tileReads = 0;
    bool m_toldTooCoarse = false;  // the zoom too far out for the raster was said once
};
