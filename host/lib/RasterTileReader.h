// Reads Web Mercator tiles out of any georeferenced raster GDAL opens (an
// MBTiles file, a GeoTIFF in any coordinate system, a tile service described
// by a GDAL XML file), warping each tile with GDAL from the overview level
// nearest its scale.
#pragma once

#include <PluginIf.h>

#include <array>
#include <string>

#include "MercatorTileCache.h"

// A rectangle of Web Mercator (EPSG:3857) metres.
struct MercatorBox {
    double west = 0;
    double south = 0;
    double east = 0;
    double north = 0;
};

// What one tile's read may cost: GDAL is asked for no more than this many
// of the raster's pixels each way, at the coarsest level it has.
constexpr double RASTER_MAX_TILE_WINDOW = 4096;
// The seconds a tile service may take to answer one request, unless its
// description sets its own <Timeout>.
constexpr int RASTER_SERVICE_TIMEOUT = 10;
// GDAL's block cache, shared by every reader of the process.
constexpr long long RASTER_GDAL_CACHE_BYTES = 64LL << 20;

class RasterTileReader {
public:
    RasterTileReader() = default;
    ~RasterTileReader();
    RasterTileReader(const RasterTileReader&) = delete;
    RasterTileReader& operator=(const RasterTileReader&) = delete;

    // Opens the raster. False with "PATH: why" in *error when the file does
    // not exist, is no raster GDAL reads, has no georeferencing, lies in a
    // coordinate system that cannot be carried to Web Mercator, or is so
    // fine that even a tile of the closest zoom would read more than
    // RASTER_MAX_TILE_WINDOW of its pixels each way. Only the bands shown
    // are read, however many the raster declares.
    bool Open(const std::string& path, std::string* error);

    // Whether path describes a tile service reached over the network (a
    // GDAL WMS/TMS description whose server is http or https): its tiles
    // may come late or never, so they are read off the window's thread.
    static bool IsNetworkService(const std::string& path);

    // Whether a tile of box can be read within RASTER_MAX_TILE_WINDOW (at
    // the raster's coarsest overview); the others stay background.
    bool CanRead(const MercatorBox& box) const;

    // The raster's extent in Web Mercator metres (the whole world when GDAL
    // cannot tell it, as for a raster reaching a pole).
    const MercatorBox& Bounds() const { return m_bounds; }

    // Warps box to a MERCATOR_TILE_SIDE square, GDAL pixel centres on the
    // box's grid, and lays it over background into tile->bgr (left empty
    // when nothing of the raster falls in it). False when GDAL failed.
    bool ReadTile(const MercatorBox& box, COLORREF background, MercatorTile* tile) const;

private:
    void* m_file = nullptr;     // GDALDatasetH of the file
    void* m_dataset = nullptr;  // GDALDatasetH read from: the file, or its bands shown
    MercatorBox m_bounds;
    // Web Mercator metres a pixel of the raster's coarsest level spans.
    double m_coarsestMetresX = 0;
    double m_coarsestMetresY = 0;
    int m_colourBands = 0;      // bands other than the alpha band
    bool m_palette = false;     // one band of indices into m_colours
    std::array<COLORREF, 256> m_colours{};
    std::array<BYTE, 256> m_colourAlpha{};
};
