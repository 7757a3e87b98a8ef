// The host run in-process with the tests' plug-in: start, script, report,
// refusal and quit.
#include <gtest/gtest.h>

#include <vplatform/modal_driver.h>

#include <windows.h>

#include <sstream>
#include <vector>

#include "common/Cp932.h"
#include "HostServices.h"
#include "HostSession.h"
#include "HostTestSupport.h"

namespace {

// Starts a host session around the test plug-in, feeds it short scripts and judges the outcome by
// the JSON report, the error stream, the plug-in's profile and the recorded message boxes. A test
// calls Start first, passing profile text when the plug-in should behave differently, and then
// Run. Each test has its own temporary directory for the profile and reports, while the session
// works on the shared g_host. The session holds a reference to m_errors, so that stream must stay
// declared before it.
class Session : public ::testing::Test {
protected:
    int Start(const std::string& profileText = "") {
        // The plug-in reads settings such as "refuse" during Init, so the profile has to be on
        // disk before the session starts. With empty text no file is written.
        if (!profileText.empty()) WriteText(ProfilePath(), profileText);
        HostOptions options;
        options.pluginPath = TestPluginPath();
        options.profilePath = ProfilePath();
        options.hostVersion = 7900;
        return m_session.Start(options);
    }
    std::string ProfilePath() const { return m_dir.File("testplugin.ini"); }
    std::string Run(const std::string& script, int expectedExit) {
        EXPECT_EQ(m_session.RunScript(script, "t.script"), expectedExit) << m_errors.str();
        // The stream is never cleared, so the text returned covers everything since the test
        // began, not just this script.
        return m_errors.str();
    }

    TempDir m_dir;
    std::ostringstream m_errors;
    HostSession m_session{g_host, m_errors};
};

TEST_F(Session, ReportShowsWhatThePluginRegistered) {
    ASSERT_EQ(Start(), HOST_EXIT_OK) << m_errors.str();
    std::string report = m_dir.File("report.json");
    // The answer is given before the menu item runs, because the item opens a message box that
    // needs it at once.
    Run("# menu with a question\nanswer yes\nmenu 10 1\nreport " + report + "\nquit\n", HOST_EXIT_OK);

    std::string json = ReadText(report);
    const char* expected[] = {
        "\"version\": 7900",
        "\"name\": \"テストプラグイン\"",
        "\"copyright\": \"(C) Velmora テスト\"",
        "\"loaded\": true",
        "\"code\": 10",
        "\"text\": \"テスト項目\"",
        "\"text\": \"地図メニュー\"",
        "\"kind\": 7",
        "\"flags\": 5",
        "\"name\": \"Alveron\"",
        "\"name\": \"MapView\"",
        "\"text\": \"続けますか\"",
        "\"caption\": \"テスト\"",
        "\"answer\": \"はい\"",
        "\"runs\": \"1\"",
        "\"search_ready\": \"1\"",
    };
    // These are substring checks, so they show that each piece is present but not where it sits in
    // the report.
    for (const char* piece : expected) EXPECT_NE(json.find(piece), std::string::npos) << piece << "\n" << json;
    EXPECT_EQ(json.find("\"closed\""), std::string::npos);  // the report came before quit
    EXPECT_EQ(m_session.Closed(), 1);
    EXPECT_TRUE(m_session.Ended());
}

TEST_F(Session, InfoRecordHoldsThePluginsCodePage932Text) {
    ASSERT_EQ(Start(), HOST_EXIT_OK);
    std::string name;
    // The plug-in's literals are compiled as code page 932 and this file's are UTF-8, so the
    // expected name is converted before the bytes are compared.
    ASSERT_TRUE(Utf8ToCp932("テストプラグイン", &name));
    EXPECT_EQ(std::string(m_session.Info().name), name);
    // The plug-in fills this in from sizeof, so a change to the record's layout shows up here.
    EXPECT_EQ(m_session.Info().size, 280u);
    EXPECT_EQ(m_session.Info().flags, 1u);
}

TEST_F(Session, RefusedPluginIsNeverLoaded) {
    // A refusal by Init is not a start failure; Start still returns HOST_EXIT_OK.
    ASSERT_EQ(Start("[testplugin]\nrefuse=1\n"), HOST_EXIT_OK) << m_errors.str();
    EXPECT_TRUE(m_session.PluginRefused());
    EXPECT_FALSE(m_session.PluginLoaded());
    const Profile* profile = g_host.Profiles().FindProfile(HostSession::PLUGIN_ID);
    ASSERT_NE(profile, nullptr);
    EXPECT_FALSE(profile->Has("loaded"));
    // Load is what adds the menu items and writes "loaded", so finding neither shows that it was
    // not called.
    EXPECT_TRUE(g_host.Registry().MenuItems(10).empty());

    const auto& requests = vp::GetModalDriver().Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(Cp932ToUtf8(requests[0].text), "このバージョンのホストでは動きません");

    // The host runs on without it and quits without asking it.
    std::string report = m_dir.File("r.json");
    Run("report " + report + "\n", HOST_EXIT_OK);
    EXPECT_NE(ReadText(report).find("\"refused\": true"), std::string::npos);
    // No value means Close was never asked, which differs from a stored 0, the plug-in's answer
    // that it wants to stay open.
    EXPECT_FALSE(m_session.Closed().has_value());
    EXPECT_FALSE(profile->Has("released"));
}

TEST_F(Session, SearchCollectsTheHooksResults) {
    ASSERT_EQ(Start(), HOST_EXIT_OK);
    std::string report = m_dir.File("r.json");
    // The search text runs to the end of the line, so its space reaches the hook intact.
    Run("search 東京 駅\nreport " + report + "\n", HOST_EXIT_OK);
    std::string json = ReadText(report);
    EXPECT_NE(json.find("\"text\": \"東京 駅\""), std::string::npos) << json;
    EXPECT_NE(json.find("\"label\": \"駅\""), std::string::npos);
    // Both coordinates are exact in binary, so they print without rounding digits.
    EXPECT_NE(json.find("\"lat\": 35.5"), std::string::npos);
    EXPECT_NE(json.find("\"lon\": 139.25"), std::string::npos);
    EXPECT_NE(json.find("\"name\": \"駅名\""), std::string::npos);
}

TEST_F(Session, SearchAnswerWithoutArrayIsReportedNotTrusted) {
    ASSERT_EQ(Start(), HOST_EXIT_OK);
    // The first search succeeds and the second answers 3 results with a null array. The bad answer
    // is written to the error stream without failing the script, and the results of the first
    // search must not survive it.
    std::string errors = Run("search 東京\nsearch broken\n", HOST_EXIT_OK);
    EXPECT_NE(errors.find("3 results without an array"), std::string::npos) << errors;
    EXPECT_TRUE(g_host.Search().Results().empty());
}

TEST_F(Session, CloseAnsweringZeroKeepsTheHostRunning) {
    ASSERT_EQ(Start("[testplugin]\nkeep_open=1\n"), HOST_EXIT_OK);
    std::string report = m_dir.File("r.json");
    // With Close answering 0 the script goes on past quit, so the report on the next line is still
    // written and shows the refusal.
    std::string errors = Run("quit\nreport " + report + "\n", HOST_EXIT_OK);
    EXPECT_NE(ReadText(report).find("\"closed\": 0"), std::string::npos);
    EXPECT_NE(errors.find("kept the host open"), std::string::npos) << errors;
    EXPECT_FALSE(m_session.Ended());
    EXPECT_FALSE(g_host.Profiles().FindProfile(HostSession::PLUGIN_ID)->Has("released"));
}

TEST_F(Session, QuitReleasesThePlugin) {
    ASSERT_EQ(Start(), HOST_EXIT_OK);
    Run("quit\nmenu 99 1\n", HOST_EXIT_OK);  // the script stops at quit
    EXPECT_TRUE(m_session.Ended());
    // Release writes this key, so its presence shows that quitting went all the way through.
    EXPECT_TRUE(g_host.Profiles().FindProfile(HostSession::PLUGIN_ID)->Has("released"));
}

TEST_F(Session, FileAnswerReachesThePluginAsCodePage932) {
    ASSERT_EQ(Start(), HOST_EXIT_OK);
    std::string report = m_dir.File("r.json");
    // Item 2 opens the save dialog, which takes the path answered beforehand, space included. The
    // profile keeps the code page 932 bytes, while the report shows the same path in UTF-8.
    Run("answer file /tmp/図面 一.vdr\nmenu 10 2\nreport " + report + "\n", HOST_EXIT_OK);
    std::string expected;
    ASSERT_TRUE(Utf8ToCp932("/tmp/図面 一.vdr", &expected));
    const std::string* saved = g_host.Profiles().FindProfile(HostSession::PLUGIN_ID)->Find("saved");
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(*saved, expected);
    EXPECT_NE(ReadText(report).find("\"saved\": \"/tmp/図面 一.vdr\""), std::string::npos);
}

TEST_F(Session, DisabledMenuItemIsNotRun) {
    ASSERT_EQ(Start("[testplugin]\nmenu_disabled=1\n"), HOST_EXIT_OK);
    // The plug-in reports the item as disabled, so the host refuses the script line as a usage
    // error. The missing "runs" key shows that the item's callback was not told to run.
    std::string errors = Run("menu 10 1\n", HOST_EXIT_USAGE);
    EXPECT_NE(errors.find("t.script:1: menu: menu item 1 under position code 10 is disabled"), std::string::npos)
        << errors;
    EXPECT_FALSE(g_host.Profiles().FindProfile(HostSession::PLUGIN_ID)->Has("runs"));
}

// When a timer set before the script fired, on the platform's clock.
std::vector<DWORD> g_timerTimes;
void CALLBACK RecordTimer(HWND, UINT, UINT_PTR, DWORD time) { g_timerTimes.push_back(time); }

TEST_F(Session, WaitLetsTimePassSoTimersFireOnTheWay) {
    ASSERT_EQ(Start(), HOST_EXIT_OK);
    DWORD start = GetTickCount();
    UINT_PTR timer = SetTimer(nullptr, 0, 100, RecordTimer);
    // The first wait ends at 99 ms, just short of the 100 ms period. The second brings the total
    // to 400, so the timer fires at 100, 200, 300 and 400, the last exactly at the end of the
    // wait. Firing only once a wait was over would give other times.
    Run("wait 99\nwait 301\n", HOST_EXIT_OK);
    // The timer repeats until it is killed, and would otherwise go on adding times after this
    // test.
    KillTimer(nullptr, timer);
    EXPECT_EQ(g_timerTimes, (std::vector<DWORD>{start + 100, start + 200, start + 300, start + 400}))
        << "once at each period, none in the first 99 ms";
}

TEST_F(Session, WaitRefusesANegativeTime) {
    ASSERT_EQ(Start(), HOST_EXIT_OK);
    std::string errors = Run("wait -5\n", HOST_EXIT_USAGE);
    EXPECT_NE(errors.find("t.script:1: wait: MS must be a whole number"), std::string::npos) << errors;
}

}  // namespace
