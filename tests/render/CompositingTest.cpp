// Layers drawn over a white map: semi-transparent fills blended at 127/255,
// patterns and opaque fills painted exactly, outlines on top.
#include "RendererFixture.h"

namespace {

constexpr double kLat = 35.681, kLon = 139.767;

COLORREF Blend(COLORREF back, COLORREF fill) {
    auto channel = [](int b, int f) { return (b * 128 + 127 * f) / 255; };
    return RGB(channel(GetRValue(back), GetRValue(fill)), channel(GetGValue(back), GetGValue(fill)),
               channel(GetBValue(back), GetBValue(fill)));
}

}  // namespace

class CompositingTest : public RendererTest {
protected:
    CDrawShape& AddFilledBox(COLORREF fill, int pattern, double dLon = 0) {
        CDrawShape& box = AddBox(SK_RECT, kLat, kLon + dLon, 0.002, 0.004);
        box.m_lineFill = LineFillAttr{0, fill, 1, 0, pattern};
        return box;
    }
    void DrawLayer() { m_layer->Draw(m_view, m_record); }
    POINT Centre() const { return Pixel(kLat, kLon); }
};

TEST_F(CompositingTest, SemiTransparentRedOverWhite) {
    AddFilledBox(0x0000FF, 1);
    DrawLayer();
    EXPECT_EQ(At(Centre().x, Centre().y), RGB(255, 128, 128));
}

TEST_F(CompositingTest, BlackIsTaggedSoItIsNotTakenForUnpainted) {
    CDrawShape& box = AddFilledBox(0x000000, 1);
    RECT dirty = {9999, 9999, -9999, -9999};
    ASSERT_EQ(DrawFill(box, &dirty), 1);
    EXPECT_EQ(At(Centre().x, Centre().y), RGB(1, 1, 0));
    ClearSurface();
    DrawLayer();
    EXPECT_EQ(At(Centre().x, Centre().y), Blend(0xFFFFFF, RGB(1, 1, 0)));
}

TEST_F(CompositingTest, FillThatTagsToBlackLeavesTheMapUnchanged) {
    AddFilledBox(RGB(0, 0, 1), 1);
    DrawLayer();
    EXPECT_EQ(PaintedCount(), 0);
}

TEST_F(CompositingTest, PatternPixelsReplaceTheMapAndItsGapsLeaveIt) {
    CDrawShape& box = AddFilledBox(RGB(0, 128, 0), 27);  // rows 00 FF 00 FF …: every other row
    DrawLayer();
    RECT r = box.m_screenRect;
    COLORREF ink = RGB(0, 128, 1);  // the opaque tag
    for (int y = r.top + 1; y < r.top + 9; ++y) {
        bool patternRow = (y - r.top) % 2 == 0;
        EXPECT_EQ(At(r.left + 3, y), patternRow ? ink : 0xFFFFFF) << y;
    }
}

TEST_F(CompositingTest, OverlappingSemiTransparentFiguresBlendInOrder) {
    AddFilledBox(0x0000FF, 1);
    AddFilledBox(0xFF0000, 1, 0.001);
    DrawLayer();
    COLORREF expected = Blend(Blend(0xFFFFFF, RGB(255, 0, 0)), RGB(0, 0, 254));
    POINT overlap = Pixel(kLat, kLon + 0.0005);
    EXPECT_EQ(At(overlap.x, overlap.y), expected);
    POINT onlyFirst = Pixel(kLat, kLon - 0.0015);
    EXPECT_EQ(At(onlyFirst.x, onlyFirst.y), RGB(255, 128, 128));
}

TEST_F(CompositingTest, OpaqueFillIsPaintedInItsTaggedColour) {
    AddFilledBox(RGB(10, 20, 30), 2);
    DrawLayer();
    EXPECT_EQ(At(Centre().x, Centre().y), RGB(10, 20, 31));
}

TEST_F(CompositingTest, FillOutsideTheViewTouchesNothing) {
    tagGEOPOS far = Position(m_width + 400, m_height / 2);
    CDrawShape& box = AddBox(SK_AREA, 0, 0, 0, 0);
    box.m_kind = SK_AREA;
    for (int i = 0; i < 3; ++i) {
        CShapePoint p(far.lat + i * 0.0001, far.lon + (i % 2) * 0.0001);
        box.m_points.Add(p);
    }
    box.ComputePointBounds();
    box.m_lineFill = LineFillAttr{0, 0x0000FF, 1, 0, 1};
    DrawLayer();
    EXPECT_EQ(PaintedCount(), 0);
}

TEST_F(CompositingTest, OutlineIsDrawnOverTheBlendedFill) {
    CDrawShape& box = AddFilledBox(0x0000FF, 1);
    box.m_lineFill.lineWidth = 1;
    box.m_lineFill.lineColor = RGB(0, 0, 200);
    DrawLayer();
    RECT r = box.m_screenRect;
    EXPECT_EQ(At(r.left, Centre().y), RGB(0, 0, 200));
    EXPECT_EQ(At(r.left + 2, Centre().y), RGB(255, 128, 128));
}
