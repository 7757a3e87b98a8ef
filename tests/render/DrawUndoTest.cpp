// A draw rewrites what it leaves on each figure (its screen caches, a
// negative pen width it corrects) without any edit: the next snapshot must
// hold the figures as drawn, and a repaint that changes nothing must leave
// the history nothing to look at.
#include "RendererFixture.h"

#include "model/Undo.h"

#include <climits>
#include <utility>
#include <vector>

namespace {

constexpr double kLat = 35.681, kLon = 139.767;

}  // namespace

class DrawUndoTest : public RendererTest {
protected:
    void SetUp() override {
        RendererTest::SetUp();
        g_undo.m_snapshots.RemoveAll();
        g_undo.m_position = 0;
        AddBox(SK_RECT, kLat, kLon, 0.002, 0.004).m_lineFill.lineWidth = -3;
        AddBox(SK_ELLIPSE, kLat + 0.001, kLon, 0.002, 0.004).m_selected = 1;
        AddBox(SK_TEXT, kLat, kLon, kLat + 0.002, kLon + 0.002).m_textAttr.m_text = "Ab";
        AddPath(SK_LINE, {{kLat, kLon}, {kLat + 0.002, kLon + 0.003}});
        AddPath(SK_AREA, {{kLat, kLon}, {kLat + 0.002, kLon}, {kLat, kLon + 0.002}}).m_lineFill.fillPattern = 1;
        AddPath(SK_TEXTLINE, {{kLat, kLon}, {kLat - 0.001, kLon + 0.003}}).m_textAttr.m_text = "Cd";
        // Twice, so that no figure is left to look at again.
        PushUndo();
        PushUndo();
    }
    void Draw() { m_layer->Draw(m_view, m_record); }
    // 1 when the newest snapshot holds the live figures field for field.
    static int NewestMatches() {
        int layer = 0, figure = 0;
        return g_undo.m_snapshots[g_undo.m_snapshots.GetSize() - 1].Matches(g_document, &layer, &figure);
    }
};

TEST_F(DrawUndoTest, TheSnapshotAfterADrawHoldsTheFiguresAsDrawn) {
    Draw();
    const CDrawShape& box = std::as_const(*m_layer).m_shapes[0];
    ASSERT_EQ(box.m_lineFill.lineWidth, 1);  // the draw corrected it
    ASSERT_GT(box.m_screenRect.right, box.m_screenRect.left);
    PushUndo();
    EXPECT_TRUE(NewestMatches());
    // The drawn state comes back as it was, caches included.
    RECT drawn = box.m_screenRect;
    m_layer->m_shapes[0].m_screenRect = RECT{0, 0, 0, 0};
    Undo();
    const CDrawShape& restored = std::as_const(g_document.m_layers[0]).m_shapes[0];
    EXPECT_TRUE(EqualRect(&restored.m_screenRect, &drawn));
    EXPECT_EQ(restored.m_lineFill.lineWidth, 1);
}

TEST_F(DrawUndoTest, ARepaintThatChangesNothingNotesNothing) {
    Draw();
    PushUndo();
    PushUndo();
    Draw();
    const CShapeChanges& changes = m_layer->m_shapes.m_changes;
    EXPECT_TRUE(changes.m_now.m_slots.empty());
    EXPECT_EQ(changes.m_now.m_from, INT_MAX);
    // Caches gone stale (as when the map moved) are rewritten, and only
    // those figures are noted.
    for (int i = 0; i < m_layer->m_shapes.GetSize(); i += 2) {
        m_layer->m_shapes[i].m_screenRect = RECT{-1, -1, -1, -1};
    }
    PushUndo();
    PushUndo();
    Draw();
    EXPECT_EQ(changes.m_now.m_slots, (std::vector<int>{0, 2, 4}));
    PushUndo();
    EXPECT_TRUE(NewestMatches());
}
