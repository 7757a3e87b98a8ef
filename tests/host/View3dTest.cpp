// The host's 3D view: the block grid's codes, the 3D map's HPI calls, the
// kind 6 hooks it calls as it opens and closes, its pictures and its verb.
#include <gtest/gtest.h>

#include <vplatform/input.h>
#include <vplatform/modal_driver.h>
#include <vplatform/screen.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "HostServices.h"
#include "HostSession.h"
#include "HostTestSupport.h"
#include "Terrain.h"
#include "View3d.h"
#include "View3dRender.h"

namespace {

// What a kind 6 hook of the test's own saw.
struct HookLog {
    std::vector<int> codes;  // 900, 901 and the first 953 of a run of them
    // Counts each colour call, while codes keeps one entry for an unbroken run, so the order and
    // the number of calls can be checked apart.
    long long colourCalls = 0;
    WPARAM createView = 0;
    int codesAtCreate = -1;  // HPI_GetTargetCodeList's count while 900 runs
    // These three flags start true and the hook can only clear them. They also hold when no sample
    // was coloured, so they mean something only beside a check of colourCalls.
    bool samplesOnGrid = true;
    bool coloursInRange = true;
    bool coloursAreTheTerrains = true;
    bool paintRed = false;
    // Paints a sample as the test wants, when set.
    std::function<void(const tagSAMPLE3D&, double* rgb)> paint;
};
// A hook is a plain function without a pointer to the test, so it writes its findings here. Start
// puts a fresh log in place for each test.
HookLog g_log;

// Records what arrives and, for a colour call, checks the sample and its incoming colour before
// any painting, so the flags judge the host's values and not the test's own.
LRESULT CALLBACK RecordingHook(int code, WPARAM wparam, LPARAM lparam) {
    if (code == HOOK3D_COLOUR) {
        if (g_log.codes.empty() || g_log.codes.back() != HOOK3D_COLOUR) g_log.codes.push_back(code);
        ++g_log.colourCalls;
        auto* rgb = reinterpret_cast<double*>(wparam);
        const auto* sample = reinterpret_cast<const tagSAMPLE3D*>(lparam);
        // A sample lies at the middle of a unit square: 4000.5 - floor(4000.5) is 0.5. Halves have
        // an exact binary form, so the comparison needs no tolerance.
        double fx = sample->x - std::floor(sample->x), fy = sample->y - std::floor(sample->y);
        if (fx != 0.5 || fy != 0.5 || sample->spacing != 1.0 || !(sample->normal > 0 && sample->normal <= 1))
            g_log.samplesOnGrid = false;
        // The range is tested by negating the wanted condition, so a NaN clears the flag too;
        // testing for below 0 or above 1 would let it pass.
        for (int i = 0; i < 3; ++i)
            if (!(rgb[i] >= 0 && rgb[i] <= 1)) g_log.coloursInRange = false;
        // The height is scaled before the lookup, and the three parts must equal the colour's
        // bytes over 255 exactly, with no rounding allowed.
        COLORREF base = ElevationColour(sample->height * VIEW3D_UNIT_METRES);
        if (rgb[0] != GetRValue(base) / 255.0 || rgb[1] != GetGValue(base) / 255.0 || rgb[2] != GetBValue(base) / 255.0)
            g_log.coloursAreTheTerrains = false;
        if (g_log.paintRed) {
            rgb[0] = 1;
            rgb[1] = 0;
            rgb[2] = 0;
        }
        // Runs after paintRed, so where both are set this function has the last word on the
        // colour.
        if (g_log.paint) g_log.paint(*sample, rgb);
        return 0;
    }
    g_log.codes.push_back(code);
    // Asks for the block list from inside the create call, which shows whether the list is ready
    // by the time a hook first hears of the view.
    if (code == HOOK3D_CREATE) {
        g_log.createView = wparam;
        HPI_GetTargetCodeList(static_cast<UINT>(wparam), &g_log.codesAtCreate);
    }
    return 0;
}

// Has to run before Open for the log to hold the create call. A failed assertion here leaves only
// this helper, and the calling test goes on.
void AddRecordingHook() {
    tagHOOKENTRY entry{sizeof(tagHOOKENTRY), 77, RecordingHook, 0};
    ASSERT_NE(HPI_AddHook(HPI_HOOK_VIEW3D, &entry), 0u);
}

// The cast comes before the multiplication, so the product is worked out in long long and compares
// directly with colourCalls.
const long long SCENE_SAMPLES = static_cast<long long>(VIEW3D_SCENE_SAMPLES) * VIEW3D_SCENE_SAMPLES;

class View3dSession : public ::testing::Test {
protected:
    void SetUp() override { Start(false); }
    // Writes the profile before the session starts, since the options name that file. Derived
    // fixtures choose through showFrame whether the frame is shown.
    void Start(bool showFrame) {
        g_log = HookLog{};
        WriteText(m_dir.File("testplugin.ini"), "[testplugin]\n");
        HostOptions options;
        options.pluginPath = TestPluginPath();
        options.profilePath = m_dir.File("testplugin.ini");
        options.showFrame = showFrame;
        ASSERT_EQ(m_session.Start(options), HOST_EXIT_OK) << m_errors.str();
    }
    // Takes a place in the window's client area, turns it into screen coordinates for the input
    // call, and pumps so that the move is handled before the next input.
    static void PointerTo(HWND window, POINT client) {
        ClientToScreen(window, &client);
        vp::InputPointerMove(client.x, client.y);
        vp::PumpMessages();
    }
    // The view belongs to g_host, which outlives the fixture, so it is closed here while m_session
    // still exists. Some tests have closed it already, so the result is not looked at.
    void TearDown() override { g_host.View3d().Close(); }
    // Empties the error text first, so what m_errors holds afterwards comes from this script
    // alone. Returns the exit code.
    int Run(const std::string& script) {
        m_errors.str("");
        return m_session.RunScript(script, "v.script", false);
    }
    // Returns a copy, so a picture taken earlier can still be compared after the view has drawn a
    // new one.
    static std::vector<uint32_t> Picture() { return g_host.View3d().Pixels(); }

    TempDir m_dir;
    // Declared before m_session, which is built with a reference to it. Members go in reverse
    // order, so the session is destroyed before the stream and the directory.
    std::ostringstream m_errors;
    HostSession m_session{g_host, m_errors};
};

}  // namespace

TEST(View3dBlocks, CodesFollowTheGrid) {
    Block3d block = BlockOfUnits(100, 50);
    EXPECT_EQ(block.column, 10);
    EXPECT_EQ(block.row, 1);
    EXPECT_EQ(EncodeBlock(block), 112u);
    EXPECT_EQ(DecodeBlock(112).row, 1);
    EXPECT_EQ(DecodeBlock(112).column, 10);

    struct Case {
        int row, column;
        DWORD code;
    };
    // The codes fit three levels of division. For row 1882, column 1589: by 800 gives 2 and 1,
    // leaving 282 and 789; by 8 gives 35 and 98, leaving 2 and 5. The pairs join as 2, 01, 35, 98,
    // 25, which reads 201359825. The other cases sit on either side of the steps at 8 and 800.
    const Case cases[] = {
        {0, 0, 0},           {1, 10, 112},          {7, 7, 77},           {8, 8, 10100},
        {799, 799, 999977},  {800, 800, 101000000}, {1882, 1589, 201359825}, {3421, 2007, 402275057},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EncodeBlock(Block3d{c.row, c.column}), c.code) << c.row << " " << c.column;
        Block3d back = DecodeBlock(c.code);
        EXPECT_EQ(back.row, c.row);
        EXPECT_EQ(back.column, c.column);
    }
    // Every block of a wide square goes there and back.
    for (int row = 0; row < 4000; row += 7)
        for (int column = 0; column < 4000; column += 13) {
            // The steps 7 and 13 share no factor with 8, so the loops meet every remainder of a
            // division by 8 in both directions without trying all sixteen million blocks.
            Block3d back = DecodeBlock(EncodeBlock(Block3d{row, column}));
            ASSERT_EQ(back.row, row);
            ASSERT_EQ(back.column, column);
        }
}

TEST_F(View3dSession, ClosedViewAndOtherIdsAnswerNothing) {
    int count = 5;
    double lat = 0, lon = 0, x = 0, y = 0;
    tagGEOPOS pos{};
    tagMAPSTATUS status{};
    // Run once before the view opens and once after it closes, so a closed view has to answer just
    // as one that was not opened yet.
    auto expectNothing = [&]() {
        EXPECT_EQ(HPI_GetMap3d(HOST_VIEW3D_ID), 0u);
        EXPECT_FALSE(HPI_GetPosition3d(HOST_VIEW3D_ID, &pos));
        EXPECT_FALSE(HPI_GetMapStatus(HOST_MAP3D_ID, &status));
        EXPECT_FALSE(HPI_GetBlockSize(HOST_MAP3D_ID, &lat, &lon));
        EXPECT_EQ(HPI_GetCoverMap(HOST_MAP3D_ID), 0u);
        EXPECT_FALSE(HPI_PosToMesh(HOST_MAP3D_ID, tagGEOPOS{35, 139}, &x, &y));
        // Set again for each run, because the run before left 0 here; only a value other than 0
        // shows that the call writes the count.
        count = 5;
        EXPECT_EQ(HPI_GetTargetCodeList(HOST_VIEW3D_ID, &count), nullptr);
        EXPECT_EQ(count, 0);
    };
    expectNothing();
    ASSERT_TRUE(g_host.View3d().Open());
    // The 2D view and map are no 3D ones.
    EXPECT_EQ(HPI_GetMap3d(MapSession::VIEW_ID), 0u);
    EXPECT_FALSE(HPI_GetBlockSize(MapSession::BASE_MAP_ID, &lat, &lon));
    EXPECT_FALSE(HPI_GetMapStatus(MapSession::BASE_MAP_ID, &status));
    EXPECT_EQ(HPI_GetCoverMap(HOST_COVER_MAP_ID), 0u);
    EXPECT_EQ(HPI_GetTargetCodeList(MapSession::VIEW_ID, &count), nullptr);
    EXPECT_EQ(count, 0);
    // The 2D map keeps its own datum while the 3D view is open; the 3D map's is WGS 84.
    EXPECT_EQ(HPI_GetDatum(MapSession::BASE_MAP_ID), HPI_DATUM_TOKYO);
    ASSERT_TRUE(g_host.View3d().Close());
    expectNothing();
    EXPECT_EQ(HPI_GetDatum(HOST_MAP3D_ID), -1);
}

TEST_F(View3dSession, OpenViewAnswersTheMapsAndTheSquareOfBlocks) {
    ASSERT_TRUE(g_host.View3d().Open());
    EXPECT_EQ(HPI_GetMap3d(HOST_VIEW3D_ID), HOST_MAP3D_ID);
    EXPECT_EQ(HPI_GetCoverMap(HOST_MAP3D_ID), HOST_COVER_MAP_ID);
    EXPECT_EQ(HPI_GetDatum(HOST_MAP3D_ID), HPI_DATUM_WGS84);
    EXPECT_EQ(HPI_GetDatum(HOST_COVER_MAP_ID), HPI_DATUM_WGS84);
    double lat = 0, lon = 0;
    ASSERT_TRUE(HPI_GetBlockSize(HOST_MAP3D_ID, &lat, &lon));
    EXPECT_DOUBLE_EQ(lat, 30.0 / 3600);
    EXPECT_DOUBLE_EQ(lon, 45.0 / 3600);
    ASSERT_TRUE(HPI_GetBlockSize(HOST_COVER_MAP_ID, &lat, &lon));
    // A cover map block is a quarter of a 3D map block each way: 30 / 4 is 7.5 and 45 / 4 is 11.25
    // seconds.
    EXPECT_DOUBLE_EQ(lat, 7.5 / 3600);
    EXPECT_DOUBLE_EQ(lon, 11.25 / 3600);
    tagMAPSTATUS status{};
    ASSERT_TRUE(HPI_GetMapStatus(HOST_MAP3D_ID, &status));
    EXPECT_EQ(status.originLat, 20.0);
    EXPECT_EQ(status.originLon, 120.0);
    EXPECT_DOUBLE_EQ(status.blockLat, 30.0 / 3600);
    EXPECT_DOUBLE_EQ(status.blockLon, 45.0 / 3600);
    EXPECT_EQ(status.datum, HPI_DATUM_WGS84);

    // The centre is the 2D view's, in WGS 84.
    tagGEOPOS centre{}, expected = g_host.Map().View().Centre();
    // The 2D centre is converted in place before comparing, because the 3D view answers in WGS 84.
    HPI_ConvertDatum(&expected, &expected, HPI_DATUM_TOKYO, HPI_DATUM_WGS84);
    ASSERT_TRUE(HPI_GetPosition3d(HOST_VIEW3D_ID, &centre));
    EXPECT_DOUBLE_EQ(centre.lat, expected.lat);
    EXPECT_DOUBLE_EQ(centre.lon, expected.lon);
    double cx = 0, cy = 0;
    ASSERT_TRUE(HPI_PosToMesh(HOST_MAP3D_ID, centre, &cx, &cy));
    // A mesh coordinate counts fortieths of a block from the map's origin. Latitude 35 is 15
    // degrees above 20, which is 1800 blocks of 30 seconds, so cy is 72000 and 72000 / 40 gives
    // row 1800 again.
    int centreRow = static_cast<int>(cy) / 40, centreColumn = static_cast<int>(cx) / 40;

    // N x N blocks around it, row-major, every one once.
    int count = 0;
    const DWORD* codes = HPI_GetTargetCodeList(HOST_VIEW3D_ID, &count);
    ASSERT_NE(codes, nullptr);
    ASSERT_EQ(count, VIEW3D_SCENE_BLOCKS * VIEW3D_SCENE_BLOCKS);
    // A set drops repeats, so its size equals the count only if no block is listed twice.
    std::set<DWORD> distinct(codes, codes + count);
    EXPECT_EQ(distinct.size(), static_cast<size_t>(count));
    for (int k = 0; k < count; ++k) {
        Block3d block = DecodeBlock(codes[k]);
        // The list starts half a scene south and west of the centre block. k / N steps a row north
        // for each N codes, and k % N runs east along the row.
        EXPECT_EQ(block.row, centreRow - VIEW3D_SCENE_BLOCKS / 2 + k / VIEW3D_SCENE_BLOCKS) << k;
        EXPECT_EQ(block.column, centreColumn - VIEW3D_SCENE_BLOCKS / 2 + k % VIEW3D_SCENE_BLOCKS) << k;
    }

    // A sample's position goes to the mesh of its own block.
    const Scene3d& scene = g_host.View3d().Scene();
    for (int k = 0; k < 997; ++k) {
        // Multiplying by two large primes scatters the 997 picks over the scene. The largest
        // product, 996 * 104729 = 104310084, still fits an int.
        int i = (k * 7919) % scene.side, j = (k * 104729) % scene.side;
        // The half puts the point in the middle of a sample, so rounding on the way to degrees and
        // back cannot carry it over a block's edge.
        double x = scene.x0 + i + 0.5, y = scene.y0 + j + 0.5;
        // Turns units into degrees from the origin at 20 north, 120 east. A unit is a fortieth
        // (0.025) of a block, so y = 72000 gives 15 + 20 = 35 degrees.
        tagGEOPOS pos{y * (30.0 / 3600 * 0.025) + 20, x * (45.0 / 3600 * 0.025) + 120};
        double mx = 0, my = 0;
        ASSERT_TRUE(HPI_PosToMesh(HOST_MAP3D_ID, pos, &mx, &my));
        Block3d block = BlockOfUnits(x, y);
        EXPECT_EQ(static_cast<int>(mx) / 40, block.column);
        EXPECT_EQ(static_cast<int>(my) / 40, block.row);
        // Finds the block by its place in the scene: i = 85 and j = 45 give the third block of the
        // second row, index 1 * N + 2. This works only if x0 and y0 lie on block edges.
        EXPECT_EQ(EncodeBlock(block), codes[(j / 40) * VIEW3D_SCENE_BLOCKS + i / 40]);
    }
}

TEST_F(View3dSession, HooksHearOpenEverySampleAndClose) {
    AddRecordingHook();
    ASSERT_TRUE(g_host.View3d().Open());
    EXPECT_EQ(g_log.codes, (std::vector<int>{HOOK3D_CREATE, HOOK3D_COLOUR}));
    EXPECT_EQ(g_log.createView, HOST_VIEW3D_ID);
    EXPECT_EQ(g_log.codesAtCreate, VIEW3D_SCENE_BLOCKS * VIEW3D_SCENE_BLOCKS);
    // One call for each sample of the scene; the list in codes cannot show this, as it folds the
    // run into one entry.
    EXPECT_EQ(g_log.colourCalls, SCENE_SAMPLES);
    EXPECT_TRUE(g_log.samplesOnGrid);
    EXPECT_TRUE(g_log.coloursInRange);
    EXPECT_TRUE(g_log.coloursAreTheTerrains);
    EXPECT_EQ(g_host.View3d().Scene().samplesColoured, SCENE_SAMPLES);
    // The recording hook leaves the colours as they came, so the host must count no sample as
    // changed.
    EXPECT_EQ(g_host.View3d().Scene().samplesChanged, 0);

    // Turning, tilting and zooming ask the hooks nothing.
    g_host.View3d().Turn(30);
    g_host.View3d().Tilt(20);
    g_host.View3d().Zoom(2);
    // The count has not moved since the open: the redraws use the colours gathered then.
    EXPECT_EQ(g_log.colourCalls, SCENE_SAMPLES);

    HWND window = g_host.View3d().Window();
    ASSERT_TRUE(IsWindow(window));
    // Closing the window closes the view.
    SendMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(g_log.codes, (std::vector<int>{HOOK3D_CREATE, HOOK3D_COLOUR, HOOK3D_DESTROY}));
    EXPECT_FALSE(g_host.View3d().IsOpen());
    EXPECT_FALSE(IsWindow(window));
    EXPECT_TRUE(g_host.View3d().Scene().heights.empty());
    EXPECT_TRUE(g_host.View3d().Pixels().empty());

    // A second open starts again.
    ASSERT_TRUE(g_host.View3d().Open());
    // The log was not reset, so the second create and colour run follow the first three entries,
    // and the call count below doubles.
    EXPECT_EQ(g_log.codes, (std::vector<int>{HOOK3D_CREATE, HOOK3D_COLOUR, HOOK3D_DESTROY, HOOK3D_CREATE,
                                             HOOK3D_COLOUR}));
    EXPECT_EQ(g_log.colourCalls, 2 * SCENE_SAMPLES);
    EXPECT_EQ(HPI_GetMap3d(HOST_VIEW3D_ID), HOST_MAP3D_ID);
    EXPECT_TRUE(IsWindow(g_host.View3d().Window()));
}

TEST_F(View3dSession, HookThatPaintsSamplesRedShowsRedTerrain) {
    AddRecordingHook();
    g_log.paintRed = true;
    ASSERT_TRUE(g_host.View3d().Open());
    EXPECT_EQ(g_host.View3d().Scene().samplesChanged, SCENE_SAMPLES);
    std::vector<uint32_t> picture = Picture();
    size_t terrain = 0, red = 0;
    for (uint32_t pixel : picture) {
        // Sky and slab pixels are left out, since no sample's colour shows in them.
        if (pixel == VIEW3D_SKY || pixel == VIEW3D_SLAB) continue;
        ++terrain;
        // Pixels are 0x00RRGGBB, so red in any shade has its low 16 bits zero. The floor of 0x40
        // keeps black or nearly black pixels from counting as red.
        if ((pixel & 0xFFFF) == 0 && (pixel >> 16) > 0x40) ++red;
    }
    // Without this a picture with no terrain would pass, as 0 red pixels equal 0 terrain pixels.
    EXPECT_GT(terrain, picture.size() / 4);
    EXPECT_EQ(red, terrain);
}

TEST_F(View3dSession, TopDownPictureShowsTheSamplesWhereTheyLie) {
    ASSERT_TRUE(g_host.View3d().Open());
    // Tilt adds to the present angle. The pixel arithmetic below holds only when looking straight
    // down.
    g_host.View3d().Tilt(90);
    const Scene3d& scene = g_host.View3d().Scene();
    SIZE size = g_host.View3d().PixelSize();
    ASSERT_EQ(size.cx, 1024);
    ASSERT_EQ(size.cy, 768);
    // Seen from the whole scene's distance, about the framed centre.
    g_host.View3d().Zoom(1 / g_host.View3d().Camera().zoom);
    const Camera3d& camera = g_host.View3d().Camera();
    // Zoom multiplies, so the factor 1 / zoom leads back to 1, but only to within rounding.
    ASSERT_NEAR(camera.zoom, 1, 1e-12);
    // Pixels for each sample. At zoom 1 the scene's side spans the shorter side of the picture,
    // 768 pixels.
    double scale = camera.zoom * std::min(size.cx, size.cy) / static_cast<double>(scene.side);
    std::vector<uint32_t> picture = Picture();
    int checked = 0;
    // The steps 37 and 41 are no divisors of the picture's sides, so the probes spread over
    // differing places without a look at every pixel.
    for (int row = 3; row < size.cy; row += 37)
        for (int column = 5; column < size.cx; column += 41) {
            // Goes from a pixel's middle back to a sample: the distance from the picture's middle,
            // divided by the scale, is added to the scene's middle and the camera's offset.
            double u = (column + 0.5 - size.cx / 2.0) / scale + scene.side / 2.0 + camera.centreX;
            // Rows count downwards while w grows to the north, so the subtraction is the other way
            // round from the one for u.
            double w = (size.cy / 2.0 - (row + 0.5)) / scale + scene.side / 2.0 + camera.centreY;
            uint32_t pixel = picture[static_cast<size_t>(row) * static_cast<size_t>(size.cx) + column];
            // Away from the samples' edges, where the rounding may take either.
            if (std::fabs(u - std::round(u)) < 0.01 || std::fabs(w - std::round(w)) < 0.01) continue;
            // The picture is wider than the scene at this zoom: 1024 - 768 leaves 256 columns
            // beside it, and they must show sky.
            if (u < 0 || u >= scene.side || w < 0 || w >= scene.side) {
                EXPECT_EQ(pixel, VIEW3D_SKY) << column << " " << row;
                continue;
            }
            size_t at = static_cast<size_t>(w) * static_cast<size_t>(scene.side) + static_cast<size_t>(u);
            // The colours must match exactly, so each probed pixel has to be one shaded sample and
            // no blend of neighbours.
            EXPECT_EQ(pixel, scene.shaded[at]) << column << " " << row;
            ++checked;
        }
    // Makes sure enough probes landed on the scene, and that the loop did not pass on sky and
    // skipped edges alone.
    EXPECT_GT(checked, 100);
}

// The ground the map view shows, in the 3D map's units: its four corner
// pixels' places in WGS 84.
struct MapGround {
    double x[4], y[4];
    // The limits start inside out, so the first corner replaces all four of them.
    double west = 1e300, south = 1e300, east = -1e300, north = -1e300;
};
// Takes the four corner pixels through the view's datum into WGS 84 and then into units. The
// limits are gathered from all four, so the corners need not form an exact rectangle.
MapGround MapViewGround() {
    MapGround ground;
    SIZE size = g_host.Map().View().ViewSize();
    // The corners are taken one pixel in from the edge, so they are sure to be ground that the
    // view shows.
    const POINT corners[4] = {{1, 1}, {size.cx - 2, 1}, {1, size.cy - 2}, {size.cx - 2, size.cy - 2}};
    for (int k = 0; k < 4; ++k) {
        tagGEOPOS pos = g_host.Map().View().PixelToPos(corners[k]);
        g_host.Map().ConvertDatum(pos, &pos, g_host.Map().ViewDatum(), HPI_DATUM_WGS84);
        PosToUnits(pos, &ground.x[k], &ground.y[k]);
        ground.west = std::min(ground.west, ground.x[k]);
        ground.east = std::max(ground.east, ground.x[k]);
        ground.south = std::min(ground.south, ground.y[k]);
        ground.north = std::max(ground.north, ground.y[k]);
    }
    return ground;
}

// Compares whole units: a sample at 4000.5 and a point at 4000.2 both have floor 4000 and so are
// the same sample.
bool SameSample(const tagSAMPLE3D& sample, double x, double y) {
    return std::floor(sample.x) == std::floor(x) && std::floor(sample.y) == std::floor(y);
}

// The map view's ground painted red, the samples under its corners each in
// a colour of their own: the view opens with all four corners inside the
// picture and the ground filling much of it, at the map's opening zoom
// (kilometres across) and zoomed in on a few hundred metres.
TEST_F(View3dSession, OpensFramedOnTheGroundTheMapViewShows) {
    struct Case {
        double mapZoom;
        double across;  // metres, about, the map view shows
    } cases[] = {{14, 8000}, {18, 500}};
    // Green, blue, yellow and cyan each have green or blue in them, so no corner can be taken for
    // the red ground.
    const double cornerColours[4][3] = {{0, 1, 0}, {0, 0, 1}, {1, 1, 0}, {0, 1, 1}};
    AddRecordingHook();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mapZoom);
        g_host.Map().View().SetZoom(c.mapZoom);
        MapGround ground = MapViewGround();
        // Turns the width from units into degrees and then metres: 111320 metres to a degree at
        // the equator, less by the cosine of the latitude. With a unit of 45 / 3600 / 40 degree,
        // about 28.5 metres at latitude 35, 8000 metres are some 280 units and 500 metres only 17
        // or 18.
        double metresAcross = (ground.east - ground.west) * VIEW3D_LON_SCALE * 111320.0 *
                              std::cos(g_host.Map().View().Centre().lat * std::numbers::pi / 180.0);
        EXPECT_NEAR(metresAcross, c.across, c.across / 2);
        g_log.paint = [&](const tagSAMPLE3D& sample, double* rgb) {
            if (sample.x < ground.west || sample.x > ground.east || sample.y < ground.south || sample.y > ground.north)
                return;
            double red[3] = {1, 0, 0};
            const double* colour = red;
            for (int k = 0; k < 4; ++k)
                if (SameSample(sample, ground.x[k], ground.y[k])) colour = cornerColours[k];
            std::copy(colour, colour + 3, rgb);
        };
        ASSERT_TRUE(g_host.View3d().Open());
        const Scene3d& scene = g_host.View3d().Scene();
        std::vector<uint32_t> picture = Picture();
        std::set<uint32_t> marked;
        for (int k = 0; k < 4; ++k) {
            double x = ground.x[k] - scene.x0, y = ground.y[k] - scene.y0;
            // An assertion, not an expectation, because x and y index the shaded array on the next
            // line.
            ASSERT_TRUE(x >= 0 && x < scene.side && y >= 0 && y < scene.side) << k;
            uint32_t shaded = scene.shaded[static_cast<size_t>(y) * static_cast<size_t>(scene.side) +
                                           static_cast<size_t>(x)];
            // The picture holds colours after shading, so the corner is looked for by its shaded
            // value and not by the pure colour the hook wrote.
            marked.insert(shaded);
            EXPECT_NE(std::find(picture.begin(), picture.end(), shaded), picture.end()) << "corner " << k;
        }
        size_t ground_pixels = 0;
        for (uint32_t pixel : picture)
            if (marked.count(pixel) || ((pixel & 0xFFFF) == 0 && (pixel >> 16) > 0x20)) ++ground_pixels;
        EXPECT_GT(ground_pixels, picture.size() / 3);
        // The framing is settled as the view opens, so each pass needs a closed view before it
        // sets the next map zoom.
        g_host.View3d().Close();
    }
    // The function refers to the loop's own ground, which is gone by now, while g_log lives on.
    g_log.paint = nullptr;
}

// Zoomed in on a few hundred metres, the eye lowered to the least tilt
// sees the land up to a horizon across the picture and the sky above it,
// bluer towards the top; raised again, the land fills the picture.
TEST_F(View3dSession, LowEyeSeesTheSkyAboveTheHorizon) {
    g_host.Map().View().SetZoom(18);
    ASSERT_TRUE(g_host.View3d().Open());
    SIZE size = g_host.View3d().PixelSize();
    auto at = [&](const std::vector<uint32_t>& picture, int column, int row) {
        return picture[static_cast<size_t>(row) * static_cast<size_t>(size.cx) + static_cast<size_t>(column)];
    };
    // Blue less red: a pixel of 0x4080C0 gives 192 - 64 = 128.
    auto blueness = [](uint32_t pixel) { return static_cast<int>(pixel & 0xFF) - static_cast<int>(pixel >> 16); };
    std::vector<uint32_t> raised = Picture();
    // Tilt takes a change, not a target, so the present tilt is subtracted to land on the least
    // one.
    g_host.View3d().Tilt(VIEW3D_TILT_MIN - g_host.View3d().Camera().tilt);
    ASSERT_EQ(g_host.View3d().Camera().tilt, VIEW3D_TILT_MIN);
    std::vector<uint32_t> low = Picture();
    // The top tenth is sky: each row one colour, bluer higher up (the
    // land's far hills may rise into the rest).
    const int skyRows = size.cy / 10;
    for (int row = 0; row < skyRows; ++row)
        for (int column = 0; column < size.cx; column += 7)
            ASSERT_EQ(at(low, column, row), at(low, 0, row)) << column << " " << row;
    EXPECT_GT(blueness(at(low, 0, 0)), blueness(at(low, 0, skyRows)) + 15);
    EXPECT_GT(blueness(at(low, 0, 0)), 80);
    // The bottom half is land, as is all of the raised picture's top.
    int land = 0, raisedLand = 0;
    for (int column = 0; column < size.cx; ++column) {
        for (int row = size.cy / 2; row < size.cy; ++row) land += at(low, column, row) != VIEW3D_SKY;
        // Column 0 of the low picture stands for its whole row, since the loop above found each of
        // these rows to be one colour. The raised picture must differ from that sky everywhere.
        for (int row = 0; row < skyRows; ++row) raisedLand += at(raised, column, row) != at(low, 0, row);
    }
    EXPECT_EQ(land, size.cx * (size.cy - size.cy / 2));
    EXPECT_EQ(raisedLand, size.cx * skyRows);
}

// The samples around the framed centre painted red: turning, tilting and
// zooming keep them in the picture's middle.
TEST_F(View3dSession, TurnsTiltsAndZoomsAboutTheFramedCentre) {
    g_host.Map().View().SetZoom(18);
    MapGround ground = MapViewGround();
    double midX = (ground.west + ground.east) / 2, midY = (ground.south + ground.north) / 2;
    AddRecordingHook();
    g_log.paint = [&](const tagSAMPLE3D& sample, double* rgb) {
        // Paints three by three samples. One alone could miss the middle pixel through rounding at
        // the sample's edge.
        if (std::fabs(std::floor(sample.x) - std::floor(midX)) <= 1 &&
            std::fabs(std::floor(sample.y) - std::floor(midY)) <= 1) {
            rgb[0] = 1;
            rgb[1] = 0;
            rgb[2] = 0;
        }
    };
    ASSERT_TRUE(g_host.View3d().Open());
    SIZE size = g_host.View3d().PixelSize();
    auto middleIsRed = [&] {
        // The middle pixel of a 1024 by 768 picture is row 384, column 512, so its index is 384 *
        // 1024 + 512.
        uint32_t pixel = Picture()[static_cast<size_t>(size.cy / 2) * static_cast<size_t>(size.cx) +
                                   static_cast<size_t>(size.cx / 2)];
        return (pixel & 0xFFFF) == 0 && (pixel >> 16) > 0x20;
    };
    auto redPixels = [] {
        std::vector<uint32_t> picture = Picture();
        return std::count_if(picture.begin(), picture.end(),
                             [](uint32_t pixel) { return (pixel & 0xFFFF) == 0 && (pixel >> 16) > 0x20; });
    };
    EXPECT_TRUE(middleIsRed());
    long long opened = redPixels();
    g_host.View3d().Turn(90);
    EXPECT_TRUE(middleIsRed()) << "turned";
    // 90 - 135 is -45, so this turn passes through 0 to the other side.
    g_host.View3d().Turn(-135);
    EXPECT_TRUE(middleIsRed()) << "turned back past north";
    g_host.View3d().Tilt(30);
    EXPECT_TRUE(middleIsRed()) << "tilted";
    // Brings turn and tilt back to their opening values, so the red counts below differ by the
    // zoom alone.
    g_host.View3d().Turn(45);
    g_host.View3d().Tilt(-30);
    g_host.View3d().Zoom(0.5);
    EXPECT_TRUE(middleIsRed()) << "zoomed out";
    // Half the zoom halves both sides and leaves about a quarter of the pixels. Asking for less
    // than a third leaves room for rounding at the edges.
    EXPECT_LT(redPixels() * 3, opened) << "a quarter of the size";
    g_host.View3d().Zoom(2);
    // 0.5 and 2 are powers of two, so the zoom returns to the very same number and the counts can
    // be compared for equality.
    EXPECT_EQ(redPixels(), opened) << "and back";
    g_log.paint = nullptr;
}

TEST_F(View3dSession, TurnTiltAndZoomChangeThePicture) {
    ASSERT_TRUE(g_host.View3d().Open());
    std::vector<uint32_t> first = Picture();
    g_host.View3d().Turn(90);
    std::vector<uint32_t> turned = Picture();
    g_host.View3d().Tilt(-20);
    std::vector<uint32_t> tilted = Picture();
    g_host.View3d().Zoom(2);
    std::vector<uint32_t> zoomed = Picture();
    // Each picture is compared with the one just before it, so every one of the three moves has to
    // show by itself.
    EXPECT_NE(first, turned);
    EXPECT_NE(turned, tilted);
    EXPECT_NE(tilted, zoomed);
    // Round the circle and back: the same picture.
    g_host.View3d().Zoom(0.5);
    g_host.View3d().Tilt(20);
    // 90 + 270 is 360, which must wrap to exactly 0; a turn left at 360 would fail the last check.
    g_host.View3d().Turn(270);
    EXPECT_EQ(Picture(), first);
    EXPECT_EQ(g_host.View3d().Camera().turn, 0);
}

TEST_F(View3dSession, DragTurnsAndTiltsWheelZoomsOnTheWindow) {
    ASSERT_TRUE(g_host.View3d().Open());
    HWND window = g_host.View3d().Window();
    char title[32] = {};
    GetWindowTextA(window, title, sizeof title);
    EXPECT_STREQ(title, "3D \x83\x72\x83\x85\x81\x5B");  // 3D ビュー
    RECT client{};
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, VIEW3D_WINDOW_WIDTH);
    EXPECT_EQ(client.bottom, VIEW3D_WINDOW_HEIGHT);

    std::vector<uint32_t> before = Picture();
    // The button calls carry no position, so the pointer is put in place before the press, and
    // moved again before the release.
    PointerTo(window, POINT{500, 400});
    vp::InputButtonDown(vp::MouseButton::Left);
    vp::PumpMessages();
    PointerTo(window, POINT{560, 360});
    vp::InputButtonUp(vp::MouseButton::Left);
    vp::PumpMessages();
    // 60 pixels make 30 degrees, half a degree a pixel. Tilt goes at half that rate: from 45 at
    // opening, 40 pixels up take off 10 and leave 35.
    EXPECT_DOUBLE_EQ(g_host.View3d().Camera().turn, 30);   // 60 pixels right
    EXPECT_DOUBLE_EQ(g_host.View3d().Camera().tilt, 35);   // 40 pixels up
    EXPECT_NE(Picture(), before);
    // Without the button the pointer turns nothing.
    PointerTo(window, POINT{700, 100});
    EXPECT_DOUBLE_EQ(g_host.View3d().Camera().turn, 30);
    // The opening zoom depends on the ground that was framed, so the wheel is checked as a ratio
    // to it: one notch of 120 multiplies by 1.25.
    double opened = g_host.View3d().Camera().zoom;
    vp::InputWheel(120);
    vp::PumpMessages();
    EXPECT_DOUBLE_EQ(g_host.View3d().Camera().zoom, opened * 1.25);
}

class View3dFrame : public View3dSession {
protected:
    // Takes the place of the base SetUp instead of adding to it, so the session starts once, with
    // the frame shown.
    void SetUp() override { Start(true); }
};

TEST_F(View3dFrame, ViewMenuOfTheFrameOpensTheView) {
    EXPECT_STREQ(HOST_VIEW_MENU_TITLE, "\x95\x5C\x8E\xA6(&V)");  // 表示(&V)
    vp::GetModalDriver().ClearRequests();
    // The answer is queued before the click, because the menu asks for it while the click is being
    // handled.
    vp::GetModalDriver().QueueAnswer(vp::ModalAnswer{"command", "", 0, HOST_VIEW_COMMAND_VIEW3D});
    // The File title comes first on the bar, so 20 pixels past its width falls on the View title.
    PointerTo(g_host.Windows().menuBar, POINT{HOST_FILE_TITLE_WIDTH + 20, 10});
    vp::InputButtonDown(vp::MouseButton::Left);
    vp::InputButtonUp(vp::MouseButton::Left);
    vp::PumpMessages();
    ASSERT_EQ(vp::GetModalDriver().Requests().size(), 1u);
    EXPECT_NE(vp::GetModalDriver().Requests()[0].text.find(HOST_VIEW3D_MENU_LABEL), std::string::npos);
    EXPECT_TRUE(g_host.View3d().IsOpen());
    EXPECT_EQ(HPI_GetMap3d(HOST_VIEW3D_ID), HOST_MAP3D_ID);
}

// The frame's View menu as a person works it: the platform's menu window,
// its item clicked through the input calls.
class View3dInteractive : public View3dFrame {
protected:
    void SetUp() override {
        View3dFrame::SetUp();
        vp::GetModalDriver().ClearRequests();
        vp::GetModalDriver().SetInteractive(true);
        // While the menu is up the test's own code waits inside the button call or the pump, so
        // the item has to be clicked from this callback. It returns true only when it has put in
        // new input.
        vp::SetIdleWait([this] {
            HWND menu = ShownMenu();
            // One click for each menu: ChooseView3d sets the count back to 0 before it drops the
            // next one.
            if (!menu || m_menuClicks >= 1) return false;
            // The menu as drawn, before its item is clicked.
            RECT rect{};
            GetWindowRect(menu, &rect);
            m_menuRect = rect;
            m_menuPixels.clear();
            for (int y = rect.top; y < rect.bottom; ++y)
                for (int x = rect.left; x < rect.right; ++x) m_menuPixels.push_back(vp::GetScreenPixel(x, y));
            ++m_menuClicks;
            // The menu has a single item, so the middle of its window lies on that item.
            POINT centre{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
            vp::InputPointerMove(centre.x, centre.y);
            vp::InputButtonDown(vp::MouseButton::Left);
            vp::InputButtonUp(vp::MouseButton::Left);
            return true;
        });
    }
    void TearDown() override {
        vp::GetModalDriver().SetInteractive(false);
        // The callback holds this, so it is taken away before the fixture is destroyed.
        vp::SetIdleWait(nullptr);
        View3dFrame::TearDown();
    }
    // Walks the top-level windows for a visible one of class #32768, the class Windows gives its
    // menus. Returns null when no menu is up.
    static HWND ShownMenu() {
        for (HWND top = GetWindow(GetDesktopWindow(), GW_CHILD); top; top = GetWindow(top, GW_HWNDNEXT)) {
            char name[16] = {};
            GetClassNameA(top, name, sizeof name);
            if (std::string(name) == "#32768" && IsWindowVisible(top)) return top;
        }
        return nullptr;
    }
    // Drops the View menu and clicks its one item.
    void ChooseView3d() {
        // Must come before the press, or the callback would take the menu for one already clicked
        // and leave it open.
        m_menuClicks = 0;
        PointerTo(g_host.Windows().menuBar, POINT{HOST_FILE_TITLE_WIDTH + 20, 10});
        vp::InputButtonDown(vp::MouseButton::Left);
        vp::PumpMessages();
        vp::InputButtonUp(vp::MouseButton::Left);
        vp::PumpMessages();
        ASSERT_EQ(m_menuClicks, 1) << "the menu showed";
        EXPECT_EQ(ShownMenu(), nullptr) << "and is gone";
    }
    // Screen pixels of the 3D view's client area unlike its picture.
    static int PixelsUnlikeThePicture() {
        HWND window = g_host.View3d().Window();
        POINT origin{0, 0};
        ClientToScreen(window, &origin);
        SIZE size = g_host.View3d().PixelSize();
        const std::vector<uint32_t>& picture = g_host.View3d().Pixels();
        int differing = 0;
        for (int y = 0; y < size.cy; ++y)
            for (int x = 0; x < size.cx; ++x) {
                uint32_t rgb = picture[static_cast<size_t>(y) * static_cast<size_t>(size.cx) + static_cast<size_t>(x)];
                COLORREF shown = vp::GetScreenPixel(origin.x + x, origin.y + y);
                // The picture keeps red in the high byte and a COLORREF keeps it in the low one,
                // so the parts are taken out and put together again before comparing.
                differing += shown != RGB(rgb >> 16 & 0xFF, rgb >> 8 & 0xFF, rgb & 0xFF) ? 1 : 0;
            }
        return differing;
    }
    // The pixels of the menu's left column, where a check mark goes.
    std::vector<COLORREF> CheckColumn() const {
        std::vector<COLORREF> column;
        int width = m_menuRect.right - m_menuRect.left;
        // Indexes the capture row by row with the menu's width, the order in which the callback
        // stored it.
        for (int y = 0; y < m_menuRect.bottom - m_menuRect.top; ++y)
            for (int x = 0; x < std::min(width, 16); ++x)
                column.push_back(m_menuPixels[static_cast<size_t>(y * width + x)]);
        return column;
    }

    int m_menuClicks = 0;
    // Belongs to the same capture as m_menuPixels; its width and height are what give that flat
    // list its rows.
    RECT m_menuRect{};
    std::vector<COLORREF> m_menuPixels;
};

TEST_F(View3dInteractive, TheViewMenuShowsTheViewOpenAndClosesItAgain) {
    AddRecordingHook();
    ChooseView3d();
    ASSERT_TRUE(g_host.View3d().IsOpen());
    EXPECT_EQ(PixelsUnlikeThePicture(), 0) << "the first paint covers the closed menu";
    // The capture was made before the click, so this shows the menu as it was with the view still
    // closed.
    std::vector<COLORREF> unchecked = CheckColumn();
    ChooseView3d();
    // This time the view was open when the menu was drawn, although the click that followed has
    // closed it.
    std::vector<COLORREF> checked = CheckColumn();
    const std::vector<vp::ModalRequest>& asked = vp::GetModalDriver().Requests();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].text.find('*'), std::string::npos) << asked[0].text;
    // In the text of a request a star before the label marks a checked item; the first request
    // must have none.
    EXPECT_NE(asked[1].text.find(std::string("*") + HOST_VIEW3D_MENU_LABEL), std::string::npos) << asked[1].text;
    EXPECT_NE(checked, unchecked) << "the platform's menu draws the check mark";
    EXPECT_FALSE(g_host.View3d().IsOpen()) << "the second choice closes the view";
    EXPECT_EQ(g_log.codes.back(), HOOK3D_DESTROY);
    // And a third opens it again, unchecked.
    ChooseView3d();
    EXPECT_TRUE(g_host.View3d().IsOpen());
    EXPECT_EQ(CheckColumn(), unchecked);
}

TEST_F(View3dFrame, EscapeAndAltF4CloseTheViewThatHasTheFocus) {
    // Presses the keys in order and lets them go in reverse, so Alt is held down through the whole
    // of F4. Pumping after each one has it handled before the next.
    auto chord = [](std::vector<UINT> keys) {
        for (UINT key : keys) {
            vp::InputKeyDown(key);
            vp::PumpMessages();
        }
        for (auto key = keys.rbegin(); key != keys.rend(); ++key) {
            vp::InputKeyUp(*key);
            vp::PumpMessages();
        }
    };
    struct Case {
        const char* name;
        std::vector<UINT> keys;
    } const cases[] = {{"Escape", {VK_ESCAPE}}, {"Alt+F4", {VK_MENU, VK_F4}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(g_host.View3d().Open());
        HWND window = g_host.View3d().Window();
        ASSERT_EQ(GetFocus(), window) << "the view opens with the focus";
        chord(c.keys);
        EXPECT_FALSE(g_host.View3d().IsOpen());
        EXPECT_FALSE(IsWindow(window));
        EXPECT_FALSE(g_host.Frame().TakeQuitRequest()) << "the main window stays";
        EXPECT_EQ(GetActiveWindow(), g_host.Windows().main) << "and has the keys again";
        // With the focus in the main window the key is the main window's.
        ASSERT_TRUE(g_host.View3d().Open());
        // The view stays open and only the focus moves, so the same keys must now leave the view
        // alone.
        SetFocus(g_host.Windows().mapView);
        chord(c.keys);
        EXPECT_TRUE(g_host.View3d().IsOpen());
        // Only the Alt+F4 case has two keys, so this expects a quit request there and none for
        // Escape.
        EXPECT_EQ(g_host.Frame().TakeQuitRequest(), c.keys.size() == 2) << "Alt+F4 there asks to quit";
        g_host.View3d().Close();
    }
}

TEST_F(View3dSession, VerbsOpenTurnShootReportAndClose) {
    AddRecordingHook();
    std::string png = m_dir.File("v3d.png"), report = m_dir.File("r.json"), closed = m_dir.File("c.json");
    std::string opened = m_dir.File("o.json");
    // One script reports at three moments: just opened, after the camera has moved, and after
    // closing.
    ASSERT_EQ(Run("view3d open\nreport " + opened + "\nview3d turn 30\nview3d tilt 15\nview3d zoom 1.5\nview3d screenshot " + png +
                  "\nreport " + report + "\nview3d close\nreport " + closed + "\n"),
              HOST_EXIT_OK)
        << m_errors.str();
    PngImage image;
    ASSERT_TRUE(ReadPng(png, &image));
    EXPECT_EQ(image.width, 1024);
    EXPECT_EQ(image.height, 768);
    nlohmann::json open = nlohmann::json::parse(ReadText(report))["view3d"];
    EXPECT_EQ(open["open"], true);
    EXPECT_EQ(open["id"], HOST_VIEW3D_ID);
    EXPECT_EQ(open["turn"], 30);
    // The view opens at a tilt of 45, and the verb adds 15.
    EXPECT_EQ(open["tilt"], 60);
    // The opening zoom comes from the framing, so it is read from the first report instead of
    // being written here as a number.
    EXPECT_EQ(open["zoom"], nlohmann::json::parse(ReadText(opened))["view3d"]["zoom"].get<double>() * 1.5);
    EXPECT_EQ(open["samples"], SCENE_SAMPLES);
    EXPECT_EQ(open["samples_changed"], 0);
    nlohmann::json shut = nlohmann::json::parse(ReadText(closed))["view3d"];
    EXPECT_EQ(shut["open"], false);
    EXPECT_TRUE(shut["id"].is_null());
    EXPECT_EQ(shut["samples"], 0);
    EXPECT_EQ(g_log.codes.back(), HOOK3D_DESTROY);

    struct Bad {
        const char* line;
        const char* error;
    };
    // The script above has closed the view. Even so, a missing or bad number is reported as such,
    // so the arguments are checked before the question whether a view is open.
    const Bad bads[] = {
        {"view3d", "missing argument"},
        {"view3d spin 3", "unknown argument 'spin'"},
        {"view3d turn", "DEG must be a number"},
        {"view3d zoom 0", "FACTOR must be a number above 0"},
        {"view3d turn 10", "no 3D view is open"},
        {"view3d close", "no 3D view is open"},
        {"view3d screenshot x.png", "no 3D view is open"},
        {"view3d open now", "takes no argument"},
    };
    for (const Bad& bad : bads) {
        EXPECT_EQ(Run(std::string(bad.line) + "\n"), HOST_EXIT_USAGE) << bad.line;
        // Run cleared the earlier messages, so the text found here can only come from this line.
        EXPECT_NE(m_errors.str().find(bad.error), std::string::npos) << bad.line << ": " << m_errors.str();
    }
}
