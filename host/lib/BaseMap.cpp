#include "BaseMap.h"
#include "VectorClones.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numbers>
#include <thread>
#include <vector>

#include "Terrain.h"

namespace {

constexpr double BASE_MAP_EARTH_RADIUS = 6371000.0;
constexpr double GRATICULE_WIDEST_SPACING = 90.0;
constexpr unsigned BASE_MAP_MAX_THREADS = 16;
// Rows rendered together: each band evaluates one row of heights more than
// it shows (the neighbours below its last row).
constexpr int BASE_MAP_BAND_ROWS = 32;
// Pixels a thread is worth starting for: about a tenth of a millisecond of
// rendering.
constexpr long long BASE_MAP_THREAD_PIXELS = 8192;
constexpr double MERCATOR_MAX_LAT = 85.05112877980659;
// Heights are tiny beside the ground a pixel covers; without exaggeration
// the shading would be flat at every zoom.
constexpr double HILL_EXAGGERATION = 25.0;
// Shading factors are kept in this range so that no slope turns black or
// washes out.
constexpr double SHADE_DARKEST = 0.45;
constexpr double SHADE_BRIGHTEST = 1.3;
// The graticule's ink and how much of it covers the ground.
constexpr int GRATICULE_RED = 40;
constexpr int GRATICULE_GREEN = 40;
constexpr int GRATICULE_BLUE = 70;
constexpr double GRATICULE_COVER = 0.55;

tagGEOPOS ShiftToWgs84(const tagGEOPOS& pos, int mapDatum, DatumConverter& datums) {
    tagGEOPOS wgs{};
    datums.Convert(pos, &wgs, mapDatum, HPI_DATUM_WGS84);
    // Past the 180th meridian the answer comes back wrapped; the shift is
    // the small difference, not a turn of the globe.
    return tagGEOPOS{wgs.lat - pos.lat, std::remainder(wgs.lon - pos.lon, 360.0)};
}

void InkPixel(BYTE* pixel) {
    auto blend = [](BYTE ground, int ink) {
        return static_cast<BYTE>(ground + (ink - ground) * GRATICULE_COVER + 0.5);
    };
    pixel[0] = blend(pixel[0], GRATICULE_BLUE);
    pixel[1] = blend(pixel[1], GRATICULE_GREEN);
    pixel[2] = blend(pixel[2], GRATICULE_RED);
}

class DibRows {
public:
    DibRows(BYTE* bits, SIZE size) : m_bits(bits), m_size(size), m_stride((size.cx * 3 + 3) & ~3) {}
    BYTE* Pixel(int x, int y) const { return m_bits + static_cast<size_t>(m_size.cy - 1 - y) * m_stride + x * 3; }

private:
    BYTE* m_bits;
    SIZE m_size;
    int m_stride;
};

void DrawGraticule(const MapView& view, const DibRows& rows, SIZE size) {
    tagGEOPOS northWest = view.PixelToSpanPos(POINT{0, 0});
    tagGEOPOS southEast = view.PixelToSpanPos(POINT{size.cx - 1, size.cy - 1});
    double degreesPerPixel = size.cx > 1 ? (southEast.lon - northWest.lon) / (size.cx - 1) : 360.0;
    double spacing = GraticuleSpacing(degreesPerPixel);

    // The terrain runs on past the 180th meridian when the view is wider
    // than the world, and so do the meridians.
    double westLine = std::ceil(northWest.lon / spacing);
    double eastLine = std::floor(southEast.lon / spacing);
    for (double k = westLine; k <= eastLine; ++k) {
        POINT pixel{};
        view.PosToPixel(tagGEOPOS{view.Centre().lat, k * spacing}, &pixel, nullptr);
        if (pixel.x < 0 || pixel.x >= size.cx) continue;
        for (int y = 0; y < size.cy; ++y) InkPixel(rows.Pixel(pixel.x, y));
    }
    double southLine = std::ceil(std::max(southEast.lat, -MERCATOR_MAX_LAT) / spacing);
    double northLine = std::floor(std::min(northWest.lat, MERCATOR_MAX_LAT) / spacing);
    for (double k = southLine; k <= northLine; ++k) {
        POINT pixel{};
        view.PosToPixel(tagGEOPOS{k * spacing, view.Centre().lon}, &pixel, nullptr);
        if (pixel.y < 0 || pixel.y >= size.cy) continue;
        for (int x = 0; x < size.cx; ++x) InkPixel(rows.Pixel(x, pixel.y));
    }
}

// Heights of row y for the columns xBegin .. xEnd (inclusive: each pixel
// also needs its east neighbour).
void ElevationRow(const ViewSamples& samples, int y, std::vector<double>& row, size_t xBegin, size_t xEnd) {
    double lat = (samples.lats[y] + samples.shift.lat) * std::numbers::pi / 180.0;
    double cosLat = std::cos(lat);
    double sinLat = std::sin(lat);
    TerrainElevationsAlongLatitude(cosLat, sinLat, samples.cosLons.data() + xBegin, samples.sinLons.data() + xBegin,
                                   xEnd - xBegin + 1, samples.finestMetres, row.data() + xBegin);
}

// The shaded pixels of one row, count of them from out on, from the heights
// of the row (with one more to the east) and of the row below: the colour
// of each height scaled by the light falling on its slope, from the
// north-west at 45 degrees. Water lies flat; only the land takes the light
// (water takes the factor 1, which changes no channel). Plain loops over
// the row, which the compiler turns into vector code.
constexpr size_t SHADE_CHUNK = 256;

HOST_VECTOR_CLONES void ShadeChunk(const double* row, const double* below,
                                                                             size_t count, double metresPerPixel,
                                                                             BYTE* out) {
    COLORREF colours[SHADE_CHUNK];
    ElevationColours(row, count, colours);
    for (size_t x = 0; x < count; ++x) {
        double height = row[x];
        // Surface normal (-dz/dx, -dz/dy, 1) against the light (-1/2, 1/2,
        // 1/sqrt 2), relative to flat ground so that level land keeps its
        // colour.
        double nx = -((row[x + 1] - height) / metresPerPixel) * HILL_EXAGGERATION;
        double ny = -((height - below[x]) / metresPerPixel) * HILL_EXAGGERATION;
        double lit = (-0.5 * nx + 0.5 * ny + std::numbers::sqrt2 / 2.0) / std::sqrt(nx * nx + ny * ny + 1.0);
        double relative = lit / (std::numbers::sqrt2 / 2.0);
        // std::clamp and std::min spelt out as selects, which vectorise.
        double factor = relative < SHADE_DARKEST ? SHADE_DARKEST : SHADE_BRIGHTEST < relative ? SHADE_BRIGHTEST : relative;
        factor = height >= 0 ? factor : 1.0;
        COLORREF colour = colours[x];
        double blue = GetBValue(colour) * factor + 0.5;
        double green = GetGValue(colour) * factor + 0.5;
        double red = GetRValue(colour) * factor + 0.5;
        out[3 * x] = static_cast<BYTE>(blue > 255.0 ? 255.0 : blue);
        out[3 * x + 1] = static_cast<BYTE>(green > 255.0 ? 255.0 : green);
        out[3 * x + 2] = static_cast<BYTE>(red > 255.0 ? 255.0 : red);
    }
}

void ShadeRow(const double* row, const double* below, size_t count, double metresPerPixel, BYTE* out) {
    for (size_t first = 0; first < count; first += SHADE_CHUNK)
        ShadeChunk(row + first, below + first, std::min(SHADE_CHUNK, count - first), metresPerPixel, out + 3 * first);
}

// The pixels of rows yBegin .. yEnd - 1 and columns xBegin .. xEnd - 1.
void RenderRows(const ViewSamples& samples, const DibRows& rows, int yBegin, int yEnd, int xBegin, int xEnd) {
    if (yBegin >= yEnd || xBegin >= xEnd) return;
    std::vector<double> row(samples.cosLons.size());
    std::vector<double> below(row.size());
    size_t first = static_cast<size_t>(xBegin), last = static_cast<size_t>(xEnd);
    ElevationRow(samples, yBegin, row, first, last);
    for (int y = yBegin; y < yEnd; ++y) {
        ElevationRow(samples, y + 1, below, first, last);
        double metresPerPixel =
            BASE_MAP_EARTH_RADIUS * samples.radiansPerPixel * std::cos(samples.lats[y] * std::numbers::pi / 180.0);
        ShadeRow(row.data() + first, below.data() + first, last - first, metresPerPixel, rows.Pixel(xBegin, y));
        row.swap(below);
    }
}

}  // namespace

double GraticuleSpacing(double degreesPerPixel) {
    double wanted = std::fabs(degreesPerPixel) * GRATICULE_MIN_GAP;
    if (!(wanted > 0)) return GRATICULE_WIDEST_SPACING;
    // Past 10° powers of ten stop dividing the globe evenly.
    if (wanted > 10) return wanted <= 30 ? 30 : GRATICULE_WIDEST_SPACING;
    return std::pow(10.0, std::ceil(std::log10(wanted)));
}

ViewSamples SampleView(const MapView& view, int mapDatum, DatumConverter& datums) {
    SIZE size = view.ViewSize();
    // Web Mercator: longitude follows the column and latitude the row alone.
    // One sample more each way gives every pixel its east and south neighbour.
    ViewSamples samples;
    samples.size = size;
    samples.lats.resize(static_cast<size_t>(size.cy) + 1);
    std::vector<double> lons(static_cast<size_t>(size.cx) + 1);
    for (int x = 0; x <= size.cx; ++x) lons[x] = view.PixelToSpanPos(POINT{x, 0}).lon;
    for (int y = 0; y <= size.cy; ++y) samples.lats[y] = view.PixelToPos(POINT{0, y}).lat;

    // The datum shift changes by less than a tenth of a pixel across any
    // view, so the centre's shift places every pixel; then, as in the map's
    // datum, the row alone fixes the latitude and the column the longitude.
    if (mapDatum != HPI_DATUM_WGS84) samples.shift = ShiftToWgs84(view.Centre(), mapDatum, datums);
    samples.cosLons.resize(lons.size());
    samples.sinLons.resize(lons.size());
    for (size_t x = 0; x < lons.size(); ++x) {
        double lon = (lons[x] + samples.shift.lon) * std::numbers::pi / 180.0;
        samples.cosLons[x] = std::cos(lon);
        samples.sinLons[x] = std::sin(lon);
    }

    // Ground metres per pixel at the centre; one level of detail for the
    // whole view, so no seam shows where an octave would start.
    samples.radiansPerPixel = size.cx > 0 ? (lons[1] - lons[0]) * std::numbers::pi / 180.0 : 0.0;
    double centreLat = view.Centre().lat * std::numbers::pi / 180.0;
    samples.finestMetres = 2.0 * BASE_MAP_EARTH_RADIUS * samples.radiansPerPixel * std::cos(centreLat);
    return samples;
}

void RenderTerrain(const ViewSamples& samples, BYTE* bits, const RECT& area) {
    SIZE size = samples.size;
    RECT part = {std::max<LONG>(0, area.left), std::max<LONG>(0, area.top), std::min<LONG>(size.cx, area.right),
                 std::min<LONG>(size.cy, area.bottom)};
    int height = part.bottom - part.top;
    if (part.right <= part.left || height <= 0 || !bits) return;
    DibRows rows(bits, size);
    // Rows depend on nothing but the samples, so bands of them render side
    // by side, each writing only its own rows. The threads take bands one
    // after another until none is left: a thread the system holds up (the
    // machine is seldom the render's alone) delays one band, not a share.
    // A thread is started only for work that outweighs starting it (the
    // strip a scroll uncovers mostly is not).
    int bands = (height + BASE_MAP_BAND_ROWS - 1) / BASE_MAP_BAND_ROWS;
    long long pixels = static_cast<long long>(part.right - part.left) * height;
    int threads = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1U, BASE_MAP_MAX_THREADS));
    threads = static_cast<int>(std::min<long long>({threads, bands, 1 + pixels / BASE_MAP_THREAD_PIXELS}));
    std::atomic<int> next{0};
    auto renderBands = [&] {
        for (int band = next++; band < bands; band = next++) {
            int top = part.top + band * BASE_MAP_BAND_ROWS;
            RenderRows(samples, rows, top, std::min<int>(top + BASE_MAP_BAND_ROWS, part.bottom), part.left,
                       part.right);
        }
    };
    std::vector<std::thread> workers;
    for (int thread = 1; thread < threads; ++thread) workers.emplace_back(renderBands);
    renderBands();
    for (std::thread& worker : workers) worker.join();
}

void DrawGraticule(const MapView& view, BYTE* bits) {
    SIZE size = view.ViewSize();
    if (size.cx <= 0 || size.cy <= 0 || !bits) return;
    DrawGraticule(view, DibRows(bits, size), size);
}

void RenderBaseMap(const MapView& view, int mapDatum, DatumConverter& datums, BYTE* bits) {
    SIZE size = view.ViewSize();
    if (size.cx <= 0 || size.cy <= 0 || !bits) return;
    ViewSamples samples = SampleView(view, mapDatum, datums);
    RenderTerrain(samples, bits, RECT{0, 0, size.cx, size.cy});
    DrawGraticule(view, bits);
}
