// Figure records: defaults, bounds, copies and deletion in place.
#include "ModelFixture.h"

#include "model/DrapeShape.h"

// Builds figures directly or through the fixture's line and box helpers, then reads the fields
// back. The m_drape pointer tells a copy from a move: a copy ends with none, while a move hands
// over the very same pointer and leaves the source with null. Tests that need a layer take it from
// the global g_document, since deleting a figure also touches the global undo history and modified
// flag.
class ShapeTest : public ModelTest {};

TEST_F(ShapeTest, DefaultFigureHasEmptyBoundsAndTenthDegreeExtents) {
    CDrawShape shape;
    EXPECT_EQ(shape.m_kind, 0);
    EXPECT_TRUE(shape.m_name.IsEmpty());
    // The empty box is inside out, with each maximum below its minimum, so a min/max pass replaces
    // both sides with the first real coordinate it meets.
    EXPECT_DOUBLE_EQ(shape.m_maxLat, -9999.9);
    EXPECT_DOUBLE_EQ(shape.m_maxLon, -9999.9);
    EXPECT_DOUBLE_EQ(shape.m_minLat, 9999.9);
    EXPECT_DOUBLE_EQ(shape.m_minLon, 9999.9);
    EXPECT_DOUBLE_EQ(shape.m_auxLat, 0.1);
    EXPECT_DOUBLE_EQ(shape.m_auxLon, 0.1);
    EXPECT_EQ(shape.m_inUse, 1);
    EXPECT_EQ(shape.m_index, -1);
    EXPECT_EQ(shape.m_lineFill.lineStyle, 1);
    EXPECT_EQ(shape.m_lineFill.lineWidth, 1);
    EXPECT_EQ(shape.m_textAttr.m_boxWidth, 100);
    EXPECT_EQ(shape.m_textAttr.m_font.m_size, 100);
    EXPECT_EQ(shape.m_textAttr.m_font.m_face, "ＭＳ Ｐ明朝");
    EXPECT_EQ(shape.m_textAttr.m_font.m_outlineColor, 0xFFFFFFu);
}

TEST_F(ShapeTest, BoxBoundsAreCentrePlusMinusHalfTheExtents) {
    // The last two arguments are full extents, latitude before longitude: 35.0 ± 0.2 / 2 gives
    // 35.1 and 34.9, and 135.0 ± 0.4 / 2 gives 135.2 and 134.8.
    CDrawShape shape(35.0, 135.0, 0.2, 0.4);
    EXPECT_DOUBLE_EQ(shape.m_maxLat, 35.1);
    EXPECT_DOUBLE_EQ(shape.m_minLat, 34.9);
    EXPECT_DOUBLE_EQ(shape.m_maxLon, 135.2);
    EXPECT_DOUBLE_EQ(shape.m_minLon, 134.8);
    EXPECT_EQ(shape.m_kind, 0);
}

TEST_F(ShapeTest, VerticalFontResetUsesTheVerticalFace) {
    CFontAttr font;
    // Set first, so that the later 0 proves Reset clears old attributes and does not merely leave
    // defaults standing.
    font.m_bold = 1;
    font.Reset(1);
    EXPECT_EQ(font.m_vertical, 1);
    EXPECT_EQ(font.m_bold, 0);
    // In GDI a leading "@" names the variant of a face whose glyphs are turned for vertical
    // writing.
    EXPECT_EQ(font.m_face, "@ＭＳ Ｐ明朝");
}

TEST_F(ShapeTest, CopyNeverTakesTheDrapeAndTheSourceKeepsIt) {
    CDrawShape source = MakeLine(SK_LINE, {{35.0, 135.0}, {35.1, 135.1}});
    source.m_drape = new DrapeShape;
    source.m_name = "道";
    CDrawShape copy(source);
    EXPECT_EQ(copy.m_drape, nullptr);
    EXPECT_NE(source.m_drape, nullptr);
    EXPECT_EQ(copy.m_name, "道");
    EXPECT_EQ(copy.m_points.GetSize(), 2);

    CDrawShape target;
    target.m_drape = new DrapeShape;
    target = source;  // the target loses its own cache
    EXPECT_EQ(target.m_drape, nullptr);
    EXPECT_DOUBLE_EQ(target.m_points[1].m_lat, 35.1);
}

TEST_F(ShapeTest, CopyDropsTheFontMetrics) {
    CFontAttr font;
    // A nonzero height, so that a copied metric would show up in the check below.
    font.m_metrics.tmHeight = 17;
    CFontAttr copy(font);
    EXPECT_EQ(copy.m_metrics.tmHeight, 0);
}

TEST_F(ShapeTest, MarkDeletedKeepsTheSlotEmptiesPointsAndSnapshots) {
    CDrawLayer& layer = *g_document.GetCurrentLayer(1);
    SetModified(0);
    AddShape(layer, MakeLine(SK_LINE, {{1, 2}, {3, 4}}));
    AddShape(layer, MakeLine(SK_LINE, {{5, 6}}));
    layer.m_shapes[0].MarkDeleted();
    EXPECT_EQ(layer.m_shapes.GetSize(), 2);
    EXPECT_EQ(layer.m_shapes[0].m_inUse, 0);
    EXPECT_EQ(layer.m_shapes[0].m_index, -1);
    EXPECT_EQ(layer.m_shapes[0].m_points.GetSize(), 0);
    EXPECT_EQ(IsModified(), 1);
    // Asserted, because the next line indexes the snapshot.
    ASSERT_EQ(g_undo.m_snapshots.GetSize(), 1);
    // The snapshot still shows the figure in use, so it has to be taken before MarkDeleted clears
    // the slot.
    EXPECT_EQ(g_undo.m_snapshots[0].m_layers[0].m_shapes[0].m_inUse, 1);
}

TEST_F(ShapeTest, MarkDeletedPointKeepsTheFollowingPositions) {
    CDrawShape shape = MakeLine(SK_LINE, {{1, 1}, {2, 2}, {3, 3}});
    shape.m_points[1].MarkDeleted();
    EXPECT_EQ(shape.m_points.GetSize(), 3);
    EXPECT_EQ(shape.m_points[1].m_inUse, 0);
    EXPECT_EQ(shape.m_points[1].m_index, -1);
    // Removing the entry would slide the third point to position 1; marking it keeps position and
    // m_index both at 2.
    EXPECT_EQ(shape.m_points[2].m_index, 2);
    EXPECT_EQ(IsModified(), 1);
}

TEST_F(ShapeTest, KindLabelsAreTheSearchLabels) {
    struct Case {
        int kind;
        const char* label;
    } cases[] = {{SK_RECT, "矩形"}, {SK_ELLIPSE, "楕円"}, {SK_TEXT, "テキスト"},
                 {SK_LINE, "線"},   {SK_AREA, "領域"},   {SK_TEXTLINE, "テキストライン"}};
    for (const Case& c : cases) EXPECT_STREQ(ShapeKindLabel(c.kind), c.label) << c.kind;
}

TEST_F(ShapeTest, MoveHandsOverPointsTextAndTheDrape) {
    CDrawShape source = MakeLine(SK_TEXTLINE, {{35.0, 135.0}, {35.1, 135.1}, {35.2, 135.0}});
    source.m_name = "沿線";
    source.m_textAttr.m_text = "注記";
    source.m_textAttr.m_font.m_face = "@ＭＳ ゴシック";
    DrapeShape* drape = new DrapeShape;
    source.m_drape = drape;
    CDrawShape moved(std::move(source));
    EXPECT_EQ(moved.m_drape, drape);
    // Reading the source after the move is deliberate: if it kept the pointer, two figures would
    // hold the same cache.
    EXPECT_EQ(source.m_drape, nullptr);
    EXPECT_EQ(moved.m_points.GetSize(), 3);
    EXPECT_DOUBLE_EQ(moved.m_points[2].m_lat, 35.2);
    EXPECT_EQ(moved.m_name, "沿線");
    EXPECT_EQ(moved.m_textAttr.m_text, "注記");
    EXPECT_EQ(moved.m_textAttr.m_font.m_face, "@ＭＳ ゴシック");
    EXPECT_EQ(moved.m_kind, SK_TEXTLINE);

    CDrawShape target;
    target.m_drape = new DrapeShape;  // the target's own cache is freed
    target = std::move(moved);
    EXPECT_EQ(target.m_drape, drape);
    EXPECT_EQ(moved.m_drape, nullptr);
    EXPECT_EQ(target.m_points.GetSize(), 3);
    EXPECT_DOUBLE_EQ(target.m_maxLat, 35.2);
}

// A layer that grows relocates its figures; a copy would drop each one's
// 3D cache and copy every point, so the figures must be moved.
TEST_F(ShapeTest, GrowingALayerMovesItsFiguresInsteadOfCopyingThem) {
    CDrawLayer& layer = *g_document.GetCurrentLayer(1);
    AddShape(layer, MakeLine(SK_LINE, {{1, 2}, {3, 4}}));
    DrapeShape* drape = new DrapeShape;
    // Attached once the figure is already in the layer, so only the growth that follows could lose
    // it.
    layer.m_shapes[0].m_drape = drape;
    for (int i = 0; i < 5000; ++i) AddShape(layer, MakeBox(SK_RECT, 35.0, 135.0, 0.1, 0.1));
    // The figure is looked up again by index, because a pointer taken before the loop would dangle
    // once the array relocates.
    EXPECT_EQ(layer.m_shapes[0].m_drape, drape);
    EXPECT_EQ(layer.m_shapes[0].m_points.GetSize(), 2);
}

TEST_F(ShapeTest, CopyKeepsThePointGrowthStepOfAResetFigure) {
    CDrawShape source = MakeLine(SK_LINE, {{1, 2}});
    CDrawShape copy(source);
    // The growth step is a setting of the array, not one of its elements, so copying the points
    // alone would not carry it over.
    EXPECT_EQ(copy.m_points.GetGrowBy(), SHAPE_POINT_GROWTH);
    EXPECT_EQ(copy.m_points.GetSize(), 1);
}
