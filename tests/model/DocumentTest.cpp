// Layers, the current layer, the clipboard and pasting.
#include "ModelFixture.h"

// Builds layers with one-letter names, so that a whole layer order can be compared as one string
// such as "ACBD".
class DocumentTest : public ModelTest {
protected:
    // Layers named A, B, C, … with the given one current.
    void MakeLayers(const char* names, int current) {
        for (const char* n = names; *n; ++n) {
            CDrawLayer layer;
            layer.m_name = CString(n, 1);
            g_document.m_layers.Add(layer);
        }
        // Written directly, not through SetCurrentLayer, so building the layers leaves the
        // modified flag alone.
        g_document.m_current = current;
    }
    std::string Names() const {
        std::string names;
        for (int i = 0; i < g_document.m_layers.GetSize(); ++i) names += g_document.m_layers[i].m_name.GetString();
        return names;
    }
};

TEST_F(DocumentTest, CurrentLayerWithoutCreateAddsNothing) {
    EXPECT_EQ(g_document.GetCurrentLayer(0), nullptr);
    EXPECT_EQ(g_document.m_layers.GetSize(), 0);
    EXPECT_EQ(IsModified(), 0);
}

TEST_F(DocumentTest, CurrentLayerWithCreateAddsLayerOneAndMarksModified) {
    CDrawLayer* layer = g_document.GetCurrentLayer(1);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->m_name, "新規 #1");
    EXPECT_EQ(g_document.m_current, 0);
    EXPECT_EQ(IsModified(), 1);
}

// With -1 as the current index the lookup falls back to layer 0. Choosing it is no edit, unlike
// making a layer in the test above.
TEST_F(DocumentTest, CurrentLayerPicksTheFirstWithoutTouchingModified) {
    MakeLayers("AB", -1);
    EXPECT_EQ(g_document.GetCurrentLayer(0), &g_document.m_layers[0]);
    EXPECT_EQ(IsModified(), 0);
}

TEST_F(DocumentTest, DeleteLayerKeepsTheCurrentOnTheRightLayer) {
    // Current is an index, so removing a layer before it must lower it: with B current in "ABC",
    // removing 0 moves B from 1 to 0. Removing a later layer changes nothing, and index 7 is
    // ignored.
    struct Case {
        const char* layers;
        int current;
        int remove;
        const char* after;
        int currentAfter;
    } cases[] = {
        {"ABC", 1, 1, "AC", 1},  // deleting the current: the next moves into its place
        {"ABC", 1, 2, "AB", 1},
        {"ABC", 1, 0, "BC", 0},
        {"ABC", 2, 2, "AB", 0},  // past the end: the first becomes current
        {"ABC", 1, 7, "ABC", 1},
    };
    for (const Case& c : cases) {
        g_document.ClearDocument();
        MakeLayers(c.layers, c.current);
        g_document.DeleteLayer(c.remove);
        EXPECT_EQ(Names(), c.after) << c.layers << " - " << c.remove;
        EXPECT_EQ(g_document.m_current, c.currentAfter) << c.layers << " - " << c.remove;
    }
}

// A document never ends up without a layer through DeleteLayer: when the last goes, a new one is
// made and becomes current.
TEST_F(DocumentTest, DeletingTheOnlyLayerLeavesAFreshLayerOne) {
    MakeLayers("A", 0);
    g_document.DeleteLayer(0);
    ASSERT_EQ(g_document.m_layers.GetSize(), 1);
    EXPECT_EQ(g_document.m_layers[0].m_name, "新規 #1");
    EXPECT_EQ(g_document.m_current, 0);
}

TEST_F(DocumentTest, MoveLayerKeepsTheCurrentLayer) {
    // The target is a gap counted before the layer is taken out. Moving B from 1 to 3 in "ABCD"
    // puts it before D, at index 2; 4 means the end. B is current throughout, so the expected
    // index is where B lands.
    struct Case {
        int from, to;
        const char* after;
        int current;
    } cases[] = {{1, 3, "ACBD", 2}, {1, 0, "BACD", 0}, {1, 1, "ABCD", 1}, {0, 4, "BCDA", 0}, {3, 0, "DABC", 2}};
    for (const Case& c : cases) {
        g_document.ClearDocument();
        MakeLayers("ABCD", 1);
        SetModified(0);
        g_document.MoveLayer(c.from, c.to);
        EXPECT_EQ(Names(), c.after) << c.from << "->" << c.to;
        EXPECT_EQ(g_document.m_current, c.current) << c.from << "->" << c.to;
        // A move onto its own place is no edit and leaves the flag clear.
        EXPECT_EQ(IsModified(), c.from != c.to ? 1 : 0);
    }
}

// The number is the layer count plus one, not a running counter. Three layers less one leaves two,
// so the next is again #3, beside the #3 already there.
TEST_F(DocumentTest, NewLayerNumbersCountLayersAndMayRepeat) {
    g_document.GetCurrentLayer(1);
    EXPECT_EQ(g_document.AddLayer()->m_name, "新規 #2");
    EXPECT_EQ(g_document.AddLayer()->m_name, "新規 #3");
    EXPECT_EQ(g_document.m_current, 2);
    g_document.DeleteLayer(0);
    EXPECT_EQ(g_document.AddLayer()->m_name, "新規 #3");
}

TEST_F(DocumentTest, SetCurrentLayerMarksModifiedEvenForTheSameLayer) {
    MakeLayers("AB", 1);
    g_document.SetCurrentLayer(1);
    EXPECT_EQ(IsModified(), 1);
    SetModified(0);
    // An index out of range is ignored and does not mark the document.
    g_document.SetCurrentLayer(5);
    EXPECT_EQ(g_document.m_current, 1);
    EXPECT_EQ(IsModified(), 0);
}

TEST_F(DocumentTest, DocumentCopyLeavesTheClipboardEmpty) {
    MakeLayers("A", 0);
    g_document.CopyToClipboard(MakeBox(SK_RECT, 1, 2, 0.1, 0.1));
    CDrawDocument copy(g_document);
    EXPECT_EQ(copy.m_clipboard.GetSize(), 0);
    EXPECT_EQ(copy.m_layers.GetSize(), 1);
    EXPECT_EQ(copy.m_current, 0);
}

// One shift is worked out per figure, from its own reference point. The line's first point goes
// from 35,135 to 36,136, so its second goes from 35.5,135.5 to 36.5,136.5. The text's centre moves
// by 26 and 116, which takes its other corner from 10.5 to 36.5.
TEST_F(DocumentTest, PastePutsEveryReferencePointOnThePosition) {
    MakeLayers("A", 0);
    CDrawShape line = MakeLine(SK_LINE, {{35.0, 135.0}, {35.5, 135.5}});
    CDrawShape text = MakeBox(SK_TEXT, 10.0, 20.0, 10.5, 20.5);
    g_document.CopyToClipboard(line);
    g_document.CopyToClipboard(text);
    CDrawLayer& layer = g_document.m_layers[0];
    g_document.PasteClipboard(&layer, 36.0, 136.0);

    ASSERT_EQ(layer.m_shapes.GetSize(), 2);
    const CDrawShape& pastedLine = layer.m_shapes[0];
    // The index is the figure's place in the layer it was pasted into.
    EXPECT_EQ(pastedLine.m_index, 0);
    EXPECT_DOUBLE_EQ(pastedLine.m_points[0].m_lat, 36.0);
    EXPECT_DOUBLE_EQ(pastedLine.m_points[1].m_lon, 136.5);
    EXPECT_DOUBLE_EQ(pastedLine.m_maxLat, 36.5);
    const CDrawShape& pastedText = layer.m_shapes[1];
    EXPECT_EQ(pastedText.m_index, 1);
    EXPECT_DOUBLE_EQ(pastedText.m_centerLat, 36.0);
    EXPECT_DOUBLE_EQ(pastedText.m_centerLon, 136.0);
    EXPECT_DOUBLE_EQ(pastedText.m_auxLat, 36.5);  // the text box moves with its anchor
    EXPECT_EQ(g_document.m_clipboard.GetSize(), 2);
    EXPECT_EQ(g_undo.m_snapshots.GetSize(), 2);  // one per pasted figure
    EXPECT_EQ(IsModified(), 1);
}

// Without a first point there is nothing to measure the shift from, yet the figure must still be
// pasted.
TEST_F(DocumentTest, PasteOfALineWithoutPointsAppendsItUnmoved) {
    MakeLayers("A", 0);
    CDrawShape empty = MakeLine(SK_AREA, {});
    g_document.CopyToClipboard(empty);
    g_document.PasteClipboard(&g_document.m_layers[0], 1.0, 2.0);
    ASSERT_EQ(g_document.m_layers[0].m_shapes.GetSize(), 1);
    EXPECT_EQ(g_document.m_layers[0].m_shapes[0].m_points.GetSize(), 0);
}

TEST_F(DocumentTest, DeleteLayerClearsTheSelection) {
    MakeLayers("AB", 1);
    // AddShape gives back the stored figure, so the selection is set in the layer and not on a
    // copy.
    AddShape(g_document.m_layers[1], MakeBox(SK_RECT, 1, 2, 0.1, 0.1)).m_selected = 1;
    // The figure is in the layer that stays, which shows that the selection is cleared beyond the
    // deleted layer.
    g_document.DeleteLayer(0);
    ASSERT_EQ(Names(), "B");
    EXPECT_EQ(g_document.m_layers[0].m_shapes[0].m_selected, 0);
}

namespace {

int g_announcements = 0;
// Holds -1 until the first announcement, which no layer count can equal.
int g_layersWhenAnnounced = -1;

// Takes the layer count at the moment of the call, which tells whether the change was already
// made. With several calls the last count stays.
void CountAnnouncement() {
    ++g_announcements;
    g_layersWhenAnnounced = g_document.m_layers.GetSize();
}

}  // namespace

TEST_F(DocumentTest, ReplacingOrRemovingLayersIsAnnouncedAfterTheChange) {
    std::string file = PathIn("two.gdt").string();
    // The steps are plain function pointers, which a lambda converts to only without captures;
    // hence the file name comes as a parameter and the counters are globals.
    struct Case {
        const char* name;
        void (*prepare)();
        void (*change)(const std::string& file);
        int layersAfter;
    } cases[] = {
        {"clear", [] {}, [](const std::string&) { g_document.ClearDocument(); }, 0},
        {"delete", [] {}, [](const std::string&) { g_document.DeleteLayer(0); }, 1},
        {"move", [] {}, [](const std::string&) { g_document.MoveLayer(0, 2); }, 2},
        {"undo", [] { g_document.AddLayer(); }, [](const std::string&) { Undo(); }, 2},
        {"redo", [] { g_document.AddLayer(); Undo(); }, [](const std::string&) { Redo(); }, 3},
        // The old layers go before the file's are read; nothing points into those yet.
        {"read", [] {}, [](const std::string& path) { ReadDrawing(path.c_str(), 0); }, 0},
    };
    for (const Case& c : cases) {
        g_document.ClearDocument();
        g_undo.m_snapshots.RemoveAll();
        g_undo.m_position = 0;
        MakeLayers("AB", 0);
        ASSERT_EQ(WriteDrawing(file.c_str()), 1);
        // Records the two layers. For undo, AddLayer makes three and Undo goes back to two; redo
        // then returns to three.
        PushUndo();
        c.prepare();
        g_announcements = 0;
        // Installed after the preparation, so the AddLayer and Undo calls made there are not
        // counted.
        SetLayersReplacedHandler(&CountAnnouncement);
        c.change(file);
        SetLayersReplacedHandler(nullptr);
        // At least one, since a change may announce itself more than once; what matters is the
        // count seen last.
        EXPECT_GE(g_announcements, 1) << c.name;
        EXPECT_EQ(g_layersWhenAnnounced, c.layersAfter) << c.name;
    }
}

namespace {

int g_listChanges = 0;
int g_replacements = 0;

void CountListChange() { ++g_listChanges; }
void CountReplacement() { ++g_replacements; }

}  // namespace

// The layer list hears of what it shows (which layer is current, which are
// visible, a first layer made); the layers-replaced handler, which lets go
// of pointers into layers, hears of neither that nor more than before.
TEST_F(DocumentTest, LayerListChangesAreAnnouncedApartFromReplacedLayers) {
    // The two counts are exact here. Moving a layer gives 0 and 1, hiding one gives 1 and 0, and a
    // call that changes nothing gives 0 and 0.
    struct Case {
        const char* name;
        const char* layers;
        void (*change)();
        int listChanges;
        int replacements;
    } cases[] = {
        {"current layer set", "AB", [] { g_document.SetCurrentLayer(1); }, 1, 0},
        {"current layer out of range", "AB", [] { g_document.SetCurrentLayer(5); }, 0, 0},
        {"layer hidden", "AB", [] { g_document.m_layers[1].SetVisible(0); }, 1, 0},
        {"visible layer shown again", "AB", [] { g_document.m_layers[1].SetVisible(1); }, 0, 0},
        {"first layer made", "", [] { g_document.GetCurrentLayer(1); }, 1, 0},
        {"existing current layer", "AB", [] { g_document.GetCurrentLayer(1); }, 0, 0},
        {"layer moved", "AB", [] { g_document.MoveLayer(0, 2); }, 0, 1},
        // The last layer gone leaves none current, so a first one is made.
        {"last layer deleted", "A", [] { g_document.DeleteLayer(0); }, 1, 1},
    };
    for (const Case& c : cases) {
        g_document.ClearDocument();
        // An empty name list has no layer to be current, so the index is -1.
        MakeLayers(c.layers, c.layers[0] ? 0 : -1);
        g_listChanges = 0;
        g_replacements = 0;
        SetLayerListChangedHandler(&CountListChange);
        SetLayersReplacedHandler(&CountReplacement);
        c.change();
        SetLayerListChangedHandler(nullptr);
        SetLayersReplacedHandler(nullptr);
        EXPECT_EQ(g_listChanges, c.listChanges) << c.name;
        EXPECT_EQ(g_replacements, c.replacements) << c.name;
    }
}
