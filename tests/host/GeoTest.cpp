// Datums, projection and distance as plug-ins see them through HPI_ calls.
#include <gtest/gtest.h>

#include <cmath>

#include "HostServices.h"

namespace {

// Calls the HPI_ functions as a plug-in would and holds them to outside references: cs2cs for
// datums, geod for distances and the Mercator formula for pixels. The datum tests need no window,
// while the projection tests first create the host's windows, because pixel positions depend on
// the client area of view 1. All of them work on the one global host, so a setting such as the
// base map's datum stays in place after the test that made it.
TEST(Datum, TokyoToWgs84MatchesCs2cs) {
    // echo 35 135 | cs2cs -d 8 EPSG:4301 EPSG:4326
    const tagGEOPOS tokyo{35.0, 135.0};
    tagGEOPOS wgs{};
    HPI_ConvertDatum(&tokyo, &wgs, HPI_DATUM_TOKYO, HPI_DATUM_WGS84);
    EXPECT_NEAR(wgs.lat, 35.00319718, 1e-8);
    EXPECT_NEAR(wgs.lon, 134.99720425, 1e-8);

    tagGEOPOS back{};
    HPI_ConvertDatum(&wgs, &back, HPI_DATUM_WGS84, HPI_DATUM_TOKYO);
    // Looser than the 1e-8 above, since each conversion drops the height and the way back does not
    // land exactly on the start.
    EXPECT_NEAR(back.lat, tokyo.lat, 1e-7);
    EXPECT_NEAR(back.lon, tokyo.lon, 1e-7);
}

TEST(Datum, ConvertsInPlace) {
    tagGEOPOS pos{35.0, 135.0};
    // Source and target are the same object, so both coordinates must be read before either is
    // written.
    HPI_ConvertDatum(&pos, &pos, HPI_DATUM_TOKYO, HPI_DATUM_WGS84);
    EXPECT_NEAR(pos.lat, 35.00319718, 1e-8);
    EXPECT_NEAR(pos.lon, 134.99720425, 1e-8);
}

TEST(Datum, SameOrUnknownDatumCopies) {
    struct Case {
        int from;
        int to;
    } cases[] = {{0, 0}, {1, 1}, {0, 7}, {-1, 1}};
    for (const Case& c : cases) {
        const tagGEOPOS source{35.25, 139.5};
        // Starts away from the source, so a call that wrote nothing would fail.
        tagGEOPOS target{0, 0};
        HPI_ConvertDatum(&source, &target, c.from, c.to);
        EXPECT_EQ(target.lat, source.lat) << c.from << "->" << c.to;
        EXPECT_EQ(target.lon, source.lon) << c.from << "->" << c.to;
    }
}

class Projection : public ::testing::Test {
protected:
    void SetUp() override {
        g_host.CreateWindows();
        ASSERT_NE(HPI_GetHwnd(HPI_GetActiveView()), nullptr);
    }
};

TEST_F(Projection, ViewCentreIsTheMapCentre) {
    RECT client{};
    ASSERT_TRUE(GetClientRect(HPI_GetHwnd(1), &client));
    ASSERT_GT(client.right, 0);
    // A pixel's position is that of its top-left corner: the centre is
    // pixel n / 2 on an even side and lies between pixels n / 2 and
    // n / 2 + 1 on an odd one (the client area's size need not be even).
    tagGEOPOS low{}, high{};
    // A client width of 840 gives x = 420 in both calls. A width of 841 gives 420 and 421, whose
    // mean is the true centre at 420.5.
    HPI_PixelToPos(1, POINT{client.right / 2, client.bottom / 2}, &low);
    HPI_PixelToPos(1, POINT{(client.right + 1) / 2, (client.bottom + 1) / 2}, &high);
    EXPECT_NEAR((low.lat + high.lat) / 2, MapView::DEFAULT_LAT, 1e-9);
    EXPECT_NEAR((low.lon + high.lon) / 2, MapView::DEFAULT_LON, 1e-9);
}

TEST_F(Projection, PixelToPosToPixelRoundTrips) {
    // Includes a pixel left of the view and below it. The match must be exact, so a result of
    // 16.9999999 has to round to 17 and not be cut to 16.
    const POINT pixels[] = {{0, 0}, {17, 423}, {420, 400}, {839, 799}, {-250, 1300}};
    for (POINT pixel : pixels) {
        tagGEOPOS pos{};
        HPI_PixelToPos(1, pixel, &pos);
        POINT back{};
        HPI_PosToPixel(1, pos, &back, nullptr);
        EXPECT_EQ(back.x, pixel.x);
        EXPECT_EQ(back.y, pixel.y);
    }
}

TEST_F(Projection, OnePixelEastAtZoom14IsTheMercatorStep) {
    tagGEOPOS a{};
    tagGEOPOS b{};
    HPI_PixelToPos(1, POINT{100, 100}, &a);
    HPI_PixelToPos(1, POINT{101, 100}, &b);
    // The world is 256 * 2^14 = 4194304 pixels wide at zoom 14, so one pixel is about 8.58e-5
    // degrees.
    EXPECT_NEAR(b.lon - a.lon, 360.0 / (256.0 * 16384.0), 1e-12);
    EXPECT_EQ(a.lat, b.lat);
}

TEST_F(Projection, PosToPixelTellsWhetherThePixelIsInside) {
    RECT client{};
    GetClientRect(HPI_GetHwnd(1), &client);
    // Right and bottom edges are exclusive: (199, 149) is inside, while x = 200 or y = 150 is out.
    // With a null rectangle the client area is the limit, by the same rule.
    const RECT box{100, 100, 200, 150};
    struct Case {
        POINT pixel;
        const RECT* rect;
        int inside;
    } cases[] = {
        {{0, 0}, nullptr, 1},
        {{client.right - 1, client.bottom - 1}, nullptr, 1},
        {{client.right, 10}, nullptr, 0},
        {{10, -1}, nullptr, 0},
        {{100, 100}, &box, 1},
        {{199, 149}, &box, 1},
        {{200, 120}, &box, 0},
        {{150, 150}, &box, 0},
    };
    for (const Case& c : cases) {
        tagGEOPOS pos{};
        HPI_PixelToPos(1, c.pixel, &pos);
        POINT got{};
        EXPECT_EQ(HPI_PosToPixel(1, pos, &got, c.rect), c.inside) << c.pixel.x << "," << c.pixel.y;
    }
}

TEST_F(Projection, UnknownViewAnswersNothing) {
    tagGEOPOS pos{1.5, 2.5};
    HPI_PixelToPos(2, POINT{0, 0}, &pos);
    // The position keeps its old value when the view does not exist.
    EXPECT_EQ(pos.lat, 1.5);
    POINT pixel{};
    EXPECT_EQ(HPI_PosToPixel(2, tagGEOPOS{35.681, 139.767}, &pixel, nullptr), 0);
}

TEST(Distance, GeodesicOnTheViewDatumsEllipsoid) {
    // geod -I +units=m with +ellps=bessel and +ellps=WGS84
    struct Case {
        int datum;
        tagGEOPOS a;
        tagGEOPOS b;
        double metres;
    } cases[] = {
        {HPI_DATUM_TOKYO, {35, 135}, {36, 136}, 143305.618},
        {HPI_DATUM_WGS84, {35.681, 139.767}, {35, 135}, 439849.842},
        {HPI_DATUM_TOKYO, {35.681, 139.767}, {35, 135}, 439797.520},
    };
    for (const Case& c : cases) {
        // The datum picks the ellipsoid. The last two rows measure the same pair of points and
        // differ by about 52 m for that reason alone.
        g_host.Map().SetBaseMapDatum(c.datum);
        ASSERT_EQ(HPI_GetViewDatum(), c.datum);
        EXPECT_NEAR(HPI_GetDistance(&c.a, &c.b), c.metres, 1e-3) << "datum " << c.datum;
    }
}

}  // namespace
