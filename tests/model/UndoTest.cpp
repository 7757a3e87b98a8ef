// The undo history of whole-drawing snapshots.
#include "ModelFixture.h"

class UndoTest : public ModelTest {
protected:
    // The live drawing becomes state `name`: one layer so named.
    static void Become(const char* name) {
        g_document.ClearDocument();
        g_document.GetCurrentLayer(1)->m_name = name;
    }
    static std::string Live() { return g_document.m_layers[0].m_name.GetString(); }
    // An edit as the editing code makes it: snapshot, then change.
    static void Edit(const char* name) {
        PushUndo();
        g_document.m_layers[0].m_name = name;
    }
};

TEST_F(UndoTest, UndoAppendsTheLiveDrawingThenStepsBackAndRedoReturns) {
    Become("A");
    PushUndo();
    Become("B");
    PushUndo();
    Become("C");
    ASSERT_EQ(g_undo.m_position, 2);

    Undo();
    EXPECT_EQ(Live(), "B");
    EXPECT_EQ(g_undo.m_position, 1);
    EXPECT_EQ(g_undo.m_snapshots.GetSize(), 3);
    Redo();
    EXPECT_EQ(Live(), "C");
    EXPECT_EQ(g_undo.m_position, 2);
    Redo();
    EXPECT_EQ(Live(), "C");
    EXPECT_EQ(g_undo.m_position, 2);
}

TEST_F(UndoTest, UndoWithAnEmptyHistoryKeepsTheDrawing) {
    Become("only");
    Undo();
    EXPECT_EQ(Live(), "only");
    EXPECT_EQ(g_undo.m_snapshots.GetSize(), 1);
    EXPECT_EQ(g_undo.m_position, 0);
}

TEST_F(UndoTest, TwentyFiveEditsKeepNineteenSnapshots) {
    Become("s0");
    for (int i = 1; i <= 25; ++i) Edit(("s" + std::to_string(i)).c_str());
    EXPECT_EQ(g_undo.m_snapshots.GetSize(), 19);
    EXPECT_EQ(g_undo.m_position, 19);
    // The snapshots hold s6..s24; the first undo's own snapshot of s25 pushes
    // s6 out as well, so s7 is the oldest state undo reaches.
    for (int i = 0; i < 40; ++i) Undo();
    EXPECT_EQ(Live(), "s7");
    EXPECT_EQ(g_undo.m_position, 0);
}

TEST_F(UndoTest, UndoAtAFullHistoryDropsTheOldestAndShowsThePrevious) {
    Become("s0");
    for (int i = 1; i <= 19; ++i) Edit(("s" + std::to_string(i)).c_str());
    ASSERT_EQ(g_undo.m_position, 19);
    Undo();
    EXPECT_EQ(g_undo.m_snapshots.GetSize(), 19);
    EXPECT_EQ(g_undo.m_position, 17);
    EXPECT_EQ(Live(), "s18");
}

TEST_F(UndoTest, NewChangeAfterUndoKeepsTheUndoneStates) {
    Become("A");
    Edit("B");
    Edit("C");
    Undo();  // B
    Undo();  // A
    ASSERT_EQ(Live(), "A");
    Edit("D");
    // Back through D's predecessor, then the undone states in order.
    std::vector<std::string> seen;
    for (int i = 0; i < 5; ++i) {
        Undo();
        seen.push_back(Live());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"A", "C", "B", "A", "A"}));
}

TEST_F(UndoTest, UndoEmptiesTheClipboard) {
    Become("A");
    Edit("B");
    g_document.CopyToClipboard(MakeBox(SK_RECT, 1, 1, 1, 1));
    Undo();
    EXPECT_EQ(Live(), "A");
    EXPECT_EQ(g_document.m_clipboard.GetSize(), 0);
}

// The drawing an undo or redo leaves is no longer the one saved: closing
// must ask. A step that changes nothing leaves the flag.
TEST_F(UndoTest, AStepThatChangesTheDrawingSetsTheModifiedFlag) {
    Become("A");
    Edit("B");
    SetModified(0);
    Undo();
    EXPECT_EQ(Live(), "A");
    EXPECT_EQ(IsModified(), 1);
    SetModified(0);
    Redo();
    EXPECT_EQ(Live(), "B");
    EXPECT_EQ(IsModified(), 1);
    SetModified(0);
    Redo();  // nothing to redo
    Undo();
    Undo();  // nothing further back
    SetModified(0);
    Undo();
    EXPECT_EQ(Live(), "A");
    EXPECT_EQ(IsModified(), 0);
}

// Changes that take no snapshot (a layer added, renamed, a file opened)
// back in the list are kept as the newest state, so redo brings them back.
TEST_F(UndoTest, AChangeWithoutSnapshotBackInTheListIsKeptForRedo) {
    Become("A");
    Edit("B");
    Undo();  // A
    Redo();  // B, at the end of the list no more
    g_document.AddLayer()->m_name = "added";
    Undo();
    EXPECT_EQ(g_document.m_layers.GetSize(), 1);
    EXPECT_EQ(Live(), "B");
    Redo();
    ASSERT_EQ(g_document.m_layers.GetSize(), 2);
    EXPECT_EQ(g_document.m_layers[1].m_name, "added");
}

// Further back, undo goes to the state the change was made on, not to the
// newest snapshot; a redo right after the change has nowhere to go.
TEST_F(UndoTest, AChangeWithoutSnapshotFurtherBackUndoesToWhereItWasMade) {
    Become("A");
    Edit("B");
    Edit("C");
    Undo();  // B
    Undo();  // A
    g_document.m_layers[0].m_name = "A renamed";
    Redo();
    EXPECT_EQ(Live(), "A renamed");
    Undo();
    EXPECT_EQ(Live(), "A");
    Redo();
    EXPECT_EQ(Live(), "A renamed");
}

// A click that selects, or a repaint that moves a figure on the screen,
// changes nothing a file holds: undo steps back as it would without them.
TEST_F(UndoTest, SelectionAndScreenPlacesAreNoChangeToKeep) {
    Become("A");
    AddShape(g_document.m_layers[0], MakeBox(SK_RECT, 35, 139, 0.1, 0.1));
    Edit("B");
    Undo();
    Redo();  // B, back in the list
    ASSERT_EQ(g_undo.m_snapshots.GetSize(), 2);
    g_document.m_layers[0].m_shapes[0].m_selected = 1;
    g_document.m_layers[0].m_shapes[0].m_screenX = 5;
    SetModified(0);
    Undo();
    EXPECT_EQ(Live(), "A");
    EXPECT_EQ(g_undo.m_snapshots.GetSize(), 2);
    EXPECT_EQ(g_undo.m_position, 0);
}
