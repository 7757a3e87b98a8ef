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

TEST_F(UndoTest, UndoEmptiesTheClipboardAndLeavesTheModifiedFlag) {
    Become("A");
    Edit("B");
    g_document.CopyToClipboard(MakeBox(SK_RECT, 1, 1, 1, 1));
    SetModified(0);
    Undo();
    EXPECT_EQ(Live(), "A");
    EXPECT_EQ(g_document.m_clipboard.GetSize(), 0);
    EXPECT_EQ(IsModified(), 0);
}
