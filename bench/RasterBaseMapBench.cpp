// A raster base map painting a 1920 x 1080 view: cold (every tile warped
// out of the file by GDAL) and with the tile cache warm (the paint of a
// view already seen, as while the map is repainted under a drag).
#include <cpl_string.h>
#include <gdal.h>
#include <ogr_srs_api.h>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "HostServices.h"
#include "RasterBaseMap.h"

namespace {

// 4096 pixels of 0.00005 degrees make a square of 0.2048 degrees, 0.1024 each way from the centre.
constexpr int BENCH_RASTER_SIDE = 4096;
constexpr double BENCH_RASTER_STEP = 0.00005;  // degrees a pixel: finer than zoom 14's pixels
constexpr double BENCH_LAT = 35.68;
constexpr double BENCH_LON = 139.77;

// A tiled, compressed GeoTIFF in EPSG:4326 around Tokyo, with overviews,
// as a user's raster would be; written once per run, removed at exit.
class BenchRaster {
public:
    BenchRaster() {
        GDALAllRegister();
        std::string pattern = (std::filesystem::temp_directory_path() / "alveron-bench-XXXXXX").string();
        // mkdtemp fills in the X's in place. If it fails, both members stay empty: Path() tells of
        // the failure and the destructor has nothing to remove.
        if (!mkdtemp(pattern.data())) return;
        m_folder = pattern;
        if (Write(m_folder + "/tokyo.tif")) m_path = m_folder + "/tokyo.tif";
    }
    ~BenchRaster() {
        std::error_code ignored;
        if (!m_folder.empty()) std::filesystem::remove_all(m_folder, ignored);
    }
    // A copy's destructor would remove the folder while the other object still names it.
    BenchRaster(const BenchRaster&) = delete;
    BenchRaster& operator=(const BenchRaster&) = delete;
    // "" when it could not be written.
    const std::string& Path() const { return m_path; }

private:
    static bool Write(const std::string& path) {
        char** options = CSLSetNameValue(nullptr, "TILED", "YES");
        options = CSLSetNameValue(options, "COMPRESS", "DEFLATE");
        GDALDatasetH dataset = GDALCreate(GDALGetDriverByName("GTiff"), path.c_str(), BENCH_RASTER_SIDE,
                                          BENCH_RASTER_SIDE, 3, GDT_Byte, options);
        CSLDestroy(options);
        if (!dataset) return false;
        double half = BENCH_RASTER_SIDE / 2 * BENCH_RASTER_STEP;
        // The origin is the north-west corner, 139.6676 east and 35.7824 north; the last step is
        // negative because rows run from north to south.
        double transform[6] = {BENCH_LON - half, BENCH_RASTER_STEP, 0, BENCH_LAT + half, 0, -BENCH_RASTER_STEP};
        GDALSetGeoTransform(dataset, transform);
        OGRSpatialReferenceH srs = OSRNewSpatialReference(nullptr);
        OSRImportFromEPSG(srs, 4326);
        GDALSetSpatialRef(dataset, srs);
        OSRDestroySpatialReference(srs);
        bool written = true;
        std::vector<BYTE> row(static_cast<size_t>(BENCH_RASTER_SIDE) * 3);
        for (int y = 0; y < BENCH_RASTER_SIDE && written; ++y) {
            for (int x = 0; x < BENCH_RASTER_SIDE; ++x) {
                // The three bands lie one after another in row, 4096 bytes each. The first keeps
                // the low byte of x ^ y (x = 300, y = 5: 297, stored as 41); the other two peak at
                // 8190 / 32 = 255 and 4095 / 16 = 255, so they never wrap.
                row[x] = static_cast<BYTE>(x ^ y);
                row[BENCH_RASTER_SIDE + x] = static_cast<BYTE>((x + y) / 32);
                row[2 * BENCH_RASTER_SIDE + x] = static_cast<BYTE>(y / 16);
            }
            // The zero spacings mean tightly packed pixels, lines and bands, which is how row is
            // laid out; the null band list takes bands 1 to 3.
            written = GDALDatasetRasterIO(dataset, GF_Write, 0, y, BENCH_RASTER_SIDE, 1, row.data(),
                                          BENCH_RASTER_SIDE, 1, GDT_Byte, 3, nullptr, 0, 0, 0) == CE_None;
        }
        int levels[] = {2, 4, 8, 16};
        written = written && GDALBuildOverviews(dataset, "AVERAGE", 4, levels, 0, nullptr, nullptr, nullptr) == CE_None;
        // Closing flushes the file, so it must come before the raster is opened for rendering; it
        // also runs after a failed write, to free the dataset.
        GDALClose(dataset);
        return written;
    }

    std::string m_folder;
    std::string m_path;
};

struct BenchView {
    std::unique_ptr<RasterBaseMap> map;
    std::vector<BYTE> bits;
};

BenchView OpenBenchView(benchmark::State& state) {
    BenchView bench;
    std::string error;
    // Static, so the raster is written at the first call and shared by both benchmarks at each
    // zoom, while every call opens a map of its own.
    static BenchRaster s_raster;
    bench.map = RasterBaseMap::Open(s_raster.Path(), &error);
    if (!bench.map) {
        state.SkipWithError(error.c_str());
        return bench;
    }
    g_host.CreateWindows();
    g_host.Map().SetViewSize(1920, 1080);
    g_host.Map().View().SetCentre(tagGEOPOS{BENCH_LAT, BENCH_LON});
    g_host.Map().View().SetZoom(static_cast<double>(state.range(0)));
    SIZE size = g_host.Map().View().ViewSize();
    // Rows of 24-bit pixels are padded to four bytes: 1920 pixels take 5760 bytes as they are,
    // 1921 would take 5764.
    bench.bits.resize(static_cast<size_t>((size.cx * 3 + 3) & ~3) * size.cy);
    return bench;
}

void BM_RasterBaseMapCold1920x1080(benchmark::State& state) {
    BenchView bench = OpenBenchView(state);
    if (!bench.map) return;
    DatumConverter datums;
    for (auto _ : state) {
        state.PauseTiming();
        bench.map->Cache().SetBudget(0);  // drops every tile
        // Restored within the pause, so the timed render starts from an empty cache with its
        // default budget.
        bench.map->Cache().SetBudget(MercatorTileCache::DEFAULT_BUDGET);
        state.ResumeTiming();
        bench.map->Render(g_host.Map().View(), HPI_DATUM_WGS84, datums, bench.bits.data());
        benchmark::ClobberMemory();
    }
    state.counters["tiles"] = static_cast<double>(bench.map->Cache().Count());
}
BENCHMARK(BM_RasterBaseMapCold1920x1080)->Arg(14)->Arg(12)->Unit(benchmark::kMillisecond);

void BM_RasterBaseMapWarm1920x1080(benchmark::State& state) {
    BenchView bench = OpenBenchView(state);
    if (!bench.map) return;
    DatumConverter datums;
    // This untimed paint fills the cache of the map just opened; without it the first timed
    // iteration would be a cold one.
    bench.map->Render(g_host.Map().View(), HPI_DATUM_WGS84, datums, bench.bits.data());
    for (auto _ : state) {
        bench.map->Render(g_host.Map().View(), HPI_DATUM_WGS84, datums, bench.bits.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RasterBaseMapWarm1920x1080)->Arg(14)->Arg(12)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
