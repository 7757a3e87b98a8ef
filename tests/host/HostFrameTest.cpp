// The host's frame as a person uses it: the File menu dropped from the menu
// bar lists the plug-ins' items, Ctrl+O/N/S run them, the wheel zooms about
// the pointer and the status line names the place under it. Input goes in
// through the platform's input calls.
#include <gtest/gtest.h>

#include <vplatform/input.h>
#include <vplatform/modal_driver.h>
#include <vplatform/screen.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "HostServices.h"
#include "HostSession.h"
#include "HostTestSupport.h"

namespace {

// What ran, in order: the label of each item whose callback was run.
std::vector<std::string> g_ran;

// The id is filled in when SetUp registers the item, and ItemProc uses it to find the row again.
// Tests may change enabled while the item stays registered, because the callback reads it at each
// query.
struct TestItem {
    int positionCode;
    const char* label;
    UINT id = 0;
    bool enabled = true;
};

// The order differs from the File menu's on purpose: save-as is added first but must be listed
// last. Two items share the open position, so a test can tell the first from the second, and the
// last row's code 10 must stay out of the File menu.
TestItem g_items[] = {
    {HPI_MENUPOS_FILE_SAVEAS, "SaveAsDrawing"}, {HPI_MENUPOS_FILE_OPEN, "OpenDrawing"},
    {HPI_MENUPOS_FILE_OPEN, "AddDrawing"},      {HPI_MENUPOS_FILE_NEW, "NewDrawing"},
    {HPI_MENUPOS_FILE_SAVE, "SaveDrawing"},     {10, "NotAFileItem"},
};

// One callback serves every row and tells them apart by id; an id that matches no row does
// nothing. For HPI_MENU_ENABLED the answer goes through lparam, which points to an int, and not
// through the return value.
LRESULT CALLBACK ItemProc(int code, WPARAM id, LPARAM lparam) {
    for (const TestItem& item : g_items) {
        if (item.id != id) continue;
        if (code == HPI_MENU_RUN) g_ran.push_back(item.label);
        if (code == HPI_MENU_ENABLED) *reinterpret_cast<int*>(lparam) = item.enabled ? 1 : 0;
    }
    return 0;
}

// Members are destroyed in reverse order, so the session ends while the error stream it refers to
// and the folder holding its profile still exist. Keep m_session last.
class HostFrame : public ::testing::Test {
protected:
    void SetUp() override {
        WriteText(m_dir.File("testplugin.ini"), "[testplugin]\n");
        HostOptions options;
        options.pluginPath = TestPluginPath();
        options.profilePath = m_dir.File("testplugin.ini");
        options.showFrame = true;
        ASSERT_EQ(m_session.Start(options), HOST_EXIT_OK) << m_errors.str();
        // g_items outlives each session, so every test registers the rows again and overwrites the
        // ids of the test before.
        for (TestItem& item : g_items) item.id = HPI_AddMenu(HostSession::PLUGIN_ID, item.positionCode, item.label, ItemProc);
        g_ran.clear();
    }

    // The point is passed by value, so the conversion in place leaves the caller's client point
    // unchanged.
    static POINT OnScreen(HWND window, POINT client) {
        ClientToScreen(window, &client);
        return client;
    }
    // Input calls take screen coordinates, so the client point is converted first. Pumping here
    // lets the window handle the move before a button or wheel event follows.
    static void MoveTo(HWND window, POINT client) {
        POINT at = OnScreen(window, client);
        vp::InputPointerMove(at.x, at.y);
        vp::PumpMessages();
    }
    // Each key is handled before the next, as a person types them.
    static void Chord(UINT modifier, UINT key) {
        vp::InputKeyDown(modifier);
        vp::PumpMessages();
        vp::InputKeyDown(key);
        vp::PumpMessages();
        vp::InputKeyUp(key);
        vp::PumpMessages();
        // The modifier comes up last, so both the press and the release of the key find it held.
        vp::InputKeyUp(modifier);
        vp::PumpMessages();
    }
    // Takes client pixels of the map view, the same ones the tests hand to MoveTo, so a place can
    // be compared with what the pointer is over.
    static tagGEOPOS PixelPos(POINT pixel) {
        tagGEOPOS pos{};
        HPI_PixelToPos(MapSession::VIEW_ID, pixel, &pos);
        return pos;
    }

    TempDir m_dir;
    std::ostringstream m_errors;
    HostSession m_session{g_host, m_errors};
};

TEST_F(HostFrame, ClickOnFileTitleListsThePluginsFileItemsAndRunsTheChosenOne) {
    HWND bar = g_host.Windows().menuBar;
    ASSERT_NE(bar, nullptr);
    std::vector<FileMenuEntry> entries = g_host.Frame().FileMenuEntries();
    ASSERT_EQ(entries.size(), 5u);
    // Open, new, save, save as: whatever order the items were added in.
    const char* expected[] = {"OpenDrawing", "AddDrawing", "NewDrawing", "SaveDrawing", "SaveAsDrawing"};
    UINT addCommand = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        EXPECT_NE(entries[i].label.find(expected[i]), std::string::npos) << entries[i].label;
        // rfind with start 0 finds a match only at the very beginning, so this checks that the
        // label starts with the verb of its position.
        EXPECT_EQ(entries[i].label.rfind(FileMenuVerb(entries[i].positionCode), 0), 0u) << entries[i].label;
        // The command is read from the frame's own entry. Choosing the second open item shows that
        // the command decides what runs, not the position the two items share.
        if (std::string(expected[i]) == "AddDrawing") addCommand = entries[i].command;
    }

    // Earlier requests are dropped so that the count of one below covers this click alone.
    vp::GetModalDriver().ClearRequests();
    // The answer must be queued before the click, because the menu asks for it while the messages
    // are being pumped.
    vp::GetModalDriver().QueueAnswer(vp::ModalAnswer{"command", "", 0, addCommand});
    MoveTo(bar, POINT{20, 10});
    vp::InputButtonDown(vp::MouseButton::Left);
    vp::InputButtonUp(vp::MouseButton::Left);
    vp::PumpMessages();

    ASSERT_EQ(vp::GetModalDriver().Requests().size(), 1u);
    const vp::ModalRequest& menu = vp::GetModalDriver().Requests()[0];
    EXPECT_EQ(menu.kind, "menu");
    for (const char* label : expected) EXPECT_NE(menu.text.find(label), std::string::npos) << menu.text;
    EXPECT_EQ(menu.text.find("NotAFileItem"), std::string::npos) << menu.text;
    EXPECT_NE(menu.text.find(HOST_QUIT_LABEL), std::string::npos) << menu.text;
    EXPECT_EQ(g_ran, std::vector<std::string>{"AddDrawing"});
    // Nothing pending means the menu really took the queued answer.
    EXPECT_EQ(vp::GetModalDriver().PendingAnswers(), 0u);
}

TEST_F(HostFrame, TitlesAreCodePage932) {
    EXPECT_STREQ(HOST_FILE_MENU_TITLE, "\x83\x74\x83\x40\x83\x43\x83\x8B(&F)");  // ファイル(&F)
    EXPECT_STREQ(HOST_QUIT_LABEL, "\x8F\x49\x97\xB9(&X)");                          // 終了(&X)
    EXPECT_STREQ(FileMenuVerb(HPI_MENUPOS_FILE_OPEN), "\x8A\x4A\x82\xAD");               // 開く
    // A position outside the File menu gives an empty string, not null; EXPECT_STREQ treats the
    // two as different.
    EXPECT_STREQ(FileMenuVerb(10), "");
}

TEST_F(HostFrame, QuitFromTheFileMenuIsAskedOfTheFrontEnd) {
    vp::GetModalDriver().QueueAnswer(vp::ModalAnswer{"command", "", 0, HOST_FILE_COMMAND_QUIT});
    EXPECT_FALSE(g_host.Frame().TakeQuitRequest());
    MoveTo(g_host.Windows().menuBar, POINT{20, 10});
    vp::InputButtonDown(vp::MouseButton::Left);
    vp::PumpMessages();
    EXPECT_TRUE(g_host.Frame().TakeQuitRequest());
    // Taking the request clears it, so one choice of Quit gives true once and then false.
    EXPECT_FALSE(g_host.Frame().TakeQuitRequest());
    EXPECT_TRUE(g_ran.empty());
}

TEST_F(HostFrame, CtrlShortcutsRunTheFirstOpenNewAndSaveItems) {
    struct Case {
        UINT key;
        const char* runs;
    } cases[] = {{'S', "SaveDrawing"}, {'O', "OpenDrawing"}, {'N', "NewDrawing"}};
    // Ctrl+O has two candidates, OpenDrawing and AddDrawing; comparing the whole list proves that
    // only the one added first runs.
    for (const Case& c : cases) {
        g_ran.clear();
        Chord(VK_CONTROL, c.key);
        EXPECT_EQ(g_ran, std::vector<std::string>{c.runs}) << static_cast<char>(c.key);
    }
    // The letter alone is no shortcut, and a disabled item does not run.
    g_ran.clear();
    vp::InputKeyDown('S');
    vp::PumpMessages();
    EXPECT_TRUE(g_ran.empty());
    for (TestItem& item : g_items)
        if (item.positionCode == HPI_MENUPOS_FILE_SAVE) item.enabled = false;
    Chord(VK_CONTROL, 'S');
    EXPECT_TRUE(g_ran.empty());
    // The table is shared by all tests, so the flag is put back for those that run later.
    for (TestItem& item : g_items) item.enabled = true;
}

TEST_F(HostFrame, AltF4AsksToQuit) {
    Chord(VK_MENU, VK_F4);
    EXPECT_TRUE(g_host.Frame().TakeQuitRequest());
}

TEST_F(HostFrame, WheelZoomKeepsThePlaceUnderThePointer) {
    HWND view = g_host.Windows().mapView;
    double zoom = g_host.Map().View().Zoom();
    struct Case {
        POINT pixel;
        int delta;
        double zoomStep;
    } cases[] = {{{100, 80}, 120, 1}, {{500, 400}, -240, -2}, {{10, 600}, 120, 1}};
    // The view is not reset between cases, so zoom keeps a running total. A wheel delta of 120 is
    // one step: from 14 the cases lead to 15, 13 and 14 again.
    for (const Case& c : cases) {
        tagGEOPOS before = PixelPos(c.pixel);
        MoveTo(view, c.pixel);
        vp::InputWheel(c.delta);
        vp::PumpMessages();
        zoom += c.zoomStep;
        EXPECT_DOUBLE_EQ(g_host.Map().View().Zoom(), zoom);
        tagGEOPOS after = PixelPos(c.pixel);
        EXPECT_NEAR(after.lat, before.lat, 1e-9) << c.pixel.x << "," << c.pixel.y;
        EXPECT_NEAR(after.lon, before.lon, 1e-9) << c.pixel.x << "," << c.pixel.y;
        // Another pixel did move: the zoom is about this point, not the centre.
        tagGEOPOS elsewhere = PixelPos(POINT{c.pixel.x + 50, c.pixel.y});
        EXPECT_GT(std::fabs(elsewhere.lon - after.lon), 0.0);
    }
}

TEST_F(HostFrame, StatusLineShowsThePlaceUnderThePointerAndTheZoom) {
    EXPECT_EQ(FormatLatLon(35.68123, 139.76712), "35.68123 N 139.76712 E");
    // The sign becomes the letter: -33.5 reads as 33.50000 S.
    EXPECT_EQ(FormatLatLon(-33.5, -70.25), "33.50000 S 70.25000 W");

    HWND view = g_host.Windows().mapView;
    POINT pixel{123, 45};
    MoveTo(view, pixel);
    tagGEOPOS pos = PixelPos(pixel);
    EXPECT_EQ(g_host.Frame().StatusText(), FormatLatLon(pos.lat, pos.lon) + "   zoom 14");
    vp::InputWheel(120);
    vp::PumpMessages();
    EXPECT_NE(g_host.Frame().StatusText().find("zoom 15"), std::string::npos) << g_host.Frame().StatusText();

    // East of the 180th meridian in a view centred west of it, the place
    // reads as a west longitude.
    g_host.Map().View().SetCentre(tagGEOPOS{0, 179.9});
    g_host.Map().View().SetZoom(8);
    // The centre is 0.1 degrees short of the meridian, so 200 pixels to the right of the middle
    // must span more than that at zoom 8.
    POINT east{g_host.Map().View().ViewSize().cx / 2 + 200, 45};
    MoveTo(view, east);
    tagGEOPOS beyond = PixelPos(east);
    // Positions from pixels run on past 180 instead of wrapping, and the expected text subtracts
    // 360: 181 would read as 179 W. The assertion makes sure the case really crosses the meridian.
    ASSERT_GT(beyond.lon, 180.0);
    EXPECT_EQ(g_host.Frame().StatusText(), FormatLatLon(beyond.lat, beyond.lon - 360.0) + "   zoom 8");
}

TEST_F(HostFrame, StripsTakeTheirHeightAndViewVerbStillSizesTheMapView) {
    RECT main{};
    GetClientRect(g_host.Windows().main, &main);
    SIZE view = g_host.Map().View().ViewSize();
    // A client rectangle starts at 0, so its bottom is the height shared by the two strips and the
    // map view.
    EXPECT_EQ(view.cy, main.bottom - HOST_MENU_BAR_HEIGHT - HOST_STATUS_LINE_HEIGHT);
    RECT bar{};
    GetWindowRect(g_host.Windows().menuBar, &bar);
    RECT mapOnScreen{};
    GetWindowRect(g_host.Windows().mapView, &mapOnScreen);
    EXPECT_EQ(mapOnScreen.top, bar.bottom);

    ASSERT_EQ(m_session.RunScript("view 500 300\n", "frame.script", false), HOST_EXIT_OK) << m_errors.str();
    EXPECT_EQ(g_host.Map().View().ViewSize().cx, 500);
    EXPECT_EQ(g_host.Map().View().ViewSize().cy, 300);
}

TEST_F(HostFrame, AnEmptyFeatureBarShowsTheFaceColour) {
    HWND bar = g_host.Windows().featureBar;
    ASSERT_NE(bar, nullptr);
    // A child window would cover the bar's own background, and the pixels below would then say
    // nothing about it.
    ASSERT_EQ(GetWindow(bar, GW_CHILD), nullptr) << "the test plug-in puts nothing in the feature bar";
    vp::PumpMessages();
    RECT rect{};
    GetWindowRect(bar, &rect);
    // The right and bottom of a window rectangle lie just outside it, hence the 1 subtracted for
    // the last pixel.
    POINT points[] = {{rect.left, rect.top},
                      {rect.right - 1, rect.bottom - 1},
                      {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2}};
    for (POINT at : points)
        EXPECT_EQ(vp::GetScreenPixel(at.x, at.y), GetSysColor(COLOR_BTNFACE)) << at.x << "," << at.y;
}

}  // namespace
