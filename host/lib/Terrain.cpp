#include "Terrain.h"
#include "VectorClones.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <utility>

namespace {

constexpr double TERRAIN_EARTH_RADIUS = 6371000.0;
// The broadest feature: continents and oceans.
constexpr double TERRAIN_BASE_WAVELENGTH = 4000000.0;
// Below about 500 m the relief adds nothing a person sees on this map.
constexpr uint32_t TERRAIN_OCTAVES = 14;
// Each finer octave keeps this share of the coarser one's height; above one
// half, small features stand out, as the hills of a real landscape do.
constexpr double TERRAIN_PERSISTENCE = 0.55;
constexpr double TERRAIN_BASE_AMPLITUDE = 2600.0;
// Lowers the mean so that roughly half the globe lies under water.
constexpr double TERRAIN_SEA_BIAS = -150.0;
// Chosen so that the host's default view, Tokyo station, opens on lowland
// with the sea to the south-east, much like the real place.
constexpr uint32_t TERRAIN_SEED = 66;

uint32_t Mix(uint32_t h) {
    h ^= h >> 16;
    h *= 0x7feb352dU;
    h ^= h >> 15;
    h *= 0x846ca68bU;
    h ^= h >> 16;
    return h;
}

// What each coordinate of a lattice point and its octave are multiplied by
// before they are mixed.
constexpr uint32_t TERRAIN_HASH_X = 0x8da6b343U;
constexpr uint32_t TERRAIN_HASH_Y = 0xd8163841U;
constexpr uint32_t TERRAIN_HASH_Z = 0xcb1ab31fU;
constexpr uint32_t TERRAIN_HASH_OCTAVE = 0x9e3779b9U;

// A fixed pseudo-random value in [-1, 1] at a lattice point of an octave.
double LatticeValue(int64_t x, int64_t y, int64_t z, uint32_t octave) {
    uint32_t h = static_cast<uint32_t>(x) * TERRAIN_HASH_X ^ static_cast<uint32_t>(y) * TERRAIN_HASH_Y ^
                 static_cast<uint32_t>(z) * TERRAIN_HASH_Z ^ (octave + TERRAIN_SEED) * TERRAIN_HASH_OCTAVE;
    return Mix(h) * (2.0 / 4294967295.0) - 1.0;
}

// std::floor is a library call on the baseline x86-64 target, and this
// runs three times per octave and pixel.
int64_t FloorToInt(double value) {
    auto truncated = static_cast<int64_t>(value);
    return value < static_cast<double>(truncated) ? truncated - 1 : truncated;
}

double Fade(double t) { return t * t * t * (t * (t * 6.0 - 15.0) + 10.0); }

double Lerp(double a, double b, double t) { return a + (b - a) * t; }

// Smooth value noise in three dimensions, about [-1, 1].
double ValueNoise(double x, double y, double z, uint32_t octave) {
    int64_t ix = FloorToInt(x);
    int64_t iy = FloorToInt(y);
    int64_t iz = FloorToInt(z);
    double tx = Fade(x - static_cast<double>(ix));
    double ty = Fade(y - static_cast<double>(iy));
    double tz = Fade(z - static_cast<double>(iz));
    double c00 = Lerp(LatticeValue(ix, iy, iz, octave), LatticeValue(ix + 1, iy, iz, octave), tx);
    double c10 = Lerp(LatticeValue(ix, iy + 1, iz, octave), LatticeValue(ix + 1, iy + 1, iz, octave), tx);
    double c01 = Lerp(LatticeValue(ix, iy, iz + 1, octave), LatticeValue(ix + 1, iy, iz + 1, octave), tx);
    double c11 = Lerp(LatticeValue(ix, iy + 1, iz + 1, octave), LatticeValue(ix + 1, iy + 1, iz + 1, octave), tx);
    return Lerp(Lerp(c00, c10, ty), Lerp(c01, c11, ty), tz);
}

// The rows' way to the same numbers. Along a circle of latitude z is fixed,
// so each octave's lattice layer and weight in z are found once for the
// row; the rest is the very arithmetic of ValueNoise, in the same order,
// written as plain loops over arrays that the compiler turns into vector
// code (the clones for wider vector units are picked when the program
// loads). Vector lanes round exactly as the scalar unit does, and this file
// is built without contracting a * b + c into one rounding, so every height
// comes out bit for bit as TerrainElevationAt's.
constexpr size_t TERRAIN_ROW_CHUNK = 128;

// The floor of a coordinate, as a double: FloorToInt's value, since the
// coordinates here stay within the earth's radius times the finest octave's
// cycles per metre (about 13 000), far inside int32_t. Without a branch,
// which would keep the loop from turning into vector code.
double FloorOf(double value) {
    double truncated = static_cast<double>(static_cast<int32_t>(value));
    return truncated - static_cast<double>(value < truncated);
}

double HashValue(uint32_t h) { return Mix(h) * (2.0 / 4294967295.0) - 1.0; }

// One octave's share of the heights of places begin .. end - 1 of a chunk,
// all in the lattice cell (ix, iy): its eight corner values found once.
[[gnu::always_inline]] inline void AddInCell(int32_t ix, int32_t iy, uint32_t zLow, uint32_t zHigh, const double* txs,
                                             const double* tys, double tz, double amplitude, double* heights,
                                             size_t begin, size_t end) {
    uint32_t west = static_cast<uint32_t>(ix) * TERRAIN_HASH_X;
    uint32_t east = static_cast<uint32_t>(ix + 1) * TERRAIN_HASH_X;
    uint32_t south = static_cast<uint32_t>(iy) * TERRAIN_HASH_Y;
    uint32_t north = static_cast<uint32_t>(iy + 1) * TERRAIN_HASH_Y;
    double v000 = HashValue(west ^ south ^ zLow), v100 = HashValue(east ^ south ^ zLow);
    double v010 = HashValue(west ^ north ^ zLow), v110 = HashValue(east ^ north ^ zLow);
    double v001 = HashValue(west ^ south ^ zHigh), v101 = HashValue(east ^ south ^ zHigh);
    double v011 = HashValue(west ^ north ^ zHigh), v111 = HashValue(east ^ north ^ zHigh);
    for (size_t i = begin; i < end; ++i) {
        double tx = txs[i];
        double ty = tys[i];
        double c00 = Lerp(v000, v100, tx);
        double c10 = Lerp(v010, v110, tx);
        double c01 = Lerp(v001, v101, tx);
        double c11 = Lerp(v011, v111, tx);
        heights[i] += amplitude * Lerp(Lerp(c00, c10, ty), Lerp(c01, c11, ty), tz);
    }
}

// A chunk cut into fewer runs of places in one cell than this share of its
// places is evaluated run by run; one cut finer, place by place.
constexpr size_t TERRAIN_MIN_RUN = 16;

// One octave's share of the heights of a chunk of places. The chunk lies in
// one lattice cell in all but the finest few octaves, and in a few runs of
// cells in most of those: each run's eight corner values are found once
// instead of per place.
HOST_VECTOR_CLONES void AddOctave(
    const double* xs, const double* ys, size_t count, double cyclesPerMetre, uint32_t zLow, uint32_t zHigh,
    double tz, double amplitude, double* heights) {
    // The lattice cells, kept as doubles (whole numbers) like the
    // coordinates, so the loop need not pack them into narrower lanes.
    double cellXs[TERRAIN_ROW_CHUNK];
    double cellYs[TERRAIN_ROW_CHUNK];
    double txs[TERRAIN_ROW_CHUNK];
    double tys[TERRAIN_ROW_CHUNK];
    for (size_t i = 0; i < count; ++i) {
        double x = xs[i] * cyclesPerMetre;
        double y = ys[i] * cyclesPerMetre;
        double cellX = FloorOf(x);
        double cellY = FloorOf(y);
        cellXs[i] = cellX;
        cellYs[i] = cellY;
        txs[i] = Fade(x - cellX);
        tys[i] = Fade(y - cellY);
    }
    size_t cuts = 0;
    for (size_t i = 1; i < count; ++i) cuts += (cellXs[i] != cellXs[i - 1]) | (cellYs[i] != cellYs[i - 1]);
    if (cuts == 0) {
        AddInCell(static_cast<int32_t>(cellXs[0]), static_cast<int32_t>(cellYs[0]), zLow, zHigh, txs, tys, tz,
                  amplitude, heights, 0, count);
        return;
    }
    if ((cuts + 1) * TERRAIN_MIN_RUN <= count) {
        for (size_t begin = 0, end = 0; begin < count; begin = end) {
            while (end < count && cellXs[end] == cellXs[begin] && cellYs[end] == cellYs[begin]) ++end;
            AddInCell(static_cast<int32_t>(cellXs[begin]), static_cast<int32_t>(cellYs[begin]), zLow, zHigh, txs, tys,
                      tz, amplitude, heights, begin, end);
        }
        return;
    }
    for (size_t i = 0; i < count; ++i) {
        double tx = txs[i];
        double ty = tys[i];
        auto ix = static_cast<int32_t>(cellXs[i]);
        auto iy = static_cast<int32_t>(cellYs[i]);
        uint32_t west = static_cast<uint32_t>(ix) * TERRAIN_HASH_X;
        uint32_t east = static_cast<uint32_t>(ix + 1) * TERRAIN_HASH_X;
        uint32_t south = static_cast<uint32_t>(iy) * TERRAIN_HASH_Y;
        uint32_t north = static_cast<uint32_t>(iy + 1) * TERRAIN_HASH_Y;
        double c00 = Lerp(HashValue(west ^ south ^ zLow), HashValue(east ^ south ^ zLow), tx);
        double c10 = Lerp(HashValue(west ^ north ^ zLow), HashValue(east ^ north ^ zLow), tx);
        double c01 = Lerp(HashValue(west ^ south ^ zHigh), HashValue(east ^ south ^ zHigh), tx);
        double c11 = Lerp(HashValue(west ^ north ^ zHigh), HashValue(east ^ north ^ zHigh), tx);
        heights[i] += amplitude * Lerp(Lerp(c00, c10, ty), Lerp(c01, c11, ty), tz);
    }
}

void ElevationsOfChunk(double cosLat, double sinLat, const double* cosLons, const double* sinLons, size_t count,
                       double finestMetres, double* heights) {
    double xs[TERRAIN_ROW_CHUNK];
    double ys[TERRAIN_ROW_CHUNK];
    for (size_t i = 0; i < count; ++i) {
        xs[i] = TERRAIN_EARTH_RADIUS * (cosLat * cosLons[i]);
        ys[i] = TERRAIN_EARTH_RADIUS * (cosLat * sinLons[i]);
        heights[i] = TERRAIN_SEA_BIAS;
    }
    double z = TERRAIN_EARTH_RADIUS * sinLat;
    double cyclesPerMetre = 1.0 / TERRAIN_BASE_WAVELENGTH;
    double amplitude = TERRAIN_BASE_AMPLITUDE;
    uint32_t octaves = TerrainOctaves(finestMetres);
    for (uint32_t octave = 0; octave < octaves; ++octave) {
        double pz = z * cyclesPerMetre;
        int64_t iz = FloorToInt(pz);
        uint32_t layer = (octave + TERRAIN_SEED) * TERRAIN_HASH_OCTAVE;
        uint32_t zLow = static_cast<uint32_t>(iz) * TERRAIN_HASH_Z ^ layer;
        uint32_t zHigh = static_cast<uint32_t>(iz + 1) * TERRAIN_HASH_Z ^ layer;
        AddOctave(xs, ys, count, cyclesPerMetre, zLow, zHigh, Fade(pz - static_cast<double>(iz)), amplitude,
                  heights);
        cyclesPerMetre *= 2.0;
        amplitude *= TERRAIN_PERSISTENCE;
    }
}

struct ColourStop {
    double metres;
    int red;
    int green;
    int blue;
};

// Water first, then land; colours run linearly between neighbouring stops.
constexpr ColourStop WATER_STOPS[] = {
    {-4000, 18, 52, 128},
    {0, 118, 170, 222},
};
constexpr ColourStop LAND_STOPS[] = {
    {0, 92, 156, 84},
    {250, 138, 186, 100},
    {700, 196, 190, 120},
    {1400, 164, 124, 78},
    {2200, 140, 128, 118},
    {3000, 200, 200, 200},
    {3800, 248, 248, 248},
};

template <size_t N>
COLORREF ColourBetween(const ColourStop (&stops)[N], double metres) {
    if (metres <= stops[0].metres) return RGB(stops[0].red, stops[0].green, stops[0].blue);
    for (size_t i = 1; i < N; ++i) {
        if (metres > stops[i].metres) continue;
        const ColourStop& a = stops[i - 1];
        const ColourStop& b = stops[i];
        double t = (metres - a.metres) / (b.metres - a.metres);
        return RGB(static_cast<int>(Lerp(a.red, b.red, t) + 0.5), static_cast<int>(Lerp(a.green, b.green, t) + 0.5),
                   static_cast<int>(Lerp(a.blue, b.blue, t) + 0.5));
    }
    const ColourStop& last = stops[N - 1];
    return RGB(last.red, last.green, last.blue);
}

// The colours again as one list of pieces for rows of heights: each a
// linear run from its start, or a flat colour (no slope, any finite t),
// found by comparisons rather than by a search, so that the compiler can
// colour many heights at once with the very arithmetic of ColourBetween.
struct ColourPiece {
    double start;
    double span;
    double red;
    double redRise;
    double green;
    double greenRise;
    double blue;
    double blueRise;
};

constexpr ColourPiece FlatPiece(const ColourStop& stop) {
    return ColourPiece{0, 1, static_cast<double>(stop.red), 0, static_cast<double>(stop.green), 0,
                       static_cast<double>(stop.blue), 0};
}

constexpr ColourPiece RunningPiece(const ColourStop& a, const ColourStop& b) {
    return ColourPiece{a.metres,
                       b.metres - a.metres,
                       static_cast<double>(a.red),
                       static_cast<double>(b.red) - static_cast<double>(a.red),
                       static_cast<double>(a.green),
                       static_cast<double>(b.green) - static_cast<double>(a.green),
                       static_cast<double>(a.blue),
                       static_cast<double>(b.blue) - static_cast<double>(a.blue)};
}

constexpr size_t LAND_STOP_COUNT = std::size(LAND_STOPS);
static_assert(std::size(WATER_STOPS) == 2);

// Deep water, water, then land: at sea level, between each pair of stops,
// above the last.
constexpr std::array<ColourPiece, 3 + LAND_STOP_COUNT> COLOUR_PIECES = [] {
    std::array<ColourPiece, 3 + LAND_STOP_COUNT> pieces{};
    pieces[0] = FlatPiece(WATER_STOPS[0]);
    pieces[1] = RunningPiece(WATER_STOPS[0], WATER_STOPS[1]);
    pieces[2] = FlatPiece(LAND_STOPS[0]);
    for (size_t i = 1; i < LAND_STOP_COUNT; ++i) pieces[2 + i] = RunningPiece(LAND_STOPS[i - 1], LAND_STOPS[i]);
    pieces[2 + LAND_STOP_COUNT] = FlatPiece(LAND_STOPS[LAND_STOP_COUNT - 1]);
    return pieces;
}();

}  // namespace

uint32_t TerrainOctaves(double finestMetres) {
    uint32_t octaves = 0;
    for (double wavelength = TERRAIN_BASE_WAVELENGTH; octaves < TERRAIN_OCTAVES && wavelength >= finestMetres;
         wavelength /= 2.0)
        ++octaves;
    return octaves;
}

double TerrainElevation(const tagGEOPOS& wgs84, double finestMetres) {
    double lat = wgs84.lat * std::numbers::pi / 180.0;
    double lon = wgs84.lon * std::numbers::pi / 180.0;
    return TerrainElevationAt(TerrainPoint{std::cos(lat) * std::cos(lon), std::cos(lat) * std::sin(lon), std::sin(lat)},
                              finestMetres);
}

double TerrainElevationAt(const TerrainPoint& unit, double finestMetres) {
    // Noise on the sphere itself, so that neither the 180th meridian nor the
    // poles show a seam.
    double x = TERRAIN_EARTH_RADIUS * unit.x;
    double y = TERRAIN_EARTH_RADIUS * unit.y;
    double z = TERRAIN_EARTH_RADIUS * unit.z;
    double height = TERRAIN_SEA_BIAS;
    double wavelength = TERRAIN_BASE_WAVELENGTH;
    double cyclesPerMetre = 1.0 / TERRAIN_BASE_WAVELENGTH;
    double amplitude = TERRAIN_BASE_AMPLITUDE;
    for (uint32_t octave = 0; octave < TERRAIN_OCTAVES && wavelength >= finestMetres; ++octave) {
        height += amplitude * ValueNoise(x * cyclesPerMetre, y * cyclesPerMetre, z * cyclesPerMetre, octave);
        wavelength /= 2.0;
        cyclesPerMetre *= 2.0;
        amplitude *= TERRAIN_PERSISTENCE;
    }
    return height;
}

void TerrainElevationsAlongLatitude(double cosLat, double sinLat, const double* cosLons, const double* sinLons,
                                    size_t count, double finestMetres, double* heights) {
    for (size_t first = 0; first < count; first += TERRAIN_ROW_CHUNK) {
        size_t n = std::min(TERRAIN_ROW_CHUNK, count - first);
        ElevationsOfChunk(cosLat, sinLat, cosLons + first, sinLons + first, n, finestMetres, heights + first);
    }
}

COLORREF ElevationColour(double metres) {
    return metres < 0 ? ColourBetween(WATER_STOPS, metres) : ColourBetween(LAND_STOPS, metres);
}

namespace {

// Cloned for the vector units the machine has; kept inside this file, since
// clang names the clones' dispatcher apart from a plain declaration's symbol.
HOST_VECTOR_CLONES void ColoursOfElevations(const double* metres,
                                                                                      size_t count,
                                                                                      COLORREF* colours) {
    for (size_t i = 0; i < count; ++i) {
        double m = metres[i];
        // std::isgreater and std::isless are the quiet comparisons, which
        // the compiler may evaluate for every height and select between.
        size_t land = [m]<size_t... i>(std::index_sequence<i...>) {
            return (2 + ... + static_cast<size_t>(std::isgreater(m, LAND_STOPS[i].metres)));
        }(std::make_index_sequence<LAND_STOP_COUNT>());
        size_t water = std::isgreater(m, WATER_STOPS[0].metres);
        size_t piece = std::isless(m, 0.0) ? water : land;
        const ColourPiece& p = COLOUR_PIECES[piece];
        double t = (m - p.start) / p.span;
        colours[i] = RGB(static_cast<int>(p.red + p.redRise * t + 0.5), static_cast<int>(p.green + p.greenRise * t + 0.5),
                         static_cast<int>(p.blue + p.blueRise * t + 0.5));
    }
}

}  // namespace

void ElevationColours(const double* metres, size_t count, COLORREF* colours) {
    ColoursOfElevations(metres, count, colours);
}
