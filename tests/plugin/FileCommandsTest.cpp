// Open, Add from file, New, Save and Save as through the host's menus.
#include "DrawSession.h"

using nlohmann::json;

namespace {

// Menu position codes and items of the commands.
const char kOpen[] = "menu 16 1";
const char kAdd[] = "menu 16 2";
const char kNew[] = "menu 48 1";
const char kSave[] = "menu 64 1";
const char kSaveAs[] = "menu 80 1";

std::string Script(std::initializer_list<std::string> lines) {
    std::string script;
    for (const std::string& line : lines) script += line + "\n";
    return script;
}

}  // namespace

class FileCommands : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(m_session.StartResult(), HOST_EXIT_OK) << m_session.Errors(); }

    int Run(std::initializer_list<std::string> lines) { return m_session.Run(Script(lines)); }
    std::string DataFile() { return m_session.Report()["profile"].value("DataFile", ""); }
    std::string Path(const std::string& name) { return m_session.PathIn(name).string(); }
    // Saves the current drawing to a new file, naming its layer first.
    void SaveDrawingAs(const std::string& name) {
        ASSERT_EQ(Run({"answer file " + Path(name), kSaveAs}), HOST_EXIT_OK) << m_session.Errors();
    }
    // A drawing changed by adding a file to it.
    void MakeChanged() {
        SaveDrawingAs("base.gdt");
        ASSERT_EQ(Run({"answer file " + Path("base.gdt"), kAdd}), HOST_EXIT_OK) << m_session.Errors();
        ASSERT_EQ(m_session.Dump()["modified"], 1);
    }

    DrawSession m_session;
};

TEST_F(FileCommands, SaveAsWritesTheFileAndRemembersIt) {
    SaveDrawingAs("first.gdt");
    EXPECT_EQ(ReadFile(Path("first.gdt")).size(), 36u);
    EXPECT_EQ(DataFile(), Path("first.gdt"));
    json dialog = m_session.Report()["modal"].back();
    EXPECT_EQ(dialog["kind"], "savefile");
    EXPECT_EQ(dialog["caption"], "Velmora 図形データを保存する");
    EXPECT_EQ(dialog["flags"], 0x80006);
}

TEST_F(FileCommands, ANameTypedWithoutExtensionGetsGdt) {
    ASSERT_EQ(Run({"answer file " + Path("plain"), kSaveAs}), HOST_EXIT_OK) << m_session.Errors();
    EXPECT_TRUE(std::filesystem::exists(Path("plain.gdt")));
    EXPECT_EQ(DataFile(), Path("plain.gdt"));
}

TEST_F(FileCommands, SaveWithADataFileWritesWithoutAsking) {
    SaveDrawingAs("kept.gdt");
    std::filesystem::remove(Path("kept.gdt"));
    size_t asked = m_session.Report()["modal"].size();
    ASSERT_EQ(Run({kSave}), HOST_EXIT_OK) << m_session.Errors();
    EXPECT_EQ(m_session.Report()["modal"].size(), asked);
    EXPECT_TRUE(std::filesystem::exists(Path("kept.gdt")));
}

TEST_F(FileCommands, SaveWithoutADataFileAsksForOne) {
    EXPECT_EQ(Run({"answer cancel", kSave}), HOST_EXIT_OK) << m_session.Errors();
    EXPECT_EQ(m_session.Report()["modal"].back()["kind"], "savefile");
    EXPECT_EQ(DataFile(), "");
}

TEST_F(FileCommands, SaveAsAlwaysAsks) {
    SaveDrawingAs("one.gdt");
    EXPECT_EQ(Run({"answer cancel", kSaveAs}), HOST_EXIT_OK) << m_session.Errors();
    json dialog = m_session.Report()["modal"].back();
    EXPECT_EQ(dialog["kind"], "savefile");
    EXPECT_EQ(dialog["text"], Path("one.gdt"));  // the current file is the initial name
    EXPECT_EQ(DataFile(), Path("one.gdt"));
}

TEST_F(FileCommands, OpenDiscardsAChangedDrawingWithoutAsking) {
    SaveDrawingAs("plain.gdt");
    MakeChanged();
    size_t asked = m_session.Report()["modal"].size();
    ASSERT_EQ(Run({"answer file " + Path("plain.gdt"), kOpen}), HOST_EXIT_OK) << m_session.Errors();
    json report = m_session.Report();
    EXPECT_EQ(report["modal"].size(), asked + 1);  // only the open dialog
    EXPECT_EQ(report["modal"].back()["kind"], "openfile");
    EXPECT_EQ(report["modal"].back()["caption"], "Velmora 図形データを開く");
    json drawing = m_session.Dump();
    EXPECT_EQ(drawing["modified"], 0);
    EXPECT_EQ(drawing["layers"].size(), 1u);
    EXPECT_EQ(DataFile(), Path("plain.gdt"));
    EXPECT_GT(report["updates"].get<int>(), 0);
}

TEST_F(FileCommands, OpenOfAMissingFileGivesAnEmptyDrawingNamedByThatPath) {
    ASSERT_EQ(Run({"answer file " + Path("later.gdt"), kOpen}), HOST_EXIT_OK) << m_session.Errors();
    EXPECT_EQ(m_session.Dump()["layers"].size(), 0u);
    EXPECT_EQ(DataFile(), Path("later.gdt"));
    ASSERT_EQ(Run({kSave}), HOST_EXIT_OK) << m_session.Errors();
    EXPECT_EQ(ReadFile(Path("later.gdt")).size(), 12u);
}

TEST_F(FileCommands, OpenOfABrokenFileKeepsTheDataFileAndSaysSo) {
    SaveDrawingAs("good.gdt");
    WriteFile(Path("broken.gdt"), std::string("\x65\x00\x00\x00", 4));  // version 101
    ASSERT_EQ(Run({"answer file " + Path("broken.gdt"), kOpen}), HOST_EXIT_OK) << m_session.Errors();
    json message = m_session.Report()["modal"].back();
    EXPECT_EQ(message["text"], "ファイルの読み込み中にエラーが発生したため,読み込みに失敗しました.");
    EXPECT_EQ(message["flags"], 0x10);
    EXPECT_EQ(DataFile(), Path("good.gdt"));
}

TEST_F(FileCommands, AddFromFileKeepsTheDataFileSoSaveWritesTheCombinedDrawing) {
    SaveDrawingAs("combined.gdt");
    ASSERT_EQ(Run({"answer file " + Path("combined.gdt"), kAdd}), HOST_EXIT_OK) << m_session.Errors();
    EXPECT_EQ(m_session.Report()["modal"].back()["caption"], "Velmora 図形データから追加");
    EXPECT_EQ(DataFile(), Path("combined.gdt"));
    EXPECT_EQ(m_session.Dump()["modified"], 1);
    ASSERT_EQ(Run({kSave}), HOST_EXIT_OK) << m_session.Errors();
    EXPECT_EQ(m_session.Dump()["modified"], 0);
}

TEST_F(FileCommands, NewLeavesOneFreshLayerAndNoFile) {
    SaveDrawingAs("old.gdt");
    ASSERT_EQ(Run({kNew}), HOST_EXIT_OK) << m_session.Errors();
    json drawing = m_session.Dump();
    ASSERT_EQ(drawing["layers"].size(), 1u);
    EXPECT_EQ(drawing["layers"][0]["name"], "新規 #1");
    EXPECT_EQ(drawing["modified"], 0);
    EXPECT_EQ(DataFile(), "");
}

TEST_F(FileCommands, NewOnAChangedDrawingAsksAndCancelChangesNothing) {
    MakeChanged();
    ASSERT_EQ(Run({"answer cancel", kNew}), HOST_EXIT_OK) << m_session.Errors();
    json asked = m_session.Report()["modal"].back();
    EXPECT_EQ(asked["text"], "Velmora\n\n図形データが変更されています. データを保存しますか？");
    EXPECT_EQ(asked["flags"], 0x43);
    EXPECT_EQ(m_session.Dump()["modified"], 1);
    EXPECT_EQ(DataFile(), Path("base.gdt"));
}

TEST_F(FileCommands, NewAnsweredYesWithoutFileShowsTheSaveDialogAndCancellingStillClears) {
    WriteFile(Path("extra.gdt"), OneLayerFile("Extra"));
    ASSERT_EQ(Run({"answer file " + Path("extra.gdt"), kAdd}), HOST_EXIT_OK) << m_session.Errors();
    ASSERT_EQ(DataFile(), "");
    ASSERT_EQ(m_session.Dump()["modified"], 1);
    ASSERT_EQ(Run({"answer yes", "answer cancel", kNew}), HOST_EXIT_OK) << m_session.Errors();
    EXPECT_EQ(m_session.Report()["modal"].back()["kind"], "savefile");
    json drawing = m_session.Dump();
    ASSERT_EQ(drawing["layers"].size(), 1u);
    EXPECT_EQ(drawing["layers"][0]["name"], "新規 #1");
    EXPECT_EQ(drawing["modified"], 0);
}

TEST_F(FileCommands, FailedSaveKeepsTheOldFileAndTheModifiedFlag) {
    SaveDrawingAs("precious.gdt");
    std::string before = ReadFile(Path("precious.gdt"));
    MakeChanged();
    // /proc refuses new files, whoever asks.
    ASSERT_EQ(Run({"answer file /proc/velmora-refused.gdt", kSaveAs}), HOST_EXIT_OK) << m_session.Errors();
    EXPECT_EQ(m_session.Report()["modal"].back()["text"], "ファイルの出力中にエラーが発生したため,書き込みに失敗しました.");
    EXPECT_EQ(m_session.Dump()["modified"], 1);
    EXPECT_EQ(DataFile(), Path("base.gdt"));
    EXPECT_EQ(ReadFile(Path("precious.gdt")), before);
}

TEST_F(FileCommands, CommandsAreAlwaysEnabled) {
    json report = m_session.Report();
    for (const json& menu : report["menus"]) EXPECT_TRUE(menu["enabled"].get<bool>()) << menu.dump();
}
