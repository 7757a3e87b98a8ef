// New figures from the drawing tools: defaults, placement, signed box
// extents and the undo snapshots they leave.
#include "EditFixture.h"

#include "shell/PluginState.h"
#include "ui/ToolPalette.h"

namespace {

using FigureCreationTest = EditTest;

int FigureCount() { return g_document.GetCurrentLayer(0)->m_shapes.GetSize(); }

// Each row adds one figure above the one placed first, so the expected indexes run 1, 2, 3 and an
// index fixed at 0 would fail.
TEST_F(FigureCreationTest, LineFiguresStartNamedWithoutVerticesInAShownLayer) {
    struct Case {
        int kind;
        int vertical;
        const char* face;
    };
    // Vertical text takes the face name with a leading @, the Windows form for fonts with glyphs
    // turned for vertical writing.
    const Case cases[] = {
        {SK_LINE, 0, "ＭＳ Ｐ明朝"},
        {SK_AREA, 0, "ＭＳ Ｐ明朝"},
        {SK_TEXTLINE, 1, "@ＭＳ Ｐ明朝"},
    };
    AddShape(Layer(), MakeLine(SK_LINE, {{1, 1}, {2, 2}}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Hidden and unmodified before each call, so the checks for 1 further down can be met by
        // the creation alone.
        Layer().m_visible = 0;
        SetModified(0);
        int snapshots = SnapshotCount();
        int count = FigureCount();

        int index = Layer().AddLineFigure(c.kind, c.vertical);

        ASSERT_EQ(index, count);  // on top of the figures already there
        const CDrawShape& figure = Layer().m_shapes[index];
        EXPECT_EQ(figure.m_kind, c.kind);
        EXPECT_EQ(figure.m_index, index);
        EXPECT_EQ(figure.m_name, "新規");
        EXPECT_EQ(figure.m_textAttr.m_text, "新規");
        EXPECT_EQ(figure.m_textAttr.m_font.m_vertical, c.vertical);
        EXPECT_EQ(figure.m_textAttr.m_font.m_face, c.face);
        EXPECT_EQ(figure.m_points.GetSize(), 0);
        EXPECT_EQ(figure.m_selected, 0);
        // Without vertices the bounds hold the empty markers, which the first appended vertex has
        // to replace.
        EXPECT_EQ(figure.m_maxLat, SHAPE_EMPTY_MAX);
        EXPECT_EQ(figure.m_minLon, SHAPE_EMPTY_MIN);
        EXPECT_EQ(Layer().m_visible, 1);
        EXPECT_EQ(SnapshotCount(), snapshots + 1);
        EXPECT_EQ(IsModified(), 1);
    }
}

// Creation leaves one snapshot and each of the three vertices another, 1 + 3 = 4, so one undo
// takes back one click.
TEST_F(FigureCreationTest, ThreeVertexLineLeavesFourSnapshotsUndoneVertexByVertex) {
    int index = Layer().AddLineFigure(SK_LINE, 0);
    const double lats[] = {10.0, 11.0, 12.0};
    for (double lat : lats) {
        ASSERT_EQ(Layer().AppendFigurePoint(index, lat, 20.0), index);
    }
    ASSERT_EQ(SnapshotCount(), 4);
    ASSERT_EQ(Layer().m_shapes[index].m_points.GetSize(), 3);

    // Three undos leave 2, 1 and then 0 vertices, the earlier ones unchanged; the figure itself
    // survives with none until the fourth undo.
    for (int remaining = 2; remaining >= 0; --remaining) {
        Undo();
        ASSERT_EQ(FigureCount(), 1);
        const CDrawShape& partial = Layer().m_shapes[index];
        ASSERT_EQ(partial.m_points.GetSize(), remaining);
        for (int i = 0; i < remaining; ++i) EXPECT_EQ(partial.m_points[i].m_lat, lats[i]);
    }
    Undo();
    EXPECT_EQ(FigureCount(), 0);
}

// The extremes are spread over the vertices: south 10 from the first, north 12 and west 18 from
// the second, east 25 from the third. Bounds taken from just the first or last vertex would fail.
TEST_F(FigureCreationTest, AppendedVertexIsInUseUnnumberedAndWidensTheBounds) {
    int index = Layer().AddLineFigure(SK_AREA, 0);
    Layer().AppendFigurePoint(index, 10.0, 20.0);
    Layer().AppendFigurePoint(index, 12.0, 18.0);
    Layer().AppendFigurePoint(index, 11.0, 25.0);

    const CDrawShape& figure = Layer().m_shapes[index];
    for (int i = 0; i < figure.m_points.GetSize(); ++i) {
        EXPECT_EQ(figure.m_points[i].m_inUse, 1);
        EXPECT_EQ(figure.m_points[i].m_index, -1);
    }
    EXPECT_EQ(figure.m_maxLat, 12.0);
    EXPECT_EQ(figure.m_minLat, 10.0);
    EXPECT_EQ(figure.m_maxLon, 25.0);
    EXPECT_EQ(figure.m_minLon, 18.0);
}

TEST_F(FigureCreationTest, AppendToMissingFigureAnswersMinusOneAndChangesNothing) {
    Layer().AddLineFigure(SK_LINE, 0);
    SetModified(0);
    int snapshots = SnapshotCount();
    // With one figure at index 0, 1 is the first index past the end. -1 is also what a refused
    // creation returns, so passing that result straight on must do no harm.
    for (int index : {-1, -7, 1, 50}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(Layer().AppendFigurePoint(index, 1.0, 2.0), -1);
    }
    EXPECT_EQ(Layer().m_shapes[0].m_points.GetSize(), 0);
    EXPECT_EQ(SnapshotCount(), snapshots);
    EXPECT_EQ(IsModified(), 0);
}

// The latitude extent is first minus second, the longitude extent second minus first. From (36,
// 135) to (35, 137) that gives 1 and 2; the reverse drag gives -1 and -2. The centre is the mean
// of the corners, (35.5, 136) in each row.
TEST_F(FigureCreationTest, BoxExtentsKeepTheSignOfTheDragDirection) {
    struct Case {
        const char* drag;
        tagGEOPOS first, second;
        int kind;
        double auxLat, auxLon;
    };
    const Case cases[] = {
        {"north-west to south-east", {36.0, 135.0}, {35.0, 137.0}, SK_RECT, 1.0, 2.0},
        {"south-east to north-west", {35.0, 137.0}, {36.0, 135.0}, SK_RECT, -1.0, -2.0},
        {"north-east to south-west", {36.0, 137.0}, {35.0, 135.0}, SK_ELLIPSE, 1.0, -2.0},
    };
    // The layer is not emptied between rows, so the figures pile up at indexes 0, 1 and 2; the
    // check after the loop relies on this.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drag);
        int snapshots = SnapshotCount();
        int index = Layer().AddBoxFigure(c.first, c.second, c.kind);
        ASSERT_GE(index, 0);
        const CDrawShape& box = Layer().m_shapes[index];
        EXPECT_EQ(box.m_kind, c.kind);
        EXPECT_EQ(box.m_index, index);
        EXPECT_EQ(box.m_name, "新規");
        EXPECT_DOUBLE_EQ(box.m_centerLat, 35.5);
        EXPECT_DOUBLE_EQ(box.m_centerLon, 136.0);
        EXPECT_DOUBLE_EQ(box.m_auxLat, c.auxLat);
        EXPECT_DOUBLE_EQ(box.m_auxLon, c.auxLon);
        // The bounds come from the signed extents, unsorted.
        EXPECT_DOUBLE_EQ(box.m_maxLat, 35.5 + c.auxLat / 2);
        EXPECT_DOUBLE_EQ(box.m_minLat, 35.5 - c.auxLat / 2);
        EXPECT_DOUBLE_EQ(box.m_maxLon, 136.0 + c.auxLon / 2);
        EXPECT_DOUBLE_EQ(box.m_minLon, 136.0 - c.auxLon / 2);
        EXPECT_EQ(box.m_textAttr.m_font.m_vertical, 0);
        // Unlike line figures, a box gets the default name but no default text.
        EXPECT_TRUE(box.m_textAttr.m_text.IsEmpty());
        EXPECT_EQ(SnapshotCount(), snapshots + 1);
    }
    // Dragged up-left, the north bound lies south of the south bound.
    const CDrawShape& upLeft = Layer().m_shapes[1];
    // With extents -1 and -2 the north bound is 35.5 - 0.5 = 35 and the south 36; the east bound
    // is 136 - 1 = 135 and the west 137. Code reading these bounds cannot assume that the maximum
    // is the larger.
    EXPECT_LT(upLeft.m_maxLat, upLeft.m_minLat);
    EXPECT_LT(upLeft.m_maxLon, upLeft.m_minLon);
}

// A refusal answers -1 and has to come before any snapshot, or undo would gain a step that changes
// nothing.
TEST_F(FigureCreationTest, CreationRefusesKindsItDoesNotMake) {
    int snapshots = SnapshotCount();
    EXPECT_EQ(Layer().AddLineFigure(SK_RECT, 0), -1);
    EXPECT_EQ(Layer().AddLineFigure(99, 0), -1);
    EXPECT_EQ(Layer().AddBoxFigure(tagGEOPOS{1, 1}, tagGEOPOS{2, 2}, SK_LINE), -1);
    EXPECT_EQ(Layer().AddBoxFigure(tagGEOPOS{1, 1}, tagGEOPOS{2, 2}, SK_TEXT), -1);
    EXPECT_EQ(FigureCount(), 0);
    EXPECT_EQ(SnapshotCount(), snapshots);
    EXPECT_EQ(IsModified(), 0);
}

TEST_F(FigureCreationTest, NewTextAreaHasItsBoxOnTheAnchorAndTheToolDefaults) {
    Layer().m_visible = 0;
    // After the anchor come the box width and height, the margins left, top, right and bottom, and
    // the vertical flag. The margins 1 to 4 all differ, so a swapped pair would show.
    int index = Layer().AddTextArea(35.25, 139.5, 120, -40, 1, 2, 3, 4, 1);

    ASSERT_EQ(index, 0);
    const CDrawShape& area = Layer().m_shapes[index];
    const CTextAttr& text = area.m_textAttr;
    EXPECT_EQ(area.m_kind, SK_TEXT);
    EXPECT_EQ(area.m_index, 0);
    EXPECT_EQ(area.m_name, "新規");
    EXPECT_EQ(text.m_text, "新規");
    EXPECT_EQ(area.m_centerLat, 35.25);
    EXPECT_EQ(area.m_centerLon, 139.5);
    // For a text area the aux pair holds a position, here equal to the anchor, whereas for
    // rectangles and ellipses it holds the extents.
    EXPECT_EQ(area.m_auxLat, 35.25);
    EXPECT_EQ(area.m_auxLon, 139.5);
    EXPECT_EQ(text.m_reservedFlag, 1);
    EXPECT_EQ(text.m_showLeader, 1);
    EXPECT_EQ(text.m_showFrame, 1);
    EXPECT_EQ(text.m_boxWidth, 120);
    EXPECT_EQ(text.m_boxHeight, -40);  // stored as the tool measured it
    EXPECT_EQ(text.m_marginLeft, 1);
    EXPECT_EQ(text.m_marginTop, 2);
    EXPECT_EQ(text.m_marginRight, 3);
    EXPECT_EQ(text.m_marginBottom, 4);
    EXPECT_EQ(text.m_font.m_vertical, 1);
    EXPECT_EQ(text.m_font.m_face, "@ＭＳ Ｐ明朝");
    EXPECT_EQ(Layer().m_visible, 1);
    EXPECT_EQ(SnapshotCount(), 1);
    EXPECT_EQ(IsModified(), 1);
}

TEST_F(FigureCreationTest, NewFiguresTakeThePaletteAttributesOrTheDefaultsWithoutOne) {
    // One figure from each of the three creation calls, so that each is checked both with and
    // without a palette.
    auto createAll = [this] {
        return std::vector<int>{Layer().AddLineFigure(SK_LINE, 0),
                                Layer().AddBoxFigure(tagGEOPOS{1, 1}, tagGEOPOS{0, 2}, SK_ELLIPSE),
                                Layer().AddTextArea(1, 1, 50, 20, 0, 0, 0, 0, 0)};
    };
    LinkPaletteToInteraction();  // as Load does
    ASSERT_EQ(g_toolPalette, nullptr);
    for (int index : createAll()) {
        EXPECT_TRUE(SameAttrs(Layer().m_shapes[index].m_lineFill, LineFillAttr()));
    }

    CToolPalette palette;
    // Five different values, so that a field left out or copied into another one breaks the
    // comparison.
    palette.m_attrs = LineFillAttr{0x0000FF, 0x00FF00, 3, 5, 7};
    g_toolPalette = &palette;
    std::vector<int> made = createAll();
    // The palette is a local object, so the global pointer is cleared as soon as the figures are
    // made and cannot outlive it.
    g_toolPalette = nullptr;
    for (int index : made) {
        SCOPED_TRACE(index);
        EXPECT_TRUE(SameAttrs(Layer().m_shapes[index].m_lineFill, palette.m_attrs));
    }
}

}  // namespace
