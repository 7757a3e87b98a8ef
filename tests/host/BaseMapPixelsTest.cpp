// The base map's pixels, pinned: views all over the globe, at every zoom,
// in both datums and at many sizes, each rendered and hashed against the
// hash its pixels had when the terrain was evaluated pixel by pixel. Every
// screenshot and test picture of the host shows these pixels, so a faster
// renderer must give the same bytes.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "BaseMap.h"
#include "HostServices.h"
#include "Terrain.h"
#include "TerrainBaseMap.h"

namespace {

struct PixelCase {
    int width;
    int height;
    double lat;
    double lon;
    double zoom;
    int datum;
};

// mt19937's numbers are the same in every standard library; the
// distributions built on them are not, so the cases are drawn by hand.
double Unit(std::mt19937& random) { return static_cast<double>(random()) / 4294967296.0; }

std::vector<PixelCase> PixelCases() {
    static const SIZE sizes[] = {{1, 1}, {3, 200}, {257, 3}, {160, 120}, {333, 101}, {480, 360}};
    std::mt19937 random(20270102);
    std::vector<PixelCase> cases;
    for (int i = 0; i < 48; ++i) {
        const SIZE& size = sizes[i % std::size(sizes)];
        PixelCase c{size.cx, size.cy, 0, 0, 0, i % 2 == 0 ? HPI_DATUM_WGS84 : HPI_DATUM_TOKYO};
        if (i % 3 == 0) {  // around Japan, where the Tokyo datum belongs
            c.lat = 24 + 22 * Unit(random);
            c.lon = 123 + 23 * Unit(random);
        } else {
            c.lat = -85 + 170 * Unit(random);
            c.lon = -180 + 360 * Unit(random);
        }
        double zoom = 19 * Unit(random);
        c.zoom = i % 4 == 1 ? zoom : static_cast<int>(zoom);
        cases.push_back(c);
    }
    // The size every bench and screenshot of the host renders.
    cases.push_back({1920, 1080, MapView::DEFAULT_LAT, MapView::DEFAULT_LON, MapView::DEFAULT_ZOOM, HPI_DATUM_TOKYO});
    cases.push_back({1920, 1080, MapView::DEFAULT_LAT, MapView::DEFAULT_LON, MapView::DEFAULT_ZOOM, HPI_DATUM_WGS84});
    cases.push_back({1920, 1080, 51.5, -0.1, 9.5, HPI_DATUM_TOKYO});
    cases.push_back({1920, 1080, 10, 10, 2, HPI_DATUM_WGS84});
    return cases;
}

uint64_t Fnv1a(const std::vector<BYTE>& bytes) {
    uint64_t hash = 14695981039346656037ULL;
    for (BYTE b : bytes) hash = (hash ^ b) * 1099511628211ULL;
    return hash;
}

// The rows' evaluation against the function of one place, at every level
// of detail, on rows of every length (across the chunks the rows are cut
// into), at the poles and around the 180th meridian.
TEST(TerrainRows, EveryHeightIsThePointFunctionsBitForBit) {
    std::mt19937 random(5);
    int differing = 0;
    for (int row = 0; row < 400; ++row) {
        double lat = row % 50 == 0 ? (row % 100 == 0 ? 90 : -90) : -90 + 180 * Unit(random);
        double firstLon = -200 + 400 * Unit(random);
        double step = std::pow(10.0, -7 + 7 * Unit(random));  // degrees between places
        double finestMetres = std::pow(10.0, 7 * Unit(random));
        size_t count = 1 + random() % 700;
        double phi = lat * std::numbers::pi / 180.0;
        std::vector<double> cosLons(count), sinLons(count), heights(count);
        for (size_t i = 0; i < count; ++i) {
            double lambda = (firstLon + step * static_cast<double>(i)) * std::numbers::pi / 180.0;
            cosLons[i] = std::cos(lambda);
            sinLons[i] = std::sin(lambda);
        }
        TerrainElevationsAlongLatitude(std::cos(phi), std::sin(phi), cosLons.data(), sinLons.data(), count,
                                       finestMetres, heights.data());
        for (size_t i = 0; i < count; ++i) {
            TerrainPoint unit{std::cos(phi) * cosLons[i], std::cos(phi) * sinLons[i], std::sin(phi)};
            double expected = TerrainElevationAt(unit, finestMetres);
            if (std::bit_cast<uint64_t>(expected) != std::bit_cast<uint64_t>(heights[i]) && differing++ < 5)
                ADD_FAILURE() << "row " << row << " place " << i << ": " << heights[i] << " against " << expected;
        }
    }
    EXPECT_EQ(differing, 0);
}

// The colours of rows of heights against the colour of one: at, just
// above and just below every stop, far past either end, and all between.
TEST(TerrainRows, EveryColourIsTheOneHeightsColour) {
    std::vector<double> metres = {0.0, -0.0, 1e-300, -1e-300, -1e300, 1e300};
    for (double stop : {-4000.0, 0.0, 250.0, 700.0, 1400.0, 2200.0, 3000.0, 3800.0}) {
        metres.push_back(stop);
        metres.push_back(std::nextafter(stop, -1e9));
        metres.push_back(std::nextafter(stop, 1e9));
    }
    std::mt19937 random(11);
    while (metres.size() < 5000) metres.push_back(-6000 + 11000 * Unit(random));
    std::vector<COLORREF> colours(metres.size());
    ElevationColours(metres.data(), metres.size(), colours.data());
    for (size_t i = 0; i < metres.size(); ++i) EXPECT_EQ(colours[i], ElevationColour(metres[i])) << metres[i];
}

// The hashes of PixelCases' renders, in order.
constexpr uint64_t PIXEL_HASHES[] = {
    0xb920bd795e944797ULL,
    0xbb0861a4bc31368aULL,
    0x1ae07f64f8c08f41ULL,
    0x73a1f6f0ee23ceb5ULL,
    0x0cb8a1c13f8d7cd9ULL,
    0x51f074a7602eb61cULL,
    0x57bff82c3607e763ULL,
    0xeb9a77745708fd33ULL,
    0x993c936f90a27614ULL,
    0xaec0ebce879b7d36ULL,
    0xb35d64e28e628f32ULL,
    0xd91fadff60483155ULL,
    0x5503c9225be2ea0cULL,
    0x95465ea1a0376eaeULL,
    0x8b8346af52119798ULL,
    0xceb1696bd9fd75b2ULL,
    0x43b95b89bb9ac918ULL,
    0xcb000decb8f95b48ULL,
    0xcbc5781981ba22d0ULL,
    0x2e1fc71a9c617b0bULL,
    0x0ebf0621f84ed067ULL,
    0x4a90901600c4bd32ULL,
    0x0d7d5c0cc9c1aa35ULL,
    0x85d6155699182ec2ULL,
    0x2127eedf8cb980deULL,
    0x97c000c020b2b5d5ULL,
    0xf76c2079f5125ebfULL,
    0xa377f55876e1aa4fULL,
    0x2f1874685e6b799cULL,
    0x8ea1ae9df11e40b8ULL,
    0xcbc5781981ba22d0ULL,
    0x75a3e8e8eb564475ULL,
    0x40ec6d029049e459ULL,
    0x6b23ae470fb8e635ULL,
    0x5df63f42e5c7a0d0ULL,
    0xb5e58c411a9a97b9ULL,
    0xcda08d8540871bd0ULL,
    0x207c4eac618762a8ULL,
    0x44f29e50ad0bca05ULL,
    0x8cf4a500cdbb9795ULL,
    0xbc841d3e3a3ff8abULL,
    0xf5111ca41938aac3ULL,
    0x92b4d0ad12d50e4bULL,
    0xf8660f0dfd558c34ULL,
    0x523e0a82c317b1a2ULL,
    0xedde862f225c5cd4ULL,
    0x5410a57eaeb2e1bfULL,
    0x5ee413ceac9ac44fULL,
    0x6768fde63b93b1dbULL,
    0x1979d51757f1f116ULL,
    0x3b7890c1ae0de045ULL,
    0x69968fcb0f01ecdcULL,
};

TEST(BaseMapPixels, RandomViewsRenderTheSameBytesAsBefore) {
    g_host.CreateWindows();
    DatumConverter datums;
    std::vector<PixelCase> cases = PixelCases();
    std::string actual;
    int differing = 0;
    for (size_t i = 0; i < cases.size(); ++i) {
        const PixelCase& c = cases[i];
        ASSERT_TRUE(g_host.Map().SetViewSize(c.width, c.height));
        MapView view;
        view.SetWindow(g_host.Windows().mapView);
        view.SetCentre(tagGEOPOS{c.lat, c.lon});
        view.SetZoom(c.zoom);
        ASSERT_EQ(view.ViewSize().cx, c.width);
        ASSERT_EQ(view.ViewSize().cy, c.height);
        std::vector<BYTE> bits(static_cast<size_t>((c.width * 3 + 3) & ~3) * static_cast<size_t>(c.height));
        RenderBaseMap(view, c.datum, datums, bits.data());
        uint64_t hash = Fnv1a(bits);
        char line[48];
        std::snprintf(line, sizeof line, "    0x%016llxULL,\n", static_cast<unsigned long long>(hash));
        actual += line;
        bool same = i < std::size(PIXEL_HASHES) && PIXEL_HASHES[i] == hash;
        differing += !same;
        EXPECT_TRUE(same) << "case " << i << ": " << c.width << "x" << c.height << " at " << c.lat << ", " << c.lon
                          << " zoom " << c.zoom << " datum " << c.datum;
    }
    EXPECT_EQ(std::size(PIXEL_HASHES), cases.size());
    EXPECT_EQ(differing, 0) << "the hashes these renders give:\n" << actual;
}

// A drag down moves the centre's latitude and with it the level of detail,
// by less than takes in another octave: the kept terrain still serves, and
// every render is byte for byte what a render from nothing gives.
TEST(BaseMapPixels, DragsDownReuseTheKeptTerrain) {
    struct Drag {
        double zoom;
        int across;
        int down;
    } drags[] = {{14, 0, 5}, {14, 7, -3}, {6.5, 0, -6}, {11, -4, 8}};
    g_host.CreateWindows();
    DatumConverter datums;
    for (const Drag& drag : drags) {
        MapView view;
        view.SetWindow(g_host.Windows().mapView);
        view.SetZoom(drag.zoom);
        // Views of another size first, whose room the drag's views reuse
        // once they are dropped; rows of both sizes end in padding.
        TerrainBaseMap map;
        ASSERT_TRUE(g_host.Map().SetViewSize(478, 361));
        std::vector<BYTE> other(static_cast<size_t>((478 * 3 + 3) & ~3) * 361);
        for (int step = 0; step < 4; ++step) {
            view.Pan(0, 400);
            map.Render(view, HPI_DATUM_WGS84, datums, other.data());
        }
        ASSERT_TRUE(g_host.Map().SetViewSize(481, 360));
        std::vector<BYTE> kept(static_cast<size_t>((481 * 3 + 3) & ~3) * 360), full(kept.size());
        for (int step = 0; step < 12; ++step) {
            map.Render(view, HPI_DATUM_WGS84, datums, kept.data());
            RenderBaseMap(view, HPI_DATUM_WGS84, datums, full.data());
            ASSERT_EQ(kept, full) << "zoom " << drag.zoom << " step " << step;
            view.Pan(drag.across, drag.down);
        }
        // Some drags land where the centre's latitude does not come back
        // bit for bit from the projection, and those render in full.
        EXPECT_GE(map.ScrolledRenders(), 4) << "zoom " << drag.zoom;
    }
}

}  // namespace
