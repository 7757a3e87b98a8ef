// Figures near the 180th meridian and views wider than the world: each
// figure is drawn, hit and edited at the copy of the world in view.
#include "DrawSession.h"
#include "GdtBuilder.h"
#include "HostTestSupport.h"

#include <cmath>

using nlohmann::json;

namespace {

struct Placed {
    const char* name;
    double lat, lon;  // the stored centre; the crossing box runs from 176° to 184°
    COLORREF fill;    // blue's lowest bit set: the opaque fill's own tag
};

const Placed kFigures[] = {
    {"east", 20, 170, RGB(255, 0, 1)},
    {"west", 20, -170, RGB(0, 255, 1)},
    {"crossing", -20, 180, RGB(255, 0, 255)},
    {"carolina", 35.5, -79, RGB(0, 0, 255)},
};

FigureSpec BoxOf(const Placed& placed) {
    FigureSpec box;
    box.kind = 1;
    box.name = placed.name;
    box.lat = placed.lat;
    box.lon = placed.lon;
    box.auxLat = 6;
    box.auxLon = 8;
    box.fillColor = placed.fill;
    box.fillPattern = 2;
    box.lineColor = RGB(0, 0, 1);
    box.lineWidth = 1;
    return box;
}

double WorldWidth(double zoom) { return 256.0 * std::exp2(zoom); }

// The x of a longitude at its copy nearest the view's centre, by Web
// Mercator's rule that x follows the longitude evenly.
double CopyX(double lon, double centreLon, double zoom, int width) {
    double copy = lon + 360.0 * std::round((centreLon - lon) / 360.0);
    return width / 2.0 + (copy - centreLon) / 360.0 * WorldWidth(zoom);
}

}  // namespace

class WorldCopies : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(m_session.StartResult(), HOST_EXIT_OK) << m_session.Errors();
        std::vector<FigureSpec> figures;
        for (const Placed& placed : kFigures) figures.push_back(BoxOf(placed));
        std::filesystem::path file = m_session.PathIn("pacific.gdt");
        WriteFile(file, GdtFile({{"L", 1, figures}}));
        Run("answer file " + file.string() + "\nmenu 16 1");
    }
    void Run(const std::string& script) { ASSERT_EQ(m_session.Run(script), HOST_EXIT_OK) << m_session.Errors(); }
    json Figures() { return m_session.Dump()["layers"][0]["figures"]; }
    static int RowOf(double lat) {
        RECT client{};
        GetClientRect(HPI_GetHwnd(HPI_GetActiveView()), &client);
        tagGEOPOS middle{};
        HPI_PixelToPos(HPI_GetActiveView(), POINT{client.right / 2, client.bottom / 2}, &middle);
        POINT pixel{};
        HPI_PosToPixel(HPI_GetActiveView(), tagGEOPOS{lat, middle.lon}, &pixel, nullptr);
        return pixel.y;
    }
    DrawSession m_session;
};

TEST_F(WorldCopies, FiguresOnBothSidesOfTheAntimeridianShowAtTheCopyInView) {
    struct Case {
        double lat, lon, zoom;
        int width, datum;
    } cases[] = {
        {0, 179.9, 0, 1200, 0},   {0, 179.9, 1, 1200, 0},  {0, 179.9, 2, 1200, 0},  {0, 179.9, 3, 1200, 0},
        {0, -179.9, 0, 1200, 0},  {0, -179.9, 1, 1200, 0}, {0, -179.9, 2, 1200, 0}, {0, -179.9, 3, 1200, 0},
        {0, 179.9, 1, 1200, 1},   {0, -179.9, 2, 1200, 1}, {0, 179.9, 3, 1200, 1},  {0, -179.9, 3, 1200, 1},
        {35.5, -79, 2, 800, 0},   {35.5, -79, 1.5, 1400, 1},
    };
    const int height = 400;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "centre " << c.lat << " " << c.lon << " zoom " << c.zoom << " width "
                                        << c.width << " datum " << c.datum);
        char centre[64];
        std::snprintf(centre, sizeof centre, "%.17g %.17g", c.lat, c.lon);
        std::string shot = m_session.PathIn("map.png").string();
        Run("datum " + std::to_string(c.datum) + "\nview " + std::to_string(c.width) + " " + std::to_string(height) +
            "\ncenter " + centre + "\nzoom " + std::to_string(c.zoom) + "\nscreenshot map " + shot);
        json view = m_session.Report()["view"];
        EXPECT_DOUBLE_EQ(view["center"][1].get<double>(), c.lon);
        PngImage image;
        ASSERT_TRUE(ReadPng(shot, &image));
        int seen = 0;
        for (const Placed& placed : kFigures) {
            long x = std::lround(CopyX(placed.lon, c.lon, c.zoom, c.width));
            int y = RowOf(placed.lat);
            // Well inside the view, or the case says nothing of it.
            if (x < 4 || x >= c.width - 4 || y < 4 || y >= height - 4) continue;
            ++seen;
            EXPECT_EQ(image.Pixel(static_cast<int>(x), y), placed.fill) << placed.name << " at " << x << "," << y;
        }
        EXPECT_GE(seen, 1);
    }
}

TEST_F(WorldCopies, FiguresAcrossTheAntimeridianAreHitEditedAndMadeWhereTheyShow) {
    const double zoom = 3;
    const int width = 1200;
    Run("datum 1\nview 1200 400\ncenter 0 179.9\nzoom 3");
    double pixelsPerDegree = WorldWidth(zoom) / 360.0;
    // The west box (stored at -170°) shows east of the meridian: its west
    // edge takes a click and selects it.
    const FigureSpec west = BoxOf(kFigures[1]);
    int left = static_cast<int>(std::lround(CopyX(west.lon - west.auxLon / 2, 179.9, zoom, width)));
    int right = static_cast<int>(std::lround(CopyX(west.lon + west.auxLon / 2, 179.9, zoom, width)));
    int row = RowOf(west.lat);
    std::string at = std::to_string(left) + " " + std::to_string(row);
    Run("move " + at + "\nclick " + at);
    ASSERT_EQ(Figures()[1]["selected"], 1);

    // Its east handle dragged 20 pixels further east widens it by as much,
    // not by a turn of the globe.
    std::string east = std::to_string(right) + " " + std::to_string(row);
    Run("move " + east + "\ndrag " + east + " " + std::to_string(right + 20) + " " + std::to_string(row));
    json edited = Figures()[1];
    EXPECT_NEAR(edited["auxLon"].get<double>(), west.auxLon + 20 / pixelsPerDegree, 1.5 / pixelsPerDegree);
    EXPECT_NEAR(edited["centerLon"].get<double>(), west.lon + 10 / pixelsPerDegree, 1.5 / pixelsPerDegree);

    // A rectangle dragged across the meridian is made where it was drawn,
    // its longitudes continuous, and shows there.
    int top = RowOf(-2), bottom = RowOf(-8);
    Run("tool 2\ndrag 560 " + std::to_string(top) + " 640 " + std::to_string(bottom));
    json figures = Figures();
    ASSERT_EQ(figures.size(), 5u);
    json made = figures[4];
    EXPECT_NEAR(made["auxLon"].get<double>(), 80 / pixelsPerDegree, 0.5);
    EXPECT_NEAR(made["centerLon"].get<double>(), 179.9, 0.5);
    std::string outline = "560 " + std::to_string((top + bottom) / 2);
    Run("move " + outline + "\nclick " + outline);
    EXPECT_EQ(Figures()[4]["selected"], 1);

    // In a view wider than the world, a rectangle drawn on a far copy is
    // stored at its place, within ±180°, and shows at the copy nearest the
    // centre.
    Run("zoom 1");
    const double wideZoom = 1;
    int nearX = static_cast<int>(std::lround(CopyX(-79, 179.9, wideZoom, width)));
    int farX = nearX - static_cast<int>(WorldWidth(wideZoom));
    ASSERT_GE(farX - 10, 0);
    int y = RowOf(35.5);
    Run("tool 2\ndrag " + std::to_string(farX - 10) + " " + std::to_string(y - 10) + " " + std::to_string(farX + 10) +
        " " + std::to_string(y + 10));
    figures = Figures();
    ASSERT_EQ(figures.size(), 6u);
    EXPECT_NEAR(figures[5]["centerLon"].get<double>(), -79, 1.0);
    std::string nearEdge = std::to_string(nearX - 10) + " " + std::to_string(y);
    Run("move " + nearEdge + "\nclick " + nearEdge);
    EXPECT_EQ(Figures()[5]["selected"], 1);
}

// A text area stored west of the meridian and shown east of it moves by the
// pointer's displacement when its body is dragged, not by a turn of the globe.
TEST_F(WorldCopies, ATextAreaDraggedAtItsCopyMovesByThePointersDisplacement) {
    FigureSpec text;
    text.kind = 3;
    text.name = "note";
    text.lat = text.auxLat = 5;
    text.lon = text.auxLon = -178;
    text.boxWidth = 80;
    text.boxHeight = 40;
    text.showLeader = 0;
    std::filesystem::path file = m_session.PathIn("note.gdt");
    WriteFile(file, GdtFile({{"L", 1, {text}}}));
    Run("answer file " + file.string() + "\nmenu 16 1");
    const double zoom = 3;
    const int width = 1200;
    Run("datum 1\nview 1200 400\ncenter 0 179.9\nzoom 3");
    // The box's place in this view, measured as the host shows it (the
    // datum shifts it a little from the stored value).
    tagGEOPOS shown{};
    tagGEOPOS stored{text.auxLat, text.auxLon};
    HPI_ConvertDatum(&stored, &shown, 0, 1);
    int x = static_cast<int>(std::lround(CopyX(shown.lon, 179.9, zoom, width)));
    int y = RowOf(shown.lat);
    ASSERT_GT(x, width / 2) << "the box shows east of the meridian";
    std::string from = std::to_string(x) + " " + std::to_string(y);
    Run("move " + from + "\ndrag " + from + " " + std::to_string(x + 20) + " " + std::to_string(y));
    json moved = Figures()[0];
    double pixelsPerDegree = WorldWidth(zoom) / 360.0;
    EXPECT_NEAR(moved["auxLon"].get<double>(), text.auxLon + 20 / pixelsPerDegree, 1.5 / pixelsPerDegree);
    EXPECT_NEAR(moved["auxLat"].get<double>(), text.auxLat, 1.5 / pixelsPerDegree);
}
