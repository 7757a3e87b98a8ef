// Loading, registering, closing and releasing the plug-in in the real host.
#include "DrawSession.h"

#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

using nlohmann::json;

namespace {

// Drives the plug-in through a host session and checks what loading, closing and releasing it
// leave behind. A test constructs a DrawSession, optionally with a host version and settings text,
// and checks StartResult before anything else. It then reads two JSON snapshots: Report for the
// host's side (menus, hooks, windows, dialogs shown) and Dump for the drawing (layers, current
// layer, modified flag). Run feeds script commands in between. Answers to dialogs stand in the
// script ahead of the command that opens the dialog, and a snapshot must be fetched again after a
// Run to show its effect.
const char kTooOld[] =
    "Velmora\nAlveronのバージョンが古いためこのプラグインは使用できません.\nAlveron３Ｄをバーションアップしてください.";
// Compared whole when the drawing has no file yet; once it has one, the question goes on with a
// blank line and the path.
const char kChanged[] = "Velmora 図形データが変更されています. データを保存しますか？";

// Returns the first window whose name matches exactly, or nullptr. The pointer leads into the
// report passed in, so keep that report in a local variable for as long as the result is used; a
// temporary would leave it dangling.
const json* FindWindow(const json& report, const std::string& name) {
    for (const json& window : report["windows"]) {
        if (window["name"] == name) return &window;
    }
    return nullptr;
}

}  // namespace

// 7839 is one below the lowest accepted version, so together with the next test this pins the
// boundary from both sides. The empty lists further down show that nothing was registered before
// the refusal.
TEST(Lifecycle, HostOlderThan7840IsRefusedAndLoadNeverRuns) {
    DrawSession session(7839);
    ASSERT_EQ(session.StartResult(), HOST_EXIT_OK) << session.Errors();
    json report = session.Report();
    EXPECT_TRUE(report["plugin"]["refused"].get<bool>());
    ASSERT_EQ(report["modal"].size(), 1u);
    EXPECT_EQ(report["modal"][0]["kind"], "messagebox");
    EXPECT_EQ(report["modal"][0]["text"], kTooOld);
    EXPECT_EQ(report["modal"][0]["flags"], 0x40);
    EXPECT_TRUE(report["menus"].empty());
    EXPECT_TRUE(report["hooks"].empty());
    EXPECT_TRUE(report["layers"].empty());
}

TEST(Lifecycle, Host7840IsAcceptedAndTheInformationRecordFilled) {
    DrawSession session(7840);
    ASSERT_EQ(session.StartResult(), HOST_EXIT_OK) << session.Errors();
    const tagPLUGININFO& info = session.Host().Info();
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&info);
    // Reads by byte offset, not by member name, so the test pins the binary layout the host sees.
    // memcpy keeps the read valid at any alignment.
    auto word = [&](size_t at) {
        uint32_t v;
        std::memcpy(&v, bytes + at, 4);
        return v;
    };
    // The record states its own size: the last word checked starts at 276 and ends at 276 + 4 =
    // 280.
    EXPECT_EQ(word(0), 280u);
    // The text is expected in code page 932, so the literal is converted before comparing.
    // Building a std::string from the pointer stops at the first zero byte, so the terminator is
    // checked as well.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes + 4)), ToCp932("Velmoraプラグイン"));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes + 84)), "1.0.1");
    // Only that some text is present; its wording is left free.
    EXPECT_GT(std::strlen(reinterpret_cast<const char*>(bytes + 114)), 0u);
    EXPECT_EQ(word(276), 1u);
    EXPECT_TRUE(session.Report()["modal"].empty());
}

TEST(Lifecycle, LoadRegistersMenusHooksPanelLayerAndWindows) {
    DrawSession session;
    ASSERT_EQ(session.StartResult(), HOST_EXIT_OK) << session.Errors();
    json report = session.Report();

    // Entries are compared by position, so registration order counts. Code 16 occurs twice, and
    // the scripts below use "menu 16 2" to add a file.
    struct MenuCase {
        int code;
        const char* text;
    } menus[] = {{16, "Velmora 図形ファイル"}, {16, "Velmora 図形ファイルから追加"}, {48, "Velmora 図形ファイル"},
                 {64, "Velmora 図形ファイル"}, {80, "Velmora 図形ファイル"}};
    // Must be fatal: the loop indexes the report by the table's length.
    ASSERT_EQ(report["menus"].size(), std::size(menus));
    for (size_t i = 0; i < std::size(menus); ++i) {
        EXPECT_EQ(report["menus"][i]["code"], menus[i].code) << i;
        EXPECT_EQ(report["menus"][i]["text"], menus[i].text) << i;
    }

    const json& context = report["context_menus"];
    ASSERT_EQ(context.size(), 2u);
    EXPECT_EQ(context[0]["text"], "Velmora(&G)...");
    EXPECT_EQ(context[0]["parent"], 0);
    EXPECT_EQ(context[1]["text"], "貼り付け(&P)");
    // The second item hangs under the first. Comparing the two ids leaves their actual value open.
    EXPECT_EQ(context[1]["parent"], context[0]["id"]);

    ASSERT_EQ(report["panels"].size(), 1u);
    EXPECT_EQ(report["panels"][0]["title"], "Velmora ツール");

    struct HookCase {
        int kind;
        int flags;
    } hooks[] = {{3, 0}, {7, 0}, {6, 13}};
    ASSERT_EQ(report["hooks"].size(), std::size(hooks));
    for (size_t i = 0; i < std::size(hooks); ++i) {
        EXPECT_EQ(report["hooks"][i]["kind"], hooks[i].kind) << i;
        EXPECT_EQ(report["hooks"][i]["flags"], hooks[i].flags) << i;
    }
    EXPECT_EQ(report["layers"].size(), 1u);

    const json* menuWindow = FindWindow(report, "MenuWnd");
    // Fatal because the pointer is dereferenced next.
    ASSERT_NE(menuWindow, nullptr);
    EXPECT_FALSE((*menuWindow)["visible"].get<bool>());
    const json* palette = FindWindow(report, "Velmora ツール");
    ASSERT_NE(palette, nullptr);
    EXPECT_TRUE((*palette)["visible"].get<bool>());
    EXPECT_TRUE(report["modal"].empty());
}

TEST(Lifecycle, LayerPanelStartsHiddenInTheFeatureBar) {
    DrawSession session;
    ASSERT_EQ(session.StartResult(), HOST_EXIT_OK) << session.Errors();
    json report = session.Report();
    int inFeatureBar = 0;
    for (const json& window : report["windows"]) {
        // value() with a default lets a window entry without a parent pass as not matching.
        if (window.value("parent", "") == "FeatureBar") {
            ++inFeatureBar;
            EXPECT_FALSE(window["visible"].get<bool>()) << window.dump();
        }
    }
    // Without this count the test would pass when no such window exists, as the check inside the
    // loop would never run.
    EXPECT_EQ(inFeatureBar, 1);
}

TEST(Lifecycle, EmptyDataFileGivesOneUnmodifiedLayerNumberedOne) {
    DrawSession session;
    ASSERT_EQ(session.StartResult(), HOST_EXIT_OK) << session.Errors();
    json drawing = session.Dump();
    ASSERT_EQ(drawing["layers"].size(), 1u);
    // The name counts from one, while "current" below is an index from zero.
    EXPECT_EQ(drawing["layers"][0]["name"], "新規 #1");
    EXPECT_EQ(drawing["current"], 0);
    EXPECT_EQ(drawing["modified"], 0);
}

TEST(Lifecycle, DataFileIsReopenedAtLoad) {
    std::filesystem::path file = NewTestFolder() / "start.gdt";
    WriteFile(file, OneLayerFile("Roads"));
    // The settings text is the second argument, so the host version has to be spelled out to reach
    // it.
    DrawSession session(7840, "[Draw]\nDataFile=" + file.string() + "\n");
    ASSERT_EQ(session.StartResult(), HOST_EXIT_OK) << session.Errors();
    json drawing = session.Dump();
    ASSERT_EQ(drawing["layers"].size(), 1u);
    EXPECT_EQ(drawing["layers"][0]["name"], "Roads");
    EXPECT_EQ(drawing["modified"], 0);
}

TEST(Lifecycle, CloseOfAnUnchangedDrawingAsksNothing) {
    DrawSession session;
    ASSERT_EQ(session.StartResult(), HOST_EXIT_OK);
    EXPECT_EQ(session.Run("quit"), HOST_EXIT_OK) << session.Errors();
    json report = session.Report();
    EXPECT_EQ(report["closed"], 1);
    EXPECT_TRUE(report["modal"].empty());
}

// A drawing changed by adding a file to it, so that Close has something to ask about.
class ChangedDrawing : public ::testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so the tests below can rely on a
    // drawing that is modified and has no file name.
    void SetUp() override {
        ASSERT_EQ(m_session.StartResult(), HOST_EXIT_OK) << m_session.Errors();
        std::filesystem::path file = m_session.PathIn("extra.gdt");
        WriteFile(file, OneLayerFile("Extra"));
        ASSERT_EQ(m_session.Run("answer file " + file.string() + "\nmenu 16 2"), HOST_EXIT_OK) << m_session.Errors();
        ASSERT_EQ(m_session.Dump()["modified"], 1);
    }
    // GoogleTest builds a new fixture for each test, so no drawing or dialog carries over.
    DrawSession m_session;
};

TEST_F(ChangedDrawing, CloseAsksAndCancelKeepsTheHostOpen) {
    // The script itself succeeds even though closing is refused; the refusal shows only in
    // "closed" being 0.
    EXPECT_EQ(m_session.Run("answer cancel\nquit"), HOST_EXIT_OK) << m_session.Errors();
    json report = m_session.Report();
    EXPECT_EQ(report["closed"], 0);
    // back() takes the latest dialog, whatever the setup opened before it.
    const json& asked = report["modal"].back();
    EXPECT_EQ(asked["kind"], "messagebox");
    EXPECT_EQ(asked["text"], kChanged);
    // 0x43 is 0x40 | 0x03, in Win32 message box flags the information icon with Yes, No and
    // Cancel.
    EXPECT_EQ(asked["flags"], 0x43);
    // A cancelled close must not have begun the teardown: the hidden window, the palette's panel
    // and the layer panel are still there.
    EXPECT_NE(FindWindow(report, "MenuWnd"), nullptr);
    EXPECT_EQ(report["panels"].size(), 1u);
    int layerPanels = 0;
    for (const json& window : report["windows"]) layerPanels += window["parent"] == "FeatureBar";
    EXPECT_EQ(layerPanels, 1);
}

TEST_F(ChangedDrawing, CloseAnsweredYesWithoutFileShowsSaveDialogAndCancellingKeepsTheHostOpen) {
    // The answers are used in order: yes goes to the question, cancel to the save dialog that
    // follows it.
    EXPECT_EQ(m_session.Run("answer yes\nanswer cancel\nquit"), HOST_EXIT_OK) << m_session.Errors();
    json report = m_session.Report();
    EXPECT_EQ(report["closed"], 0);
    const json& dialog = report["modal"].back();
    EXPECT_EQ(dialog["kind"], "savefile");
    EXPECT_EQ(dialog["caption"], "Velmora 図形データを保存する");
    EXPECT_NE(FindWindow(report, "MenuWnd"), nullptr);
    // Nothing was saved, so the drawing still counts as modified.
    EXPECT_EQ(m_session.Dump()["modified"], 1);
}

TEST_F(ChangedDrawing, CloseNamesTheFileInTheQuestionAndSavesToIt) {
    std::filesystem::path file = m_session.PathIn("named.gdt");
    // Saving under a chosen name gives the drawing its file; the next line adds the extra file
    // again so that Close has a change to ask about.
    ASSERT_EQ(m_session.Run("answer file " + file.string() + "\nmenu 80 1"), HOST_EXIT_OK) << m_session.Errors();
    ASSERT_EQ(m_session.Run("answer file " + m_session.PathIn("extra.gdt").string() + "\nmenu 16 2"), HOST_EXIT_OK);
    // Removed so that its existence at the end proves that Close wrote it, not the earlier save.
    std::filesystem::remove(file);
    EXPECT_EQ(m_session.Run("answer yes\nquit"), HOST_EXIT_OK) << m_session.Errors();
    json report = m_session.Report();
    EXPECT_EQ(report["closed"], 1);
    EXPECT_EQ(report["modal"].back()["text"], std::string(kChanged) + "\n\n" + file.string());
    EXPECT_TRUE(std::filesystem::exists(file));
}

TEST(Lifecycle, AboutShowsNameVersionAndCopyright) {
    DrawSession session;
    ASSERT_EQ(session.StartResult(), HOST_EXIT_OK);
    EXPECT_EQ(session.Run("about"), HOST_EXIT_OK) << session.Errors();
    json report = session.Report();
    ASSERT_EQ(report["modal"].size(), 1u);
    EXPECT_EQ(report["modal"][0]["caption"], "Velmora プラグイン");
    EXPECT_EQ(report["modal"][0]["flags"], 0x40);
    std::string text = report["modal"][0]["text"];
    // rfind with position 0 can match only at the start, so this is a prefix test; the text after
    // the version is not compared.
    EXPECT_EQ(text.rfind("Velmora\nVer 1.0.1\n", 0), 0u) << text;
}

// Counterpart of the cancelled close: the same windows and panel that had to survive there must be
// gone here. The drawing is unchanged, so quit needs no answer.
TEST(Lifecycle, ReleaseRemovesThePaletteAndItsPanel) {
    DrawSession session;
    ASSERT_EQ(session.StartResult(), HOST_EXIT_OK);
    EXPECT_EQ(session.Run("quit"), HOST_EXIT_OK);
    json report = session.Report();
    EXPECT_TRUE(report["panels"].empty());
    EXPECT_EQ(FindWindow(report, "Velmora ツール"), nullptr);
    EXPECT_EQ(FindWindow(report, "MenuWnd"), nullptr);
}

TEST(Lifecycle, BrokenDataFileAtLoadSaysSoAndStartsWithAFirstLayer) {
    std::filesystem::path file = NewTestFolder() / "broken.gdt";
    std::string bytes = OneLayerFile("Kept");
    WriteFile(file, bytes.substr(0, bytes.size() - 2));  // the document chunk is cut short
    DrawSession session(7840, "[Draw]\nDataFile=" + file.string() + "\n");
    ASSERT_EQ(session.StartResult(), HOST_EXIT_OK) << session.Errors();
    json report = session.Report();
    ASSERT_EQ(report["modal"].size(), 1u);
    EXPECT_EQ(report["modal"][0]["text"], "ファイルの読み込み中にエラーが発生したため,読み込みに失敗しました.");
    json drawing = session.Dump();
    ASSERT_EQ(drawing["layers"].size(), 1u);
    EXPECT_EQ(drawing["layers"][0]["name"], "Kept");  // the layer read before the failure stays
    EXPECT_EQ(drawing["modified"], 0);
    // Forgotten, so that no save writes what was read over the rest.
    EXPECT_EQ(report["profile"].value("DataFile", ""), "");
}

TEST(Lifecycle, DataFileThatCannotBeOpenedStartsWithoutALayer) {
    std::string missing = (NewTestFolder() / "not-there.gdt").string();
    DrawSession session(7840, "[Draw]\nDataFile=" + missing + "\n");
    ASSERT_EQ(session.StartResult(), HOST_EXIT_OK) << session.Errors();
    // A missing file gives no layer and no message, unlike a damaged one, which reports an error
    // and leaves one layer.
    EXPECT_TRUE(session.Dump()["layers"].empty());
    EXPECT_TRUE(session.Report()["modal"].empty());
    // The file is still to be made: the first Save makes it, unasked.
    EXPECT_EQ(session.Report()["profile"]["DataFile"], missing);
    ASSERT_EQ(session.Run("menu 64 1\n"), HOST_EXIT_OK) << session.Errors();
    // With no layers in the drawing, the saved file comes to just 12 bytes.
    EXPECT_EQ(ReadFile(missing).size(), 12u);
    std::filesystem::remove_all(std::filesystem::path(missing).parent_path());
}

TEST(Lifecycle, DataFileNamingAPipeAtLoadSaysSoInsteadOfWaiting) {
    std::filesystem::path folder = NewTestFolder();
    std::filesystem::path pipe = folder / "pipe.gdt";
    // Opening a pipe for reading normally blocks until a writer opens the other end, and nothing
    // here ever does.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // Should the open block after all, the test ends as a failure.
    ::alarm(120);
    {
        // The alarm is set before construction and cancelled right after it, because the load
        // happens inside the constructor. The inner block ends the session before the folder is
        // deleted.
        DrawSession session(7840, "[Draw]\nDataFile=" + pipe.string() + "\n");
        ::alarm(0);
        ASSERT_EQ(session.StartResult(), HOST_EXIT_OK) << session.Errors();
        json report = session.Report();
        ASSERT_EQ(report["modal"].size(), 1u);
        EXPECT_EQ(report["modal"][0]["text"], "ファイルの読み込み中にエラーが発生したため,読み込みに失敗しました.");
        EXPECT_EQ(session.Dump()["layers"].size(), 1u);  // the first layer of a fresh drawing
    }
    std::filesystem::remove_all(folder);
}
