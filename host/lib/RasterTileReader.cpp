#include "RasterTileReader.h"

#include <cpl_conv.h>
#include <cpl_error.h>
#include <cpl_string.h>
#include <gdal.h>
#include <gdal_alg.h>
#include <gdal_utils.h>

#include <algorithm>
#include <cmath>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <vector>

namespace {

constexpr double MERCATOR_HALF_WORLD = 20037508.342789244;  // metres from 0° to 180° on the equator
// The closest zoom a view takes (the wheel and the zoom verb stop there).
constexpr double RASTER_CLOSEST_ZOOM = 22;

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

// GDAL's block cache would otherwise take 5% of the machine's memory; a
// GDAL_CACHEMAX the user set is left as it is.
void RegisterDrivers() {
    static std::once_flag s_registered;
    std::call_once(s_registered, [] {
        GDALAllRegister();
        if (!CPLGetConfigOption("GDAL_CACHEMAX", nullptr)) GDALSetCacheMax64(RASTER_GDAL_CACHE_BYTES);
    });
}

// The dataset of the bands listed, as a virtual raster over the file.
GDALDatasetH SelectBands(GDALDatasetH dataset, const std::vector<int>& bands) {
    std::vector<std::string> args = {"-of", "VRT"};
    for (int band : bands) {
        args.push_back("-b");
        args.push_back(std::to_string(band));
    }
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    GDALTranslateOptions* options = GDALTranslateOptionsNew(argv.data(), nullptr);
    if (!options) return nullptr;
    GDALDatasetH selected = GDALTranslate("", dataset, options, nullptr);
    GDALTranslateOptionsFree(options);
    return selected;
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

// The start of a file, as much as a service description holds.
std::string FileHead(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return "";
    std::string head(64 * 1024, '\0');
    head.resize(std::fread(head.data(), 1, head.size(), file));
    std::fclose(file);
    return head;
}

bool IsServiceDescription(const std::string& head) { return head.rfind("<GDAL_WMS>", 0) == 0; }

// What GDAL opens: the file, or a service description without a <Timeout>
// of its own as text with the host's time limit added (the driver waits
// five minutes for a server that never answers otherwise).
std::string WithTimeLimit(const std::string& path) {
    std::string head = FileHead(path);
    size_t end = head.rfind("</GDAL_WMS>");
    if (!IsServiceDescription(head) || end == std::string::npos || head.find("<Timeout>") != std::string::npos)
        return path;
    return head.substr(0, end) + "<Timeout>" + std::to_string(RASTER_SERVICE_TIMEOUT) + "</Timeout>" + head.substr(end);
}

}  // namespace

bool RasterTileReader::IsNetworkService(const std::string& path) {
    std::string head = FileHead(path);
    size_t url = head.find("<ServerUrl>");
    if (!IsServiceDescription(head) || url == std::string::npos) return false;
    size_t first = head.find_first_not_of(" \t\r\n", url + 11);
    if (first == std::string::npos) return false;
    std::string scheme = head.substr(first, 8);
    for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return scheme.rfind("http://", 0) == 0 || scheme.rfind("https://", 0) == 0;
}

RasterTileReader::~RasterTileReader() {
    if (m_dataset && m_dataset != m_file) GDALClose(static_cast<GDALDatasetH>(m_dataset));
    if (m_file) GDALClose(static_cast<GDALDatasetH>(m_file));
}

bool RasterTileReader::CanRead(const MercatorBox& box) const {
    double width = std::min(box.east, m_bounds.east) - std::max(box.west, m_bounds.west);
    double height = std::min(box.north, m_bounds.north) - std::max(box.south, m_bounds.south);
    if (!(width > 0 && height > 0)) return true;  // nothing of the raster to read
    return width / m_coarsestMetresX <= RASTER_MAX_TILE_WINDOW && height / m_coarsestMetresY <= RASTER_MAX_TILE_WINDOW;
}

bool RasterTileReader::Open(const std::string& path, std::string* error) {
    RegisterDrivers();
    std::error_code code;
    if (!std::filesystem::exists(path, code)) {
        *error = path + ": no such file";
        return false;
    }
    QuietGdal quiet;
    GDALDatasetH dataset =
        GDALOpenEx(WithTimeLimit(path).c_str(), GDAL_OF_RASTER | GDAL_OF_READONLY, nullptr, nullptr, nullptr);
    if (!dataset || GDALGetRasterCount(dataset) == 0) {
        if (dataset) GDALClose(dataset);
        *error = path + ": not a raster GDAL can read";
        return false;
    }
    double transform[6];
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
    bool suggested = GDALSuggestedWarpOutput2(dataset, GDALGenImgProjTransform, transformer, outTransform, &pixels,
                                              &lines, extent, 0) == CE_None;
    if (suggested) {
        m_bounds = MercatorBox{extent[0], extent[1], extent[2], extent[3]};
    } else {
        m_bounds = MercatorBox{-MERCATOR_HALF_WORLD, -MERCATOR_HALF_WORLD, MERCATOR_HALF_WORLD, MERCATOR_HALF_WORLD};
    }

    // The metres a pixel spans at the raster's coarsest level bound what a
    // tile reads: the warp takes its pixels from the level nearest the
    // tile's scale, never coarser than that. Measured on the raster's
    // middle pixel, which is placed even where its edges are not.
    int width = GDALGetRasterXSize(dataset);
    int height = GDALGetRasterYSize(dataset);
    double xs[2] = {width / 2.0, width / 2.0 + 1};
    double ys[2] = {height / 2.0, height / 2.0 + 1};
    double zs[2] = {0, 0};
    int placedBoth[2] = {0, 0};
    double metresX = (m_bounds.east - m_bounds.west) / std::max(1, width);
    double metresY = (m_bounds.north - m_bounds.south) / std::max(1, height);
    if (GDALGenImgProjTransform(transformer, FALSE, 2, xs, ys, zs, placedBoth) && placedBoth[0] && placedBoth[1] &&
        std::fabs(xs[1] - xs[0]) > 0 && std::fabs(ys[1] - ys[0]) > 0) {
        metresX = std::fabs(xs[1] - xs[0]);
        metresY = std::fabs(ys[1] - ys[0]);
    } else if (suggested) {
        metresX = outTransform[1];
        metresY = -outTransform[5];
    }
    GDALDestroyGenImgProjTransformer(transformer);
    GDALRasterBandH first = GDALGetRasterBand(dataset, 1);
    int coarsestWidth = width;
    int coarsestHeight = height;
    for (int i = 0; i < GDALGetOverviewCount(first); ++i) {
        GDALRasterBandH overview = GDALGetOverview(first, i);
        if (!overview || GDALGetRasterBandXSize(overview) >= coarsestWidth) continue;
        coarsestWidth = std::max(1, GDALGetRasterBandXSize(overview));
        coarsestHeight = std::max(1, GDALGetRasterBandYSize(overview));
    }
    m_coarsestMetresX = metresX * width / coarsestWidth;
    m_coarsestMetresY = metresY * height / coarsestHeight;
    double closestTile = 2 * MERCATOR_HALF_WORLD / std::exp2(RASTER_CLOSEST_ZOOM);
    double centreX = (m_bounds.west + m_bounds.east) / 2;
    double centreY = (m_bounds.south + m_bounds.north) / 2;
    if (!(m_coarsestMetresX > 0 && m_coarsestMetresY > 0) ||
        !CanRead(MercatorBox{centreX - closestTile / 2, centreY - closestTile / 2, centreX + closestTile / 2,
                             centreY + closestTile / 2})) {
        GDALClose(dataset);
        *error = path + ": the raster is too fine to show (" + std::to_string(width) + " x " + std::to_string(height) +
                 " pixels): a tile of the closest zoom would read more than " +
                 std::to_string(static_cast<int>(RASTER_MAX_TILE_WINDOW)) + " of its pixels each way";
        return false;
    }

    int bands = GDALGetRasterCount(dataset);
    bool alpha = bands > 1 && GDALGetRasterColorInterpretation(GDALGetRasterBand(dataset, bands)) == GCI_AlphaBand;
    m_colourBands = alpha ? bands - 1 : bands;
    GDALColorTableH table = GDALGetRasterColorTable(GDALGetRasterBand(dataset, 1));
    m_palette = m_colourBands == 1 && table && GDALGetPaletteInterpretation(table) == GPI_RGB;
    if (m_palette) {
        int entries = GDALGetColorEntryCount(table);
        for (int i = 0; i < 256; ++i) {
            GDALColorEntry entry{0, 0, 0, 0};
            if (i < entries) GDALGetColorEntryAsRGB(table, i, &entry);
            m_colours[i] = RGB(entry.c1, entry.c2, entry.c3);
            m_colourAlpha[i] = static_cast<BYTE>(entry.c4);
        }
    }
    // The colour bands shown and the alpha band, whatever else the raster declares.
    std::vector<int> shown;
    for (int band = 1; band <= std::min(m_colourBands, 3); ++band) shown.push_back(band);
    if (alpha) shown.push_back(bands);
    m_file = dataset;
    m_dataset = dataset;
    if (static_cast<int>(shown.size()) < bands) {
        GDALDatasetH selected = SelectBands(dataset, shown);
        if (!selected) {
            GDALClose(dataset);
            m_file = m_dataset = nullptr;
            *error = path + ": its bands cannot be picked out to show";
            return false;
        }
        m_dataset = selected;
        m_colourBands = std::min(m_colourBands, 3);
    }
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
