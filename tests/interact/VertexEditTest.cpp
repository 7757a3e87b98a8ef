// Single-vertex edits and figure deletion: numbering, bounds, snapshots.
#include "EditFixture.h"

#include <functional>

namespace {

using VertexEditTest = EditTest;

std::vector<double> Lats(const CDrawShape& figure) {
    std::vector<double> lats;
    for (int i = 0; i < figure.m_points.GetSize(); ++i) lats.push_back(figure.m_points[i].m_lat);
    return lats;
}

// The middle vertex is deleted before each insertion, so the cases cover inserting ahead of it (0)
// and behind it (2 and 3). Inserting at 0 moves it from slot 1 to slot 2; the other two leave it
// in slot 1.
TEST_F(VertexEditTest, InsertPointRenumbersEveryVertexIncludingDeletedOnes) {
    struct Case {
        int at;
        std::vector<double> lats;
    };
    const Case cases[] = {
        {0, {9, 1, 2, 3}},
        {2, {1, 2, 9, 3}},
        {3, {1, 2, 3, 9}},  // past the last vertex: appended
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at);
        CDrawShape& line = AddShape(Layer(), MakeLine(SK_LINE, {{1, 10}, {2, 11}, {3, 12}}));
        line.m_points[1].MarkDeleted();
        // Building the figure and marking its vertex happen before this reset, so the counts
        // checked below belong to InsertPoint alone. Each pass adds one more figure to the same
        // layer.
        g_undo.m_snapshots.RemoveAll();
        SetModified(0);

        line.InsertPoint(c.at, 9, 30);

        EXPECT_EQ(Lats(line), c.lats);
        // The deleted vertex gets its slot number too, so after an insertion m_index no longer
        // tells a deleted vertex from a live one; only m_inUse does.
        for (int i = 0; i < line.m_points.GetSize(); ++i) EXPECT_EQ(line.m_points[i].m_index, i);
        EXPECT_EQ(line.m_points[c.at].m_inUse, 1);
        // The deleted vertex moved with the others and is still deleted.
        EXPECT_EQ(line.m_points[c.at <= 1 ? 2 : 1].m_inUse, 0);
        // The new vertex (9, 30) lies outside the old box of 1 to 3 by 10 to 12, so both maxima
        // grow while the minimum stays at 1.
        EXPECT_EQ(line.m_maxLat, 9);
        EXPECT_EQ(line.m_maxLon, 30);
        EXPECT_EQ(line.m_minLat, 1);
        EXPECT_EQ(SnapshotCount(), 1);
        EXPECT_EQ(IsModified(), 1);
    }
}

TEST_F(VertexEditTest, InsertPointOutsideTheArrayIsIgnored) {
    CDrawShape& line = AddShape(Layer(), MakeLine(SK_LINE, {{1, 10}, {2, 11}}));
    // With two vertices, 2 would still append, so 3 is the first index past the accepted range.
    for (int at : {-1, 3, 1000}) {
        SCOPED_TRACE(at);
        line.InsertPoint(at, 9, 30);
        EXPECT_EQ(line.m_points.GetSize(), 2);
    }
    // A refused insertion must leave no undo step and must not mark the document as modified.
    EXPECT_EQ(SnapshotCount(), 0);
    EXPECT_EQ(IsModified(), 0);
}

TEST_F(VertexEditTest, DeletePointKeepsTheSlotAndTakesOneSnapshot) {
    CDrawShape& line = AddShape(Layer(), MakeLine(SK_AREA, {{1, 10}, {2, 11}, {3, 12}}));
    line.DeletePoint(1);
    EXPECT_EQ(line.m_points.GetSize(), 3);
    EXPECT_EQ(line.m_points[1].m_inUse, 0);
    // Deletion sets the index to -1 but leaves the slot in the array, so vertex 2 keeps both its
    // place and its number.
    EXPECT_EQ(line.m_points[1].m_index, -1);
    EXPECT_EQ(line.m_points[2].m_index, 2);
    EXPECT_EQ(SnapshotCount(), 1);
    EXPECT_EQ(IsModified(), 1);

    // 3 equals the array size and is the first invalid index; neither call may add a snapshot to
    // the one already taken.
    line.DeletePoint(3);
    line.DeletePoint(-1);
    EXPECT_EQ(SnapshotCount(), 1);
}

TEST_F(VertexEditTest, MoveVertexWidensTheBoundsButNeverShrinksThem) {
    AddShape(Layer(), MakeLine(SK_LINE, {{10, 20}, {12, 24}, {11, 21}}));
    // Vertex 1 held both maxima, 12 and 24. After the move the largest values left are 11.5 and
    // 22, yet the bounds stay as they were.
    Layer().MoveVertex(0, 1, 11.5, 22);  // inwards
    const CDrawShape& line = Layer().m_shapes[0];
    EXPECT_EQ(line.m_points[1].m_lat, 11.5);
    EXPECT_EQ(line.m_points[1].m_lon, 22);
    EXPECT_EQ(line.m_maxLat, 12);
    EXPECT_EQ(line.m_maxLon, 24);
    EXPECT_EQ(IsModified(), 1);

    // Vertex 2 goes from (11, 21) to (9, 26), which lowers the minimum latitude from 10 to 9 and
    // raises the maximum longitude from 24 to 26.
    Layer().MoveVertex(0, 2, 9, 26);  // outwards
    EXPECT_EQ(line.m_minLat, 9);
    EXPECT_EQ(line.m_maxLon, 26);
    EXPECT_EQ(line.m_maxLat, 12);  // the old place of vertex 1
    // Unlike InsertPoint and DeletePoint, MoveVertex marks the document as modified without taking
    // a snapshot.
    EXPECT_EQ(SnapshotCount(), 0);
}

TEST_F(VertexEditTest, DeleteFigureKeepsItsSlotAndUndoBringsItBack) {
    AddShape(Layer(), MakeLine(SK_LINE, {{1, 10}, {2, 11}}));
    AddShape(Layer(), MakeBox(SK_RECT, 35, 135, 1, 1));
    Layer().DeleteFigure(0);

    ASSERT_EQ(Layer().m_shapes.GetSize(), 2);
    const CDrawShape& deleted = Layer().m_shapes[0];
    EXPECT_EQ(deleted.m_inUse, 0);
    EXPECT_EQ(deleted.m_index, -1);
    // The points are gone from the slot, so bringing the figure back needs the snapshot; setting
    // m_inUse again would not be enough.
    EXPECT_EQ(deleted.m_points.GetSize(), 0);
    EXPECT_EQ(Layer().m_shapes[1].m_index, 1);
    EXPECT_EQ(SnapshotCount(), 1);
    EXPECT_EQ(IsModified(), 1);

    Undo();
    // The figure is fetched again through the layer, so the check does not depend on the reference
    // taken before the undo.
    EXPECT_EQ(Layer().m_shapes[0].m_inUse, 1);
    EXPECT_EQ(Layer().m_shapes[0].m_points.GetSize(), 2);
}

TEST_F(VertexEditTest, EditsOfAMissingFigureChangeNothing) {
    AddShape(Layer(), MakeLine(SK_LINE, {{1, 10}, {2, 11}}));
    // Each entry fixes the other arguments and leaves the figure index open, so one loop can try
    // the same bad indexes on every edit.
    const std::function<void(int)> edits[] = {
        [](int i) { g_document.GetCurrentLayer(0)->MoveVertex(i, 0, 5, 5); },
        [](int i) { g_document.GetCurrentLayer(0)->ScaleToHandle(i, HANDLE_TOPLEFT, 5, 5); },
        [](int i) { g_document.GetCurrentLayer(0)->ResizeBoxToHandle(i, HANDLE_TOPLEFT, 5, 5); },
        [](int i) { g_document.GetCurrentLayer(0)->EditTextAreaByHandle(0, i, HANDLE_BODY, 0, 0, 5, 5); },
        [](int i) { g_document.GetCurrentLayer(0)->DeleteFigure(i); },
    };
    // With a single figure in slot 0, -1 and 1 are the nearest indexes on either side of the valid
    // one.
    for (const auto& edit : edits) {
        edit(-1);
        edit(1);
    }
    const CDrawShape& line = Layer().m_shapes[0];
    EXPECT_EQ(line.m_inUse, 1);
    EXPECT_EQ(Lats(line), (std::vector<double>{1, 2}));
    EXPECT_EQ(SnapshotCount(), 0);
    EXPECT_EQ(IsModified(), 0);
}

TEST_F(VertexEditTest, MoveVertexOutsideTheArrayIsIgnored) {
    CDrawShape& line = AddShape(Layer(), MakeLine(SK_LINE, {{1, 10}, {2, 11}}));
    line.MoveVertex(2, 50, 50);
    line.MoveVertex(-1, 50, 50);
    EXPECT_EQ(Lats(line), (std::vector<double>{1, 2}));
    // A latitude of 50 would have widened the box, so a maximum of 2 shows that the bounds were
    // not touched before the index was rejected.
    EXPECT_EQ(line.m_maxLat, 2);
    EXPECT_EQ(IsModified(), 0);
}

}  // namespace
