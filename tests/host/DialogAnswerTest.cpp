// The script's answers for the colour dialog and for a modal dialog with an
// edit control, reaching the test plug-in's own dialogs through the host.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <vplatform/modal_driver.h>

#include <sstream>

#include "common/Cp932.h"
#include "HostServices.h"
#include "HostSession.h"
#include "HostTestSupport.h"

namespace {

// Runs short scripts in a live host session against the test plug-in's dialogs and judges them
// from two sides: the value the plug-in then keeps in its profile, and the JSON report of the
// dialogs the host saw. SetUp has to start the session first, with a temporary profile that turns
// the dialogs on and fixes the initial colour. Runs within one test share that session, so stored
// values and reported dialogs carry over from one run to the next, and error text gathers in one
// stream until a test empties it.
class DialogAnswers : public ::testing::Test {
protected:
    void SetUp() override {
        WriteText(m_dir.File("testplugin.ini"), "[testplugin]\ndialogs=1\ncolour_init=C08040\n");
        HostOptions options;
        options.pluginPath = TestPluginPath();
        options.profilePath = m_dir.File("testplugin.ini");
        ASSERT_EQ(m_session.Start(options), HOST_EXIT_OK) << m_errors.str();
    }
    // The name "d.script" is what error messages put before the line number, as in "d.script:2:".
    int Run(const std::string& script) { return m_session.RunScript(script, "d.script", false); }
    // A value the plug-in stored, in UTF-8.
    static std::string Stored(const char* key) {
        // A missing key gives "(none)", so it can't be mistaken for a key stored with an empty
        // value. The plug-in's profile must already exist, since the result of FindProfile is used
        // unchecked.
        const std::string* value = g_host.Profiles().FindProfile(HostSession::PLUGIN_ID)->Find(key);
        return value ? Cp932ToUtf8(*value) : "(none)";
    }
    nlohmann::json Report() {
        std::string path = m_dir.File("report.json");
        // EXPECT rather than ASSERT, because gtest's fatal assertions work only in functions
        // returning void.
        EXPECT_EQ(Run("report " + path + "\n"), HOST_EXIT_OK) << m_errors.str();
        return nlohmann::json::parse(ReadText(path));
    }

    TempDir m_dir;
    std::ostringstream m_errors;
    // Declared last because it takes a reference to m_errors: members are built in order and
    // destroyed in reverse, so the stream and the directory outlast the session.
    HostSession m_session{g_host, m_errors};
};

TEST_F(DialogAnswers, AnswerColourConfirmsTheColourDialogAndTheReportShowsWhatItOpenedWith) {
    ASSERT_EQ(Run("answer colour 12ab3F\nmenu 20 1\n"), HOST_EXIT_OK) << m_errors.str();
    // The script's mixed-case 12ab3F comes back in upper case.
    EXPECT_EQ(Stored("colour"), "12AB3F");
    ASSERT_EQ(Run("answer cancel\nmenu 20 1\n"), HOST_EXIT_OK) << m_errors.str();
    EXPECT_EQ(Stored("colour"), "cancelled");

    nlohmann::json modal = Report()["modal"];
    // One entry for each of the two runs above; the cancelled dialog is reported too.
    ASSERT_EQ(modal.size(), 2u);
    EXPECT_EQ(modal[0]["kind"], "colour");
    EXPECT_EQ(modal[0]["text"], "C08040");
    EXPECT_EQ(modal[0]["flags"], CC_RGBINIT | CC_FULLOPEN);
    ASSERT_EQ(modal[0]["customColours"].size(), 16u);
    // The colour_init value from SetUp is both the selected colour and the first of the 16 custom
    // colours a Windows colour dialog holds.
    EXPECT_EQ(modal[0]["customColours"][0], "C08040");
    EXPECT_EQ(modal[0]["customColours"][15], "000000");
}

TEST_F(DialogAnswers, BadColourIsAScriptErrorAndAWrongAnswerIsUnanswered) {
    // Five digits, letters beyond F, no value at all, and seven digits.
    for (const char* bad : {"answer colour 12AB3", "answer colour GG0000", "answer colour", "answer colour 1234567"}) {
        // Without this, the message of an earlier row would still be in the stream and satisfy the
        // search.
        m_errors.str("");
        EXPECT_EQ(Run(std::string(bad) + "\n"), HOST_EXIT_USAGE) << bad;
        EXPECT_NE(m_errors.str().find("RRGGBB"), std::string::npos) << m_errors.str();
    }
    m_errors.str("");
    // "yes" is a valid answer in itself, so the script parses; the mismatch shows only when the
    // colour dialog opens, hence the modal exit code and not the usage one.
    EXPECT_EQ(Run("answer yes\nmenu 20 1\n"), HOST_EXIT_MODAL);
    EXPECT_NE(m_errors.str().find("colour dialog \"C08040\": answer \"yes\" does not fit"), std::string::npos)
        << m_errors.str();
}

TEST_F(DialogAnswers, AnswerTextTypesOverTheEditAndPressesOk) {
    ASSERT_EQ(Run("answer text 新しい レイヤー A\nmenu 20 2\n"), HOST_EXIT_OK) << m_errors.str();
    EXPECT_EQ(Stored("name"), "新しい レイヤー A") << "the old name was selected and typed over";
    nlohmann::json modal = Report()["modal"];
    ASSERT_EQ(modal.size(), 1u);
    EXPECT_EQ(modal[0]["kind"], "dialog");
    EXPECT_EQ(modal[0]["caption"], "名前変更");

    // An empty text clears the name; cancel keeps the dialog's answer apart.
    ASSERT_EQ(Run("answer text\nmenu 20 2\n"), HOST_EXIT_OK) << m_errors.str();
    // Empty, not "(none)": the key was written with an empty value.
    EXPECT_EQ(Stored("name"), "");
    ASSERT_EQ(Run("answer cancel\nmenu 20 2\n"), HOST_EXIT_OK) << m_errors.str();
    EXPECT_EQ(Stored("name"), "cancelled");
}

TEST_F(DialogAnswers, AnswerTextFitsNoColourDialog) {
    EXPECT_EQ(Run("answer text abc\nmenu 20 1\n"), HOST_EXIT_MODAL);
    EXPECT_NE(m_errors.str().find("answer \"text\" does not fit"), std::string::npos) << m_errors.str();
}

// A block of steps works the dialog through its controls as a person
// would: typed keys, a caret move, a key that deletes, then OK.
TEST_F(DialogAnswers, ADialogBlockWorksTheControlsStepByStep) {
    // Both files are written between the edits and the ok step, so they show the dialog while it
    // is still open.
    std::string picture = m_dir.File("dialog.png");
    std::string inside = m_dir.File("inside.json");
    ASSERT_EQ(Run("answer dialog\n"
                  "  type 30 道路\n"
                  "  key LEFT\n"
                  "  key BACK\n"
                  "  # a comment inside the block\n"
                  "  screenshot " + picture + "\n"
                  "  report " + inside + "\n"
                  "  ok\n"
                  "end\n"
                  "menu 20 2\n"),
              HOST_EXIT_OK)
        << m_errors.str();
    EXPECT_EQ(Stored("name"), "路") << "the caret went back over 路 and BACK took 道";
    nlohmann::json report = nlohmann::json::parse(ReadText(inside));
    ASSERT_EQ(report["dialogs"].size(), 1u);
    EXPECT_EQ(report["dialogs"][0]["caption"], "名前変更");
    // Without this flag the test would pass even if the report left control 30 out, as the checks
    // in the loop would not run.
    bool listed = false;
    for (const nlohmann::json& control : report["dialogs"][0]["controls"]) {
        if (control["id"] == 30) {
            listed = true;
            EXPECT_EQ(control["kind"], "Edit");
            EXPECT_EQ(control["text"], "路");
        }
    }
    EXPECT_TRUE(listed);
    PngImage shot;
    ASSERT_TRUE(ReadPng(picture, &shot));
    EXPECT_GT(shot.width, 50);
    EXPECT_TRUE(Report()["dialogs"].empty()) << "closed after its steps";
}

// The first three scripts fail while the block is being read and give the usage code; the last two
// are well formed and fail only once the dialog is up.
TEST_F(DialogAnswers, DialogBlocksNameWhatIsWrong) {
    struct Case {
        const char* script;
        int exit;
        const char* says;
    } const cases[] = {
        {"answer dialog\n  ok\n", HOST_EXIT_USAGE, "d.script:1: answer dialog: no 'end' closes the block"},
        {"answer dialog\n  press 30\nend\n", HOST_EXIT_USAGE, "d.script:2: answer dialog: unknown dialog step 'press'"},
        {"answer dialog\n  pick 30\nend\n", HOST_EXIT_USAGE, "missing argument; usage: pick ID INDEX"},
        {"answer dialog\n  type 30 x\nend\nmenu 20 2\n", HOST_EXIT_MODAL, "still open after its steps"},
        {"answer dialog\n  click 99\n  ok\nend\nmenu 20 2\n", HOST_EXIT_MODAL,
         "step 'click 99': the dialog has no control 99"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        m_errors.str("");
        // The driver outlives a script run, so a failure or an unused answer from one row is
        // cleared before the next.
        vp::GetModalDriver().ClearFailure();
        vp::GetModalDriver().ClearAnswers();
        EXPECT_EQ(Run(c.script), c.exit);
        EXPECT_NE(m_errors.str().find(c.says), std::string::npos) << m_errors.str();
    }
    // The failed click in the last row ends the steps before its ok is reached, so the edit's text
    // is not stored.
    EXPECT_EQ(Stored("name"), "cancelled") << "no step list pressed OK";
}

}  // namespace
