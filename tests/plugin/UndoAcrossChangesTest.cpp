// Undo and redo on the palette after changes that take no snapshot: a
// layer added in the layer list, a file opened. What the user did is not
// lost, and no drawing goes over a file it does not belong to unasked.
#include "DrawSession.h"

using nlohmann::json;

namespace {

constexpr int kRectangleTool = 23401 + 2;
constexpr int kUndo = 23536;
constexpr int kRedo = 23537;
constexpr int kLayerListButton = 23529;
constexpr int kLayerNew = 23586;

std::string Click(const std::string& panel, int id) {
    return "click-control " + panel + " " + std::to_string(id) + "\n";
}

const std::string kDraw = Click("palette", kRectangleTool) + "drag 100 100 200 180\n";
const std::string kUndoClick = Click("palette", kUndo);
const std::string kRedoClick = Click("palette", kRedo);

}  // namespace

class UndoAcrossChanges : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(m_session.StartResult(), HOST_EXIT_OK) << m_session.Errors();
        Run("view 400 300\ncenter 35.681 139.767\nzoom 16\n");
    }
    void Run(const std::string& script) { ASSERT_EQ(m_session.Run(script), HOST_EXIT_OK) << m_session.Errors(); }
    std::string DataFile() { return m_session.Report()["profile"].value("DataFile", ""); }

    DrawSession m_session;
};

TEST_F(UndoAcrossChanges, ALayerAddedBackInTheListComesBackWithRedo) {
    Run(kDraw + kUndoClick + kRedoClick);
    Run(Click("palette", kLayerListButton) + Click("layers", kLayerNew));
    ASSERT_EQ(m_session.Dump()["layers"].size(), 2u);
    Run(kUndoClick);
    json undone = m_session.Dump();
    ASSERT_EQ(undone["layers"].size(), 1u);
    EXPECT_EQ(undone["layers"][0]["figures"].size(), 1u);  // only the layer was taken back
    Run(kRedoClick);
    json drawing = m_session.Dump();
    ASSERT_EQ(drawing["layers"].size(), 2u);
    EXPECT_EQ(drawing["layers"][1]["name"], "新規 #2");
    EXPECT_EQ(drawing["layers"][0]["figures"].size(), 1u);
}

// Draw, undo, redo, Open B, undo: the drawing from before the Open comes
// back without B's name, so neither Save nor Close answered Yes writes it
// over B; redo gives B back with its name.
TEST_F(UndoAcrossChanges, AnUndoneOpenDoesNotLeaveTheOpenedFileNamed) {
    std::string b = OneLayerFile("B");
    std::string pathB = m_session.PathIn("b.gdt").string();
    WriteFile(pathB, b);
    Run(kDraw + kUndoClick + kRedoClick);
    Run("answer no\nanswer file " + pathB + "\nmenu 16 1\n");
    ASSERT_EQ(m_session.Dump()["layers"][0]["name"], "B");
    ASSERT_EQ(DataFile(), pathB);

    Run(kUndoClick);
    json undone = m_session.Dump();
    ASSERT_EQ(undone["layers"].size(), 1u);
    EXPECT_EQ(undone["layers"][0]["name"], "新規 #1");
    EXPECT_EQ(undone["layers"][0]["figures"].size(), 1u);
    EXPECT_EQ(undone["modified"], 1);
    EXPECT_EQ(DataFile(), "");
    Run("answer cancel\nmenu 64 1\n");
    EXPECT_EQ(m_session.Report()["modal"].back()["kind"], "savefile");
    Run("answer yes\nanswer cancel\nquit\n");
    EXPECT_EQ(m_session.Report()["modal"].back()["kind"], "savefile");
    EXPECT_EQ(m_session.Report().value("closed", 0), 0);
    EXPECT_EQ(ReadFile(pathB), b);

    Run(kRedoClick);
    json redone = m_session.Dump();
    ASSERT_EQ(redone["layers"].size(), 1u);
    EXPECT_EQ(redone["layers"][0]["name"], "B");
    EXPECT_EQ(DataFile(), pathB);
    EXPECT_EQ(ReadFile(pathB), b);
}

// Undo across New: the drawing before it comes back with the file it was
// saved to, marked modified, so closing asks before it writes there.
TEST_F(UndoAcrossChanges, AnUndoneNewGivesTheDrawingBackWithItsFile) {
    std::string pathA = m_session.PathIn("a.gdt").string();
    Run(kDraw + "answer file " + pathA + "\nmenu 80 1\n");
    std::string a = ReadFile(pathA);
    // The second figure's snapshot holds the first, saved as a.gdt.
    Run(Click("palette", kRectangleTool) + "drag 250 50 300 100\n");
    Run("answer no\nmenu 48 1\n");
    ASSERT_EQ(DataFile(), "");
    Run(kUndoClick);
    json undone = m_session.Dump();
    ASSERT_EQ(undone["layers"].size(), 1u);
    EXPECT_EQ(undone["layers"][0]["figures"].size(), 1u);
    EXPECT_EQ(undone["modified"], 1);
    EXPECT_EQ(DataFile(), pathA);
    Run("answer cancel\nquit\n");
    json asked = m_session.Report()["modal"].back();
    EXPECT_EQ(asked["kind"], "messagebox");
    EXPECT_EQ(asked["flags"], 0x43);
    EXPECT_EQ(m_session.Report().value("closed", 0), 0);
    EXPECT_EQ(ReadFile(pathA), a);
}
