// The figure property sheet through the real host: opened by a double-click
// or the figure menu, worked by the dialog steps a person's keys and clicks
// make, and the figure read back from the dump.
#include "DrawSession.h"
#include "GdtBuilder.h"
#include "HostTestSupport.h"

#include <windows.h>

#include <cmath>
#include <set>

using nlohmann::json;

namespace {

// Drives the property sheet end to end. Each test writes a figure file, has the session load it,
// queues the steps the sheet will carry out, and only then sends the click that opens it. Results
// come back in two ways: a report taken while the sheet is open shows its controls, and a dump
// taken afterwards shows the stored figure. The fixture holds the session that every step shares,
// so figures and view settings carry over from one step to the next within a test.
constexpr double kLat = 35.681, kLon = 139.767;
// Figure kinds as the file stores them.
constexpr int kRect = 1, kEllipse = 2, kText = 3, kTextLine = 6;
constexpr int kSizeH = 23574, kSizeV = 23512, kModeCentre = 23576, kFontSize = 23100, kFace = 23579;
constexpr int kLineStyle = 23101;
// Coordinate controls: placeholder 23310 + n; their degrees and first part fields.
std::string Degrees(int n) { return std::to_string(23310 + n) + "/23559"; }
// The slash form is what Control splits into parent and child. The child ids repeat under each
// coordinate control, so the parent is needed: Part1(2) is "23312/23560". From 0 to 3 the controls
// are top latitude, left longitude, bottom latitude and right longitude.
std::string Part1(int n) { return std::to_string(23310 + n) + "/23560"; }

// For a box, auxLat and auxLon are full extents about the centre, so its edges lie at kLat ±
// 0.0005 and kLon ± 0.0006. Tests repeat these halves as literals, so change them together.
FigureSpec Box(int kind) {
    FigureSpec box;
    box.kind = kind;
    box.name = "箱";
    box.lat = kLat;
    box.lon = kLon;
    box.auxLat = 0.001;
    box.auxLon = 0.0012;
    box.lineStyle = 12;
    box.lineWidth = 3;
    box.lineColor = RGB(200, 0, 0);
    return box;
}

// Unlike Box, auxLat and auxLon here are a position, the corner opposite lat and lon. A test that
// moves the figure has to shift both pairs.
FigureSpec TextArea(int vertical) {
    FigureSpec text;
    text.kind = kText;
    text.text = "東京駅";
    text.lat = kLat;
    text.lon = kLon;
    text.auxLat = kLat + 0.0005;
    text.auxLon = kLon + 0.0005;
    text.vertical = vertical;
    text.face = vertical ? "@ＭＳ 明朝" : "ＭＳ ゴシック";
    text.fontSize = 125;
    text.charSpacing = 3;
    text.lineSpacing = 7;
    text.marginLeft = 2;
    text.marginTop = 4;
    text.boxWidth = 120;
    text.boxHeight = 60;
    text.bold = 1;
    text.textColor = RGB(1, 2, 3);
    text.lineStyle = 12;
    return text;
}

// Returns a copy of the first visible match over all dialogs in the report, or null JSON if there
// is none. Indexing that null yields null again, so a comparison with expected text fails, while
// get<std::string>() on it throws.
json Control(const json& report, const std::string& path) {
    int parent = 0;
    int id = 0;
    size_t slash = path.find('/');
    // Without a slash the parent stays 0 and is not compared, so a bare id suits only controls
    // whose id is unique among the visible ones.
    if (slash == std::string::npos) {
        id = std::stoi(path);
    } else {
        parent = std::stoi(path.substr(0, slash));
        id = std::stoi(path.substr(slash + 1));
    }
    for (const json& dialog : report["dialogs"])
        for (const json& control : dialog["controls"])
            if (control["id"] == id && control["visible"] == true && (slash == std::string::npos || control["parent"] == parent))
                return control;
    return json();
}

class FigureSheet : public ::testing::Test {
protected:
    // Coordinates in decimal degrees: a degrees field and a millionths field.
    FigureSheet() : m_session(7840, "[Draw]\nLatLonEditLat=2\nLatLonEditLon=2\n") {}
    // The view's size, centre and zoom are fixed so that figures around kLat and kLon can be
    // clicked. The script spells the centre out as text, so it has to follow those constants. A
    // failed assertion here keeps the test body from running.
    void SetUp() override {
        ASSERT_EQ(m_session.StartResult(), HOST_EXIT_OK) << m_session.Errors();
        Run("view 400 300\ncenter 35.681 139.767\nzoom 16");
    }
    // ASSERT needs a function returning void, and on failure it leaves only Run: the failure is
    // recorded and the caller goes on with its next line.
    void Run(const std::string& script) { ASSERT_EQ(m_session.Run(script), HOST_EXIT_OK) << m_session.Errors(); }
    // Puts all the figures in a single layer, in the order given, which is why Figure(n) can look
    // them up by index in layer 0.
    void Open(const std::vector<FigureSpec>& figures) {
        std::filesystem::path file = m_session.PathIn("start.gdt");
        WriteFile(file, GdtFile({{"図形", 1, figures}}));
        // The answer comes before the menu command because the file prompt appears while that
        // command runs.
        Run("answer file " + file.string() + "\nmenu 16 1\n");
    }
    // Works on the active view as it is now, so the position must be in the datum the view
    // currently uses.
    POINT PixelOf(double lat, double lon) {
        POINT pixel;
        HPI_PosToPixel(HPI_GetActiveView(), tagGEOPOS{lat, lon}, &pixel, nullptr);
        return pixel;
    }
    // Runs the steps on the sheet that the figure menu's properties opens
    // on the figure at (lat, lon). (A double-click opens it too, but its
    // first click selects, which records a move by zero.)
    void Sheet(double lat, double lon, const std::string& steps, const std::string& afterwards = "") {
        POINT at = PixelOf(lat, lon);
        // Everything the click will need is queued ahead of it: the menu choice, the sheet's steps
        // up to "end", then answers for whatever those steps pop up, such as a message box. Since
        // "end" is appended directly, steps must finish with a newline.
        Run("answer command 23547\nanswer dialog\n" + steps + "end\n" + afterwards + "rclick " +
            std::to_string(at.x) + " " + std::to_string(at.y) + "\n");
    }
    // The left edge of a box figure centred on the view.
    void SheetOnBox(const std::string& steps, const std::string& afterwards = "") {
        Sheet(kLat, kLon - 0.0006, steps, afterwards);
    }
    // Reads the one file that ReportStep names, so call it after a Sheet whose steps include a
    // report and before the next such Sheet.
    json Inside() { return json::parse(ReadFile(m_session.PathIn("inside.json"))); }
    std::string ReportStep() { return "  report " + m_session.PathIn("inside.json").string() + "\n"; }
    // Takes a fresh dump on each call and returns a copy, so a value fetched before an edit can be
    // compared with one fetched after it.
    json Figure(int n = 0) { return m_session.Dump()["layers"][0]["figures"][n]; }

    DrawSession m_session;
};

TEST_F(FigureSheet, SizesAreTheHostsDistancesRoundedAndCancelChangesNothing) {
    Open({Box(kRect)});
    json before = m_session.Dump();
    SheetOnBox(ReportStep() + "  cancel\n");
    json report = Inside();
    ASSERT_EQ(report["dialogs"].size(), 1u);
    EXPECT_EQ(report["dialogs"][0]["caption"], "プロパティ");
    tagGEOPOS west{kLat, kLon - 0.0006}, east{kLat, kLon + 0.0006};
    tagGEOPOS south{kLat - 0.0005, kLon}, north{kLat + 0.0005, kLon};
    // Adding 0.5 and cutting to an unsigned rounds to the nearest whole number: 108.6 becomes
    // 109.1 and then 109.
    EXPECT_EQ(Control(report, std::to_string(kSizeH))["text"],
              std::to_string(static_cast<unsigned>(HPI_GetDistance(&west, &east) + 0.5)));
    EXPECT_EQ(Control(report, std::to_string(kSizeV))["text"],
              std::to_string(static_cast<unsigned>(HPI_GetDistance(&south, &north) + 0.5)));
    EXPECT_EQ(Control(report, "23200")["text"], "箱");
    json after = m_session.Dump();
    EXPECT_EQ(after["layers"][0]["figures"][0]["auxLat"], before["layers"][0]["figures"][0]["auxLat"]);
    EXPECT_EQ(after["undo"], before["undo"]) << "Cancel takes no snapshot";
    EXPECT_EQ(after["modified"], before["modified"]);
}

TEST_F(FigureSheet, ConfirmingUnchangedKeepsTheRectangleAndMarksTheDrawingChanged) {
    Open({Box(kRect)});
    json before = m_session.Dump();
    SheetOnBox("  ok\n");
    json after = m_session.Dump();
    json figure = after["layers"][0]["figures"][0];
    // The box's corners, such as 35.6815 and 139.7664, fall on whole millionths of a degree, the
    // finest step of the fields, so a trip through them should cost no more than floating-point
    // noise.
    for (const char* key : {"centerLat", "centerLon", "auxLat", "auxLon"})
        EXPECT_NEAR(figure[key].get<double>(), before["layers"][0]["figures"][0][key].get<double>(), 1e-9) << key;
    EXPECT_EQ(after["undo"]["count"].get<int>(), before["undo"]["count"].get<int>() + 1) << "one snapshot";
    EXPECT_EQ(after["modified"], 1) << "a confirmed change is one to save";
}

// On a WGS 84 view the page shows the corners converted from the stored
// Tokyo datum, and OK converts them back.
TEST_F(FigureSheet, CoordinatesShowInTheViewDatumAndGoBackToStorage) {
    Open({Box(kRect)});
    json before = Figure();
    Run("datum 1\n");
    // The map is in WGS 84 now: the figure's edge is where its converted position lies.
    tagGEOPOS edge{kLat, kLon - 0.0006}, edgeOnMap{};
    HPI_ConvertDatum(&edge, &edgeOnMap, 0, 1);
    Sheet(edgeOnMap.lat, edgeOnMap.lon, ReportStep() + "  ok\n");
    json report = Inside();
    // The top-left corner, half an extent north and west of the centre, which coordinate controls
    // 0 and 1 show.
    tagGEOPOS stored{kLat + 0.0005, kLon - 0.0006}, shown{};
    HPI_ConvertDatum(&stored, &shown, 0, 1);
    // Joins the two fields into decimal degrees: "35" and "681500" give 35 + 0.6815 = 35.6815.
    double lat = std::stoi(Control(report, Degrees(0))["text"].get<std::string>()) +
                 std::stoi(Control(report, Part1(0))["text"].get<std::string>()) * 1e-6;
    double lon = std::stoi(Control(report, Degrees(1))["text"].get<std::string>()) +
                 std::stoi(Control(report, Part1(1))["text"].get<std::string>()) * 1e-6;
    // The control takes the value to the nearest hundredth of a second first.
    EXPECT_NEAR(lat, shown.lat, 1.5e-6);
    // A hundredth of a second is about 2.78e-6 degrees, so rounding to the nearest one moves a
    // value by up to about 1.39e-6, just inside this tolerance.
    EXPECT_NEAR(lon, shown.lon, 1.5e-6);
    // Without a real gap between the datums, the checks above would also pass on a page that
    // converted nothing.
    EXPECT_GT(std::fabs(shown.lat - stored.lat), 1e-3) << "the datums differ here";
    json after = Figure();
    for (const char* key : {"centerLat", "centerLon", "auxLat", "auxLon"})
        EXPECT_NEAR(after[key].get<double>(), before[key].get<double>(), 3e-6) << key;
}

// Mode 1 builds the extents from destination points; an ellipse gets
// 0.000005 degrees more on both, a rectangle nothing.
TEST_F(FigureSheet, CentreAndSizeGiveTheEllipseAnAllowanceAndTheRectangleNone) {
    FigureSpec ellipse = Box(kEllipse);
    // The shift exceeds the box height of 0.001, leaving a gap of 0.0005 between the figures, so
    // each click meets only the one intended.
    ellipse.lat = kLat - 0.0015;  // below the rectangle, same size
    Open({Box(kRect), ellipse});
    const std::string centreMode = "  click " + std::to_string(kModeCentre) + "\n  ok\n";
    SheetOnBox(centreMode);
    Sheet(kLat - 0.0015, kLon - 0.0006, centreMode);
    json rect = Figure(0), oval = Figure(1);
    // Rounding to whole metres can be off by half a metre, about 4.5e-6 degrees of latitude, hence
    // the wide tolerance.
    EXPECT_NEAR(rect["auxLat"].get<double>(), 0.001, 1e-5) << "whole metres from the same size";
    // Both figures go through the same rounding, so subtracting cancels it and leaves the
    // allowance alone, which permits a much tighter tolerance.
    EXPECT_NEAR(oval["auxLat"].get<double>() - rect["auxLat"].get<double>(), 0.000005, 1e-7);
    EXPECT_NEAR(oval["auxLon"].get<double>() - rect["auxLon"].get<double>(), 0.000005, 1e-7);
    EXPECT_DOUBLE_EQ(rect["centerLat"].get<double>(), kLat);
}

TEST_F(FigureSheet, ATopLeftSouthEastOfTheBottomRightGivesNegativeExtents) {
    Open({Box(kRect)});
    // Top-left 35.6805, 139.7675; bottom-right 35.6815, 139.7665.
    SheetOnBox("  type " + Degrees(0) + " 35\n  type " + Part1(0) + " 680500\n" +
               "  type " + Degrees(1) + " 139\n  type " + Part1(1) + " 767500\n" +
               "  type " + Degrees(2) + " 35\n  type " + Part1(2) + " 681500\n" +
               "  type " + Degrees(3) + " 139\n  type " + Part1(3) + " 766500\n  ok\n");
    json figure = Figure();
    // The extents keep their sign: top minus bottom is 35.6805 - 35.6815 = -0.001, and right minus
    // left is 139.7665 - 139.7675 = -0.001. The centre is still the midpoint, 35.681.
    EXPECT_NEAR(figure["auxLat"].get<double>(), -0.001, 1e-9);
    EXPECT_NEAR(figure["auxLon"].get<double>(), -0.001, 1e-9);
    EXPECT_NEAR(figure["centerLat"].get<double>(), 35.681, 1e-9);
}

// A refused entry: its message, the sheet still open, the figure untouched.
TEST_F(FigureSheet, AnInvalidEntryKeepsTheSheetOpenAndWritesNothing) {
    struct Case {
        const char* name;
        std::string steps;
        const char* message;
    } const cases[] = {
        {"latitude beyond 90", "  type " + Degrees(0) + " 95\n", "数値が不正です."},
        {"size that is no number", "  click " + std::to_string(kModeCentre) + "\n  type " + std::to_string(kSizeH) + " abc\n",
         "正の整数を入力してください。"},
    };
    Open({Box(kRect)});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        json before = m_session.Dump();
        // The report step sits between the refused OK and the cancel, so it captures the sheet
        // after the message box has been answered by the queued "answer ok".
        SheetOnBox(c.steps + "  ok\n" + ReportStep() + "  cancel\n", "answer ok\n");
        EXPECT_EQ(Inside()["dialogs"].size(), 1u) << "still open after the refused OK";
        json modal = m_session.Report()["modal"];
        // Has to stop the test when the list is short, since size() - 1 on an empty list would
        // wrap round.
        ASSERT_GE(modal.size(), 2u);
        EXPECT_EQ(modal[modal.size() - 1]["kind"], "messagebox");
        EXPECT_EQ(modal[modal.size() - 1]["text"], c.message);
        json after = m_session.Dump();
        EXPECT_EQ(after["layers"][0]["figures"][0], before["layers"][0]["figures"][0]);
        EXPECT_EQ(after["undo"], before["undo"]);
    }
}

TEST_F(FigureSheet, AFontSizeIsStoredInTenthsOfAPoint) {
    struct Case {
        const char* typed;
        int stored;
    } const cases[] = {{"10.5", 105}, {"abc", 100}, {"0.05", 100}, {"72", 720}};
    Open({TextArea(0)});
    // The cases share one figure, so order matters: "abc" follows a stored 105, and its 100
    // therefore shows a substituted ten points, not the old size left in place.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Sheet(kLat, kLon, "  page 2\n  type " + std::to_string(kFontSize) + " " + c.typed + "\n  ok\n");
        EXPECT_EQ(Figure()["text"]["font"]["size"], c.stored);
    }
}

TEST_F(FigureSheet, PagesNeverOpenedKeepTheFiguresValuesExactly) {
    Open({TextArea(0)});
    json before = Figure();
    Sheet(kLat, kLon, "  type 23200 丸の内\n  ok\n");
    json after = Figure();
    EXPECT_EQ(after["text"]["text"], "丸の内");
    // Putting the old text back lets one comparison of the whole object cover every other text
    // value.
    after["text"]["text"] = before["text"]["text"];
    EXPECT_EQ(after["text"], before["text"]) << "layout and font as they were";
    EXPECT_EQ(after["lineFill"], before["lineFill"]) << "style 12 stays 12 when the attributes page stays shut";
}

// Code 12 shows as the item before it (position 2 lowered by one), and the
// opened page writes back the code of the item shown.
TEST_F(FigureSheet, TheAttributesPageShowsStyle12AsTheItemBeforeIt) {
    Open({Box(kRect)});
    SheetOnBox("  page 1\n" + ReportStep() + "  ok\n");
    EXPECT_EQ(Control(Inside(), std::to_string(kLineStyle))["selection"], 1);
    // No step touches the style; opening the page is enough for OK to turn 12 into 11, while the
    // width comes back unchanged.
    EXPECT_EQ(Figure()["lineFill"]["lineStyle"], 11);
    EXPECT_EQ(Figure()["lineFill"]["lineWidth"], 3);
}

// A missing control gives an empty set, not an error, so callers check for emptiness before
// looping over the result.
std::set<std::string> FaceItems(const json& report) {
    json face = Control(report, std::to_string(kFace));
    std::set<std::string> items;
    for (const json& item : face["items"]) items.insert(item.get<std::string>());
    return items;
}

TEST_F(FigureSheet, TheFaceListFollowsTheTextsDirection) {
    FigureSpec line;
    line.kind = kTextLine;
    line.text = "線上";
    // The line runs level and crosses kLon at its midpoint, which is where the sheet is opened on
    // it below.
    line.points = {{kLat + 0.002, kLon - 0.001}, {kLat + 0.002, kLon + 0.001}};
    FigureSpec vertical = TextArea(1);
    vertical.lat = kLat - 0.002;
    vertical.auxLat = kLat - 0.0015;
    Open({TextArea(0), vertical, line});
    Sheet(kLat, kLon, "  page 2\n" + ReportStep() + "  cancel\n");
    std::set<std::string> horizontal = FaceItems(Inside());
    Sheet(kLat - 0.002, kLon, "  page 2\n" + ReportStep() + "  cancel\n");
    std::set<std::string> upright = FaceItems(Inside());
    ASSERT_FALSE(horizontal.empty());
    ASSERT_FALSE(upright.empty());
    // A leading '@' is how Windows names the variant of a face meant for vertical writing.
    for (const std::string& face : horizontal) EXPECT_NE(face[0], '@') << face;
    for (const std::string& face : upright) EXPECT_EQ(face[0], '@') << face;
    EXPECT_TRUE(horizontal.count("ＭＳ ゴシック"));
    EXPECT_TRUE(upright.count("@ＭＳ 明朝"));
    // A text line lists the TrueType faces among the horizontal ones.
    Sheet(kLat + 0.002, kLon, "  page 2\n" + ReportStep() + "  cancel\n");
    std::set<std::string> onLine = FaceItems(Inside());
    ASSERT_FALSE(onLine.empty());
    for (const std::string& face : onLine) EXPECT_TRUE(horizontal.count(face)) << face;
}

TEST_F(FigureSheet, ADoubleClickOnAFigureOpensItsSheet) {
    Open({Box(kRect)});
    POINT at = PixelOf(kLat, kLon - 0.0006);
    // No menu command is queued here, because the double-click goes straight to the sheet.
    Run("answer dialog\n  type 23200 新しい箱\n  ok\nend\ndblclick " + std::to_string(at.x) + " " +
        std::to_string(at.y) + "\n");
    EXPECT_EQ(Figure()["name"], "新しい箱");
}

// The preview draws the face in the text colour; a colour chosen on the
// page shows at once.
TEST_F(FigureSheet, TheFontPreviewDrawsTheFaceInTheChosenColour) {
    Open({TextArea(0)});
    const std::string before = m_session.PathIn("before.png").string();
    const std::string after = m_session.PathIn("after.png").string();
    Sheet(kLat, kLon,
          "  page 2\n" + ReportStep() + "  screenshot " + before + "\n  click 23102\n  screenshot " + after +
              "\n  cancel\n",
          "answer colour FF0000\n");
    json box;
    json report = Inside();
    for (const json& control : report["dialogs"][0]["controls"])
        if (control["id"] == 23582) box = control;
    ASSERT_FALSE(box.is_null());
    // The page's rectangle is in the sheet's client area, as the screenshot is.
    auto inkIn = [&box](const std::string& path, COLORREF colour) {
        // The lambda returns a count, so it cannot use ASSERT, which needs a void function.
        PngImage picture;
        EXPECT_TRUE(ReadPng(path, &picture)) << path;
        int count = 0;
        // The rectangle is left, top, right, bottom. Two pixels are left out on each side to keep
        // the control's border out of the count, and only exact colour matches count, so blended
        // edge pixels do not.
        for (int y = box["rect"][1].get<int>() + 2; y < box["rect"][3].get<int>() - 2; ++y)
            for (int x = box["rect"][0].get<int>() + 2; x < box["rect"][2].get<int>() - 2; ++x)
                count += picture.Pixel(x, y) == colour ? 1 : 0;
        return count;
    };
    EXPECT_GT(inkIn(before, RGB(1, 2, 3)), 30) << "the face in the figure's text colour";
    EXPECT_EQ(inkIn(before, RGB(255, 0, 0)), 0);
    EXPECT_GT(inkIn(after, RGB(255, 0, 0)), 30) << "redrawn in the chosen colour";
    // The chosen colour reached the preview only: after the cancel, the figure still has the
    // colour TextArea gave it.
    EXPECT_EQ(Figure()["text"]["font"]["textColor"], RGB(1, 2, 3)) << "cancelled";
}

}  // namespace

// The notation chosen with a coordinate control's "#" menu is remembered per
// kind when the sheet closes, and the next sheet opens in it.
TEST_F(FigureSheet, TheNotationChosenOnTheSheetIsRememberedForTheNextSheet) {
    Open({Box(kRect)});
    // Controls 0 and 2 are latitudes, 1 and 3 longitudes; each "#" menu
    // takes the next queued command: latitudes to degrees, minutes and
    // seconds (23564), longitudes to decimal minutes (23565).
    std::string clicks;
    for (int n = 0; n < 4; ++n) clicks += "  click " + std::to_string(23310 + n) + "/23563\n";
    SheetOnBox(clicks + "  ok\n", "answer command 23564\nanswer command 23565\nanswer command 23564\n"
                                  "answer command 23565\n");
    json profile = m_session.Report()["profile"];
    EXPECT_EQ(profile["LatLonEditLat"], "0") << profile.dump();
    EXPECT_EQ(profile["LatLonEditLon"], "1") << profile.dump();

    SheetOnBox(ReportStep() + "  cancel\n");
    json report = Inside();
    for (int n = 0; n < 4; ++n) {
        bool lat = n % 2 == 0;
        std::string control = std::to_string(23310 + n);
        EXPECT_FALSE(Control(report, control + "/23561").is_null()) << "control " << n << " shows a third field";
        EXPECT_EQ(Control(report, control + "/23562").is_null(), !lat)
            << "control " << n << (lat ? " shows seconds" : " shows decimal minutes, no seconds");
    }
}
