// Layers drawn over a white map: semi-transparent fills blended at 127/255,
// patterns and opaque fills painted exactly, outlines on top.
#include "RendererFixture.h"

#include "render/GdiSelect.h"
#include "render/LineStyle.h"

#include <vector>

namespace {

constexpr double kLat = 35.681, kLon = 139.767;

// Expects a fill that already carries its tag, since the low bit of blue is not adjusted here. The
// weights 128 and 127 add up to 255, so a channel equal in both colours keeps its value. The
// division truncates: white under a channel of 0 gives 255 * 128 / 255 = 128, and under 1 gives
// 32767 / 255, also 128.
COLORREF Blend(COLORREF back, COLORREF fill) {
    auto channel = [](int b, int f) { return (b * 128 + 127 * f) / 255; };
    return RGB(channel(GetRValue(back), GetRValue(fill)), channel(GetGValue(back), GetGValue(fill)),
               channel(GetBValue(back), GetBValue(fill)));
}

}  // namespace

class CompositingTest : public RendererTest {
protected:
    CDrawShape& AddFilledBox(COLORREF fill, int pattern, double dLon = 0) {
        // The extents are full ones: 0.004 of longitude reaches 0.002 to each side of the centre.
        CDrawShape& box = AddBox(SK_RECT, kLat, kLon + dLon, 0.002, 0.004);
        // Line width 0 leaves out the outline, so any painted pixel comes from the fill.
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
    RECT dirty = EmptyDirtyRect();
    // Draws the fill alone, without the blend, so the surface shows the raw tagged colour. Black
    // becomes (1, 1, 0): no longer all zero, and its blue stays even, so it is still mixed and not
    // copied.
    ASSERT_EQ(DrawFill(box, &dirty), 1);
    EXPECT_EQ(At(Centre().x, Centre().y), RGB(1, 1, 0));
    // Without this the layer would blend over the raw fill instead of over white.
    ClearSurface();
    DrawLayer();
    EXPECT_EQ(At(Centre().x, Centre().y), Blend(0xFFFFFF, RGB(1, 1, 0)));
}

// A semi-transparent fill has the low bit of its blue cleared, so (0, 0, 1) turns into (0, 0, 0),
// which the blend reads as unpainted.
TEST_F(CompositingTest, FillThatTagsToBlackLeavesTheMapUnchanged) {
    AddFilledBox(RGB(0, 0, 1), 1);
    DrawLayer();
    EXPECT_EQ(PaintedCount(), 0);
}

TEST_F(CompositingTest, PatternPixelsReplaceTheMapAndItsGapsLeaveIt) {
    CDrawShape& box = AddFilledBox(RGB(0, 128, 0), 27);  // rows 00 FF 00 FF …: every other row
    DrawLayer();
    RECT r = box.m_screenRect;
    // Blue 0 becomes 1, and an odd blue makes the blend copy the pixel instead of mixing it.
    COLORREF ink = RGB(0, 128, 1);  // the opaque tag
    for (int y = r.top + 1; y < r.top + 9; ++y) {
        // The pattern's phase is counted from the top of the box: offset 1 is a gap, offset 2 is
        // ink.
        bool patternRow = (y - r.top) % 2 == 0;
        EXPECT_EQ(At(r.left + 3, y), patternRow ? ink : 0xFFFFFF) << y;
    }
}

TEST_F(CompositingTest, OverlappingSemiTransparentFiguresBlendInOrder) {
    AddFilledBox(0x0000FF, 1);
    AddFilledBox(0xFF0000, 1, 0.001);
    DrawLayer();
    // The order shows in the result: red then blue gives (128, 64, 190), blue then red would give
    // (191, 64, 127). Blue 255 is mixed as 254 because its low bit is cleared.
    COLORREF expected = Blend(Blend(0xFFFFFF, RGB(255, 0, 0)), RGB(0, 0, 254));
    POINT overlap = Pixel(kLat, kLon + 0.0005);
    EXPECT_EQ(At(overlap.x, overlap.y), expected);
    // The second box starts 0.001 west of the first one's centre, so 0.0015 west lies in the first
    // box alone.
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
    // The longitude alternates while the latitude climbs, which makes a real triangle, not a line
    // without area.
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
    // The outline's blue is even, yet it arrives unmixed, so it was not passed through the blend
    // with the fill.
    EXPECT_EQ(At(r.left, Centre().y), RGB(0, 0, 200));
    EXPECT_EQ(At(r.left + 2, Centre().y), RGB(255, 128, 128));
}

// A box keeps the signs of its extents as they were drawn (dragged up-left,
// or a handle pulled past the opposite edge); on the map it is the same box
// as with positive extents, fill, pattern phase, outline, text and marks.
TEST_F(CompositingTest, BoxWithNegativeExtentsLooksLikeItsPositiveTwin) {
    struct Look {
        const char* name;
        int kind, pattern, style, width, selected;
        bool acrossEdge;  // the centre lies just above the bottom of the view
    } looks[] = {
        {"semi-transparent rectangle", SK_RECT, 1, LS_SOLID, 1, 0, false},
        {"patterned dashed rectangle, selected", SK_RECT, 33, LS_DASH, 1, 1, false},
        {"patterned ellipse with a wide pen", SK_ELLIPSE, 45, LS_SOLID, 3, 0, false},
        {"semi-transparent dashed ellipse", SK_ELLIPSE, 1, LS_DASH, 1, 0, false},
        {"opaque ellipse across the edge of the view", SK_ELLIPSE, 2, LS_SOLID, 1, 0, true},
        {"semi-transparent text area, selected", SK_TEXT, 1, LS_SOLID, 1, 1, false},
        {"patterned dashed text area", SK_TEXT, 33, LS_DASH, 2, 0, false},
    };
    // Horizontal sign first, then vertical. The all-positive pair must stay first, because its
    // picture is the one the other three are compared with.
    const int signs[4][2] = {{1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
    POINT anchor = Centre();
    tagGEOPOS boxCentre = Position(anchor.x + 90, anchor.y - 60);
    tagGEOPOS nearEdge = Position(anchor.x, m_height - 3);
    for (const Look& look : looks) {
        tagGEOPOS centre = look.acrossEdge ? nearEdge : tagGEOPOS{kLat, kLon};
        std::vector<COLORREF> twin;
        for (const auto& sign : signs) {
            SCOPED_TRACE(testing::Message() << look.name << ", signs " << sign[0] << " " << sign[1]);
            m_layer->m_shapes.RemoveAll();
            ClearSurface();
            // A text area takes an anchor and the centre of its box here, and its signed size
            // comes from m_boxWidth and m_boxHeight below. The other kinds take signed extents,
            // latitude first, hence sign[1] before sign[0].
            CDrawShape& box = look.kind == SK_TEXT
                                  ? AddBox(SK_TEXT, kLat, kLon, boxCentre.lat, boxCentre.lon)
                                  : AddBox(look.kind, centre.lat, centre.lon, sign[1] * 0.002, sign[0] * 0.004);
            box.m_lineFill = LineFillAttr{RGB(0, 0, 200), RGB(0, 160, 0), look.style, look.width, look.pattern};
            box.m_selected = look.selected;
            box.m_textAttr.m_text = "Ab";
            box.m_textAttr.m_boxWidth = sign[0] * 80;
            box.m_textAttr.m_boxHeight = sign[1] * 40;
            DrawLayer();
            std::vector<COLORREF> pixels;
            for (int y = 0; y < m_height; ++y)
                for (int x = 0; x < m_width; ++x) pixels.push_back(At(x, y));
            if (twin.empty()) {
                // An empty picture would equal three other empty ones, so the reference has to
                // show something.
                EXPECT_GT(PaintedCount(), 0);
                twin = pixels;
                continue;
            }
            int differing = 0;
            for (size_t i = 0; i < pixels.size(); ++i) differing += pixels[i] != twin[i];
            EXPECT_EQ(differing, 0);
        }
    }
}
