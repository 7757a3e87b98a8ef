// The layer draw clears of its fill surface only what the previous figure
// painted, and passes over the figures that cannot show; on many random
// layers it must give exactly the pixels, hit records and screen fields of
// a draw that clears the whole fill surface before every composited figure
// and hands every figure to both passes.
#include "RendererFixture.h"

#include "render/FigureInView.h"
#include "render/GdiSelect.h"
#include "render/LineStyle.h"
#include "render/OffscreenSurface.h"

#include <climits>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

namespace {

// The layer draw as it was: the whole fill surface cleared before every
// semi-transparent or patterned figure.
void DrawLayerClearingEverything(CDrawLayer& layer, UINT view, const LayerDrawRecord& record) {
    // Both surfaces live on between calls and rounds, so a new pair is made only when the view's
    // size differs from the last one used. They are created together from the same rectangle,
    // which is why checking the background alone is enough.
    static OffscreenSurface background;
    static OffscreenSurface fill;
    const RECT& viewRect = record.viewRect;
    if (!background.IsValid() || background.Width() != viewRect.right - viewRect.left ||
        background.Height() != viewRect.bottom - viewRect.top) {
        HWND window = HPI_GetHwnd(HPI_GetActiveView());
        ASSERT_TRUE(background.Create(window, viewRect.left, viewRect.top, viewRect.right, viewRect.bottom, 24));
        ASSERT_TRUE(fill.Create(window, viewRect.left, viewRect.top, viewRect.right, viewRect.bottom, 24));
    }
    LayerDrawRecord outlineRecord = record;
    HDC screen = record.dc;
    fill.Clear(0);
    HDC fillDc = fill.Select();
    SetBrushOrgEx(fillDc, 0, 0, nullptr);
    for (int i = 0; i < layer.m_shapes.GetSize(); ++i) {
        CDrawShape& shape = layer.m_shapes[i];
        if (!shape.m_inUse) {
            continue;
        }
        int pattern = shape.m_lineFill.fillPattern;
        // Pattern 1 and those above 2 are painted on the fill surface and blended in; the others,
        // such as 0 and 2, go straight to the screen.
        if (pattern == 1 || pattern > 2) {
            RECT dirty = EmptyDirtyRect();
            fill.Clear(0);
            if (shape.DrawFill(fillDc, view, record, &dirty)) {
                RECT area;
                // The area DrawFill reports may reach past the view, so only the part inside it is
                // blended. A figure wholly outside leaves the screen alone.
                if (IntersectRect(&area, &viewRect, &dirty)) {
                    int width = area.right - area.left, height = area.bottom - area.top;
                    // The blend needs what is already on the screen beneath the figure, so that is
                    // copied out first, the fill is mixed over it, and the result goes back to the
                    // same place.
                    background.CopyFrom(screen, area.left, area.top, area.left, area.top, width, height);
                    background.BlendFrom(fill, 127, &area);
                    background.CopyTo(screen, area.left, area.top, area.left, area.top, width, height);
                }
            }
        } else {
            RECT unused = EmptyDirtyRect();
            shape.DrawFill(screen, view, record, &unused);
        }
        // Fill and outline are finished for one figure before the next begins, so a later figure's
        // fill goes over an earlier one's outline where they overlap. Two separate loops would
        // change the pixels.
        shape.DrawOutline(view, outlineRecord);
    }
    fill.Deselect();
}

}  // namespace

// Adds a random map and random figures to the renderer fixture. The framework builds a new fixture
// object for each test, so the generator starts from the same seed each time and a failing round
// comes back when the test is run again.
class LayerClearTest : public RendererTest {
protected:
    // A map that is not plain white, the same on both surfaces.
    void PaintMap(vptest::Canvas& canvas, unsigned seed) {
        std::mt19937 random(seed);
        for (int band = 0; band < 12; ++band) {
            RECT r{static_cast<LONG>(random() % m_width), static_cast<LONG>(random() % m_height), 0, 0};
            r.right = r.left + 1 + static_cast<LONG>(random() % 200);
            r.bottom = r.top + 1 + static_cast<LONG>(random() % 200);
            HBRUSH brush = CreateSolidBrush(random() & 0xFFFFFF);
            FillRect(canvas.Dc(), &r, brush);
            DeleteObject(brush);
        }
    }

    // From 40 pixels outside one edge to 40 outside the other: -40 to 839 for a width of 800, so
    // some figures cross the border.
    int RandomX() { return static_cast<int>(m_random() % (m_width + 80)) - 40; }
    int RandomY() { return static_cast<int>(m_random() % (m_height + 80)) - 40; }

    void AddRandomFigure() {
        static const int kStyles[] = {1, 11, 12, 13, 14, 15, 21};
        // Eight of the ten entries take the fill surface route, which is the one under test; 0 and
        // 2 put directly drawn figures in between.
        static const int kPatterns[] = {0, 1, 1, 2, 3, 7, 12, 25, 40, 53};
        CDrawShape* shape = nullptr;
        int kind = static_cast<int>(m_random() % 4);
        if (kind == 0 || kind == 1) {
            int x = RandomX(), y = RandomY();
            tagGEOPOS centre = Position(x, y);
            tagGEOPOS corner = Position(x + 4 + static_cast<int>(m_random() % 120), y + 4 + static_cast<int>(m_random() % 90));
            // A rectangle or ellipse takes its full height and width in the last two arguments,
            // twice the distance from centre to corner. The corner is lower on the screen, hence
            // at a smaller latitude, so the sign is dropped.
            shape = &AddBox(kind == 0 ? SK_RECT : SK_ELLIPSE, centre.lat, centre.lon,
                            2 * std::abs(corner.lat - centre.lat), 2 * std::abs(corner.lon - centre.lon));
        } else if (kind == 2) {
            tagGEOPOS anchor = Position(RandomX(), RandomY());
            tagGEOPOS centre = Position(RandomX(), RandomY());
            shape = &AddBox(SK_TEXT, anchor.lat, anchor.lon, centre.lat, centre.lon);
            shape->m_textAttr.m_boxWidth = 10 + static_cast<int>(m_random() % 100);
            shape->m_textAttr.m_boxHeight = 10 + static_cast<int>(m_random() % 60);
            shape->m_textAttr.m_showFrame = static_cast<int>(m_random() % 2);
            shape->m_textAttr.m_showLeader = static_cast<int>(m_random() % 2);
        } else {
            int x = RandomX(), y = RandomY();
            std::vector<std::pair<double, double>> points;
            // The path goes into the layer empty and gets its points there, so its bounds, worked
            // out by AddPath over no points, have to be computed again after the loop.
            shape = &AddPath(SK_AREA, {});
            int count = 3 + static_cast<int>(m_random() % 5);
            for (int i = 0; i < count; ++i) {
                tagGEOPOS at = Position(x + static_cast<int>(m_random() % 160) - 80, y + static_cast<int>(m_random() % 120) - 60);
                CShapePoint point(at.lat, at.lon);
                point.m_index = shape->m_points.GetSize();
                shape->m_points.Add(point);
            }
            shape->ComputePointBounds();
        }
        shape->m_lineFill = LineFillAttr{static_cast<COLORREF>(m_random() & 0xFFFFFF),
                                         static_cast<COLORREF>(m_random() & 0xFFFFFF), kStyles[m_random() % 7],
                                         static_cast<int>(m_random() % 16), kPatterns[m_random() % 10]};
        shape->m_inUse = m_random() % 10 != 0;
    }

    std::mt19937 m_random{7};
};

TEST_F(LayerClearTest, ClearingOnlyWhatWasPaintedGivesThePixelsOfClearingEverything) {
    vptest::Canvas reference(m_width, m_height, kWhite);
    // Bytes of a 24-bit canvas whose rows are padded to a multiple of 4: a width of 5 makes 15
    // bytes, rounded up to 16.
    size_t bytes = static_cast<size_t>((m_width * 3 + 3) / 4 * 4) * m_height;
    for (int round = 0; round < 24; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        g_document.ClearDocument();
        m_layer = g_document.GetCurrentLayer(1);
        int figures = 10 + static_cast<int>(m_random() % 40);
        for (int i = 0; i < figures; ++i) {
            AddRandomFigure();
        }
        ClearSurface();
        reference.Fill(kWhite);
        PaintMap(*m_surface, round);
        PaintMap(reference, round);
        // Twice: what the first draw left on the fill surface must not show in the second.
        for (int pass = 0; pass < 2; ++pass) {
            m_layer->Draw(m_view, m_record);
            LayerDrawRecord other = m_record;
            other.dc = reference.Dc();
            DrawLayerClearingEverything(*m_layer, m_view, other);
            ASSERT_EQ(std::memcmp(m_surface->Bits(), reference.Bits(), bytes), 0) << "pass " << pass;
        }
    }
}

// A text area whose leader, drawn in the fill pass, has a pen as wide as a
// file can make it (the render fuzzer's finding: the area to clear was
// grown by twice the width in int, which wrapped), then patterned figures
// over it: none of the leader's fill-surface pixels may show in theirs.
TEST_F(LayerClearTest, LeaderOfTheWidestPenIsClearedBeforeTheNextFigure) {
    vptest::Canvas reference(m_width, m_height, kWhite);
    size_t bytes = static_cast<size_t>((m_width * 3 + 3) / 4 * 4) * m_height;
    // Doubled in 32 bits these wrap to -512, -2 and -2147483648. The last width, 2 to the power
    // 30, is the smallest whose double no longer fits an int.
    for (int width : {2147483392, INT_MAX, 1073741824}) {
        SCOPED_TRACE(testing::Message() << "width " << width);
        g_document.ClearDocument();
        m_layer = g_document.GetCurrentLayer(1);
        tagGEOPOS anchor = Position(40, 40), centre = Position(120, 90);
        CDrawShape& text = AddBox(SK_TEXT, anchor.lat, anchor.lon, centre.lat, centre.lon);
        text.m_textAttr.m_boxWidth = 60;
        text.m_textAttr.m_boxHeight = 30;
        text.m_textAttr.m_showLeader = 1;
        text.m_lineFill = LineFillAttr{0x102030, 0x405060, 1, width, 1};
        for (int i = 0; i < 3; ++i) {
            // Centres at x 60, 110 and 160 with a half size of 50 give boxes over about 10 to 110,
            // 60 to 160 and 110 to 210, all from y 20 to 120. Together they cover the stretch from
            // the text's anchor at (40, 40) to its centre at (120, 90).
            tagGEOPOS c = Position(60 + 50 * i, 70), corner = Position(110 + 50 * i, 120);
            CDrawShape& box = AddBox(SK_RECT, c.lat, c.lon, 2 * std::abs(corner.lat - c.lat), 2 * std::abs(corner.lon - c.lon));
            // Patterns 3, 4 and 5 all go through the fill surface, where leftovers of the leader
            // would be blended in with them.
            box.m_lineFill = LineFillAttr{0x00FF00, 0xFF00FF, 1, 1, 3 + i};
        }
        ClearSurface();
        reference.Fill(kWhite);
        m_layer->Draw(m_view, m_record);
        LayerDrawRecord other = m_record;
        other.dc = reference.Dc();
        DrawLayerClearingEverything(*m_layer, m_view, other);
        ASSERT_EQ(std::memcmp(m_surface->Bits(), reference.Bits(), bytes), 0);
    }
}

namespace {

// What a draw leaves in a figure: its screen fields and the pen width a
// drawn box puts right.
std::vector<int> ScreenFields(const CDrawShape& shape) {
    const RECT& r = shape.m_screenRect;
    const RECT& t = shape.m_textAttr.m_screenRect;
    return {r.left, r.top, r.right, r.bottom, t.left, t.top, t.right, t.bottom,
            shape.m_screenX, shape.m_screenY, shape.m_lineFill.lineWidth};
}

// Fills the screen fields with -7 so that a draw's writes can be told from fields it left alone.
// If one draw writes a figure that the other passes over, the values differ; without the marks,
// old equal values could hide that.
void MarkScreenFields(CDrawLayer& layer) {
    for (int i = 0; i < layer.m_shapes.GetSize(); ++i) {
        CDrawShape& shape = layer.m_shapes[i];
        shape.m_screenRect = shape.m_textAttr.m_screenRect = RECT{-7, -7, -7, -7};
        shape.m_screenX = shape.m_screenY = -7;
    }
}

struct DrawResult {
    std::vector<std::vector<int>> records;  // every field of every hit record
    std::vector<std::vector<int>> fields;   // ScreenFields of every figure
};

// Reads the global hit records and the layer's figures as they are now, so it has to be called
// after a draw and before the next one or RemoveAll.
DrawResult Leftovers(const CDrawLayer& layer) {
    DrawResult result;
    for (int i = 0; i < g_hitRecords.m_records.GetSize(); ++i) {
        const HandleRecord& r = g_hitRecords.m_records[i];
        result.records.push_back({r.left, r.top, r.right, r.bottom, r.kind, r.figure, r.sub});
    }
    for (int i = 0; i < layer.m_shapes.GetSize(); ++i) {
        result.fields.push_back(ScreenFields(layer.m_shapes[i]));
    }
    return result;
}

}  // namespace

// Layers of every kind of figure, most of them off the view (up to two view
// sizes away, some across its edges) and a third near or on it, selected or
// not, in every line style and in widths up to 15.
TEST_F(LayerClearTest, FiguresOffTheViewArePassedOverWithoutAnyTrace) {
    vptest::Canvas reference(m_width, m_height, kWhite);
    size_t bytes = static_cast<size_t>((m_width * 3 + 3) / 4 * 4) * m_height;
    static const char* const kTexts[] = {"Velmora", "Ab\r\ncd", "\x82\xa0\x82\xa2 map", ""};
    // From two sizes before the view to two past it: for 800, -1600 to 2399, of which the view is
    // one fifth.
    auto far = [&](int size) { return static_cast<int>(m_random() % (5 * size)) - 2 * size; };
    int passedOver = 0, drawn = 0;
    for (int round = 0; round < 24; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        g_document.ClearDocument();
        m_layer = g_document.GetCurrentLayer(1);
        for (int i = 0; i < 60; ++i) {
            // Counts on the six kinds having consecutive values from SK_RECT.
            int kind = SK_RECT + static_cast<int>(m_random() % 6);
            bool near = m_random() % 3 == 0;
            int x = near ? RandomX() : far(m_width), y = near ? RandomY() : far(m_height);
            CDrawShape* shape = nullptr;
            if (kind == SK_RECT || kind == SK_ELLIPSE) {
                tagGEOPOS centre = Position(x, y);
                tagGEOPOS corner = Position(x + 4 + static_cast<int>(m_random() % 300), y + 4 + static_cast<int>(m_random() % 200));
                // The sign is kept here: the corner lies below the centre, so the height comes out
                // negative and boxes are tried with that too.
                shape = &AddBox(kind, centre.lat, centre.lon, 2 * (corner.lat - centre.lat), 2 * (corner.lon - centre.lon));
            } else if (kind == SK_TEXT) {
                tagGEOPOS anchor = Position(x, y);
                tagGEOPOS centre = Position(x + far(200) / 2, y + far(200) / 2);
                shape = &AddBox(SK_TEXT, anchor.lat, anchor.lon, centre.lat, centre.lon);
                shape->m_textAttr.m_boxWidth = static_cast<int>(m_random() % 400) - 100;
                shape->m_textAttr.m_boxHeight = static_cast<int>(m_random() % 200) - 50;
                shape->m_textAttr.m_showFrame = static_cast<int>(m_random() % 2);
                shape->m_textAttr.m_showLeader = static_cast<int>(m_random() % 2);
            } else {
                shape = &AddPath(kind, {});
                int count = static_cast<int>(m_random() % 5);
                for (int k = 0; k < count; ++k) {
                    tagGEOPOS at = Position(x + far(150), y + far(100));
                    CShapePoint point(at.lat, at.lon);
                    point.m_index = k;
                    point.m_inUse = m_random() % 8 != 0;
                    shape->m_points.Add(point);
                }
                shape->ComputePointBounds();
            }
            shape->m_textAttr.m_text = kTexts[m_random() % 4];
            // Widths run from -1 to 15. The -1 gives a draw something to correct, and since
            // ScreenFields includes the width, a figure passed over must come out with the same
            // width as one drawn.
            shape->m_lineFill = LineFillAttr{static_cast<COLORREF>(m_random() & 0xFFFFFF),
                                             static_cast<COLORREF>(m_random() & 0xFFFFFF),
                                             static_cast<int>(m_random() % 2) ? LS_SOLID : 11 + static_cast<int>(m_random() % 5),
                                             static_cast<int>(m_random() % 17) - 1, static_cast<int>(m_random() % 55)};
            if (m_random() % 7 == 0) shape->m_lineFill.lineStyle = LS_DOUBLE;
            shape->m_selected = m_random() % 4 == 0;
            // A figure out of use adds 0 to either count below, so only those in use are counted.
            // FigureMayShow is asked last, once points, text, line and selection are all set.
            shape->m_inUse = m_random() % 12 != 0;
            (FigureMayShow(m_view, *shape, m_record) ? drawn : passedOver) += shape->m_inUse;
        }
        ClearSurface();
        reference.Fill(kWhite);
        PaintMap(*m_surface, round);
        PaintMap(reference, round);
        // The widths put right by a draw are put right before both.
        CDrawLayer saved = *m_layer;
        g_hitRecords.RemoveAll();
        MarkScreenFields(*m_layer);
        m_layer->Draw(m_view, m_record);
        DrawResult skipping = Leftovers(*m_layer);
        *m_layer = saved;
        // The figures are back as they were before the first draw, so records and marks are reset
        // the same way and neither draw sees what the other left.
        g_hitRecords.RemoveAll();
        MarkScreenFields(*m_layer);
        LayerDrawRecord other = m_record;
        other.dc = reference.Dc();
        DrawLayerClearingEverything(*m_layer, m_view, other);
        DrawResult everything = Leftovers(*m_layer);
        ASSERT_EQ(std::memcmp(m_surface->Bits(), reference.Bits(), bytes), 0);
        ASSERT_EQ(skipping.records, everything.records);
        ASSERT_EQ(skipping.fields, everything.fields);
    }
    // Most figures are off the view, and plenty are on it.
    EXPECT_GT(passedOver, 2 * drawn);
    // Of the 1440 figures added, the line above allows at most 479 drawn ones; this floor keeps
    // the test from passing on layers where next to nothing could show.
    EXPECT_GT(drawn, 100);
}
