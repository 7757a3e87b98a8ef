// The base map's pieces: graticule spacing, elevation colours, and terrain
// that stays on its place whichever datum the map is in.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "BaseMap.h"
#include "HostServices.h"
#include "Terrain.h"
#include "TerrainBaseMap.h"

#include <random>

namespace {

TEST(Graticule, SpacingKeepsLinesApartAtEveryScale) {
    struct Case {
        double degreesPerPixel;
        double spacing;
    } cases[] = {
        {360.0 / (256 * 16384), 0.01},  // zoom 14
        {360.0 / (256 * 64), 1},        // zoom 6
        {0.25, 10},                     // exactly 40 pixels for 10°
        {0.26, 30},
        {360.0 / 256, 90},              // zoom 0
        {1e-7, 1e-5},
        {0, 90},
    };
    for (const Case& c : cases) {
        double spacing = GraticuleSpacing(c.degreesPerPixel);
        EXPECT_NEAR(spacing, c.spacing, c.spacing * 1e-9) << c.degreesPerPixel;
        if (c.degreesPerPixel > 0 && spacing < 90) {
            EXPECT_GE(spacing / c.degreesPerPixel, GRATICULE_MIN_GAP * (1 - 1e-9)) << c.degreesPerPixel;
        }
    }
}

TEST(Terrain, ColoursRunFromDeepWaterToSnow) {
    struct Case {
        double metres;
        bool blueMost;   // water: blue above red and green
        bool greenMost;  // lowland
        bool light;      // every channel above 230: the peaks
    } cases[] = {
        {-3000, true, false, false}, {-1, true, false, false}, {20, false, true, false},
        {1500, false, false, false}, {4000, false, false, true},
    };
    for (const Case& c : cases) {
        COLORREF colour = ElevationColour(c.metres);
        int r = GetRValue(colour), g = GetGValue(colour), b = GetBValue(colour);
        EXPECT_EQ(b > r && b > g, c.blueMost) << c.metres;
        EXPECT_EQ(g > r && g > b, c.greenMost) << c.metres;
        EXPECT_EQ(r > 230 && g > 230 && b > 230, c.light) << c.metres;
    }
    // The hills are brown: more red than green, more green than blue.
    COLORREF hill = ElevationColour(1500);
    EXPECT_GT(GetRValue(hill), GetGValue(hill));
    EXPECT_GT(GetGValue(hill), GetBValue(hill));
}

TEST(Terrain, FinerDetailOnlyRefinesTheHeight) {
    const tagGEOPOS place{35.3, 138.7};
    double coarse = TerrainElevation(place, 100000);
    double fine = TerrainElevation(place, 100);
    EXPECT_EQ(TerrainElevation(place, 100), fine);  // the same every time
    EXPECT_NE(coarse, fine);
    // What octaves below 100 km add is a small part of the relief.
    EXPECT_LT(std::fabs(fine - coarse), 300);
}

class BaseMapRender : public ::testing::Test {
protected:
    void SetUp() override {
        g_host.CreateWindows();
        ASSERT_NE(g_host.Windows().mapView, nullptr);
    }
    std::vector<BYTE> Render(const tagGEOPOS& centre, int datum) {
        MapView view;
        view.SetWindow(g_host.Windows().mapView);
        view.SetCentre(centre);
        view.SetZoom(14);
        m_size = view.ViewSize();
        m_stride = (m_size.cx * 3 + 3) & ~3;
        std::vector<BYTE> bits(static_cast<size_t>(m_stride) * m_size.cy);
        RenderBaseMap(view, datum, m_datums, bits.data());
        return bits;
    }
    const BYTE* Pixel(const std::vector<BYTE>& bits, int x, int y) const {
        return &bits[static_cast<size_t>(m_size.cy - 1 - y) * m_stride + x * 3];
    }

    DatumConverter m_datums;
    SIZE m_size{};
    int m_stride = 0;
};

TEST_F(BaseMapRender, SamePlaceShowsTheSameTerrainInEitherDatum) {
    // Midway between the 0.01° graticule lines in both datums, so the block
    // compared is terrain alone.
    const tagGEOPOS tokyo{35.6853, 139.7651};
    tagGEOPOS wgs{};
    m_datums.Convert(tokyo, &wgs, HPI_DATUM_TOKYO, HPI_DATUM_WGS84);
    std::vector<BYTE> inTokyo = Render(tokyo, HPI_DATUM_TOKYO);
    std::vector<BYTE> inWgs = Render(wgs, HPI_DATUM_WGS84);
    std::vector<BYTE> unconverted = Render(tokyo, HPI_DATUM_WGS84);  // the wrong place, 400 m off

    int cx = m_size.cx / 2;
    int cy = m_size.cy / 2;
    int differsFromWrongPlace = 0;
    for (int y = cy - 4; y <= cy + 4; ++y)
        for (int x = cx - 4; x <= cx + 4; ++x)
            for (int channel = 0; channel < 3; ++channel) {
                int a = Pixel(inTokyo, x, y)[channel];
                EXPECT_LE(std::abs(a - Pixel(inWgs, x, y)[channel]), 1) << x << "," << y;
                differsFromWrongPlace += a != Pixel(unconverted, x, y)[channel];
            }
    EXPECT_GT(differsFromWrongPlace, 0);
}

// The terrain map keeps the last view's terrain and, after a scroll, renders
// only what the scroll uncovered: every render must still be byte for byte
// what a render from nothing gives, through pans, zooms and datum changes.
TEST_F(BaseMapRender, KeptTerrainRendersAsAFullRenderAfterScrollsAndZooms) {
    std::mt19937 random(7);
    auto uniform = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    MapView view;
    view.SetWindow(g_host.Windows().mapView);
    view.SetCentre(tagGEOPOS{35.6853, 139.7651});
    view.SetZoom(14);
    SIZE size = view.ViewSize();
    size_t bytes = static_cast<size_t>((size.cx * 3 + 3) & ~3) * static_cast<size_t>(size.cy);
    TerrainBaseMap map;
    int datum = HPI_DATUM_WGS84;
    int differing = 0;
    for (int step = 0; step < 40; ++step) {
        switch (uniform(0, 6)) {
            case 0:
            case 1:
                view.Pan(uniform(-40, 40), 0);
                break;
            case 2:
                view.Pan(uniform(-40, 40), uniform(-40, 40));
                break;
            case 3:
                view.ZoomAbout(POINT{uniform(0, size.cx - 1), uniform(0, size.cy - 1)}, uniform(3, 17));
                break;
            case 4:
                datum = datum == HPI_DATUM_WGS84 ? HPI_DATUM_TOKYO : HPI_DATUM_WGS84;
                break;
            default:
                break;  // the same view again
        }
        std::vector<BYTE> kept(bytes), full(bytes);
        map.Render(view, datum, m_datums, kept.data());
        RenderBaseMap(view, datum, m_datums, full.data());
        differing += kept != full;
        ASSERT_EQ(kept, full) << "step " << step;
    }
    EXPECT_EQ(differing, 0);
    // Some renders came from the kept terrain, some of them scrolled, or
    // those paths were not compared at all.
    EXPECT_GT(map.ReusedRenders(), map.ScrolledRenders());
    EXPECT_GT(map.ScrolledRenders(), 0);

    // A zoom in and back out finds the first view's terrain again.
    std::vector<BYTE> first(bytes), again(bytes), full(bytes);
    map.Render(view, datum, m_datums, first.data());
    double zoom = view.Zoom();
    view.SetZoom(zoom + 1);
    map.Render(view, datum, m_datums, again.data());
    view.SetZoom(zoom);
    long long reused = map.ReusedRenders();
    map.Render(view, datum, m_datums, again.data());
    RenderBaseMap(view, datum, m_datums, full.data());
    EXPECT_EQ(map.ReusedRenders(), reused + 1);
    EXPECT_EQ(again, full);
}

}  // namespace
