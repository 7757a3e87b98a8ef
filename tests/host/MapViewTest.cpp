// The map view as the host paints it: the base map, the layers' code 600
// with the draw record, the view verbs, repaint counts and screenshots.
#include <gtest/gtest.h>

#include <vplatform/input.h>
#include <vplatform/screen.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <set>
#include <sstream>

#include "HostServices.h"
#include "HostSession.h"
#include "HostTestSupport.h"

namespace {

constexpr COLORREF LAYER_COLOUR = RGB(255, 0, 255);  // what the test plug-in's layer paints

// The plug-in's own record of a draw, parsed from its profile. A count of 0 means that the layer
// has not drawn yet, and the other fields are then only their defaults.
struct DrawSeen {
    int count = 0;
    int view = 0;
    tagGEOPOS northWest{};
    tagGEOPOS southEast{};
    RECT rect{};
    COLORREF pixel55 = 0;  // view pixel (5, 5) as the layer found it
};

class MapViewSession : public ::testing::Test {
protected:
    void Start(const std::string& profileText = "") {
        if (!profileText.empty()) WriteText(m_dir.File("testplugin.ini"), profileText);
        HostOptions options;
        options.pluginPath = TestPluginPath();
        options.profilePath = m_dir.File("testplugin.ini");
        ASSERT_EQ(m_session.Start(options), HOST_EXIT_OK) << m_errors.str();
    }
    std::string Run(const std::string& script, int expectedExit = HOST_EXIT_OK) {
        m_errors.str("");
        EXPECT_EQ(m_session.RunScript(script, "v.script", false), expectedExit) << m_errors.str();
        return m_errors.str();
    }
    // What the test plug-in's layer wrote about its last code 600.
    static DrawSeen LastDraw() {
        DrawSeen seen;
        const Profile* profile = g_host.Profiles().FindProfile(HostSession::PLUGIN_ID);
        if (!profile || !profile->Has("draws")) return seen;
        std::istringstream(*profile->Find("draws")) >> seen.count;
        std::istringstream(*profile->Find("draw_view")) >> seen.view;
        std::istringstream(*profile->Find("draw_nw")) >> seen.northWest.lat >> seen.northWest.lon;
        std::istringstream(*profile->Find("draw_se")) >> seen.southEast.lat >> seen.southEast.lon;
        std::istringstream(*profile->Find("draw_rect")) >> seen.rect.left >> seen.rect.top >> seen.rect.right >>
            seen.rect.bottom;
        std::istringstream(*profile->Find("draw_seen")) >> seen.pixel55;
        return seen;
    }
    static COLORREF ViewPixel(int x, int y) {
        POINT at{x, y};
        ClientToScreen(g_host.Windows().mapView, &at);
        return vp::GetScreenPixel(at.x, at.y);
    }
    static SIZE ViewSize() { return g_host.Map().View().ViewSize(); }
    static tagGEOPOS PixelPos(int x, int y) {
        tagGEOPOS pos{};
        HPI_PixelToPos(1, POINT{x, y}, &pos);
        return pos;
    }
    // The corners the draw record must carry for the view as it is now.
    static void ExpectCornersOfTheView(const DrawSeen& seen) {
        SIZE size = ViewSize();
        tagGEOPOS northWest = PixelPos(0, 0);
        tagGEOPOS southEast = PixelPos(size.cx - 1, size.cy - 1);
        EXPECT_DOUBLE_EQ(seen.northWest.lat, northWest.lat);
        EXPECT_DOUBLE_EQ(seen.northWest.lon, northWest.lon);
        EXPECT_DOUBLE_EQ(seen.southEast.lat, southEast.lat);
        EXPECT_DOUBLE_EQ(seen.southEast.lon, southEast.lon);
        EXPECT_EQ(seen.rect.left, 0);
        EXPECT_EQ(seen.rect.top, 0);
        EXPECT_EQ(seen.rect.right, size.cx);
        EXPECT_EQ(seen.rect.bottom, size.cy);
    }

    TempDir m_dir;
    std::ostringstream m_errors;
    HostSession m_session{g_host, m_errors};
};

TEST_F(MapViewSession, BaseMapPaintsVariedPixelsInsideTheViewAndNothingOutside) {
    Start();
    SIZE size = ViewSize();
    ASSERT_GT(size.cx, 0);
    std::set<COLORREF> colours;
    // Every seventh pixel each way is enough to tell a drawn map from a plain fill.
    for (int y = 0; y < size.cy; y += 7)
        for (int x = 0; x < size.cx; x += 7) colours.insert(ViewPixel(x, y));
    // Shaded terrain and a graticule, not a flat fill.
    EXPECT_GT(colours.size(), 100u);

    // Another zoom repaints every part of the view and no pixel beside it.
    RECT onScreen{};
    GetWindowRect(g_host.Windows().mapView, &onScreen);
    int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    // The whole screen, row by row, so pixel (x, y) is found again at y * screenWidth + x.
    std::vector<COLORREF> before;
    for (int y = 0; y < screenHeight; ++y)
        for (int x = 0; x < screenWidth; ++x) before.push_back(vp::GetScreenPixel(x, y));
    Run("zoom 9.5\n");
    int changedInside = 0;
    int changedOutside = 0;
    for (int y = 0; y < screenHeight; ++y)
        for (int x = 0; x < screenWidth; ++x) {
            // A window rectangle's right and bottom lie just past its last pixel, hence the strict
            // comparisons there.
            bool inside = x >= onScreen.left && x < onScreen.right && y >= onScreen.top && y < onScreen.bottom;
            bool changed = vp::GetScreenPixel(x, y) != before[static_cast<size_t>(y) * screenWidth + x];
            (inside ? changedInside : changedOutside) += changed ? 1 : 0;
        }
    // Only more than half is asked for, since a pixel may have the same colour at both zooms.
    // Outside the view not one pixel may differ.
    EXPECT_GT(changedInside, size.cx * size.cy / 2);
    EXPECT_EQ(changedOutside, 0);
}

TEST_F(MapViewSession, LayerDrawsAfterTheMapWithTheViewsCorners) {
    Start();
    Run("view 600 400\ncenter 35.6 139.7\nzoom 12.5\n");
    DrawSeen seen = LastDraw();
    ASSERT_GT(seen.count, 0);
    EXPECT_EQ(seen.view, 1);
    ExpectCornersOfTheView(seen);
    // The layer found the map already there.
    EXPECT_EQ(seen.pixel55, ViewPixel(5, 5));
    EXPECT_NE(seen.pixel55, CLR_INVALID);

    // The same place in WGS 84 has other numbers: the corners follow.
    Run("datum 1\n");
    DrawSeen wgs = LastDraw();
    // Changing the datum costs exactly one draw, even though the map stays in place.
    EXPECT_EQ(wgs.count, seen.count + 1);
    ExpectCornersOfTheView(wgs);
    // Tokyo datum positions near Tokyo lie about 0.0032° south and east of
    // the WGS 84 ones.
    EXPECT_NEAR(wgs.northWest.lat - seen.northWest.lat, 0.0032, 0.0004);
    EXPECT_NEAR(wgs.northWest.lon - seen.northWest.lon, -0.0032, 0.0004);
}

TEST_F(MapViewSession, ViewVerbsChangeSizeAndCorners) {
    Start();
    Run("view 500 300\n");
    EXPECT_EQ(ViewSize().cx, 500);
    EXPECT_EQ(ViewSize().cy, 300);
    // The main window's client area holds the parts; its frame comes round it.
    RECT main{};
    GetClientRect(g_host.Windows().main, &main);
    EXPECT_EQ(main.right, HOST_PANEL_AREA_WIDTH + 500 + HOST_FEATURE_BAR_WIDTH);
    EXPECT_EQ(main.bottom, 300);

    // Wider than the screen: the main window and the screen grow to fit.
    Run("view 1200 900\n");
    EXPECT_EQ(ViewSize().cx, 1200);
    EXPECT_EQ(ViewSize().cy, 900);
    EXPECT_GE(GetSystemMetrics(SM_CXSCREEN), HOST_PANEL_AREA_WIDTH + 1200 + HOST_FEATURE_BAR_WIDTH);
    EXPECT_GE(GetSystemMetrics(SM_CYSCREEN), 900);
    ExpectCornersOfTheView(LastDraw());

    DrawSeen wide = LastDraw();
    Run("zoom 15\n");
    DrawSeen zoomed = LastDraw();
    ExpectCornersOfTheView(zoomed);
    // One zoom step more shows half the span about the same centre.
    double wideSpan = wide.southEast.lon - wide.northWest.lon;
    EXPECT_NEAR(zoomed.southEast.lon - zoomed.northWest.lon, wideSpan / 2, wideSpan * 1e-9);

    Run("center 34.5 135.25\n");
    DrawSeen moved = LastDraw();
    ExpectCornersOfTheView(moved);
    EXPECT_NEAR((moved.northWest.lon + moved.southEast.lon) / 2, 135.25, 1e-3);
    EXPECT_NEAR((moved.northWest.lat + moved.southEast.lat) / 2, 34.5, 1e-3);

    std::string report = m_dir.File("r.json");
    Run("report " + report + "\n");
    nlohmann::json json = nlohmann::json::parse(ReadText(report));
    EXPECT_EQ(json["view"]["width"], 1200);
    EXPECT_EQ(json["view"]["height"], 900);
    EXPECT_EQ(json["view"]["center"], nlohmann::json::array({34.5, 135.25}));
    EXPECT_EQ(json["view"]["zoom"], 15);
    EXPECT_EQ(json["view"]["datum"], 0);
    EXPECT_EQ(json["map_paints"], g_host.Map().MapPaintCount());
    EXPECT_GE(g_host.Map().MapPaintCount(), 5);  // start, two sizes, the zoom and the centre
}

// Near the 180th meridian and in views wider than the world, the pixel and
// position calls agree with each other and with the copy of the world in view.
TEST_F(MapViewSession, PixelAndPositionCallsAgreeAcrossTheAntimeridian) {
    Start();
    struct Case {
        double lon, zoom;
    } cases[] = {{179.9, 0}, {179.9, 2}, {179.9, 8}, {-179.9, 0}, {-179.9, 2}, {-179.9, 8}, {0, 1}};
    const int width = 1200;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "centre " << c.lon << " zoom " << c.zoom);
        char line[96];
        std::snprintf(line, sizeof line, "view %d 300\ncenter 0 %.17g\nzoom %g\n", width, c.lon, c.zoom);
        Run(line);
        double world = 256.0 * std::exp2(c.zoom);
        double degreesPerPixel = 360.0 / world;
        // The draw record spans the whole view, past ±180° where it reaches.
        DrawSeen seen = LastDraw();
        EXPECT_NEAR(seen.southEast.lon - seen.northWest.lon, (width - 1) * degreesPerPixel, 1e-6);
        EXPECT_NEAR((seen.southEast.lon + seen.northWest.lon) / 2, c.lon, degreesPerPixel);
        for (int x = 0; x < width; x += 7) {
            tagGEOPOS pos = PixelPos(x, 150);
            // Within half a world of the centre, continuous across the view.
            EXPECT_LE(std::fabs(pos.lon - c.lon), 180.0) << x;
            if (world > width) {
                EXPECT_NEAR(pos.lon, c.lon + (x - width / 2) * degreesPerPixel, 1e-6) << x;
            }
            // Every copy of the place comes back to a pixel in view: its own
            // x when that lies in view, else the copy nearest the centre.
            double nearest = x;
            while (nearest - world >= width / 2.0 - world / 2) nearest -= world;
            while (nearest < width / 2.0 - world / 2) nearest += world;
            for (double turn : {-720.0, -360.0, 0.0, 360.0}) {
                POINT pixel{};
                EXPECT_TRUE(HPI_PosToPixel(1, tagGEOPOS{pos.lat, pos.lon + turn}, &pixel, nullptr)) << x << " " << turn;
                double own = width / 2.0 + (pos.lon + turn - c.lon) / degreesPerPixel;
                bool inView = own >= 0 && own < width;
                // At the view's edges and at the seam between copies either pixel does.
                bool atEdge = std::fabs(own) < 2 || std::fabs(own - width) < 2;
                bool atSeam = std::fabs(std::fabs(nearest - width / 2.0) - world / 2) < 1;
                if (!atEdge && (inView || !atSeam)) {
                    EXPECT_NEAR(pixel.x, inView ? own : nearest, 1) << x << " " << turn;
                }
            }
            // A place of the view's own span keeps its pixel.
            POINT own{};
            HPI_PosToPixel(1, tagGEOPOS{pos.lat, seen.northWest.lon + x * degreesPerPixel}, &own, nullptr);
            EXPECT_NEAR(own.x, x, 1) << x;
        }
        // The base map repeats with the world.
        if (world < width) {
            int differing = 0;
            for (int x = 0; x + world < width; x += 3) {
                differing += ViewPixel(x, 150) != ViewPixel(x + static_cast<int>(world), 150) ? 1 : 0;
            }
            EXPECT_EQ(differing, 0);
        }
        // Outside a rectangle with no copy in it, a place keeps its own x.
        if (world > width) {
            RECT left{0, 0, 10, 300};
            POINT pixel{};
            EXPECT_FALSE(HPI_PosToPixel(1, tagGEOPOS{0, c.lon}, &pixel, &left));
            EXPECT_EQ(pixel.x, width / 2);
        }
    }
}

// A datum moves a place by metres: past ±180° a longitude keeps its side.
TEST_F(MapViewSession, DatumConversionKeepsLongitudesPastTheAntimeridian) {
    Start();
    for (double lon : {179.999, 180.0046, 181.0, -180.5, -539.995, 139.767}) {
        tagGEOPOS tokyo{-17, lon};
        tagGEOPOS wgs{};
        HPI_ConvertDatum(&tokyo, &wgs, HPI_DATUM_TOKYO, HPI_DATUM_WGS84);
        EXPECT_NEAR(wgs.lon, lon, 0.01) << lon;
        tagGEOPOS back{};
        HPI_ConvertDatum(&wgs, &back, HPI_DATUM_WGS84, HPI_DATUM_TOKYO);
        EXPECT_NEAR(back.lon, lon, 1e-5) << lon;  // the three-parameter shift is not its own exact inverse
        EXPECT_NEAR(back.lat, tokyo.lat, 1e-5) << lon;
    }
}

TEST_F(MapViewSession, LayerPixelIsOnScreenAndInTheMapScreenshot) {
    Start("[testplugin]\npaint_x=20\npaint_y=30\n");
    Run("view 320 240\n");
    EXPECT_EQ(ViewPixel(20, 30), LAYER_COLOUR);
    // The layer paints a single pixel, so its neighbour shows that the colour comes from the layer
    // and not from the map.
    EXPECT_NE(ViewPixel(21, 30), LAYER_COLOUR);

    // The space in the name is deliberate input: the verb gets the path unquoted and has to take
    // the rest of the line as one path.
    std::string map = m_dir.File("map shot.png");
    std::string screen = m_dir.File("screen.png");
    Run("screenshot map " + map + "\nscreenshot " + screen + "\n");
    PngImage image;
    ASSERT_TRUE(ReadPng(map, &image));
    EXPECT_EQ(image.width, 320);
    EXPECT_EQ(image.height, 240);
    // Pixel packs the bytes as a COLORREF does, so the two compare directly: 255 | 0 << 8 | 255 <<
    // 16 is 0xFF00FF.
    EXPECT_EQ(image.Pixel(20, 30), LAYER_COLOUR);
    EXPECT_EQ(image.Pixel(200, 100), ViewPixel(200, 100));

    PngImage whole;
    ASSERT_TRUE(ReadPng(screen, &whole));
    EXPECT_EQ(whole.width, GetSystemMetrics(SM_CXSCREEN));
    // The map's picture starts at the view's own corner, but the whole screen's does not, so the
    // pixel has to be moved to screen coordinates.
    POINT at{20, 30};
    ClientToScreen(g_host.Windows().mapView, &at);
    EXPECT_EQ(whole.Pixel(at.x, at.y), LAYER_COLOUR);
}

TEST_F(MapViewSession, UpdateViewPaintsAtOnceAndOnlyForItsView) {
    Start();
    int paints = g_host.Map().MapPaintCount();
    int updates = g_host.Map().UpdateCount();
    int draws = LastDraw().count;

    HPI_UpdateView(1, 1);  // no message pumping: the paint is synchronous
    EXPECT_EQ(g_host.Map().MapPaintCount(), paints + 1);
    EXPECT_EQ(g_host.Map().UpdateCount(), updates + 1);
    EXPECT_EQ(LastDraw().count, draws + 1);

    HPI_UpdateView(7, 1);
    HPI_UpdateView(1, 0);
    vp::PumpMessages();
    EXPECT_EQ(g_host.Map().MapPaintCount(), paints + 1);
    EXPECT_EQ(g_host.Map().UpdateCount(), updates + 2);

    // Verbs that do not change the view leave the map alone.
    Run("report " + m_dir.File("r.json") + "\nsearch x\n");
    EXPECT_EQ(g_host.Map().MapPaintCount(), paints + 1);
}

// How many more repaints RepaintingLayer may ask for. It is global because the callback has no
// argument through which a test could pass it.
int g_repaintRequests = 0;

LRESULT CALLBACK RepaintingLayer(int code, WPARAM, LPARAM) {
    // The count drops only on a draw, as the code is tested first. Starting from 1, the first draw
    // asks for a repaint and the second finds 0 and stops; without the limit each paint would
    // bring the next.
    if (code == LAYER_DRAW && g_repaintRequests-- > 0) HPI_UpdateView(1, 1);
    return 0;
}

TEST_F(MapViewSession, LayerAskingForRepaintWhileDrawingGetsItLaterNotNested) {
    Start();
    g_host.Registry().AddLayer(HostSession::PLUGIN_ID, RepaintingLayer, 0);
    int paints = g_host.Map().MapPaintCount();
    g_repaintRequests = 1;
    HPI_UpdateView(1, 1);
    EXPECT_EQ(g_host.Map().MapPaintCount(), paints + 1);
    vp::PumpMessages();
    EXPECT_EQ(g_host.Map().MapPaintCount(), paints + 2);
}

TEST_F(MapViewSession, BadViewArgumentsStopTheScriptWithTheirLine) {
    Start();
    struct Case {
        const char* line;
        const char* message;
    } cases[] = {
        {"view 0 100", "v.script:2: view: WIDTH and HEIGHT must be whole numbers"},
        {"view 640", "v.script:2: view: missing argument"},
        {"view 5000 100", "v.script:2: view: WIDTH and HEIGHT"},
        {"view 640.5 480", "v.script:2: view: WIDTH and HEIGHT"},
        {"center 35.6", "v.script:2: center: missing argument"},
        {"center north 139", "v.script:2: center: LAT and LON must be numbers"},
        {"center 86 139", "v.script:2: center: LAT must lie within"},
        {"center 35 180.5", "v.script:2: center: LAT must lie within"},
        {"zoom 22.5", "v.script:2: zoom: Z must be a number from 0 to 22"},
        {"zoom -1", "v.script:2: zoom: Z must be"},
        {"zoom nan", "v.script:2: zoom: Z must be"},
        {"datum 2", "v.script:2: datum: unknown datum '2'"},
        {"screenshot", "v.script:2: screenshot: missing path"},
        {"screenshot map", "v.script:2: screenshot: missing path"},
        {"screenshot /no/such/folder/x.png", "v.script:2: screenshot: cannot open"},
    };
    for (const Case& c : cases) {
        MapView before = g_host.Map().View();
        int datum = g_host.Map().ViewDatum();
        std::string errors = Run(std::string("# bad line next\n") + c.line + "\nzoom 3\n", HOST_EXIT_USAGE);
        EXPECT_NE(errors.find(c.message), std::string::npos) << c.line << ": " << errors;
        // Nothing changed, and the script stopped before the zoom.
        EXPECT_EQ(g_host.Map().View().Zoom(), before.Zoom()) << c.line;
        EXPECT_EQ(g_host.Map().View().Centre().lat, before.Centre().lat) << c.line;
        EXPECT_EQ(g_host.Map().View().ViewSize().cx, before.ViewSize().cx) << c.line;
        EXPECT_EQ(g_host.Map().ViewDatum(), datum) << c.line;
    }
}

}  // namespace
