// While the edit lock is set, the map-view hook and the drawing layer ignore
// whatever would change figures; drawing, the snap answer and the release
// still work.
#include "../render/RendererFixture.h"

#include "interact/DrawingLayer.h"
#include "interact/HitTracker.h"
#include "interact/MapViewHook.h"
#include "interact/ToolState.h"
#include "shell/PluginState.h"

namespace {

constexpr double kLat = 35.681, kLon = 139.767;

}  // namespace

class EditLockTest : public RendererTest {
protected:
    void SetUp() override {
        RendererTest::SetUp();
        POINT c = Pixel(kLat, kLon);
        m_vertex = POINT{c.x + 60, c.y};
        tagGEOPOS a = Position(c.x - 60, c.y), b = Position(m_vertex.x, m_vertex.y);
        AddPath(SK_LINE, {{a.lat, a.lon}, {b.lat, b.lon}});
        // The tests hover without painting first, so the outline is drawn here once, after the
        // tracker's records are emptied and tied to this layer.
        g_hitTracker.ResetRecords();
        g_hitTracker.SetRecordLayer(m_layer);
        DrawOutline(m_layer->m_shapes[0]);
        g_layerId = 77;
        SetModified(0);
    }
    // The lock and the tool are globals; left set, they would carry over into the next test.
    void TearDown() override {
        g_editLock = 0;
        g_toolState.SetTool(TOOL_SCROLL);
        RendererTest::TearDown();
    }
    MapMouseData MouseAt(POINT p) { return MapMouseData{p.x, p.y, Position(p.x, p.y)}; }
    LRESULT Layer(int code, void* data) {
        return DrawingLayerCallback(code, m_view, reinterpret_cast<LPARAM>(data));
    }
    LRESULT Hook(int code, void* data) { return MapViewHook(code, m_view, reinterpret_cast<LPARAM>(data)); }

    POINT m_vertex;
};

// The unlocked hover must answer 1 first, so that the zeros after it come from the lock and not
// from a missed vertex.
TEST_F(EditLockTest, LockedCodesAnswerZeroAndChangeNothing) {
    MapMouseData over = MouseAt(m_vertex);
    ASSERT_EQ(Layer(LAYER_MOUSEMOVE, &over), 1);  // unlocked, the hover finds the vertex
    g_editLock = 1;
    EXPECT_EQ(Layer(LAYER_MOUSEMOVE, &over), 0);
    LayerPointerData press = {0, m_vertex.x, m_vertex.y};
    EXPECT_EQ(Layer(LAYER_LBUTTONDOWN, &press), 0);
    EXPECT_EQ(g_hitTracker.IsDragging(), 0);
    EXPECT_EQ(Layer(LAYER_CONTEXTMENU, &press), 0);
    EXPECT_EQ(Hook(MAPHOOK_SETCURSOR, nullptr), 0);
    g_toolState.SetTool(TOOL_RECT);
    EXPECT_EQ(Hook(MAPHOOK_LBUTTONDOWN, &over), 0);
    EXPECT_EQ(g_toolState.IsArmed(), 1);  // the tool stays as it was
    ToolPointEntry entries[2] = {};
    entries[0].pos = Position(10, 10);
    entries[1].pos = Position(50, 50);
    LineToolResult line = {2, entries};
    EXPECT_EQ(Hook(MAPHOOK_LINEDONE, &line), 0);
    BoxToolResult box = {Position(10, 10), Position(50, 50)};
    EXPECT_EQ(Hook(MAPHOOK_BOXDONE, &box), 0);
    EXPECT_EQ(Hook(MAPHOOK_ELLIPSEDONE, &box), 0);
    // The one figure is the line from SetUp, which also cleared the modified flag after adding it.
    EXPECT_EQ(m_layer->m_shapes.GetSize(), 1);
    EXPECT_EQ(IsModified(), 0);
}

// The press comes before the lock, since a locked press starts no drag and there would be nothing
// to release.
TEST_F(EditLockTest, ClearingTheSelectionTheSnapAndTheReleaseStillWork) {
    MapMouseData over = MouseAt(m_vertex);
    ASSERT_EQ(Layer(LAYER_MOUSEMOVE, &over), 1);
    LayerPointerData press = {0, m_vertex.x, m_vertex.y};
    ASSERT_EQ(Layer(LAYER_LBUTTONDOWN, &press), 1);  // a drag begins while unlocked
    g_editLock = 1;
    SnapQuery query = {};
    query.layerId = static_cast<int>(g_layerId);
    EXPECT_EQ(Layer(LAYER_SNAPQUERY, &query), 1);
    ASSERT_EQ(query.answerCount, 1);
    EXPECT_DOUBLE_EQ(query.answers->pos.lat, m_layer->m_shapes[0].m_points[1].m_lat);
    EXPECT_EQ(Layer(LAYER_LBUTTONUP, &press), 1);  // the release ends the drag
    EXPECT_EQ(g_hitTracker.IsDragging(), 0);
    EXPECT_EQ(m_layer->m_shapes[0].m_selected, 1);
    // The hook answers 0 here although it acts, so the selection flag is what tells this apart
    // from an ignored code.
    EXPECT_EQ(Hook(MAPHOOK_CLEARSELECTION, &over), 0);
    EXPECT_EQ(m_layer->m_shapes[0].m_selected, 0);
}

TEST_F(EditLockTest, SnapAnswersOnlyForThisLayerAndOnlyOnVerticesOrHandles) {
    MapMouseData over = MouseAt(m_vertex);
    ASSERT_EQ(Layer(LAYER_MOUSEMOVE, &over), 1);
    // The pointer is on the vertex, so the refusal comes from the layer id alone: 5 against the 77
    // of SetUp.
    SnapQuery other = {};
    other.layerId = 5;
    EXPECT_EQ(Layer(LAYER_SNAPQUERY, &other), 0);
    MapMouseData segment = MouseAt(POINT{m_vertex.x - 60, m_vertex.y});
    // The vertices lie 60 pixels either side of the middle; 10 further left leaves 50 to the
    // nearer one, so the hover hits the segment instead.
    segment.x -= 10;
    ASSERT_EQ(Layer(LAYER_MOUSEMOVE, &segment), 1);
    ASSERT_EQ(g_hitTracker.GetHitKind(), HIT_LINE_SEGMENT);
    SnapQuery mine = {};
    mine.layerId = static_cast<int>(g_layerId);
    EXPECT_EQ(Layer(LAYER_SNAPQUERY, &mine), 0);
}
