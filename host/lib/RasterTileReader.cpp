/*
 * Opens a georeferenced raster with GDAL and warps rectangles of it into square Web Mercator
 * tiles. Open has to succeed first: it settles the dataset handle, the bounds, the number of
 * colour bands and any palette, and ReadTile relies on these without changing them. A tile passes
 * through an in-memory GDAL dataset and separate band planes before it is blended over the
 * background as blue, green, red bytes. ReadTile leaves the tile empty whenever it returns false.
 */
#include "RasterTileReader.h"

#include <cpl_conv.h>
#include <cpl_error.h>
#include <cpl_string.h>
#include <gdal.h>
#include <gdal_alg.h>
#include <gdal_utils.h>

#include <cstdio>
#include <filesystem>
#include <mutex>
#include <vector>

namespace {

constexpr double MERCATOR_HALF_WORLD = 20037508.342789244;  // metres from 0° to 180° on the equator

// GDAL speaks up on stderr by default; the host says in one line what was
// wrong, so GDAL's own messages stay quiet while this lives.
class QuietGdal {
public:
    // GDAL stacks error handlers per thread, so push and pop must pair up on one thread. A copy
    // would pop a handler it never pushed.
    QuietGdal() { CPLPushErrorHandler(CPLQuietErrorHandler); }
    ~QuietGdal() { CPLPopErrorHandler(); }
    QuietGdal(const QuietGdal&) = delete;
    QuietGdal& operator=(const QuietGdal&) = delete;
};

void RegisterDrivers() {
    // Drivers must be registered before the first open; call_once keeps this to a single run when
    // several threads open readers.
    static std::once_flag s_registered;
    std::call_once(s_registered, [] { GDALAllRegister(); });
}

// Seventeen significant digits bring a double back unchanged from text, so tile edges do not shift
// on their way through GDAL's arguments.
std::string Number(double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

// Adding 127 before the division rounds to nearest: colour 200 over ground 100 at alpha 128 gives
// (25600 + 12700 + 127) / 255 = 150.
BYTE Blend(int colour, int ground, int alpha) {
    return static_cast<BYTE>((colour * alpha + ground * (255 - alpha) + 127) / 255);
}

}  // namespace

RasterTileReader::~RasterTileReader() {
    if (m_dataset) GDALClose(static_cast<GDALDatasetH>(m_dataset));
}

bool RasterTileReader::Open(const std::string& path, std::string* error) {
    RegisterDrivers();
    std::error_code code;
    if (!std::filesystem::exists(path, code)) {
        *error = path + ": no such file";
        return false;
    }
    QuietGdal quiet;
    GDALDatasetH dataset = GDALOpenEx(path.c_str(), GDAL_OF_RASTER | GDAL_OF_READONLY, nullptr, nullptr, nullptr);
    // A container of subdatasets can open with no bands of its own, so a valid handle may still
    // have to be closed here.
    if (!dataset || GDALGetRasterCount(dataset) == 0) {
        if (dataset) GDALClose(dataset);
        *error = path + ": not a raster GDAL can read";
        return false;
    }
    double transform[6];
    // Either a geotransform or ground control points will do, but each counts only together with
    // its own coordinate system.
    bool placed = GDALGetGeoTransform(dataset, transform) == CE_None && GDALGetSpatialRef(dataset);
    bool pinned = GDALGetGCPCount(dataset) > 0 && GDALGetGCPSpatialRef(dataset);
    if (!placed && !pinned) {
        GDALClose(dataset);
        *error = path + ": the raster has no georeferencing (no geotransform and coordinate system)";
        return false;
    }

    char** options = CSLSetNameValue(nullptr, "DST_SRS", "EPSG:3857");
    void* transformer = GDALCreateGenImgProjTransformer2(dataset, nullptr, options);
    CSLDestroy(options);
    if (!transformer) {
        GDALClose(dataset);
        *error = path + ": its coordinate system cannot be carried to Web Mercator";
        return false;
    }
    double outTransform[6];
    int pixels = 0;
    int lines = 0;
    double extent[4];  // west, south, east, north
    // Only the extent is kept, since each tile sets its own size and grid. A failure here does not
    // fail Open.
    if (GDALSuggestedWarpOutput2(dataset, GDALGenImgProjTransform, transformer, outTransform, &pixels, &lines, extent,
                                 0) == CE_None) {
        m_bounds = MercatorBox{extent[0], extent[1], extent[2], extent[3]};
    } else {
        m_bounds = MercatorBox{-MERCATOR_HALF_WORLD, -MERCATOR_HALF_WORLD, MERCATOR_HALF_WORLD, MERCATOR_HALF_WORLD};
    }
    GDALDestroyGenImgProjTransformer(transformer);

    int bands = GDALGetRasterCount(dataset);
    // Alpha is recognised only as the last of several bands: four bands ending in alpha leave 3
    // for colour.
    bool alpha = bands > 1 && GDALGetRasterColorInterpretation(GDALGetRasterBand(dataset, bands)) == GCI_AlphaBand;
    m_colourBands = alpha ? bands - 1 : bands;
    GDALColorTableH table = GDALGetRasterColorTable(GDALGetRasterBand(dataset, 1));
    // ReadTile samples a palette raster by nearest neighbour, because averaging indices 10 and 20
    // would give 15, an unrelated colour.
    m_palette = m_colourBands == 1 && table && GDALGetPaletteInterpretation(table) == GPI_RGB;
    if (m_palette) {
        int entries = GDALGetColorEntryCount(table);
        for (int i = 0; i < 256; ++i) {
            GDALColorEntry entry{0, 0, 0, 0};
            // Indices beyond the table keep alpha 0 and so show the background.
            if (i < entries) GDALGetColorEntryAsRGB(table, i, &entry);
            m_colours[i] = RGB(entry.c1, entry.c2, entry.c3);
            m_colourAlpha[i] = static_cast<BYTE>(entry.c4);
        }
    }
    // Until here each failure closes the handle itself; from now on the destructor does.
    m_dataset = dataset;
    return true;
}

bool RasterTileReader::ReadTile(const MercatorBox& box, COLORREF background, MercatorTile* tile) const {
    tile->bgr.clear();
    if (!m_dataset) return false;
    QuietGdal quiet;
    const std::string side = std::to_string(MERCATOR_TILE_SIDE);
    // GDALWarp picks the overview level nearest the tile's scale itself
    // (-ovr AUTO), so zoomed-out views read little; -dstalpha marks what
    // the raster does not cover, nodata included.
    std::vector<std::string> args = {"-of", "MEM", "-t_srs", "EPSG:3857",
                                     "-te", Number(box.west), Number(box.south), Number(box.east), Number(box.north),
                                     "-ts", side, side, "-r", m_palette ? "near" : "bilinear", "-dstalpha"};
    // These pointers lead into the strings of args, which must stay unchanged until the options
    // are parsed.
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    GDALWarpAppOptions* options = GDALWarpAppOptionsNew(argv.data(), nullptr);
    if (!options) return false;
    GDALDatasetH source = static_cast<GDALDatasetH>(m_dataset);
    int usageError = 0;
    GDALDatasetH warped = GDALWarp("", nullptr, 1, &source, options, &usageError);
    GDALWarpAppOptionsFree(options);
    if (!warped) return false;

    const int count = MERCATOR_TILE_SIDE * MERCATOR_TILE_SIDE;
    int bands = GDALGetRasterCount(warped);
    std::vector<BYTE> planes(static_cast<size_t>(count) * bands);
    // Default spacing lays the bands out one whole plane after another, so band n, counted from 0,
    // starts at count * n. Two bands are the least that can hold colour and alpha.
    bool read = bands >= 2 && GDALDatasetRasterIO(warped, GF_Read, 0, 0, MERCATOR_TILE_SIDE, MERCATOR_TILE_SIDE,
                                                  planes.data(), MERCATOR_TILE_SIDE, MERCATOR_TILE_SIDE, GDT_Byte,
                                                  bands, nullptr, 0, 0, 0) == CE_None;
    GDALClose(warped);
    if (!read) return false;

    // The warped alpha band comes last; the colour bands before it.
    const BYTE* alpha = &planes[static_cast<size_t>(count) * (bands - 1)];
    // With fewer than three colour bands, all three pointers share the first plane, which shows as
    // grey or serves as palette index.
    bool rgb = m_colourBands >= 3 && bands >= 4;
    const BYTE* red = planes.data();
    const BYTE* green = rgb ? red + count : red;
    const BYTE* blue = rgb ? red + 2 * count : red;
    bool anything = false;
    // A tile without any coverage returns true with no pixels, which sets it apart from a failed
    // read.
    for (int i = 0; i < count && !anything; ++i) anything = alpha[i] != 0;
    if (!anything) return true;

    tile->bgr.resize(static_cast<size_t>(count) * 3);
    for (int i = 0; i < count; ++i) {
        int r = red[i];
        int g = green[i];
        int b = blue[i];
        int a = alpha[i];
        if (m_palette) {
            COLORREF colour = m_colours[red[i]];
            r = GetRValue(colour);
            g = GetGValue(colour);
            b = GetBValue(colour);
            // Coverage and the palette's own alpha multiply: 255 with 128 gives 128, and 0 in
            // either leaves pure background.
            a = a * m_colourAlpha[red[i]] / 255;
        }
        BYTE* pixel = &tile->bgr[static_cast<size_t>(i) * 3];
        pixel[0] = Blend(b, GetBValue(background), a);
        pixel[1] = Blend(g, GetGValue(background), a);
        pixel[2] = Blend(r, GetRValue(background), a);
    }
    return true;
}
