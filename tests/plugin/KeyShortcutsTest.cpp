// The plug-in's shortcut keys on the map, typed through the host's input:
// each leaves the drawing as the palette's button or the menu's command
// does, the edit lock stops what it stops for the mouse, and keys typed into
// a dialog's field stay there.
#include "DrawSession.h"
#include "GdtBuilder.h"
#include "HostTestSupport.h"

#include <memory>

using nlohmann::json;

namespace {

constexpr int kPropertiesCommand = 23547;
constexpr int kNameField = 23200;
const char kView[] = "view 400 300\ncenter 35.681 139.767\nzoom 16\n";

// The host with two lines, 一本目 from (100, 100) to (300, 100) and 二本目
// from (100, 200) to (300, 200) in view pixels, in a file that the hosts
// of a test open.
class Shortcuts : public ::testing::Test {
protected:
    void SetUp() override {
        m_folder = NewTestFolder();
        StartSession();
        if (HasFatalFailure()) return;
        FigureSpec first, second;
        first.kind = second.kind = 4;
        first.name = "一本目";
        second.name = "二本目";
        tagGEOPOS a = At(100, 100), b = At(300, 100), c = At(100, 200), d = At(300, 200);
        first.points = {{a.lat, a.lon}, {b.lat, b.lon}};
        second.points = {{c.lat, c.lon}, {d.lat, d.lon}};
        WriteFile(m_folder / "two.gdt", GdtFile({{"L", 1, {first, second}}}));
        Run("answer file " + (m_folder / "two.gdt").string() + "\nmenu 16 1");
        m_paste = m_session->Report()["context_menus"][1]["id"];
    }
    void TearDown() override {
        m_session.reset();
        std::filesystem::remove_all(m_folder);
    }
    void StartSession() {
        m_session = std::make_unique<DrawSession>();
        ASSERT_EQ(m_session->StartResult(), HOST_EXIT_OK) << m_session->Errors();
        Run(kView);
    }
    void Run(const std::string& script) {
        ASSERT_EQ(m_session->Run(script), HOST_EXIT_OK) << m_session->Errors() << "\n" << script;
    }
    tagGEOPOS At(int x, int y) {
        tagGEOPOS pos;
        HPI_PixelToPos(HPI_GetActiveView(), POINT{x, y}, &pos);
        return pos;
    }
    std::string Substituted(std::string script) {
        for (size_t at; (at = script.find("{paste}")) != std::string::npos;) {
            script.replace(at, 7, std::to_string(m_paste));
        }
        return script;
    }
    size_t Asked() { return m_session->Report()["modal"].size(); }
    // The drawing that a host of its own leaves after steps on the two
    // lines, so that no state of another run's plug-in reaches it; saved
    // afterwards, so that quitting asks nothing.
    json DrawingAfter(const std::string& steps) {
        TempDir dir;
        std::string script = std::string(kView) + "answer file " + (m_folder / "two.gdt").string() + "\nmenu 16 1\n" +
                             Substituted(steps) + "dump " + dir.File("dump.json") + "\nanswer file " +
                             dir.File("saved.gdt") + "\nmenu 80 1\n";
        WriteText(dir.File("script.txt"), script);
        RunResult result = RunAlveron(dir, "--plugin " + Quote(BinDir() + "/Draw.hpl") + " --profile " +
                                               Quote(dir.File("profile.ini")) + " --script " +
                                               Quote(dir.File("script.txt")));
        EXPECT_EQ(result.exitCode, HOST_EXIT_OK) << result.errors << script;
        json drawing = json::parse(ReadText(dir.File("dump.json")), nullptr, false);
        return drawing.is_discarded() ? json() : drawing;
    }

    std::filesystem::path m_folder;
    std::unique_ptr<DrawSession> m_session;
    int m_paste = 0;
};

// The first line selected by a click on its first vertex (which changes
// nothing else), the pointer then resting on its middle.
const char kSelectFirst[] = "move 100 100\nclick 100 100\nmove 200 100\n";
// The first line copied through its menu.
const char kCopyFirst[] = "move 200 100\nanswer command 23509\nrclick 200 100\n";
const char kLock[] = "click-control palette 23440\n";

struct KeyCase {
    const char* name;
    const char* before;   // on both ways
    const char* pointer;  // where the pointer rests for the key
    const char* answer;   // what the shortcut way asks, answered
    const char* keys;     // the shortcut way
    const char* byHand;   // the button's or the menu's way
    bool locked;          // stopped by the edit lock
};

// Undo and redo typed on the map and on the palette's buttons, where the
// focus stays after a click.
const KeyCase kKeyCases[] = {
    {"ctrl+Z undoes", "tool 2\ndrag 120 220 200 280\n", "", "", "key ctrl+Z\n", "click-control palette 23536\n",
     false},
    {"ctrl+Y redoes", "tool 2\ndrag 120 220 200 280\nclick-control palette 23536\n", "", "", "key ctrl+Y\n",
     "click-control palette 23537\n", false},
    {"ctrl+shift+Z redoes", "tool 2\ndrag 120 220 200 280\nclick-control palette 23536\nclick 350 280\n", "", "",
     "key ctrl+shift+Z\n", "click-control palette 23537\n", false},
    {"DELETE deletes the figure", kSelectFirst, "", "answer yes\n", "key DELETE\n",
     "answer command 23546\nanswer yes\nrclick 200 100\n", true},
    {"ctrl+C copies", kSelectFirst, "", "", "key ctrl+C\n", "answer command 23509\nrclick 200 100\n", true},
    {"ctrl+X cuts", kSelectFirst, "", "", "key ctrl+X\n", "answer command 23508\nrclick 200 100\n", true},
    {"ctrl+V pastes under the pointer", kCopyFirst, "move 250 250\n", "", "key ctrl+V\n",
     "answer command {paste}\nrclick 250 250\n", false},
    {"ctrl+V with the pointer off the map pastes in its middle", kCopyFirst, "hover palette 23401\n", "",
     "key ctrl+V\n", "answer command {paste}\nrclick 200 150\n", false},
};

TEST_F(Shortcuts, EachActsAsItsButtonOrMenuCommand) {
    for (const KeyCase& c : kKeyCases) {
        SCOPED_TRACE(c.name);
        std::string before = std::string(c.before) + c.pointer;
        json drawing = DrawingAfter(before);
        json keyed = DrawingAfter(before + c.answer + c.keys);
        json byHand = DrawingAfter(before + c.byHand);
        EXPECT_NE(keyed, drawing) << "the key did nothing";
        EXPECT_EQ(keyed, byHand) << json::diff(byHand, keyed).dump();
    }
}

// The figure menu does not open while the lock is set, so neither do its
// keys; the palette's undo and redo and the map menu's paste work locked,
// and so do theirs.
TEST_F(Shortcuts, TheEditLockStopsWhatItStopsForTheMouse) {
    for (const KeyCase& c : kKeyCases) {
        SCOPED_TRACE(c.name);
        // The click gives the map the keys again; locked, it selects nothing.
        std::string locked = std::string(c.before) + kLock + "click 350 280\n" + c.pointer;
        json drawing = DrawingAfter(locked);
        ASSERT_EQ(drawing["editLock"], 1);
        // Locked, Delete asks nothing: a question would find no answer.
        json keyed = DrawingAfter(locked + (c.locked ? "" : c.answer) + c.keys);
        if (c.locked) {
            EXPECT_EQ(keyed, drawing) << json::diff(drawing, keyed).dump();
            continue;
        }
        EXPECT_NE(keyed, drawing) << "the key did nothing";
        json byHand = DrawingAfter(locked + c.byHand);
        EXPECT_EQ(keyed, byHand) << json::diff(byHand, keyed).dump();
    }
}

TEST_F(Shortcuts, DeleteAsksAndNoKeepsTheFigure) {
    Run(kSelectFirst);
    json before = m_session->Dump();
    Run("answer no\nkey DELETE\n");
    json asked = m_session->Report()["modal"].back();
    EXPECT_EQ(asked["text"], "一本目\nを削除してよろしいですか？");
    EXPECT_EQ(asked["flags"], 0x34);
    EXPECT_EQ(m_session->Dump(), before);
}

// Without a selected figure the figure keys have nothing to act on.
TEST_F(Shortcuts, WithoutASelectionTheFigureKeysDoNothing) {
    json before = m_session->Dump();
    size_t asked = Asked();
    Run("move 200 100\nkey DELETE\nkey ctrl+C\nkey ctrl+X\nkey ctrl+V\n");
    EXPECT_EQ(m_session->Dump(), before);
    EXPECT_EQ(Asked(), asked);
}

// In a dialog's field Delete deletes a character and the control keys
// leave the drawing alone, whatever the field makes of them: the property
// sheet's name field and the layer list's rename dialog, with a figure
// selected and one on the clipboard.
TEST_F(Shortcuts, KeysInADialogsFieldGoToTheField) {
    Run(std::string(kSelectFirst) + "answer command 23509\nrclick 200 100\n" + "click-control palette 23529\n");
    // The menu forgets the figure under the pointer: the pointer comes back to it.
    const std::string sheet = "move 200 150\nmove 200 100\nanswer command " + std::to_string(kPropertiesCommand) +
                              "\nanswer dialog\n  type " + std::to_string(kNameField) + " abc\n";
    const std::string rename = "answer command 23568\nanswer dialog\n  type 23589 abc\n";
    struct DialogCase {
        const char* name;
        std::string open;
        std::string after;
    };
    const DialogCase cases[] = {{"property sheet", sheet, "rclick 200 100\n"}, {"rename", rename, "layer-menu 0\n"}};
    for (const DialogCase& c : cases) {
        SCOPED_TRACE(c.name);
        json before = m_session->Dump();
        size_t asked = Asked();
        Run(c.open + "  key ctrl+Z\n  key ctrl+X\n  key ctrl+V\n  key ctrl+C\n  key DELETE\n  cancel\nend\n" + c.after);
        EXPECT_EQ(m_session->Dump(), before) << json::diff(before, m_session->Dump()).dump();
        EXPECT_EQ(Asked(), asked + 2) << "no question but the menu and the dialog";
        Run(c.open + "  key HOME\n  key DELETE\n  ok\nend\n" + c.after);
    }
    json drawing = m_session->Dump();
    EXPECT_EQ(drawing["layers"][0]["figures"][0]["name"], "bc");
    EXPECT_EQ(drawing["layers"][0]["figures"][0]["inUse"], 1);
    EXPECT_EQ(drawing["layers"][0]["name"], "bc");
}

}  // namespace
