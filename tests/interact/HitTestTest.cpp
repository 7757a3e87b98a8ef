// Hit testing against the records of a drawing: tolerances, the order of
// the walk, and which kind each part of a figure answers.
#include "../render/RendererFixture.h"

#include "interact/HitTracker.h"

#include <cmath>

namespace {

// The figures are placed around this position; its pixel, `c` in the tests below, is the origin
// their pixel offsets are counted from.
constexpr double kLat = 35.681, kLon = 139.767;

}  // namespace

// The records come from really drawing the figures, not from hand-made lists, so a test first sets
// up its figures, then calls DrawAll, then asks KindAt. HitFigure and HitSub read the record the
// latest KindAt found, so they belong directly after a call that hit.
class HitTestTest : public RendererTest {
protected:
    // Starts an empty record list for m_layer and draws the figures in index order, so a later
    // figure's records stand later in the list. A test that replaces its figures has to call this
    // again, or the records still describe the old ones.
    void DrawAll() {
        g_hitTracker.ResetRecords();
        g_hitTracker.SetRecordLayer(m_layer);
        g_hitRecords.SetAccepting(1);
        for (int i = 0; i < m_layer->m_shapes.GetSize(); ++i) DrawOutline(m_layer->m_shapes[i]);
    }
    // The kind hit at a view pixel, 0 for none.
    int KindAt(int x, int y) {
        // The pointer carries the same spot twice, as a pixel and as a geographic position, and
        // the two have to agree.
        MapMouseData pointer = {x, y, Position(x, y)};
        return g_hitTracker.HitTest(m_layer, m_view, pointer) ? g_hitTracker.GetHitKind() : 0;
    }
    // Needs a hit: after a miss m_currentHit is -1, which is no index into the records.
    int HitFigure() const { return g_hitRecords.m_records[g_hitTracker.m_currentHit].figure; }
    // What the number means depends on the kind hit: the vertex's index for a vertex record, the
    // handle's number for a handle record. It needs a hit, as HitFigure does.
    int HitSub() const { return g_hitRecords.m_records[g_hitTracker.m_currentHit].sub; }
    // A line between two view pixels.
    CDrawShape& Line(int kind, POINT a, POINT b) {
        // Figures store latitudes and longitudes, so the pixels are converted here and come back
        // through the projection when the figure is drawn.
        tagGEOPOS pa = Position(a.x, a.y), pb = Position(b.x, b.y);
        return AddPath(kind, {{pa.lat, pa.lon}, {pb.lat, pb.lon}});
    }
};

TEST_F(HitTestTest, HandlesOfASelectedRectangleHaveATolerenceOfFour) {
    CDrawShape& rect = AddBox(SK_RECT, kLat, kLon, 0.003, 0.005);
    // Handles are tried only on selected figures; without this the two corner hits would answer as
    // outline.
    rect.m_selected = 1;
    DrawAll();
    RECT box = rect.m_screenRect;
    // Offsets from the top-left corner. Four pixels still hit and five do not, measured on each
    // axis by itself. The misses step out on both axes, because a point such as (5, 0) would lie
    // on the top edge and answer as outline.
    struct Case {
        int dx, dy, kind, handle;
    } cases[] = {{4, 4, HIT_RECT_HANDLE, 0}, {-4, 0, HIT_RECT_HANDLE, 0}, {-5, -5, 0, -1}, {5, -5, 0, -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(KindAt(box.left + c.dx, box.top + c.dy), c.kind) << c.dx << "," << c.dy;
        if (c.kind) {
            EXPECT_EQ(HitSub(), c.handle);
        }
    }
    // This point is also within four pixels of the right edge; the handle is tried before the
    // outline and wins.
    EXPECT_EQ(KindAt(box.right + 3, (box.top + box.bottom) / 2), HIT_RECT_HANDLE);
    EXPECT_EQ(HitSub(), HANDLE_RIGHT);
}

TEST_F(HitTestTest, RectanglesAreTouchedOnTheirOutlineAndTextAreasAnywhereInside) {
    CDrawShape& rect = AddBox(SK_RECT, kLat, kLon, 0.003, 0.005);
    DrawAll();
    RECT box = rect.m_screenRect;
    int cy = (box.top + box.bottom) / 2;
    EXPECT_EQ(KindAt(box.left + 4, cy), HIT_RECT_OUTLINE);
    EXPECT_EQ(KindAt(box.left + 5, cy), 0);
    EXPECT_EQ(KindAt((box.left + box.right) / 2, cy), 0);  // inside: nothing
    EXPECT_EQ(KindAt(box.left - 4, box.bottom + 5), 0);      // beside the edge, past its end

    m_layer->m_shapes.RemoveAll();
    // For a text area the last two arguments are the position of the box, not its extents, so here
    // the box lies around its own anchor.
    CDrawShape& text = AddBox(SK_TEXT, kLat, kLon, kLat, kLon);
    DrawAll();
    RECT t = text.m_textAttr.m_screenRect;
    EXPECT_EQ(KindAt(t.left + 10, t.top + 10), HIT_TEXT_BODY);
    EXPECT_EQ(KindAt(t.right, t.top + 10), 0);  // right edge excluded
}

TEST_F(HitTestTest, VertexToleranceGrowsWithTheLineWidth) {
    POINT c = Pixel(kLat, kLon);
    CDrawShape& line = Line(SK_LINE, POINT{c.x - 100, c.y - 100}, POINT{c.x, c.y});
    line.m_lineFill.lineWidth = 3;
    DrawAll();
    // The tolerance is the width 3 plus 4, so 7, applied to each axis separately: (7, 7) hits
    // although it is almost 10 pixels away in a straight line.
    EXPECT_EQ(KindAt(c.x + 7, c.y + 7), HIT_LINE_VERTEX);
    EXPECT_EQ(HitSub(), 1);
    // One pixel beyond the vertex's tolerance. The segment's line is only about 5.7 pixels away,
    // but the foot of the perpendicular falls at (4, 4), past the segment's end, so the segment
    // does not answer either.
    EXPECT_EQ(KindAt(c.x + 8, c.y), 0);
}

TEST_F(HitTestTest, SegmentsAreHitNearTheirLineWithTheFootInsideTheirBox) {
    POINT c = Pixel(kLat, kLon);
    // A level line has a box of no height, in which PtInRect would find no point at all; growing
    // the box by one pixel is what lets a foot on the line count as inside.
    Line(SK_LINE, POINT{c.x - 100, c.y}, POINT{c.x + 100, c.y});
    DrawAll();
    EXPECT_EQ(KindAt(c.x, c.y + 5), HIT_LINE_SEGMENT);   // width 1 + 4
    EXPECT_EQ(KindAt(c.x, c.y + 6), 0);
    EXPECT_EQ(KindAt(c.x + 106, c.y), 0);                 // past the end: foot outside the box
    // Past the end but within 5 of the last vertex on both axes, so the vertex answers where the
    // segment no longer does.
    EXPECT_EQ(KindAt(c.x + 101, c.y + 5), HIT_LINE_VERTEX);

    m_layer->m_shapes.RemoveAll();
    tagGEOPOS a = Position(c.x - 60, c.y - 40), b = Position(c.x + 60, c.y - 40), d = Position(c.x, c.y + 40);
    AddPath(SK_AREA, {{a.lat, a.lon}, {b.lat, b.lon}, {d.lat, d.lon}});
    DrawAll();
    EXPECT_EQ(KindAt(c.x, c.y - 42), HIT_POLYGON_SEGMENT);
    // The nearest edges, the two slanted ones, pass 24 pixels from this point, far outside the
    // tolerance of 5.
    EXPECT_EQ(KindAt(c.x, c.y), 0);  // an area's inside is not touched
}

// The band is measured on the squared ratio, (x / a)^2 + (y / b)^2 between 0.95 and 1.05. In
// pixels along an axis it is therefore only about 2.5 percent of the half-axis to either side.
TEST_F(HitTestTest, EllipseOutlineBandRunsFrom95To105Percent) {
    CDrawShape& ellipse = AddBox(SK_ELLIPSE, kLat, kLon, 0.004, 0.008);
    DrawAll();
    RECT r = ellipse.m_screenRect;
    int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
    double a = (r.right - r.left) / 2.0;
    // The cast drops the fraction, so the pixel tried can lie slightly inside the ratio asked for.
    // The ratios below keep clear of the band's limits for that reason.
    auto kindAtRatio = [&](double ratio) {
        // (x / a)^2 = ratio on the major axis.
        return KindAt(cx + static_cast<int>(a * std::sqrt(ratio)), cy);
    };
    EXPECT_EQ(kindAtRatio(1.0), HIT_ELLIPSE_OUTLINE);
    EXPECT_EQ(kindAtRatio(0.97), HIT_ELLIPSE_OUTLINE);
    EXPECT_EQ(kindAtRatio(0.80), 0);
    EXPECT_EQ(kindAtRatio(1.25), 0);
}

// Both areas cover the same pixels. The walk starts at the last record, so the figure drawn on top
// is the one that answers.
TEST_F(HitTestTest, LaterFiguresAreHitFirst) {
    AddBox(SK_TEXT, kLat, kLon, kLat, kLon);
    AddBox(SK_TEXT, kLat, kLon, kLat, kLon);
    DrawAll();
    POINT c = Pixel(kLat, kLon);
    EXPECT_EQ(KindAt(c.x, c.y), HIT_TEXT_BODY);
    EXPECT_EQ(HitFigure(), 1);
}

TEST_F(HitTestTest, OnlyTheRecordLayerCanBeHit) {
    AddBox(SK_TEXT, kLat, kLon, kLat, kLon);
    DrawAll();
    POINT c = Pixel(kLat, kLon);
    CDrawLayer other;
    MapMouseData pointer = {c.x, c.y, Position(c.x, c.y)};
    EXPECT_EQ(g_hitTracker.HitTest(&other, m_view, pointer), 0);
    EXPECT_EQ(g_hitTracker.GetHitKind(), 0);
    // The same pointer hits through the layer the records were made for, so the refused call has
    // left them in place.
    EXPECT_EQ(g_hitTracker.HitTest(m_layer, m_view, pointer), 1);
}

TEST_F(HitTestTest, SelectedLineFiguresShowBoundsHandlesBeforeTheirVertices) {
    POINT c = Pixel(kLat, kLon);
    CDrawShape& line = Line(SK_LINE, POINT{c.x - 50, c.y - 30}, POINT{c.x + 50, c.y + 30});
    // With a line width of 1 the vertex tolerance is 5, so the pixel at (-55, -35) is within reach
    // of both the handle and the vertex at (-50, -30), and the handle must win. On the vertex
    // itself the handle is 5 pixels away, one more than its tolerance of 4, and the vertex
    // answers.
    line.m_selected = 1;
    DrawAll();
    // The top-left handle of the bounds inflated by 5 lies 5 pixels from the first vertex.
    EXPECT_EQ(KindAt(c.x - 55, c.y - 35), HIT_LINE_HANDLE);
    EXPECT_EQ(HitSub(), HANDLE_TOPLEFT);
    tagGEOPOS handle;
    ASSERT_EQ(g_hitTracker.GetHitPosition(m_view, &handle), 1);
    POINT back = Pixel(handle.lat, handle.lon);
    // The handle went from pixel to position and back, so a pixel of rounding is allowed.
    EXPECT_NEAR(back.x, c.x - 55, 1);
    EXPECT_NEAR(back.y, c.y - 35, 1);
    EXPECT_EQ(KindAt(c.x - 50, c.y - 30), HIT_LINE_VERTEX);
}

TEST_F(HitTestTest, EveryVertexIsHitAsAVertexNotAsTheSegmentEndingOnIt) {
    POINT c = Pixel(kLat, kLon);
    tagGEOPOS a = Position(c.x - 80, c.y), b = Position(c.x, c.y - 40), d = Position(c.x + 80, c.y);
    AddPath(SK_LINE, {{a.lat, a.lon}, {b.lat, b.lon}, {d.lat, d.lon}});
    // The second figure lies 60 pixels or more below the first, so their tolerances cannot
    // overlap.
    tagGEOPOS a2 = Position(c.x - 80, c.y + 100), b2 = Position(c.x, c.y + 60), d2 = Position(c.x + 80, c.y + 100);
    AddPath(SK_AREA, {{a2.lat, a2.lon}, {b2.lat, b2.lon}, {d2.lat, d2.lon}});
    DrawAll();
    for (int figure = 0; figure < 2; ++figure) {
        const CDrawShape& shape = m_layer->m_shapes[figure];
        for (int v = 0; v < 3; ++v) {
            POINT p = Pixel(shape.m_points[v].m_lat, shape.m_points[v].m_lon);
            EXPECT_EQ(KindAt(p.x + 1, p.y + 1), figure == 0 ? HIT_LINE_VERTEX : HIT_POLYGON_VERTEX) << figure << v;
            // The index matters most at the middle vertex, where two segments meet: the one
            // leading on to the last vertex has the later record and would be met first if
            // segments were tried along with vertices.
            EXPECT_EQ(HitSub(), v) << figure;
            EXPECT_EQ(HitFigure(), figure);
        }
    }
}

// A box stored with negative extents is touched where it is seen: on its
// outline, its handles and (text areas) inside, exactly as its positive twin.
TEST_F(HitTestTest, BoxesWithNegativeExtentsAreHitLikeTheirPositiveTwins) {
    // The sign across comes first, then the sign down. The positive pair has to lead, because its
    // box fills `seen`, against which the other three are measured.
    const int signs[4][2] = {{1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
    POINT c = Pixel(kLat, kLon);
    tagGEOPOS boxCentre = Position(c.x + 90, c.y - 60);
    for (int kind : {SK_RECT, SK_ELLIPSE, SK_TEXT}) {
        RECT seen = {0, 0, 0, 0};  // the positive twin's box on screen
        for (const auto& sign : signs) {
            SCOPED_TRACE(testing::Message() << "kind " << kind << ", signs " << sign[0] << " " << sign[1]);
            m_layer->m_shapes.RemoveAll();
            // The text box is centred 90 pixels right of and 60 above its anchor, so the anchor
            // stays outside it. The other kinds take the latitude extent first, hence sign[1]
            // before sign[0].
            CDrawShape& box = kind == SK_TEXT ? AddBox(SK_TEXT, kLat, kLon, boxCentre.lat, boxCentre.lon)
                                              : AddBox(kind, kLat, kLon, sign[1] * 0.003, sign[0] * 0.005);
            box.m_textAttr.m_boxWidth = sign[0] * 80;
            box.m_textAttr.m_boxHeight = sign[1] * 40;
            DrawAll();
            if (sign[0] > 0 && sign[1] > 0) {
                seen = kind == SK_TEXT ? box.m_textAttr.m_screenRect : box.m_screenRect;
            }
            int midX = (seen.left + seen.right) / 2, midY = (seen.top + seen.bottom) / 2;
            switch (kind) {
                case SK_RECT:
                    EXPECT_EQ(KindAt(seen.left + 2, midY), HIT_RECT_OUTLINE);
                    EXPECT_EQ(KindAt(midX, seen.bottom - 2), HIT_RECT_OUTLINE);
                    EXPECT_EQ(KindAt(midX, midY), 0);
                    break;
                case SK_ELLIPSE:
                    EXPECT_EQ(KindAt(seen.left, midY), HIT_ELLIPSE_OUTLINE);
                    EXPECT_EQ(KindAt(midX, seen.top), HIT_ELLIPSE_OUTLINE);
                    EXPECT_EQ(KindAt(midX, midY), 0);
                    break;
                default:
                    EXPECT_EQ(KindAt(midX, midY), HIT_TEXT_BODY);
                    EXPECT_EQ(KindAt(seen.left + 1, seen.top + 1), HIT_TEXT_BODY);
                    EXPECT_EQ(KindAt(seen.right, midY), 0);
                    break;
            }
            // No new DrawAll follows: selection is read from the figure at the time of the test,
            // so the existing records now answer with handles.
            box.m_selected = 1;
            // Only the kind is checked. Handles follow the figure's own corner order, so on a
            // mirrored box a corner may answer with another handle's number.
            for (POINT corner : {POINT{seen.left, seen.top}, POINT{seen.right, seen.bottom}}) {
                EXPECT_EQ(KindAt(corner.x, corner.y), kind == SK_RECT      ? HIT_RECT_HANDLE
                                                      : kind == SK_ELLIPSE ? HIT_ELLIPSE_HANDLE
                                                                           : HIT_TEXT_HANDLE);
            }
        }
    }
}

// The handles a selected figure shows and the handles the pointer finds are
// one set: each red square is hit as the handle its place names, corners
// first, then the middles of the left, top, right and bottom edges.
TEST_F(HitTestTest, EveryDrawnHandleIsHitAsTheHandleItStandsFor) {
    POINT c = Pixel(kLat, kLon);
    tagGEOPOS boxCentre = Position(c.x + 90, c.y - 60);
    const struct {
        int kind, hitKind;
    } figures[] = {{SK_RECT, HIT_RECT_HANDLE},
                   {SK_ELLIPSE, HIT_ELLIPSE_HANDLE},
                   {SK_TEXT, HIT_TEXT_HANDLE},
                   {SK_LINE, HIT_LINE_HANDLE},
                   {SK_AREA, HIT_POLYGON_HANDLE}};
    for (const auto& figure : figures) {
        SCOPED_TRACE(testing::Message() << "kind " << figure.kind);
        m_layer->m_shapes.RemoveAll();
        // Red squares left by the previous figure could otherwise pass for this figure's handles.
        ClearSurface();
        CDrawShape& shape = figure.kind == SK_TEXT ? AddBox(SK_TEXT, kLat, kLon, boxCentre.lat, boxCentre.lon)
                            : figure.kind == SK_LINE || figure.kind == SK_AREA
                                ? Line(figure.kind, POINT{c.x - 50, c.y - 30}, POINT{c.x + 50, c.y + 30})
                                : AddBox(figure.kind, kLat, kLon, 0.003, 0.005);
        shape.m_textAttr.m_boxWidth = 80;
        shape.m_textAttr.m_boxHeight = 40;
        shape.m_selected = 1;
        DrawAll();
        RECT f = figure.kind == SK_TEXT ? shape.m_textAttr.m_screenRect : shape.m_screenRect;
        if (figure.kind == SK_LINE || figure.kind == SK_AREA) {
            InflateRect(&f, 5, 5);  // the bounds frame of a line-type figure lies 5 pixels out
        }
        int mx = (f.left + f.right) / 2, my = (f.top + f.bottom) / 2;
        // The index in this array is the handle's number, which is what HitSub is compared with.
        const POINT places[HANDLE_COUNT] = {{f.left, f.top},  {f.right, f.top}, {f.left, f.bottom}, {f.right, f.bottom},
                                            {f.left, my},     {mx, f.top},      {f.right, my},      {mx, f.bottom}};
        for (int handle = 0; handle < HANDLE_COUNT; ++handle) {
            POINT p = places[handle];
            // Inside the 6 x 6 square, off the frame's own lines.
            EXPECT_EQ(At(p.x - 2, p.y - 2), RGB(255, 0, 0)) << "handle " << handle;
            EXPECT_EQ(At(p.x + 1, p.y + 1), RGB(255, 0, 0)) << "handle " << handle;
            EXPECT_EQ(KindAt(p.x, p.y), figure.hitKind) << "handle " << handle;
            EXPECT_EQ(HitSub(), handle);
        }
    }
}
