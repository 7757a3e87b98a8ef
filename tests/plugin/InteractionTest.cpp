// Drawing and editing figures with the mouse, through the host's input.
#include "DrawSession.h"
#include "GdtBuilder.h"

#include <vplatform/input.h>
#include <vplatform/modal_driver.h>
#include <vplatform/screen.h>

#include <cmath>

using nlohmann::json;

// Mouse scripts run in the real host, and the drawing they leave is read back as JSON and
// compared, mostly in view pixels. A fixed view ties pixels to positions: At turns a pixel into a
// position for a drawing file built by hand, and PixelOf turns a dumped position back for the
// check. The fixtures below share this session and view; one sends raw pointer events instead of
// scripts, and the others open drawings for the figure menu and the name popup. The view must be
// set before At is used, and answers to dialogs must be queued before the command that raises
// them.
class Interaction : public ::testing::Test {
protected:
    // Size, centre and zoom are fixed here because the pixel coordinates in the tests mean a
    // position only for this view. When the host did not start, the assertion leaves SetUp before
    // a script is run.
    void SetUp() override {
        ASSERT_EQ(m_session.StartResult(), HOST_EXIT_OK) << m_session.Errors();
        Run("view 400 300\ncenter 35.681 139.767\nzoom 16");
    }
    // An ASSERT leaves only the function it stands in, and needs that function to return void.
    // After a script fails here the calling test goes on, so the checks after it may fail as well.
    void Run(const std::string& script) { ASSERT_EQ(m_session.Run(script), HOST_EXIT_OK) << m_session.Errors(); }
    // Takes a fresh dump at each call, so a value kept from before a Run does not follow the
    // drawing. Only the first layer is looked at. With no layer the result is null, whose size is
    // 0, so tests that care whether a layer exists look at the layers themselves.
    json Figures() { return m_session.Dump()["layers"][0]["figures"]; }
    // The storage position of a view pixel (the map is in the storage datum).
    tagGEOPOS At(int x, int y) {
        tagGEOPOS pos;
        HPI_PixelToPos(HPI_GetActiveView(), POINT{x, y}, &pos);
        return pos;
    }
    // The inverse of At, but a POINT holds whole pixels, so a position that went from pixel to
    // degrees and back may be rounded to a neighbour. That is why comparisons through it mostly
    // allow one pixel.
    POINT PixelOf(double lat, double lon) {
        POINT pixel;
        HPI_PosToPixel(HPI_GetActiveView(), tagGEOPOS{lat, lon}, &pixel, nullptr);
        return pixel;
    }
    // Reads what is on the screen now, including feedback and popups drawn straight onto the view,
    // which a dump of the drawing cannot show. The point is converted first because the pixel is
    // fetched in screen coordinates, not in the view's own.
    COLORREF ScreenAt(int x, int y) {
        POINT p = {x, y};
        ClientToScreen(HPI_GetHwnd(HPI_GetActiveView()), &p);
        return vp::GetScreenPixel(p.x, p.y);
    }
    void ExpectPointAt(const json& point, int x, int y) {
        POINT pixel = PixelOf(point["lat"], point["lon"]);
        EXPECT_NEAR(pixel.x, x, 1);
        EXPECT_NEAR(pixel.y, y, 1);
    }
    // Goes through the Open command as a user would, replacing start.gdt each time. Tests that
    // loop over cases call it again to get back to an unmodified drawing.
    void Open(const std::vector<LayerSpec>& layers) {
        std::filesystem::path file = m_session.PathIn("start.gdt");
        WriteFile(file, GdtFile(layers));
        // A changed drawing goes unsaved.
        std::string discard = m_session.Dump()["modified"] == 1 ? "answer no\n" : "";
        // Answers are taken in the order they are queued: the save question comes before the file
        // dialog, so its No must come first. It is queued only for a modified drawing, since
        // otherwise no question would use it up.
        Run(discard + "answer file " + file.string() + "\nmenu 16 1");
    }
    // A line through two view pixels, in a file opened as the drawing.
    void OpenLine(POINT a, POINT b, int width = 1) {
        FigureSpec line;
        line.kind = 4;
        tagGEOPOS pa = At(a.x, a.y), pb = At(b.x, b.y);
        line.points = {{pa.lat, pa.lon}, {pb.lat, pb.lon}};
        // Width and colour are set so that a test can tell them from other values on the palette;
        // the default colour in FigureSpec is 0, black.
        line.lineWidth = width;
        line.lineColor = RGB(0, 0, 255);
        Open({{"L", 1, {line}}});
    }
    // GoogleTest builds a new fixture object for each test, so every test here has its own host
    // session and profile folder, started in the constructor before SetUp looks at the result.
    DrawSession m_session;
};

TEST_F(Interaction, LineFromClicksHasTheirVerticesInOrderAndTheToolReturnsToScrolling) {
    // The double click does two things: it places the third vertex and it ends the line. Two
    // clicks and a double click therefore give three points, not two or four.
    Run("tool 1\nclick 100 100\nclick 200 120\ndblclick 300 150");
    json figures = Figures();
    ASSERT_EQ(figures.size(), 1u);
    EXPECT_EQ(figures[0]["kind"], 4);
    EXPECT_EQ(figures[0]["name"], "新規");
    ASSERT_EQ(figures[0]["points"].size(), 3u);
    ExpectPointAt(figures[0]["points"][0], 100, 100);
    ExpectPointAt(figures[0]["points"][1], 200, 120);
    ExpectPointAt(figures[0]["points"][2], 300, 150);
    json drawing = m_session.Dump();
    EXPECT_EQ(drawing["tool"]["current"], 0);
    EXPECT_EQ(drawing["tool"]["palette"], 0);
    EXPECT_EQ(drawing["undo"]["count"], 4);  // the figure, then one per vertex
}

// Three vertices delivered are three stored: the closing edge is implied, and the first point is
// not repeated at the end.
TEST_F(Interaction, PolygonKeepsExactlyTheDeliveredVertices) {
    Run("tool 4\nclick 100 100\nclick 200 100\ndblclick 150 200");
    json figures = Figures();
    ASSERT_EQ(figures.size(), 1u);
    EXPECT_EQ(figures[0]["kind"], 5);
    EXPECT_EQ(figures[0]["points"].size(), 3u);
}

TEST_F(Interaction, BoxToolsMakeRectanglesEllipsesAndTextAreas) {
    // Tools 5 and 6 make the same kind, 3, and differ only in the vertical flag of the font, so
    // kind alone would not tell them apart.
    struct Case {
        int tool, kind, vertical;
    } cases[] = {{2, 1, 0}, {3, 2, 0}, {5, 3, 0}, {6, 3, 1}};
    for (const Case& c : cases) {
        // From the second pass on, the figure of the pass before has modified the drawing, so New
        // asks about saving and is answered No. The first pass has nothing to clear and queues no
        // answer.
        std::string clear = Figures().empty() ? "" : "answer no\nmenu 48 1\n";
        Run(clear + "tool " + std::to_string(c.tool) + "\ndrag 100 100 200 160");
        json figures = Figures();
        ASSERT_EQ(figures.size(), 1u) << c.tool;
        EXPECT_EQ(figures[0]["kind"], c.kind) << c.tool;
        EXPECT_EQ(figures[0]["text"]["font"]["vertical"], c.vertical) << c.tool;
        // The drag from (100, 100) to (200, 160) has its middle at (150, 130). For the text areas
        // centerLat and centerLon are the anchor, so this also checks that a fresh text area has
        // its anchor in the middle of its box.
        POINT centre = PixelOf(figures[0]["centerLat"], figures[0]["centerLon"]);
        EXPECT_NEAR(centre.x, 150, 1);
        EXPECT_NEAR(centre.y, 130, 1);
        EXPECT_EQ(m_session.Dump()["tool"]["current"], 0);
    }
}

TEST_F(Interaction, TextAreaDraggedUpLeftHasNegativePixelSizes) {
    // Sizes are the end of the drag minus its start, sign kept: 120 - 200 = -80 across and 150 -
    // 200 = -50 down.
    Run("tool 5\ndrag 200 200 120 150");
    json figure = Figures()[0];
    EXPECT_EQ(figure["text"]["boxWidth"], -80);
    EXPECT_EQ(figure["text"]["boxHeight"], -50);
    EXPECT_EQ(figure["text"]["reservedFlag"], 1);
}

TEST_F(Interaction, TextLineToolsGiveHorizontalAndVerticalTextLines) {
    Run("tool 7\nclick 50 50\ndblclick 150 50\ntool 8\nclick 50 100\ndblclick 50 200");
    json figures = Figures();
    ASSERT_EQ(figures.size(), 2u);
    EXPECT_EQ(figures[0]["kind"], 6);
    EXPECT_EQ(figures[0]["text"]["font"]["vertical"], 0);
    EXPECT_EQ(figures[1]["text"]["font"]["vertical"], 1);
    // In GDI a face name that begins with @ selects the variant of the font whose glyphs are
    // turned for vertical text, so the vertical line needs it besides the flag.
    EXPECT_EQ(figures[1]["text"]["font"]["face"], "@ＭＳ Ｐ明朝");
    EXPECT_EQ(figures[1]["text"]["text"], "新規");
}

TEST_F(Interaction, CancelledHostToolLeavesTheToolArmed) {
    // Escape ends the host's drag while the button is still down, so the release that follows has
    // nothing to finish. The second drag below is sent without a tool command, and makes a figure
    // only because the tool stayed armed.
    Run("tool 2\npress 100 100\nmove 150 150\nkey ESC\nrelease 150 150");
    EXPECT_TRUE(Figures().empty());
    EXPECT_EQ(m_session.Dump()["tool"]["armed"], 1);
    Run("drag 100 100 160 140");
    EXPECT_EQ(Figures().size(), 1u);
}

TEST_F(Interaction, AClickWithABoxToolIsNotAFigure) {
    // Moves below the system's drag distance (4 pixels) are clicks.
    const int drag = GetSystemMetrics(SM_CXDRAG);
    // The moves below are written for a distance of 4: 3 pixels must stay under it on both axes.
    // With another distance the cases would no longer test the limit.
    ASSERT_EQ(drag, 4);
    struct Move {
        int dx, dy;
    } clicks[] = {{0, 0}, {3, -3}, {-3, 0}};
    for (int tool : {2, 3, 5, 6}) {
        for (const Move& m : clicks) {
            Run("tool " + std::to_string(tool) + "\ndrag 100 100 " + std::to_string(100 + m.dx) + " " +
                std::to_string(100 + m.dy) + " 1");
            EXPECT_TRUE(m_session.Dump()["layers"][0]["figures"].empty()) << tool << ": " << m.dx << "," << m.dy;
            EXPECT_EQ(m_session.Dump()["tool"]["armed"], 1) << tool;
            EXPECT_TRUE(m_session.Report()["tool"].is_null()) << tool;  // the host's band is gone
        }
        // The drag distance itself is a drag.
        Run("drag 100 100 " + std::to_string(100 + drag) + " 100 1");
        // That drag had no tool command of its own; it used the tool left armed by the last click.
        // It moved 4 pixels across and 0 down, so reaching the distance on one axis is enough.
        EXPECT_EQ(Figures().size(), 1u) << tool;
        EXPECT_EQ(m_session.Dump()["tool"]["armed"], 0) << tool;
        // The next tool's clicks expect a layer without figures, so the figure just drawn is
        // thrown away: New asks about the modified drawing and gets No.
        Run("answer no\nmenu 48 1");
    }
}

TEST_F(Interaction, DraggingAVertexMovesItWithoutASnapshotAndSelectsTheFigure) {
    OpenLine(POINT{100, 150}, POINT{300, 150});
    // Counted after the file is opened, so that the comparison at the end measures what the drag
    // adds and not what came before it.
    int snapshots = m_session.Dump()["undo"]["count"];
    Run("move 300 150\ndrag 300 150 320 100");
    json figure = Figures()[0];
    ExpectPointAt(figure["points"][1], 320, 100);
    ExpectPointAt(figure["points"][0], 100, 150);
    EXPECT_EQ(figure["selected"], 1);
    EXPECT_EQ(m_session.Dump()["undo"]["count"], snapshots);
}

TEST_F(Interaction, PressAndReleaseSelectsAndOnASegmentRecordsAZeroMove) {
    OpenLine(POINT{100, 150}, POINT{300, 150});
    Run("move 100 150\nclick 100 150");  // on a vertex
    json drawing = m_session.Dump();
    EXPECT_EQ(drawing["layers"][0]["figures"][0]["selected"], 1);
    EXPECT_EQ(drawing["modified"], 0);
    // Read after the click on the vertex, so that the one snapshot more expected below belongs to
    // the click on the segment alone.
    int snapshots = drawing["undo"]["count"];
    Run("move 200 150\nclick 200 150");  // on the segment
    drawing = m_session.Dump();
    EXPECT_EQ(drawing["undo"]["count"], snapshots + 1);
    EXPECT_EQ(drawing["modified"], 1);
    // The recorded move has no length: the vertex is still at (100, 150), although the drawing now
    // counts as modified.
    ExpectPointAt(drawing["layers"][0]["figures"][0]["points"][0], 100, 150);
}

TEST_F(Interaction, MovingASegmentMovesTheWholeLineAtTheRelease) {
    OpenLine(POINT{100, 150}, POINT{300, 150});
    Run("move 200 150\ndrag 200 150 230 170");
    json figure = Figures()[0];
    // The press at (200, 150) and the release at (230, 170) differ by (30, 20), and both vertices
    // must shift by just that: 100 to 130 and 300 to 330 across, 150 to 170 down.
    ExpectPointAt(figure["points"][0], 130, 170);
    ExpectPointAt(figure["points"][1], 330, 170);
}

TEST_F(Interaction, DragFeedbackNeverRepaintsTheMap) {
    OpenLine(POINT{100, 150}, POINT{300, 150});
    Run("move 200 150\npress 200 150");
    // The count is read after the press, so only the three moves lie between it and the first
    // check. The release, which does move the line, must then raise it.
    int before = m_session.Report()["map_paints"];
    Run("move 210 155\nmove 220 160\nmove 230 170");
    EXPECT_EQ(m_session.Report()["map_paints"], before);
    Run("release 230 170");
    EXPECT_GT(m_session.Report()["map_paints"].get<int>(), before);
}

// Each step of a move drag puts back the pixels its last feedback covered
// before it draws the next: where the figure was dragged through, the view
// shows what it showed before the press.
TEST_F(Interaction, DragFeedbackPutsBackThePixelsItCoveredAtEachStep) {
    OpenLine(POINT{100, 150}, POINT{300, 150});
    Run("move 200 250");  // off the line: no popup over the view
    // Large enough for the feedback of all three steps. The line's extent grown by 10 is x 90 to
    // 310 and y 140 to 160, so the steps cover (100, 145) to (320, 165), then (110, 150) to (330,
    // 170), then (120, 160) to (340, 180).
    const RECT watched = {60, 110, 380, 220};
    std::vector<COLORREF> before;
    for (int y = watched.top; y < watched.bottom; ++y)
        for (int x = watched.left; x < watched.right; ++x) before.push_back(ScreenAt(x, y));
    Run("move 200 150\npress 200 150\nmove 210 155\nmove 220 160\nmove 230 170");
    // The last feedback: the line's extent grown by 10, moved by (30, 20).
    const RECT last = {120, 160, 340, 180};
    int changed = 0, covered = 0;
    // Runs through the saved pixels in the order they were pushed, row by row, so these loops must
    // keep the same bounds and nesting as the loop that filled the vector.
    size_t i = 0;
    for (int y = watched.top; y < watched.bottom; ++y) {
        for (int x = watched.left; x < watched.right; ++x, ++i) {
            if (PtInRect(&last, POINT{x, y})) {
                covered += ScreenAt(x, y) != before[i];
            } else {
                // Outside the last feedback lie pixels that the earlier steps covered, such as
                // rows 145 to 159. A step that did not put its background back shows up here.
                changed += ScreenAt(x, y) != before[i];
            }
        }
    }
    EXPECT_GT(covered, 0);  // the feedback is drawn
    EXPECT_EQ(changed, 0);
    Run("release 230 170");
}

TEST_F(Interaction, NewOrOpenDuringADragEndsTheDragBeforeTheNewDrawingSeesIt) {
    // Open reads the same line again, so a drag that outlived its layer
    // would move and select the new drawing's figure on the release.
    const std::string reopen = "answer file " + m_session.PathIn("start.gdt").string() + "\nmenu 16 1";
    struct Case {
        const char* name;
        std::string command;
        // New leaves one layer without figures, while Open brings the same line back, so only the
        // second case has points to compare.
        size_t figures;
    } cases[] = {{"New", "menu 48 1", 0}, {"Open", reopen, 1}};
    for (const Case& c : cases) {
        OpenLine(POINT{100, 150}, POINT{300, 150});
        // The button is deliberately left down, so the command arrives in the middle of a drag.
        Run("move 200 150\npress 200 150\nmove 220 160");
        ASSERT_NE(GetCapture(), nullptr) << c.name;  // the drag holds the mouse
        Run(c.command);
        EXPECT_EQ(GetCapture(), nullptr) << c.name;
        // The release comes 40 pixels right and 20 down from the press. A drag still alive would
        // take the reopened line's first vertex from (100, 150) to (140, 170), which the checks
        // below would notice.
        Run("move 240 170\nrelease 240 170");
        json drawing = m_session.Dump();
        json figures = drawing["layers"][0]["figures"];
        ASSERT_EQ(figures.size(), c.figures) << c.name;
        if (c.figures) {
            ExpectPointAt(figures[0]["points"][0], 100, 150);
            ExpectPointAt(figures[0]["points"][1], 300, 150);
            EXPECT_EQ(figures[0]["selected"], 0) << c.name;
        }
        EXPECT_EQ(drawing["modified"], 0) << c.name;
    }
}

TEST_F(Interaction, LineStartedOnAVertexStartsExactlyOnIt) {
    OpenLine(POINT{100, 150}, POINT{300, 150});
    json old = Figures()[0]["points"][1];
    // The click is 2 pixels right of the vertex at (300, 150) and 2 above it: near enough to catch
    // it, but a different position if the pixel itself were stored.
    Run("move 302 148\ntool 1\nclick 302 148\ndblclick 250 250");
    json figures = Figures();
    ASSERT_EQ(figures.size(), 2u);
    // Compared as numbers instead of through ExpectPointAt, whose one pixel of slack could hide a
    // small gap between the two lines.
    EXPECT_DOUBLE_EQ(figures[1]["points"][0]["lat"].get<double>(), old["lat"].get<double>());
    EXPECT_DOUBLE_EQ(figures[1]["points"][0]["lon"].get<double>(), old["lon"].get<double>());
}

TEST_F(Interaction, SelectingAFigureShowsItsAttributesOnThePalette) {
    OpenLine(POINT{100, 150}, POINT{300, 150}, 3);
    Run("move 100 150\nclick 100 150");
    json drawing = m_session.Dump();
    EXPECT_EQ(drawing["palette"]["lineWidth"], 3);
    // RGB puts red in the lowest byte and blue in the third, so this is 0xFF0000 as a number, the
    // value the dump must hold for the blue line.
    EXPECT_EQ(drawing["palette"]["lineColor"], RGB(0, 0, 255));
}

TEST_F(Interaction, HoverOverAVertexShowsTheVertexCursor) {
    OpenLine(POINT{100, 150}, POINT{300, 150});
    Run("move 100 150\nmove 101 150");
    std::string cursor = m_session.Report()["cursor"];
    // This cursor is looked for by its number inside the reported text, whereas the one over a
    // segment is reported by a plain name and can be compared whole.
    EXPECT_NE(cursor.find("23303"), std::string::npos) << cursor;
    Run("move 200 150\nmove 201 150");
    EXPECT_EQ(m_session.Report()["cursor"], "sizeall");
}

namespace {

// For rectangles auxLat and auxLon are the full height and width in degrees, with the centre in
// lat and lon. For a text area, kind 3, they are the position of the box's centre instead, so
// callers that pass 3 overwrite them afterwards.
FigureSpec BoxAround(tagGEOPOS centre, double auxLat, double auxLon, int kind = 1) {
    FigureSpec box;
    box.kind = kind;
    box.lat = centre.lat;
    box.lon = centre.lon;
    box.auxLat = auxLat;
    box.auxLon = auxLon;
    return box;
}

}  // namespace

TEST_F(Interaction, RectangleHandleResizesEvenPastTheOppositeEdge) {
    tagGEOPOS centre = At(200, 150), east = At(250, 150), south = At(200, 180);
    // The two helper points are the middles of the east and south edges, half an extent from the
    // centre, hence the doubling. The rectangle covers x 150 to 250 and y 120 to 180.
    double auxLon = 2 * (east.lon - centre.lon), auxLat = 2 * (centre.lat - south.lat);
    Open({{"L", 1, {BoxAround(centre, auxLat, auxLon)}}});
    Run("move 150 150\nclick 150 150");  // select it on its outline
    int snapshots = m_session.Dump()["undo"]["count"];
    Run("move 250 150\ndrag 250 150 120 150");  // the east handle, past the west edge
    json figure = Figures()[0];
    EXPECT_LT(figure["auxLon"].get<double>(), 0.0);
    // The west edge stays at 150, so the signed width runs from 150 to 120, a negative number.
    // Centre plus half of it gives 120, the dragged edge; had the width lost its sign, the sum
    // would give 150. The latitude does not matter, as only x is checked.
    POINT east2 = PixelOf(centre.lat, figure["centerLon"].get<double>() + figure["auxLon"].get<double>() / 2);
    EXPECT_NEAR(east2.x, 120, 1);  // the east edge now lies where the pointer let go
    EXPECT_EQ(m_session.Dump()["undo"]["count"], snapshots);  // a handle drag takes no snapshot
}

// Boxes keep the signs of the drag that made them; whichever corner the
// drag started from, the box is drawn and touched where it is seen.
TEST_F(Interaction, BoxesDraggedFromAnyCornerAreDrawnAndCanBeSelected) {
    // The four drags cover the same box, x 100 to 200 and y 100 to 160, each starting from another
    // corner, so one touch point per tool serves them all.
    struct Drag {
        int x1, y1, x2, y2;
    } drags[] = {{100, 100, 200, 160}, {200, 100, 100, 160}, {100, 160, 200, 100}, {200, 160, 100, 100}};
    struct Tool {
        int tool;
        POINT touch;  // on the outline, or inside a text area
    } tools[] = {{2, {100, 130}}, {3, {100, 130}}, {5, {150, 130}}};
    // For the rectangle (100, 130) is the middle of the west edge and for the ellipse its leftmost
    // point. A text area is touched in its middle.
    for (const Tool& t : tools) {
        for (const Drag& d : drags) {
            SCOPED_TRACE(testing::Message() << "tool " << t.tool << " from " << d.x1 << "," << d.y1);
            std::string clear = Figures().empty() ? "" : "answer no\nmenu 48 1\n";
            Run(clear + "tool " + std::to_string(t.tool) + "\ndrag " + std::to_string(d.x1) + " " +
                std::to_string(d.y1) + " " + std::to_string(d.x2) + " " + std::to_string(d.y2));
            ASSERT_EQ(Figures().size(), 1u);
            std::string at = std::to_string(t.touch.x) + " " + std::to_string(t.touch.y);
            Run("move " + at + "\nclick " + at);
            EXPECT_EQ(Figures()[0]["selected"], 1);
        }
    }
}

TEST_F(Interaction, RectangleDrawnFromSouthEastToNorthWestResizesByTheHandleUnderThePointer) {
    // The drag ends north and west of where it starts, which is what makes both stored extents
    // negative.
    Run("tool 2\ndrag 200 160 100 100");
    json drawn = Figures()[0];
    EXPECT_LT(drawn["auxLat"].get<double>(), 0.0);  // the sign of the drag is kept
    EXPECT_LT(drawn["auxLon"].get<double>(), 0.0);
    Run("move 100 130\nclick 100 130");  // select it on its west edge
    Run("move 100 100\ndrag 100 100 80 90");  // the north-west handle as seen
    json figure = Figures()[0];
    double lat = figure["centerLat"], lon = figure["centerLon"];
    double auxLat = figure["auxLat"], auxLon = figure["auxLon"];
    // Takes two opposite corners from the signed extents. Which of them is the north-west one
    // depends on the signs, so the checks use the smaller and larger coordinates: the box must now
    // be x 80 to 200 and y 90 to 160.
    POINT a = PixelOf(lat + auxLat / 2, lon - auxLon / 2), b = PixelOf(lat - auxLat / 2, lon + auxLon / 2);
    EXPECT_NEAR(std::min(a.x, b.x), 80, 1);  // the dragged corner followed the pointer
    EXPECT_NEAR(std::min(a.y, b.y), 90, 1);
    EXPECT_NEAR(std::max(a.x, b.x), 200, 1);  // the opposite corner stayed
    EXPECT_NEAR(std::max(a.y, b.y), 160, 1);
}

TEST_F(Interaction, BoundsHandleScalesALineAboutTheOppositeCorner) {
    OpenLine(POINT{100, 100}, POINT{250, 200});
    Run("move 250 200\nclick 250 200");  // select
    // The handle is grabbed at (255, 205), 5 pixels outside the vertex at (250, 200); a press on
    // the vertex itself would drag that vertex alone instead of scaling the line.
    Run("move 255 205\ndrag 255 205 305 255");
    json figure = Figures()[0];
    ExpectPointAt(figure["points"][0], 100, 100);  // the fixed corner's vertex
    POINT moved = PixelOf(figure["points"][1]["lat"], figure["points"][1]["lon"]);
    // Only lower limits: a drag of 50 pixels each way must carry the vertex from (250, 200) past
    // 290 and 240, without fixing the exact scale.
    EXPECT_GT(moved.x, 290);
    EXPECT_GT(moved.y, 240);
}

TEST_F(Interaction, TextAreaBodyDragCarriesTheAnchorOnlyWithoutALeader) {
    for (int leader : {1, 0}) {
        FigureSpec text = BoxAround(At(200, 200), 0, 0, 3);
        tagGEOPOS box = At(250, 150);
        // Replaces the extents given to BoxAround: for a text area these fields hold the position
        // of the box's centre, and its size is given in pixels by boxWidth and boxHeight.
        text.auxLat = box.lat;
        text.auxLon = box.lon;
        text.boxWidth = 80;
        text.boxHeight = 40;
        text.showLeader = leader;
        Open({{"L", 1, {text}}});
        Run("move 250 150\ndrag 250 150 280 170");
        json figure = Figures()[0];
        POINT boxCentre = PixelOf(figure["auxLat"], figure["auxLon"]);
        EXPECT_NEAR(boxCentre.x, 280, 1) << leader;
        EXPECT_NEAR(boxCentre.y, 170, 1) << leader;
        POINT anchor = PixelOf(figure["centerLat"], figure["centerLon"]);
        // With a leader the anchor stays at 200. Without one it ends on the box's centre at 280,
        // not at 200 + 30 = 230, so it goes where the box is and does not keep its old distance.
        EXPECT_NEAR(anchor.x, leader ? 200 : 280, 1) << leader;
    }
}

TEST_F(Interaction, DraggingTheAnchorMovesTheWholeTextAreaInOneSnapshot) {
    // The box has its default 100 by 100 pixels around (250, 150), so it spans x 200 to 300 and y
    // 100 to 200. The anchor at (120, 220) is clear of it, and the press cannot be taken for one
    // on the body.
    FigureSpec text = BoxAround(At(120, 220), 0, 0, 3);
    tagGEOPOS box = At(250, 150);
    text.auxLat = box.lat;
    text.auxLon = box.lon;
    Open({{"L", 1, {text}}});
    int snapshots = m_session.Dump()["undo"]["count"];
    Run("move 120 220\ndrag 120 220 140 230");
    json figure = Figures()[0];
    POINT anchor = PixelOf(figure["centerLat"], figure["centerLon"]);
    // The anchor moved by (20, 10), and the box must follow by the same amount: (250, 150) to
    // (270, 160).
    POINT boxCentre = PixelOf(figure["auxLat"], figure["auxLon"]);
    EXPECT_NEAR(anchor.x, 140, 1);
    EXPECT_NEAR(boxCentre.x, 270, 1);
    EXPECT_NEAR(boxCentre.y, 160, 1);
    EXPECT_EQ(m_session.Dump()["undo"]["count"], snapshots + 1);
}

// The pointer as a window system delivers it: every button event comes with
// a motion to the pixel it happened on, as the desktop front end passes it on.
class WindowSystemInput : public Interaction {
protected:
    // The point is a copy, so turning it into screen coordinates leaves the caller's value alone.
    // Messages are pumped at once so that each motion is handled before the next event is sent.
    void MoveTo(POINT pixel) {
        ClientToScreen(HPI_GetHwnd(HPI_GetActiveView()), &pixel);
        vp::InputPointerMove(pixel.x, pixel.y);
        vp::PumpMessages();
    }
    void Button(POINT pixel, void (*input)(vp::MouseButton)) {
        MoveTo(pixel);
        input(vp::MouseButton::Left);
        vp::PumpMessages();
    }
    void Press(POINT pixel) { Button(pixel, vp::InputButtonDown); }
    void Release(POINT pixel) { Button(pixel, vp::InputButtonUp); }
    // The order in which Windows reports a double click: press, release, then the double click in
    // place of a second press, then the last release.
    void DoubleClick(POINT pixel) {
        Press(pixel);
        Release(pixel);
        Button(pixel, vp::InputDoubleClick);
        Release(pixel);
    }
    // A text area whose 160 x 60 box is centred on (250, 150); its anchor is
    // at (200, 200) with a leader, else on the box's middle as drawn.
    void OpenTextArea(int leader) {
        FigureSpec text = BoxAround(leader ? At(200, 200) : At(250, 150), 0, 0, 3);
        tagGEOPOS box = At(250, 150);
        text.auxLat = box.lat;
        text.auxLon = box.lon;
        // The box covers x 170 to 330 and y 120 to 180, so the pixels the tests press lie inside
        // it, and with a leader the anchor at (200, 200) lies below it.
        text.boxWidth = 160;
        text.boxHeight = 60;
        text.showLeader = leader;
        Open({{"L", 1, {text}}});
    }
};

TEST_F(WindowSystemInput, PressAndReleaseOnOnePixelOfATextAreaChangeNothing) {
    // Off the box's middle, as a person clicks.
    const POINT on{310, 170};
    struct Case {
        const char* name;
        std::vector<POINT> between;  // motions between the press and the release
        bool unmodified;             // nothing was ever moved
    } cases[] = {
        {"motions on the press pixel", {on, on}, true},
        {"a motion away and back", {POINT{on.x + 3, on.y - 2}, POINT{on.x + 40, on.y + 9}, on}, false},
    };
    for (int leader : {1, 0}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (leader ? ", with a leader" : ", without a leader"));
            // Reopened for each case so that the modified flag starts at 0 whatever the case
            // before did.
            OpenTextArea(leader);
            json before = m_session.Dump();
            // The press is (60, 20) away from the box's centre, so a box that jumped to put its
            // centre under the pointer would be noticed.
            Press(on);
            for (POINT p : c.between) MoveTo(p);
            Release(on);
            json after = m_session.Dump();
            const json& figure = after["layers"][0]["figures"][0];
            const json& was = before["layers"][0]["figures"][0];
            // Compared exactly and not in pixels: a position worked out again from the pointer
            // could fall on the same pixel and still differ in degrees.
            for (const char* key : {"auxLat", "auxLon", "centerLat", "centerLon"}) EXPECT_EQ(figure[key], was[key]) << key;
            EXPECT_EQ(figure["selected"], 1);
            EXPECT_EQ(after["undo"]["count"], before["undo"]["count"]);
            // In the other case the box did travel before it came back, so the flag is left open
            // there; positions and snapshot count must match in both.
            if (c.unmodified) {
                EXPECT_EQ(after["modified"], 0);
            }
        }
    }
}

TEST_F(WindowSystemInput, DoubleClickOnATextAreaOpensItsPropertiesAndLeavesItWhereItIs) {
    OpenTextArea(1);
    json before = m_session.Dump();
    vp::ModalAnswer cancel;
    cancel.word = "cancel";
    // The dialog is modal and runs inside the double click, so its answer has to be waiting
    // beforehand. That no answer is pending afterwards shows that the dialog really came up and
    // took it.
    vp::GetModalDriver().QueueAnswer(cancel);
    DoubleClick(POINT{310, 170});
    EXPECT_EQ(vp::GetModalDriver().PendingAnswers(), 0u);
    EXPECT_EQ(m_session.Report()["modal"].back()["kind"], "dialog");
    json after = m_session.Dump();
    const json& figure = after["layers"][0]["figures"][0];
    EXPECT_EQ(figure["auxLat"], before["layers"][0]["figures"][0]["auxLat"]);
    EXPECT_EQ(figure["auxLon"], before["layers"][0]["figures"][0]["auxLon"]);
    EXPECT_EQ(after["modified"], 0);
}

TEST_F(WindowSystemInput, BodyDragMovesATextAreaByThePointersDisplacement) {
    struct Case {
        POINT from;  // anywhere in the box
        int dx, dy;
    } cases[] = {{{310, 170}, 7, -4}, {{175, 125}, 1, 0}, {{250, 150}, -12, 9}};
    for (int leader : {1, 0}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(c.from.x) + "," + std::to_string(c.from.y) + (leader ? " leader" : ""));
            OpenTextArea(leader);
            POINT to{c.from.x + c.dx, c.from.y + c.dy};
            Press(c.from);
            // A motion on the press pixel first, with no displacement, as a window system sends
            // it. For the one-pixel case the halfway point below is that pixel again, since (175 +
            // 176) / 2 is 175 in whole numbers.
            MoveTo(c.from);
            MoveTo(POINT{(c.from.x + to.x) / 2, (c.from.y + to.y) / 2});
            MoveTo(to);
            Release(to);
            json figure = Figures()[0];
            POINT box = PixelOf(figure["auxLat"], figure["auxLon"]);
            // No pixel of slack here: the box must move by just the pointer's displacement, and a
            // slack of one would swallow the whole move of the second case.
            EXPECT_EQ(box.x, 250 + c.dx);
            EXPECT_EQ(box.y, 150 + c.dy);
            POINT anchor = PixelOf(figure["centerLat"], figure["centerLon"]);
            EXPECT_EQ(anchor.x, leader ? 200 : 250 + c.dx);
            EXPECT_EQ(anchor.y, leader ? 200 : 150 + c.dy);
        }
    }
}

TEST_F(WindowSystemInput, PressAndReleaseBesideAVertexLeavesItWhereItIs) {
    OpenLine(POINT{100, 150}, POINT{300, 150});
    json before = m_session.Dump();
    const POINT beside{302, 152};  // within the vertex's reach
    // The pointer is 2 pixels off the vertex on both axes. A vertex that jumped to the pointer
    // would change its position, so the points are compared as stored.
    Press(beside);
    MoveTo(beside);
    Release(beside);
    json after = m_session.Dump();
    EXPECT_EQ(after["layers"][0]["figures"][0]["points"], before["layers"][0]["figures"][0]["points"]);
    EXPECT_EQ(after["layers"][0]["figures"][0]["selected"], 1);
    EXPECT_EQ(after["modified"], 0);
}

TEST_F(Interaction, RightClickOnAFigureOffersTheFigureMenu) {
    OpenLine(POINT{100, 150}, POINT{300, 150});
    Run("move 200 150\nanswer cancel\nrclick 200 150");
    json asked = m_session.Report()["modal"].back();
    EXPECT_EQ(asked["kind"], "menu");
    // The recorded menu text has each item's command number before its label, so a search checks
    // both together.
    std::string items = asked["text"];
    EXPECT_NE(items.find("23508 切り取り(&U)"), std::string::npos) << items;
    EXPECT_NE(items.find("23511 ポイント挿入(&I)"), std::string::npos) << items;  // on a segment
    EXPECT_NE(items.find("23547 プロパティ(&P)"), std::string::npos) << items;
}


TEST_F(Interaction, FiguresDrawnOnAWgs84MapAreStoredInTheTokyoDatum) {
    Run("datum 1\ntool 1\nclick 100 100\ndblclick 200 150");
    json point = Figures()[0]["points"][0];
    tagGEOPOS onMap = At(100, 100);  // the view's datum is now WGS 84
    tagGEOPOS stored;
    HPI_ConvertDatum(&onMap, &stored, HPI_DATUM_WGS84, HPI_DATUM_TOKYO);
    // 1e-7 of a degree is about a centimetre on the ground, which leaves room for rounding only.
    // The shift required below, 1e-3, is about a hundred metres.
    EXPECT_NEAR(point["lat"].get<double>(), stored.lat, 1e-7);
    EXPECT_NEAR(point["lon"].get<double>(), stored.lon, 1e-7);
    EXPECT_GT(std::fabs(point["lat"].get<double>() - onMap.lat), 1e-3);  // a real shift, not a copy
}

// Starts with two level lines from x 100 to 300, the first at y 100 and the second at y 200, so a
// test picks its figure by the height at which it clicks.
class FigureMenu : public Interaction {
protected:
    void SetUp() override {
        // The base must go first: it starts from the checked host and sets the view that At needs
        // for the vertices.
        Interaction::SetUp();
        FigureSpec first, second;
        first.kind = second.kind = 4;
        first.name = "一本目";
        second.name = "二本目";
        tagGEOPOS a = At(100, 100), b = At(300, 100), c = At(100, 200), d = At(300, 200);
        first.points = {{a.lat, a.lon}, {b.lat, b.lon}};
        second.points = {{c.lat, c.lon}, {d.lat, d.lon}};
        Open({{"L", 1, {first, second}}});
    }
    // Opens the figure menu over a pixel and chooses a command.
    void Choose(int command, int x, int y) {
        // The command is queued before the right click because the menu runs inside that click and
        // takes its answer there.
        Run("move " + std::to_string(x) + " " + std::to_string(y) + "\nanswer command " + std::to_string(command) +
            "\nrclick " + std::to_string(x) + " " + std::to_string(y));
    }
};

TEST_F(FigureMenu, CopyFillsTheClipboardWithoutMarkingTheDrawingModified) {
    Choose(23509, 200, 100);
    json drawing = m_session.Dump();
    EXPECT_EQ(drawing["clipboard"], 1);
    EXPECT_EQ(drawing["modified"], 0);
}

TEST_F(FigureMenu, CutThenPasteFromTheMapMenuPlacesTheCopyAtTheClick) {
    Choose(23508, 200, 100);
    json figures = Figures();
    // Cutting marks the figure as unused but leaves it in the list, which is why the pasted copy
    // below is the third entry and not the second.
    EXPECT_EQ(figures[0]["inUse"], 0);
    // The Paste item sits in the map's own menu, so its number is taken from the host's report,
    // not written here as the figure menu's numbers are.
    int paste = m_session.Report()["context_menus"][1]["id"];
    Run("move 250 250\nanswer command " + std::to_string(paste) + "\nrclick 250 250");
    figures = Figures();
    ASSERT_EQ(figures.size(), 3u);
    ExpectPointAt(figures[2]["points"][0], 250, 250);
    // The first vertex goes to the click and the others keep their distance from it: 250 + 200 =
    // 450, which lies beyond the 400 pixels of the view and is still stored.
    ExpectPointAt(figures[2]["points"][1], 450, 250);
}

TEST_F(FigureMenu, PastedCopyOfASelectedFigureIsNotSelected) {
    Run("move 100 100\nclick 100 100");  // select the first line on its vertex
    Choose(23509, 200, 100);
    int paste = m_session.Report()["context_menus"][1]["id"];
    Run("move 250 250\nanswer command " + std::to_string(paste) + "\nrclick 250 250");
    json figures = Figures();
    ASSERT_EQ(figures.size(), 3u);
    // The original keeps its selection, so the flag must be cleared on the copy alone.
    EXPECT_EQ(figures[0]["selected"], 1);
    EXPECT_EQ(figures[2]["selected"], 0);
    ExpectPointAt(figures[2]["points"][0], 250, 250);
}

TEST_F(FigureMenu, DeletingAVertexAsksWithTheFigureName) {
    // The menu's command, then the question's answer.
    Run("move 300 100\nanswer command 23546\nanswer yes\nrclick 300 100");
    json asked = m_session.Report()["modal"].back();
    EXPECT_EQ(asked["text"], "一本目\nの１ポイントを削除してよろしいですか？");
    // 0x34 is MB_YESNO, 4, with the warning icon, 0x30.
    EXPECT_EQ(asked["flags"], 0x34);
    json figure = Figures()[0];
    ASSERT_EQ(figure["points"].size(), 2u);  // marked, not removed
    EXPECT_EQ(figure["points"][1]["inUse"], 0);
}

TEST_F(FigureMenu, InsertPointPutsAVertexWhereTheMenuWasOpened) {
    Choose(23511, 200, 101);
    json points = Figures()[0]["points"];
    ASSERT_EQ(points.size(), 3u);
    ExpectPointAt(points[1], 200, 101);
    // The line's old end had index 1 and must be renumbered when the new vertex takes that place.
    EXPECT_EQ(points[2]["index"], 2);
}

TEST_F(FigureMenu, ToTheBottomAndToTheTopChangeTheStackingOrder) {
    Choose(23571, 200, 200);  // the second line to the bottom
    json figures = Figures();
    EXPECT_EQ(figures[0]["name"], "二本目");
    // The list runs from bottom to top, and the index follows the new place in it.
    EXPECT_EQ(figures[0]["index"], 0);
    EXPECT_EQ(m_session.Dump()["modified"], 1);
    // Restacking does not move the figure, so the same pixel still finds the second line.
    Choose(23570, 200, 200);  // and back to the top
    figures = Figures();
    EXPECT_EQ(figures[1]["name"], "二本目");
}

// Opens a line with a name for the popup to show; lines from OpenLine have an empty one.
class HoverPopup : public Interaction {
protected:
    void OpenNamedLine(POINT a, POINT b) {
        FigureSpec line;
        line.kind = 4;
        line.name = "道路";
        tagGEOPOS pa = At(a.x, a.y), pb = At(b.x, b.y);
        line.points = {{pa.lat, pa.lon}, {pb.lat, pb.lon}};
        Open({{"L", 1, {line}}});
    }
};

TEST_F(HoverPopup, NameShowsBesideThePointerAndLeavingPutsTheMapBack) {
    OpenNamedLine(POINT{100, 150}, POINT{300, 150});
    Run("move 200 250");
    // Taken while the pointer is 100 pixels below the line, so it is the view without a popup and
    // can be compared again once the pointer has left.
    COLORREF before = ScreenAt(210, 150);
    int paints = m_session.Report()["map_paints"];
    Run("move 200 150");
    // The box starts 12 pixels right of the pointer; its frame's fill
    // shows 2 pixels left of the text.
    EXPECT_EQ(ScreenAt(210, 150), GetSysColor(COLOR_INFOBK));
    EXPECT_EQ(m_session.Report()["map_paints"], paints);  // drawn on the view, no repaint
    Run("move 200 250");
    EXPECT_EQ(ScreenAt(210, 150), before);
    EXPECT_EQ(m_session.Report()["map_paints"], paints);
}

TEST_F(HoverPopup, PopupNearTheRightEdgeIsMovedInsideTheView) {
    OpenNamedLine(POINT{300, 60}, POINT{398, 60});
    // The view is 400 wide and a box normally starts 12 pixels right of the pointer. At 390 that
    // would be 402, already outside.
    Run("move 390 60");
    int infoPixels = 0;
    // Scans the pointer's row from the line's start up to the pixel before the pointer, counting
    // pixels in the popup's background colour. The box's width depends on its text, so no exact
    // place is expected.
    for (int x = 300; x < 390; ++x) infoPixels += ScreenAt(x, 60) == GetSysColor(COLOR_INFOBK);
    EXPECT_GT(infoPixels, 0);  // the box was shifted left of the pointer
}

TEST(DrawingWithoutALayer, TheFirstFigureMakesTheFirstLayer) {
    // A folder apart from the session's own, because one case names its file in the profile, which
    // must be written before the session exists.
    std::filesystem::path folder = NewTestFolder();
    std::string missing = (folder / "new-by-name.gdt").string();
    std::string empty = (folder / "no-layer.gdt").string();
    WriteFile(empty, GdtFile({}));
    // Three ways to a drawing with no layer: a DataFile that does not exist, Open with such a
    // path, and Open of a file that holds no layers.
    struct Case {
        const char* name;
        std::string profile;
        std::string script;
    } cases[] = {
        {"DataFile", "[Draw]\nDataFile=" + missing + "\n", ""},
        {"Open of no file", "", "answer file " + missing + "\nmenu 16 1\n"},
        {"Open of no layer", "", "answer file " + empty + "\nmenu 16 1\n"},
    };
    for (const Case& c : cases) {
        DrawSession session(7840, c.profile);
        ASSERT_EQ(session.StartResult(), HOST_EXIT_OK) << session.Errors();
        // This test does not use the Interaction fixture, so it sets the view's size itself.
        ASSERT_EQ(session.Run("view 400 300\n" + c.script), HOST_EXIT_OK) << session.Errors();
        ASSERT_TRUE(session.Dump()["layers"].empty()) << c.name;
        // Scrolling stays what a press without a tool does.
        json before = session.Report()["view"]["center"];
        // Without a tool the drag must reach the host and scroll the map. The new centre is kept
        // as the reference for the drags with a tool.
        ASSERT_EQ(session.Run("drag 200 150 220 170"), HOST_EXIT_OK) << session.Errors();
        json scrolled = session.Report()["view"]["center"];
        EXPECT_NE(scrolled, before) << c.name;
        EXPECT_TRUE(session.Dump()["layers"].empty()) << c.name;

        ASSERT_EQ(session.Run("tool 2\ndrag 100 100 200 150\ntool 1\nclick 50 50\ndblclick 80 60"), HOST_EXIT_OK)
            << session.Errors();
        // An unchanged centre shows that the plug-in took the drag for the rectangle, although
        // there was no layer yet when it began.
        EXPECT_EQ(session.Report()["view"]["center"], scrolled) << c.name;  // the map stayed put
        json drawing = session.Dump();
        // The rectangle makes the layer and the line after it must join that one, giving one layer
        // with two figures.
        ASSERT_EQ(drawing["layers"].size(), 1u) << c.name;
        EXPECT_EQ(drawing["layers"][0]["name"], "新規 #1") << c.name;
        json figures = drawing["layers"][0]["figures"];
        ASSERT_EQ(figures.size(), 2u) << c.name;
        EXPECT_EQ(figures[0]["kind"], 1) << c.name;
        EXPECT_EQ(figures[1]["kind"], 4) << c.name;
        EXPECT_EQ(drawing["tool"]["armed"], 0) << c.name;
        // The next case loads the plug-in again in this process: this one
        // ends first, as the host ends, or its windows would be lost.
        EXPECT_EQ(session.Run("answer no\nquit"), HOST_EXIT_OK) << session.Errors();
    }
}
