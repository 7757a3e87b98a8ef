// Figures drawn onto a white surface: their pixels, cached screen boxes
// and hit records.
#include "RendererFixture.h"

#include "render/DashPlotter.h"
#include "render/GdiSelect.h"
#include "render/LineStyle.h"

#include <cmath>

namespace {

constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr double kLat = 35.681, kLon = 139.767;  // the view's centre

}  // namespace

TEST_F(RendererTest, RectangleIsMeasuredThroughItsCentreLines) {
    CDrawShape& rect = AddBox(SK_RECT, kLat, kLon, 0.002, 0.004);
    rect.m_lineFill.lineColor = kBlue;
    DrawOutline(rect);
    POINT c = Pixel(kLat, kLon);
    // The width is the pixel span of 0.004 degrees of longitude along the centre's parallel, and
    // the height that of 0.002 degrees of latitude along its meridian.
    int w = Pixel(kLat, kLon + 0.002).x - Pixel(kLat, kLon - 0.002).x;
    int h = Pixel(kLat - 0.001, kLon).y - Pixel(kLat + 0.001, kLon).y;
    // Halving drops the remainder: with w = 101 the box runs from c.x - 50 to c.x + 50 and is 100
    // wide, while m_screenX still holds 101.
    RECT box = {c.x - w / 2, c.y - h / 2, c.x + w / 2, c.y + h / 2};
    EXPECT_TRUE(EqualRect(&rect.m_screenRect, &box));
    EXPECT_EQ(rect.m_screenX, w);
    EXPECT_EQ(rect.m_screenY, h);
    // The outline: inside the box, right and bottom edges excluded.
    EXPECT_EQ(At(box.left, c.y), kBlue);
    EXPECT_EQ(At(box.right - 1, c.y), kBlue);
    EXPECT_EQ(At(c.x, box.top), kBlue);
    EXPECT_EQ(At(c.x, box.bottom - 1), kBlue);
    EXPECT_EQ(At(box.right, c.y), kWhite);
    EXPECT_EQ(At(c.x, c.y), kWhite);  // the outline pass does not fill
    ASSERT_EQ(g_hitRecords.m_records.GetSize(), 1);
    const HandleRecord& record = g_hitRecords.m_records[0];
    EXPECT_EQ(record.kind, HIT_RECT_HANDLE);
    // Figures without vertices use -1 as the sub number.
    EXPECT_EQ(record.sub, -1);
    EXPECT_EQ(record.left, box.left);
    EXPECT_EQ(record.bottom, box.bottom);
}

TEST_F(RendererTest, NegativeLineWidthIsDrawnAndStoredAsOne) {
    for (int kind : {SK_RECT, SK_ELLIPSE, SK_TEXT}) {
        // The last two values mean different things by kind: for a text they are the position of
        // the box centre, for the other two a height and width in degrees.
        CDrawShape& shape = AddBox(kind, kLat, kLon, kind == SK_TEXT ? kLat : 0.002, kind == SK_TEXT ? kLon : 0.002);
        shape.m_lineFill.lineWidth = -3;
        DrawOutline(shape);
        // The corrected width is written back into the figure, so it persists after the drawing.
        EXPECT_EQ(shape.m_lineFill.lineWidth, 1) << kind;
    }
}

TEST_F(RendererTest, DashedEllipseIsThePolygonOfThirtySevenPoints) {
    CDrawShape& ellipse = AddBox(SK_ELLIPSE, kLat, kLon, 0.003, 0.006);
    // The list gives line colour, fill colour, line style, line width and fill pattern, in that
    // order.
    ellipse.m_lineFill = LineFillAttr{kBlue, RGB(0, 200, 0), LS_DASH, 1, 2};
    RECT dirty = EmptyDirtyRect();
    ASSERT_EQ(DrawFill(ellipse, &dirty), 1);
    POINT c = Pixel(kLat, kLon);
    // These are the full width and height in pixels, cached by the fill just done, so DrawFill has
    // to come first. They are halved below to get the radii.
    int a = ellipse.m_screenX, b = ellipse.m_screenY;

    // The same polygon drawn by hand on a second surface.
    vptest::Canvas reference(m_width, m_height, kWhite);
    HDC other = reference.Dc();
    std::vector<POINT> points;
    // Steps of 10 degrees from 0 to 360 inclusive make 37 points, the last at the same angle as
    // the first. The cast cuts off fractions, so 450.5 becomes 450; rounding instead could move a
    // vertex by a pixel.
    for (int angle = 0; angle <= 360; angle += 10) {
        double theta = angle * 3.141592653589793 / 180.0;
        points.push_back(POINT{static_cast<LONG>(c.x + std::cos(theta) * (a / 2.0)),
                               static_cast<LONG>(c.y + std::sin(theta) * (b / 2.0))});
    }
    // In a COLORREF blue occupies bits 16 to 23, so 0x10000 sets its lowest bit and the brush is
    // RGB(0, 200, 1).
    HBRUSH brush = CreateSolidBrush(RGB(0, 200, 0) | 0x10000);
    HGDIOBJ oldBrush = SelectObject(other, brush);
    // The fill pass draws no outline, so the reference polygon gets no edge line either.
    HGDIOBJ oldPen = SelectObject(other, GetStockObject(NULL_PEN));
    Polygon(other, points.data(), static_cast<int>(points.size()));
    // Pen and brush are deselected before the brush is deleted, as GDI requires.
    SelectObject(other, oldPen);
    SelectObject(other, oldBrush);
    DeleteObject(brush);

    int differing = 0;
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x) differing += At(x, y) != GetPixel(other, x, y);
    EXPECT_EQ(differing, 0);
    // Two blank surfaces would also be equal, so this makes sure that something was painted.
    EXPECT_GT(PaintedCount(), 100);
}

TEST_F(RendererTest, LeaderRunsToTheCornerFacingTheAnchor) {
    struct Case {
        int dx, dy;  // anchor offset from the text box centre, pixels
        int cornerX, cornerY;  // -1 left/top, +1 right/bottom
    } cases[] = {{-120, -120, -1, -1}, {-120, 120, -1, 1}, {120, -120, 1, -1}, {120, 120, 1, 1}};
    POINT c = Pixel(kLat, kLon);
    for (const Case& k : cases) {
        // Without a clean surface and layer, the leader of an earlier case could satisfy the
        // probe.
        ClearSurface();
        m_layer->m_shapes.RemoveAll();
        // The box is 60 by 40, so it reaches 30 and 20 pixels from its centre; an offset of 120
        // puts the anchor well outside on both axes.
        tagGEOPOS anchor = Position(c.x + k.dx, c.y + k.dy);
        CDrawShape& text = AddBox(SK_TEXT, anchor.lat, anchor.lon, kLat, kLon);
        text.m_textAttr.m_boxWidth = 60;
        text.m_textAttr.m_boxHeight = 40;
        text.m_textAttr.m_showFrame = 0;
        text.m_lineFill.lineColor = kBlue;
        DrawOutline(text);
        POINT a = Pixel(anchor.lat, anchor.lon);
        // In the first case the anchor is at (-120, -120) from the centre and the corner at (-30,
        // -20), so the middle of the leader is at (-75, -70).
        POINT corner = {k.cornerX < 0 ? c.x - 30 : c.x + 30, k.cornerY < 0 ? c.y - 20 : c.y + 20};
        POINT middle = {(a.x + corner.x) / 2, (a.y + corner.y) / 2};
        bool near = false;
        // The 3 by 3 probe allows for a pixel of rounding in the conversions and in the line
        // itself.
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) near |= At(middle.x + dx, middle.y + dy) == kBlue;
        EXPECT_TRUE(near) << k.dx << "," << k.dy;
    }
}

TEST_F(RendererTest, AnchorInsideTheBoxDrawsNoLeaderButKeepsItsRecord) {
    // Anchor and box centre are the same position, so the anchor is inside the box.
    CDrawShape& text = AddBox(SK_TEXT, kLat, kLon, kLat, kLon);
    text.m_textAttr.m_showFrame = 0;
    DrawOutline(text);
    // With the frame off and no leader, nothing at all reaches the surface, yet the three records
    // below are still made.
    EXPECT_EQ(PaintedCount(), 0);
    EXPECT_EQ(RecordKinds(), (std::vector<std::vector<int>>{{HIT_ANCHOR, 0, -1}, {HIT_TEXT_BODY, 0, -1},
                                                            {HIT_TEXT_HANDLE, 0, -1}}));
}

TEST_F(RendererTest, TextBoxOutsideTheViewDrawsNothingEvenWithTheAnchorInside) {
    // The box centre lies 500 pixels beyond the right edge, while the anchor stays at the centre
    // of the view.
    tagGEOPOS far = Position(m_width + 500, m_height / 2);
    CDrawShape& text = AddBox(SK_TEXT, kLat, kLon, far.lat, far.lon);
    DrawOutline(text);
    RECT dirty = EmptyDirtyRect();
    // Pattern 2 does fill when a figure is in view, so the 0 returned below is due to the position
    // of the box and not to its pattern.
    text.m_lineFill.fillPattern = 2;
    EXPECT_EQ(DrawFill(text, &dirty), 0);
    EXPECT_EQ(PaintedCount(), 0);
    EXPECT_TRUE(RecordKinds().empty());
}

TEST_F(RendererTest, HitRecordsOfEveryKindInOrder) {
    POINT c = Pixel(kLat, kLon);
    tagGEOPOS p0 = Position(c.x - 50, c.y), p1 = Position(c.x, c.y - 40), p2 = Position(c.x + 50, c.y);
    AddPath(SK_LINE, {{p0.lat, p0.lon}, {p1.lat, p1.lon}, {p2.lat, p2.lon}});
    AddPath(SK_AREA, {{p0.lat, p0.lon}, {p1.lat, p1.lon}, {p2.lat, p2.lon}});
    AddBox(SK_RECT, kLat, kLon, 0.001, 0.001);
    AddBox(SK_ELLIPSE, kLat, kLon, 0.001, 0.001);
    // The second number of a record is the figure's index in the layer, so line, area, rectangle
    // and ellipse appear as 0 to 3.
    for (int i = 0; i < m_layer->m_shapes.GetSize(); ++i) DrawOutline(m_layer->m_shapes[i]);
    // The line gives a record for each of its three vertices and then its handle. The area gives
    // four vertex records, as it comes back to vertex 0 to close, and then its handle.
    std::vector<std::vector<int>> expected = {
        {HIT_LINE_VERTEX, 0, 0},    {HIT_LINE_VERTEX, 0, 1},    {HIT_LINE_VERTEX, 0, 2},
        {HIT_LINE_HANDLE, 0, 0},    {HIT_POLYGON_VERTEX, 1, 0}, {HIT_POLYGON_VERTEX, 1, 1},
        {HIT_POLYGON_VERTEX, 1, 2}, {HIT_POLYGON_VERTEX, 1, 0}, {HIT_POLYGON_HANDLE, 1, 0},
        {HIT_RECT_HANDLE, 2, -1},   {HIT_ELLIPSE_HANDLE, 3, -1}};
    EXPECT_EQ(RecordKinds(), expected);
    // A vertex record pairs the vertex with the one drawn before it; the
    // first of a line with itself, the first of an area with the last.
    const HandleRecord& first = g_hitRecords.m_records[0];
    // In a vertex record left holds the x of the vertex and right the x of its predecessor.
    EXPECT_EQ(first.left, first.right);
    const HandleRecord& second = g_hitRecords.m_records[1];
    EXPECT_EQ(second.right, c.x - 50);
    const HandleRecord& areaFirst = g_hitRecords.m_records[4];
    EXPECT_EQ(areaFirst.right, c.x + 50);
    // The bounds record is the screen box inflated by 5.
    const HandleRecord& bounds = g_hitRecords.m_records[3];
    // The three points span c.x - 50 to c.x + 50 with their top at c.y - 40, hence -55 and -45
    // after inflating.
    EXPECT_EQ(bounds.left, c.x - 55);
    EXPECT_EQ(bounds.top, c.y - 45);
}

TEST_F(RendererTest, RecordsAreDroppedWhileNotAccepting) {
    AddBox(SK_RECT, kLat, kLon, 0.001, 0.001);
    // Switching the list off must affect only the records; the figure is still painted.
    g_hitRecords.SetAccepting(0);
    DrawOutline(m_layer->m_shapes[0]);
    EXPECT_TRUE(RecordKinds().empty());
    EXPECT_GT(PaintedCount(), 0);
}

TEST_F(RendererTest, FirstVertexOutsideTheViewGetsNoRecordButTheClosingOneStays) {
    POINT c = Pixel(kLat, kLon);
    // The first vertex lies 40 pixels left of the view and the other two are inside it.
    tagGEOPOS outside = Position(-40, c.y), a = Position(c.x, c.y - 30), b = Position(c.x + 30, c.y);
    AddPath(SK_AREA, {{outside.lat, outside.lon}, {a.lat, a.lon}, {b.lat, b.lon}});
    DrawOutline(m_layer->m_shapes[0]);
    // Vertex 0 is missing at the start but present after vertex 2, so the visibility check of the
    // opening vertex must not be carried over to the closing record.
    EXPECT_EQ(RecordKinds(), (std::vector<std::vector<int>>{{HIT_POLYGON_VERTEX, 0, 1},
                                                            {HIT_POLYGON_VERTEX, 0, 2},
                                                            {HIT_POLYGON_VERTEX, 0, 0},
                                                            {HIT_POLYGON_HANDLE, 0, 0}}));
}

TEST_F(RendererTest, AreaWithOneVertexFillsNothingAndRecordsItTwice) {
    CDrawShape& area = AddPath(SK_AREA, {{kLat, kLon}});
    // A filling pattern is set so that the 0 below can only come from the lack of vertices.
    area.m_lineFill.fillPattern = 2;
    RECT dirty = EmptyDirtyRect();
    EXPECT_EQ(DrawFill(area, &dirty), 0);
    DrawOutline(area);
    POINT c = Pixel(kLat, kLon);
    // The single vertex is recorded once as the opening and once as the closing vertex, followed
    // by the handle.
    ASSERT_EQ(g_hitRecords.m_records.GetSize(), 3);
    for (int i = 0; i < 2; ++i) {
        const HandleRecord& r = g_hitRecords.m_records[i];
        EXPECT_EQ(r.kind, HIT_POLYGON_VERTEX);
        EXPECT_EQ(r.left, c.x);
        EXPECT_EQ(r.right, c.x);  // the vertex is its own previous vertex
    }
    EXPECT_EQ(g_hitRecords.m_records[2].kind, HIT_POLYGON_HANDLE);
}

TEST_F(RendererTest, OnlyFilledAreasFillAndDirtyCoversTheirVertices) {
    POINT c = Pixel(kLat, kLon);
    tagGEOPOS p0 = Position(c.x - 20, c.y - 20), p1 = Position(c.x + 20, c.y - 20), p2 = Position(c.x, c.y + 20);
    CDrawShape& line = AddPath(SK_LINE, {{p0.lat, p0.lon}, {p1.lat, p1.lon}, {p2.lat, p2.lon}});
    line.m_lineFill.fillPattern = 2;
    RECT dirty = EmptyDirtyRect();
    EXPECT_EQ(DrawFill(line, &dirty), 0);  // a line has no interior
    CDrawShape& area = AddPath(SK_AREA, {{p0.lat, p0.lon}, {p1.lat, p1.lon}, {p2.lat, p2.lon}});
    area.m_lineFill = LineFillAttr{0, RGB(200, 0, 0), 1, 1, 2};
    EXPECT_EQ(DrawFill(area, &dirty), 1);
    EXPECT_EQ(dirty.left, c.x - 20);
    // Right and bottom are exclusive, as usual for a RECT: the last vertex column c.x + 20 gives
    // c.x + 21.
    EXPECT_EQ(dirty.right, c.x + 21);
    EXPECT_EQ(dirty.bottom, c.y + 21);
    EXPECT_EQ(At(c.x, c.y), RGB(200, 0, 1));  // the opaque tag: the lowest blue bit set
}

TEST_F(RendererTest, SelectionMarksAreRedAndGreyInDragFeedback) {
    CDrawShape& rect = AddBox(SK_RECT, kLat, kLon, 0.002, 0.004);
    rect.m_selected = 1;
    DrawOutline(rect);
    // The box is copied now so that both checks look at the same pixel, whatever the second
    // drawing stores in the figure.
    RECT box = rect.m_screenRect;
    EXPECT_EQ(At(box.left, box.top), RGB(255, 0, 0));  // the top-left handle
    // Clears the red handle, so that the grey has to come from the drag drawing.
    ClearSurface();
    // A move by 0, 0 leaves the handle where it was, and only its colour can differ.
    rect.DrawMoved(m_view, m_dc, 0, 0);
    EXPECT_EQ(At(box.left, box.top), RGB(0x40, 0x40, 0x40));
}

TEST_F(RendererTest, UnselectedTextLineDrawsNoLineAndSelectedShowsTheRedGuide) {
    POINT c = Pixel(kLat, kLon);
    tagGEOPOS a = Position(c.x - 60, c.y), b = Position(c.x + 60, c.y);
    CDrawShape& line = AddPath(SK_TEXTLINE, {{a.lat, a.lon}, {b.lat, b.lon}});
    line.m_lineFill.lineColor = kBlue;
    DrawOutline(line);
    EXPECT_NE(At(c.x, c.y), kBlue);
    EXPECT_EQ(At(c.x, c.y), kWhite);
    // The surface need not be cleared here: the centre was just seen to be white, so the red comes
    // from the second drawing.
    line.m_selected = 1;
    DrawOutline(line);
    EXPECT_EQ(At(c.x, c.y), RGB(255, 0, 0));
}

TEST_F(RendererTest, ScreenExtentMatchesWhatDrawingCaches) {
    CDrawShape& rect = AddBox(SK_RECT, kLat, kLon, 0.002, 0.004);
    DrawOutline(rect);
    RECT extent;
    rect.GetScreenExtent(m_view, m_dc, &extent);
    EXPECT_TRUE(EqualRect(&extent, &rect.m_screenRect));
    // The anchor is 0.001 degrees north of the box centre, so this covers a text whose two
    // positions differ.
    CDrawShape& text = AddBox(SK_TEXT, kLat + 0.001, kLon, kLat, kLon);
    DrawOutline(text);
    text.GetScreenExtent(m_view, m_dc, &extent);
    EXPECT_TRUE(EqualRect(&extent, &text.m_screenRect));
}

TEST_F(RendererTest, WidthZeroDrawsNoLineWhateverTheStyle) {
    POINT c = Pixel(kLat, kLon);
    tagGEOPOS a = Position(c.x - 40, c.y - 10), b = Position(c.x + 40, c.y + 10);
    for (int style : {LS_SOLID, LS_DASH, LS_DOT, LS_DOUBLE}) {
        CDrawShape& rect = AddBox(SK_RECT, kLat, kLon, 0.002, 0.004);
        // Zero means no line at all, unlike a negative width, which is drawn as 1.
        rect.m_lineFill.lineWidth = 0;
        rect.m_lineFill.lineStyle = style;
        CDrawShape& line = AddPath(SK_LINE, {{a.lat, a.lon}, {b.lat, b.lon}});
        line.m_lineFill.lineWidth = 0;
        line.m_lineFill.lineStyle = style;
        // The pair just added is fetched by index from the end, since figures of earlier styles
        // stay in the layer and the rect reference was taken before another figure was added.
        DrawOutline(m_layer->m_shapes[m_layer->m_shapes.GetSize() - 2]);
        DrawOutline(m_layer->m_shapes[m_layer->m_shapes.GetSize() - 1]);
        // The surface is not cleared between styles, so the count covers everything drawn so far.
        EXPECT_EQ(PaintedCount(), 0) << style;
    }
}

// A wide pen lies on a rectangle's outline the same way whether the corners
// are drawn as a rectangle or as an area, so a box does not change its size
// on screen with its kind or its line style.
TEST_F(RendererTest, WideSolidRectangleIsOutlinedLikeAnAreaOnItsCorners) {
    for (int width : {2, 5}) {
        SCOPED_TRACE(testing::Message() << "width " << width);
        m_layer->m_shapes.RemoveAll();
        ClearSurface();
        CDrawShape& rect = AddBox(SK_RECT, kLat, kLon, 0.002, 0.004);
        rect.m_lineFill = LineFillAttr{kBlue, 0, LS_SOLID, width, 0};
        DrawOutline(rect);
        // Keeps the box by value, because the corners of the area are built from it after the
        // surface is cleared.
        RECT box = rect.m_screenRect;
        std::vector<COLORREF> asRectangle;
        for (int y = 0; y < m_height; ++y)
            for (int x = 0; x < m_width; ++x) asRectangle.push_back(At(x, y));

        ClearSurface();
        // The corners go from pixels back to positions so that the area is drawn through the same
        // projection as the rectangle. Right and bottom are used as they stand, not reduced by
        // one.
        tagGEOPOS nw = Position(box.left, box.top), ne = Position(box.right, box.top);
        tagGEOPOS se = Position(box.right, box.bottom), sw = Position(box.left, box.bottom);
        CDrawShape& area = AddPath(SK_AREA, {{nw.lat, nw.lon}, {ne.lat, ne.lon}, {se.lat, se.lon}, {sw.lat, sw.lon}});
        area.m_lineFill = LineFillAttr{kBlue, 0, LS_SOLID, width, 0};
        DrawOutline(area);
        // If the conversion to a position and back moved a corner, the comparison below would
        // measure that shift and not the pen.
        ASSERT_EQ(Pixel(se.lat, se.lon).x, box.right);  // the corners came back to the same pixels
        int differing = 0, outsideTheBox = 0;
        // The index i runs along with x and y in the order the pixels were saved, so it equals y *
        // m_width + x.
        for (int y = 0, i = 0; y < m_height; ++y) {
            for (int x = 0; x < m_width; ++x, ++i) {
                differing += At(x, y) != asRectangle[static_cast<size_t>(i)];
                // Blue to the left of or above the box can only come from the outer half of the
                // pen; a width of 5 centred on the edge reaches about two pixels out.
                outsideTheBox += asRectangle[static_cast<size_t>(i)] == kBlue && (x < box.left || y < box.top);
            }
        }
        EXPECT_EQ(differing, 0);
        EXPECT_GT(outsideTheBox, 0);  // the band is centred on the outline
    }
}
