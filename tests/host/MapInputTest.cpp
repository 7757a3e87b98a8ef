// Input on the map view as the host routes it: which layer and hook codes a
// move, press, release, double-click, right click, cursor request and
// Escape become, with which pixels and positions; the host's own handling
// when nobody takes them (scrolling, the map menu, the arrow); the
// rubber-band tools; the input verbs.
#include <gtest/gtest.h>

#include <vplatform/input.h>
#include <vplatform/modal_driver.h>
#include <vplatform/observe.h>
#include <vplatform/screen.h>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "common/Cp932.h"
#include "HostServices.h"
#include "HostSession.h"
#include "HostTestSupport.h"

namespace {

std::string PosText(const tagGEOPOS& pos) {
    // Seventeen significant digits tell any two different doubles apart, so comparing log entries
    // as text compares the positions exactly.
    char text[80];
    std::snprintf(text, sizeof text, "%.17g %.17g", pos.lat, pos.lon);
    return text;
}

// Answers for view 1 as it stands at the time of the call. After a scroll the same pixel gives
// another position, so a test that moves the map has to ask before the move.
tagGEOPOS PixelPos(int x, int y) {
    tagGEOPOS pos{};
    HPI_PixelToPos(1, POINT{x, y}, &pos);
    return pos;
}

// How the test plug-in logs a record: pixels, and the position under them
// when the record carries one.
std::string Entry(const char* tag, int x, int y, bool withPos) {
    // Entry("L601", 30, 40, true) gives "L601 30 40" followed by latitude and longitude; with
    // false the text stops after the 40.
    std::string text = std::string(tag) + " " + std::to_string(x) + " " + std::to_string(y);
    return withPos ? text + " " + PosText(PixelPos(x, y)) : text;
}

Profile& PluginProfile() { return *g_host.Profiles().FindProfile(HostSession::PLUGIN_ID); }

// Appends to the test plug-in's log, so a layer or hook of the test's own
// shows where it was called among the plug-in's entries.
void LogBeside(const std::string& entry) {
    // Entries are joined by semicolons, which Events splits at. The first entry goes in without
    // one, as a leading semicolon would read back as an empty entry.
    const std::string* events = PluginProfile().Find("events");
    PluginProfile().Write("events", events && !events->empty() ? *events + ";" + entry : entry);
}

// Logs the code and x alone, such as "T601 30". It returns 0 even for a press, so it never counts
// as having handled one and the host goes on to hook code 310.
LRESULT CALLBACK SecondLayer(int code, WPARAM, LPARAM lparam) {
    if (code == LAYER_MOUSEMOVE || code == LAYER_LBUTTONDOWN) {
        const auto* data = reinterpret_cast<const int*>(lparam);
        // 601 carries x, y at 0 and 4; 602 at 4 and 8.
        int x = code == LAYER_MOUSEMOVE ? data[0] : data[1];
        LogBeside("T" + std::to_string(code) + " " + std::to_string(x));
    }
    return 0;
}

// Leaves an entry starting with T if a finished line, box or ellipse is ever reported to this
// hook. The line tool test registers it and expects no such entry.
LRESULT CALLBACK OtherPluginsHook(int code, WPARAM, LPARAM) {
    if (code == MAPHOOK_LINEDONE || code == MAPHOOK_BOXDONE || code == MAPHOOK_ELLIPSEDONE)
        LogBeside("T" + std::to_string(code));
    return 0;
}

class MapInput : public ::testing::Test {
protected:
    void Start(const std::string& settings = "") {
        WriteText(m_dir.File("testplugin.ini"), "[testplugin]\n" + settings);
        HostOptions options;
        options.pluginPath = TestPluginPath();
        options.profilePath = m_dir.File("testplugin.ini");
        ASSERT_EQ(m_session.Start(options), HOST_EXIT_OK) << m_errors.str();
        ASSERT_TRUE(g_host.Profiles().FindProfile(HostSession::PLUGIN_ID));
    }
    std::string Run(const std::string& script, int expectedExit = HOST_EXIT_OK) {
        m_errors.str("");
        EXPECT_EQ(m_session.RunScript(script, "i.script", false), expectedExit) << script << m_errors.str();
        return m_errors.str();
    }
    static void ClearEvents() { PluginProfile().Remove("events"); }
    // Replaces the plug-in's answers with "key=value" lines, while it runs.
    static void SetAnswers(const std::string& settings) {
        for (const auto& [key, value] : PluginProfile().Entries())
            if (key.rfind("answer_", 0) == 0 || key.rfind("cursor_", 0) == 0) PluginProfile().Remove(key);
        std::istringstream lines(settings);
        std::string line;
        while (std::getline(lines, line)) {
            size_t equals = line.find('=');
            PluginProfile().Write(line.substr(0, equals), line.substr(equals + 1));
        }
    }
    // The log without the queries every move brings (320, 353).
    static std::vector<std::string> Events() {
        std::vector<std::string> events;
        const std::string* text = PluginProfile().Find("events");
        std::istringstream in(text ? *text : "");
        std::string entry;
        while (std::getline(in, entry, ';'))
            if (entry != "H320" && entry != "H353") events.push_back(entry);
        return events;
    }
    static std::vector<std::string> EventsTagged(const std::string& prefix) {
        std::vector<std::string> tagged;
        for (const std::string& entry : Events())
            if (entry.rfind(prefix, 0) == 0) tagged.push_back(entry);
        return tagged;
    }
    nlohmann::json Report() {
        std::string path = m_dir.File("report.json");
        Run("report " + path + "\n");
        return nlohmann::json::parse(ReadText(path));
    }
    static COLORREF ViewPixel(int x, int y) {
        POINT at{x, y};
        ClientToScreen(g_host.Windows().mapView, &at);
        return vp::GetScreenPixel(at.x, at.y);
    }

    TempDir m_dir;
    std::ostringstream m_errors;
    HostSession m_session{g_host, m_errors};
};

// ---- routing ----

struct RouteCase {
    const char* name;
    const char* settings;
    const char* script;
    // A function and not a ready list, because the table is built before any host runs while Entry
    // needs a live view to turn pixels into positions.
    std::vector<std::string> (*expected)();
};

// Each case starts where the pointer is not: a pointer that stays put sends no move.
const RouteCase ROUTES[] = {
    // First, before any click could have given the map view the keys.
    {"Escape with no tool: 311 with the pointer", "", "move 12 34\nkey ESC\n",
     [] { return std::vector<std::string>{Entry("L601", 12, 34, true), Entry("H311", 12, 34, true)}; }},
    {"move: every layer's 601, no 312 while nothing drags", "", "move 30 40\n",
     [] { return std::vector<std::string>{Entry("L601", 30, 40, true)}; }},
    {"move while the plug-in drags: 601, then 312", "answer_320=1\n", "move 32 41\n",
     [] { return std::vector<std::string>{Entry("L601", 32, 41, true), Entry("H312", 32, 41, true)}; }},
    {"press a layer handles: no 310; release: 604", "answer_602=1\n", "click 33 44\n",
     [] {
         // The click verb moves the pointer first, hence the leading 601. Press and release carry
         // pixels only, so their entries are built without a position.
         return std::vector<std::string>{Entry("L601", 33, 44, true), Entry("L602", 33, 44, false),
                                         Entry("L604", 33, 44, false)};
     }},
    {"press no layer handles: 310 with the position", "answer_310=1\n", "click 31 42\n",
     [] {
         // The hook's answer of 1 also keeps the host from starting a scroll, so the view is
         // unchanged when these positions are worked out after the script.
         return std::vector<std::string>{Entry("L601", 31, 42, true), Entry("L602", 31, 42, false),
                                         Entry("H310", 31, 42, true), Entry("L604", 31, 42, false)};
     }},
    {"double-click: 316 after the first click", "answer_602=1\n", "dblclick 50 20\n",
     [] {
         // The second press arrives as 316 in place of another 602, while both releases still
         // reach the layer as 604.
         return std::vector<std::string>{Entry("L601", 50, 20, true), Entry("L602", 50, 20, false),
                                         Entry("L604", 50, 20, false), Entry("H316", 50, 20, true),
                                         Entry("L604", 50, 20, false)};
     }},
    {"right click a layer handles: 605 and no menu", "answer_605=1\n", "rclick 70 80\n",
     [] { return std::vector<std::string>{Entry("L601", 70, 80, true), Entry("L605", 70, 80, false)}; }},
};

TEST_F(MapInput, EachInputReachesItsCodesInOrderWithPixelsAndPositions) {
    Start();
    // The list of requests is not emptied between cases, so the check at the end compares its
    // length with this one.
    size_t before = vp::GetModalDriver().Requests().size();
    for (const RouteCase& route : ROUTES) {
        SCOPED_TRACE(route.name);
        SetAnswers(route.settings);
        ClearEvents();
        Run(route.script);
        // The expected list is built after the script has run. That works because none of these
        // cases moves the map.
        EXPECT_EQ(Events(), route.expected());
    }
    // Every right click was taken by a layer: the host asked nothing.
    EXPECT_EQ(vp::GetModalDriver().Requests().size(), before);
}

TEST_F(MapInput, LayersHearInRegistrationOrderUntilOneHandlesThePress) {
    Start();
    // Registered after the session has started, so it comes behind the plug-in's own layer in the
    // calling order.
    HPI_AddLayer(HostSession::PLUGIN_ID, SecondLayer, 0);
    ClearEvents();
    // Press and release share one pixel, so although nobody handles the press the map does not
    // move, and the positions computed afterwards still match those logged.
    Run("press 30 40\nrelease 30 40\n");
    // Both layers hear the move and, with the first answering 0, the press.
    std::vector<std::string> unhandled{Entry("L601", 30, 40, true), "T601 30", Entry("L602", 30, 40, false),
                                       "T602 30", Entry("H310", 30, 40, true), Entry("L604", 30, 40, false)};
    EXPECT_EQ(Events(), unhandled);

    // Written straight into the live profile, so the plug-in answers differently without a
    // restart. The next script uses x = 31 because the pointer already rests at 30 40, and moving
    // it there again would send no 601.
    PluginProfile().Write("answer_601", "1");
    PluginProfile().Write("answer_602", "1");
    ClearEvents();
    Run("press 31 40\nrelease 31 40\n");
    // A hover answer stops nobody; a handled press stops at the first layer.
    std::vector<std::string> handled{Entry("L601", 31, 40, true), "T601 31", Entry("L602", 31, 40, false),
                                     Entry("L604", 31, 40, false)};
    EXPECT_EQ(Events(), handled);
}

TEST_F(MapInput, UnhandledPressDragsTheMapWithThePointer) {
    Start();
    tagGEOPOS grabbed = PixelPos(100, 100);
    int paints = g_host.Map().MapPaintCount();
    Run("drag 100 100 160 70 4\n");
    // The place grabbed is under the pointer where the drag ended.
    tagGEOPOS under = PixelPos(160, 70);
    EXPECT_NEAR(under.lat, grabbed.lat, 1e-9);
    EXPECT_NEAR(under.lon, grabbed.lon, 1e-9);
    EXPECT_EQ(g_host.Map().MapPaintCount(), paints + 4);
    EXPECT_FALSE(g_host.Map().Scrolling());
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(MapInput, PressAHookHandlesDoesNotScroll) {
    Start("answer_310=1\n");
    tagGEOPOS centre = g_host.Map().View().Centre();
    int paints = g_host.Map().MapPaintCount();
    Run("drag 100 100 160 70\n");
    EXPECT_EQ(g_host.Map().View().Centre().lat, centre.lat);
    EXPECT_EQ(g_host.Map().View().Centre().lon, centre.lon);
    EXPECT_EQ(g_host.Map().MapPaintCount(), paints);
}

TEST_F(MapInput, RightClickNoLayerTakesOpensTheMapMenuAndRunsTheChosenEntry) {
    Start();
    UINT child = 0;
    for (const ContextMenuItem& item : g_host.Registry().ContextMenus())
        if (item.parent != 0) child = item.id;
    ASSERT_NE(child, 0u);

    vp::ModalAnswer answer;
    answer.word = "command";
    answer.command = child;
    vp::GetModalDriver().QueueAnswer(answer);
    ClearEvents();
    Run("rclick 70 80\n");
    ASSERT_FALSE(vp::GetModalDriver().Requests().empty());
    const vp::ModalRequest& menu = vp::GetModalDriver().Requests().back();
    EXPECT_EQ(menu.kind, "menu");
    std::string popupLabel;
    std::string childLabel;
    ASSERT_TRUE(Utf8ToCp932("地図メニュー", &popupLabel));
    ASSERT_TRUE(Utf8ToCp932("  " + std::to_string(child) + " 貼り付け", &childLabel));
    EXPECT_NE(menu.text.find(popupLabel), std::string::npos);
    EXPECT_NE(menu.text.find(childLabel), std::string::npos);
    std::vector<std::string> expected{Entry("L601", 70, 80, true), Entry("L605", 70, 80, false),
                                      "M100 " + std::to_string(child) + " 70 80 " + PosText(PixelPos(70, 80))};
    EXPECT_EQ(Events(), expected);

    // Cancelled, or a popup's id chosen: nothing runs.
    Run("answer cancel\nrclick 70 80\n");
    answer.command = child - 1;  // the popup
    vp::GetModalDriver().QueueAnswer(answer);
    ClearEvents();
    Run("rclick 70 80\n");
    EXPECT_TRUE(EventsTagged("M100").empty());
}

// In an interactive run the map menu is a popup on the screen, each
// plug-in's entries in a submenu: the person's click on an entry runs it, and the release of the right button that
// opened it chooses nothing.
TEST_F(MapInput, InteractiveMapMenuIsAPopupThePersonChoosesFrom) {
    Start();
    UINT child = 0;
    for (const ContextMenuItem& item : g_host.Registry().ContextMenus())
        if (item.parent != 0) child = item.id;
    ASSERT_NE(child, 0u);
    bool shown = false;
    bool submenu = false;
    auto clickMiddle = [](HWND window) {
        RECT rect{};
        GetWindowRect(window, &rect);
        vp::InputPointerMove((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
        vp::InputButtonDown(vp::MouseButton::Left);
        vp::InputButtonUp(vp::MouseButton::Left);
    };
    // The plug-in's label is the menu's one item; the entry is its
    // submenu's one item.
    std::vector<std::function<void()>> steps{[&] {
                                                 HWND menu = FindWindowExA(nullptr, nullptr, "#32768", nullptr);
                                                 shown = menu != nullptr;
                                                 clickMiddle(menu);
                                             },
                                             [&] {
                                                 HWND first = FindWindowExA(nullptr, nullptr, "#32768", nullptr);
                                                 HWND second = FindWindowExA(nullptr, first, "#32768", nullptr);
                                                 submenu = second != nullptr;
                                                 RECT a{}, b{};
                                                 GetWindowRect(first, &a);
                                                 GetWindowRect(second, &b);
                                                 clickMiddle(b.left > a.left ? second : first);
                                             }};
    size_t next = 0;
    vp::GetModalDriver().SetInteractive(true);
    vp::SetIdleWait([&] {
        if (next >= steps.size()) return false;
        steps[next++]();
        return true;
    });
    ClearEvents();
    Run("rclick 70 80\n");
    vp::GetModalDriver().SetInteractive(false);
    vp::SetIdleWait(nullptr);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(submenu) << "the plug-in's item opened its entries";
    EXPECT_EQ(next, 2u);
    EXPECT_EQ(EventsTagged("M100"),
              std::vector<std::string>{"M100 " + std::to_string(child) + " 70 80 " + PosText(PixelPos(70, 80))});
    EXPECT_FALSE(vp::GetModalDriver().HasFailure());
}

struct CursorCase {
    const char* settings;
    const char* cursor;
};

TEST_F(MapInput, CursorOverTheMapIsThePluginsWhenItAnswersElseTheArrow) {
    const CursorCase cases[] = {
        {"answer_353=1\ncursor_353=1\n", "sizeall"},
        {"cursor_353=1\n", "arrow"},  // it set one but answered 0: the host's arrow wins
    };
    Start();
    for (const CursorCase& c : cases) {
        SCOPED_TRACE(c.settings);
        SetAnswers(c.settings);
        // Two different places, so at least one of the moves is a real one wherever the pointer
        // was, and the cursor is asked for with the new answers.
        Run("move 20 20\nmove 21 20\n");
        EXPECT_EQ(Report()["cursor"], c.cursor);
    }
}

// ---- rubber-band tools ----

struct LineCase {
    const char* name;
    const char* settings;
    double dlat;  // how far the snap moves every point
    double dlon;
};

// gtest finds this by argument lookup and shows the case's name in failures instead of the
// struct's raw bytes. It has to stay in the namespace of LineCase.
void PrintTo(const LineCase& c, std::ostream* out) { *out << c.name; }

class LineTool : public MapInput, public ::testing::WithParamInterface<LineCase> {};

TEST_P(LineTool, GivesEveryClickInOrderWithTheSnapOfEach) {
    const LineCase& c = GetParam();
    Start(std::string("arm=line\n") + c.settings);
    tagHOOKENTRY other{sizeof(tagHOOKENTRY), 99, OtherPluginsHook, 0};
    HPI_AddHook(HPI_HOOK_MAPVIEW, &other);
    Run("press 20 30\nrelease 20 30\nclick 60 40\nclick 90 80\ndblclick 120 50\n");
    std::string expected = "H350 4";
    const POINT clicks[] = {{20, 30}, {60, 40}, {90, 80}, {120, 50}};
    for (const POINT& click : clicks) {
        tagGEOPOS pos = PixelPos(click.x, click.y);
        expected += " " + PosText(tagGEOPOS{pos.lat + c.dlat, pos.lon + c.dlon});
    }
    EXPECT_EQ(EventsTagged("H35"), std::vector<std::string>{expected});
    // Asked before each point, with the layer's own id; no other plug-in is told.
    EXPECT_EQ(EventsTagged("L603"), std::vector<std::string>(4, "L603 1"));
    EXPECT_TRUE(EventsTagged("T35").empty());
    EXPECT_FALSE(g_host.Map().Tool().Armed());
    EXPECT_EQ(GetCapture(), nullptr);
}

// The names become part of the test names, so they may hold only letters and digits. In the last
// case the layer answers 1 but has no offsets to apply, and the points stay where they were
// clicked.
INSTANTIATE_TEST_SUITE_P(Snaps, LineTool,
                         ::testing::Values(LineCase{"NoSnap", "", 0, 0},
                                           LineCase{"SnapOnEveryPoint",
                                                    "answer_603=1\nsnap_dlat=0.001\nsnap_dlon=-0.002\n", 0.001,
                                                    -0.002},
                                           LineCase{"SnapAnswerWithoutEntriesMovesNothing", "answer_603=1\n", 0, 0}),
                         [](const ::testing::TestParamInfo<LineCase>& param) { return std::string(param.param.name); });

TEST_F(MapInput, LineToolEndsOnARightClickWithoutAddingIt) {
    Start("arm=line\n");
    Run("click 20 30\nclick 60 40\nrclick 90 90\n");
    std::vector<std::string> expected{"H350 2 " + PosText(PixelPos(20, 30)) + " " + PosText(PixelPos(60, 40))};
    EXPECT_EQ(EventsTagged("H35"), expected);
    EXPECT_TRUE(EventsTagged("L605").empty());  // the tool had the click
    EXPECT_EQ(vp::GetModalDriver().Requests().size(), 0u);
    EXPECT_FALSE(g_host.Map().Tool().Armed());
}

struct BoxCase {
    const char* arm;
    const char* code;
    POINT from;
    POINT to;
};

TEST_F(MapInput, BoxAndEllipseReportWhereTheDragBeganThenWhereItEnded) {
    const BoxCase cases[] = {
        {"box", "H351", {40, 50}, {140, 120}},
        {"ellipse", "H354", {40, 50}, {140, 120}},
        {"box", "H351", {150, 130}, {30, 20}},  // dragged up and left: the first corner is still the press
    };
    Start();
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(std::string(c.arm) + " " + std::to_string(c.from.x));
        PluginProfile().Write("arm", c.arm);
        ClearEvents();
        Run("drag " + std::to_string(c.from.x) + " " + std::to_string(c.from.y) + " " + std::to_string(c.to.x) +
            " " + std::to_string(c.to.y) + "\n");
        std::string expected =
            std::string(c.code) + " " + PosText(PixelPos(c.from.x, c.from.y)) + " " + PosText(PixelPos(c.to.x, c.to.y));
        EXPECT_EQ(EventsTagged("H35"), std::vector<std::string>{expected});
        EXPECT_FALSE(g_host.Map().Tool().Armed());
    }
}

TEST_F(MapInput, EscapeCancelsEachToolWithoutAReport) {
    const char* tools[] = {"line", "box", "ellipse"};
    Start();
    for (const char* tool : tools) {
        SCOPED_TRACE(tool);
        PluginProfile().Write("arm", tool);
        ClearEvents();
        Run("press 40 50\nmove 80 90\n");
        ASSERT_TRUE(g_host.Map().Tool().Armed());
        int paints = g_host.Map().MapPaintCount();
        Run("key ESC\nrelease 80 90\n");
        EXPECT_FALSE(g_host.Map().Tool().Armed());
        EXPECT_EQ(g_host.Map().MapPaintCount(), paints + 1);
        EXPECT_TRUE(EventsTagged("H35").empty());
        EXPECT_TRUE(EventsTagged("H311").empty());  // Escape went to the tool
        // The tool let go of the mouse: the release reached the layers.
        EXPECT_EQ(EventsTagged("L604"), std::vector<std::string>{Entry("L604", 80, 90, false)});
        EXPECT_EQ(GetCapture(), nullptr);
    }
}

TEST_F(MapInput, ToolStopsWithoutAReportWhenAnotherWindowTakesTheMouse) {
    Start("arm=box\n");
    Run("press 40 50\nmove 80 90\n");
    ASSERT_TRUE(g_host.Map().Tool().Armed());
    SetCapture(g_host.Windows().featureBar);
    EXPECT_FALSE(g_host.Map().Tool().Armed());
    ReleaseCapture();
    Run("release 80 90\n");
    EXPECT_TRUE(EventsTagged("H35").empty());
}

TEST_F(MapInput, BandMovesWithoutRepaintingTheMapAndLeavesNoTrace) {
    Start("arm=box\n");
    COLORREF topEdge = ViewPixel(90, 50);
    COLORREF rightEdgeLow = ViewPixel(140, 110);
    COLORREF inside = ViewPixel(90, 80);
    Run("press 40 50\n");
    int paints = g_host.Map().MapPaintCount();
    Run("move 80 80\nmove 120 100\nmove 140 120\n");
    EXPECT_EQ(g_host.Map().MapPaintCount(), paints);
    // The band inverts the map on its outline and nowhere inside.
    EXPECT_EQ(ViewPixel(90, 50), ~topEdge & 0xFFFFFF);
    EXPECT_EQ(ViewPixel(140, 110), ~rightEdgeLow & 0xFFFFFF);
    EXPECT_EQ(ViewPixel(90, 80), inside);
    Run("move 100 90\n");
    // The old outline's right edge is the map again.
    EXPECT_EQ(ViewPixel(140, 110), rightEdgeLow);
    EXPECT_EQ(ViewPixel(90, 50), ~topEdge & 0xFFFFFF);
    Run("release 100 90\n");
    EXPECT_EQ(g_host.Map().MapPaintCount(), paints + 1);
    EXPECT_EQ(ViewPixel(90, 50), topEdge);
}

// ---- verbs and the report ----

TEST_F(MapInput, ReportShowsTheRunningToolAndTheCursor) {
    Start("arm=line\n");
    // Taken before any input on the map: the tool is null in the report even though the profile
    // already says arm=line.
    nlohmann::json idle = Report();
    EXPECT_TRUE(idle["tool"].is_null());
    EXPECT_TRUE(idle["map_paints"].is_number_integer());
    Run("click 20 30\nclick 60 40\nmove 70 70\n");
    nlohmann::json drawing = Report();
    EXPECT_EQ(drawing["tool"]["kind"], "line");
    EXPECT_EQ(drawing["tool"]["points"], 2);
    // The reported x is that of the first point, 20, and the move to 70 70 has not raised the
    // count of points.
    EXPECT_EQ(drawing["tool"]["x"], 20);
    EXPECT_EQ(drawing["cursor"], "arrow");
}

struct BadLine {
    const char* line;
    const char* says;
};

TEST_F(MapInput, InputVerbsRefuseBadArgumentsNamingTheLine) {
    const BadLine cases[] = {
        {"press 10", "missing argument"},
        {"click 1 2 3", "extra argument"},
        {"move a 5", "whole numbers"},
        {"release -1 5", "outside the map view"},
        {"dblclick 5 99999", "outside the map view"},
        {"rclick 2.5 3", "whole numbers"},
        {"drag 1 2 3", "missing argument"},
        {"drag 1 2 3 4 0", "STEPS"},
        {"drag 1 2 3 4 1001", "STEPS"},
        {"drag 1 2 3 4 x", "STEPS"},
        {"drag 1 2 3 4 5 6", "extra argument"},
        {"key", "missing argument"},
        {"key ESCAPE", "unknown key"},
        {"key ab", "unknown key"},
        {"key ctrl+", "unknown key"},
        {"key ctrl+ctrl+Z", "unknown key"},
        {"key win+Z", "unknown key"},
        {"key F0", "unknown key"},
        {"key F01", "unknown key"},
        {"key F13", "unknown key"},
        {"tool 9", "unknown tool"},
        {"tool -1", "unknown tool"},
        {"tool", "missing argument"},
        {"tool 2", "the palette panel is not there"},  // this plug-in has no palette
    };
    Start();
    for (const BadLine& c : cases) {
        SCOPED_TRACE(c.line);
        std::string errors = Run(std::string("# bad\n") + c.line + "\n", HOST_EXIT_USAGE);
        EXPECT_NE(errors.find("i.script:2: "), std::string::npos) << errors;
        EXPECT_NE(errors.find(c.says), std::string::npos) << errors;
    }
}

// The keys the loop takes, and the modifiers held at each, as a word:
// "down 17 to the focus", "down 90 ctrl shift elsewhere", or "sysdown 115
// alt to the focus" for a system key.
std::vector<std::string> g_keysTaken;
HHOOK g_keysHook = nullptr;

const char* KeyMessageWord(UINT message) {
    switch (message) {
        case WM_KEYDOWN: return "down ";
        case WM_KEYUP: return "up ";
        case WM_SYSKEYDOWN: return "sysdown ";
        case WM_SYSKEYUP: return "sysup ";
        default: return nullptr;
    }
}

LRESULT CALLBACK RecordKeys(int code, WPARAM wparam, LPARAM lparam) {
    const MSG* msg = reinterpret_cast<const MSG*>(lparam);
    const char* word = KeyMessageWord(msg->message);
    if (code == HC_ACTION && word) {
        std::string entry = word + std::to_string(msg->wParam);
        if (GetKeyState(VK_CONTROL) < 0) entry += " ctrl";
        if (GetKeyState(VK_SHIFT) < 0) entry += " shift";
        if (GetKeyState(VK_MENU) < 0) entry += " alt";
        g_keysTaken.push_back(entry + (msg->hwnd == GetFocus() ? " to the focus" : " elsewhere"));
    }
    return CallNextHookEx(g_keysHook, code, wparam, lparam);
}

// The modifiers go down before the key and come up after it, in the
// reverse order, and every key goes to the window with the focus.
TEST_F(MapInput, KeyVerbHoldsItsModifiersAroundTheKeyForTheFocusedWindow) {
    struct KeyCase {
        const char* name;
        std::vector<std::string> taken;
    };
    const KeyCase cases[] = {
        {"ctrl+shift+Z",
         {"down 17 ctrl to the focus", "down 16 ctrl shift to the focus", "down 90 ctrl shift to the focus",
          "up 90 ctrl shift to the focus", "up 16 ctrl to the focus", "up 17 to the focus"}},
        {"Shift+TAB", {"down 16 shift to the focus", "down 9 shift to the focus", "up 9 shift to the focus",
                       "up 16 to the focus"}},
        // With ALT held the keys are system keys; ALT's release after
        // another key is a plain key-up, as Windows sends it.
        {"alt+F4", {"sysdown 18 alt to the focus", "sysdown 115 alt to the focus", "sysup 115 alt to the focus",
                    "up 18 to the focus"}},
        {"ctrl+alt+Z", {"down 17 ctrl to the focus", "down 18 ctrl alt to the focus", "down 90 ctrl alt to the focus",
                        "up 90 ctrl alt to the focus", "up 18 ctrl to the focus", "up 17 to the focus"}},
        {"F10", {"sysdown 121 to the focus", "sysup 121 to the focus"}},
        {"F12", {"down 123 to the focus", "up 123 to the focus"}},
        {"z", {"down 90 to the focus", "up 90 to the focus"}},
    };
    Start();
    Run("click 50 50\n");  // the map takes the focus
    ASSERT_TRUE(GetFocus());
    g_keysHook = SetWindowsHookExA(WH_GETMESSAGE, RecordKeys, nullptr, GetCurrentThreadId());
    for (const KeyCase& c : cases) {
        g_keysTaken.clear();
        Run(std::string("key ") + c.name + "\n");
        EXPECT_EQ(g_keysTaken, c.taken) << c.name;
    }
    UnhookWindowsHookEx(g_keysHook);
}

TEST_F(MapInput, ToolVerbClicksThePalettesButton) {
    Start("palette=1\n");
    Run("tool 2\n");
    // The button's id is 23401 plus the tool's number: tool 2 clicks 23403, and tool 0 would need
    // 23401.
    EXPECT_EQ(EventsTagged("C"), (std::vector<std::string>{"C23403 0 1"})) << "the button's own BN_CLICKED";
    // 23401 is no button of this palette: there is nothing to click.
    std::string errors = Run("tool 0\n", HOST_EXIT_USAGE);
    EXPECT_NE(errors.find("no visible control 23401"), std::string::npos) << errors;
    // Still one entry, so the refused verb sent the plug-in no command.
    EXPECT_EQ(EventsTagged("C").size(), 1u);
}

}  // namespace
