// alveron's property sheet and 3D view as a person uses them on a real X
// display (Xvfb): the clicks and keys come from xdotool, what the window
// shows is read back with xwd. Where things are, and how they look, comes
// from the same host with its frame in this process: the platform lays out
// and paints alike in both. Every step waits for what the window shows.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <vplatform/input.h>
#include <vplatform/modal_driver.h>
#include <vplatform/screen.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <set>
#include <thread>

#include "DrawSession.h"
#include "GdtBuilder.h"
#include "HostServices.h"
#include "HostTestSupport.h"
#include "ScreenClicks.h"
#include "XServer.h"

using nlohmann::json;

namespace {

// Only a hang runs into this, on a loaded two-core machine too.
constexpr int kHangMs = 180000;
constexpr int kLineWidth = 23100;

std::string Trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text;
}

std::string At(POINT p) { return std::to_string(p.x) + " " + std::to_string(p.y); }

// A rectangle of the platform's screen as this process painted it.
struct Region {
    RECT rect{};
    std::vector<COLORREF> pixels;
};

Region ScreenRegion(const RECT& rect) {
    Region region{rect, {}};
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x) region.pixels.push_back(vp::GetScreenPixel(x, y));
    return region;
}

// How many of the region's pixels the X window shows otherwise.
int Unlike(const XCapture& shown, const Region& region) {
    int differing = 0;
    size_t i = 0;
    for (int y = region.rect.top; y < region.rect.bottom; ++y)
        for (int x = region.rect.left; x < region.rect.right; ++x, ++i) {
            bool inside = x < shown.width && y < shown.height;
            differing += !inside || shown.Pixel(x, y) != region.pixels[i] ? 1 : 0;
        }
    return differing;
}

HWND ShownWindowOfClass(const char* className) {
    for (HWND top = GetWindow(GetDesktopWindow(), GW_CHILD); top; top = GetWindow(top, GW_HWNDNEXT)) {
        char name[32] = {};
        GetClassNameA(top, name, sizeof name);
        if (std::string(name) == className && IsWindowVisible(top)) return top;
    }
    return nullptr;
}

class DesktopWindowsOnX : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_server.Running()) << "Xvfb did not start (the set-up script installs xvfb)";
        m_folder = NewTestFolder();
    }
    void TearDown() override {
        vp::GetModalDriver().SetCallback(nullptr);
        vp::GetModalDriver().SetInteractive(false);
        vp::SetIdleWait(nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }
    std::string Xdo(const std::string& arguments) {
        int code = 0;
        std::string out = RunOnDisplay(m_server.Display(), "xdotool " + arguments, &code);
        EXPECT_EQ(code, 0) << "xdotool " << arguments;
        return out;
    }
    // Starts alveron on the display with the profile text; its window id.
    static HostOptions FrameShown() {
        HostOptions frame;
        frame.showFrame = true;
        return frame;
    }
    // The layout session opens a drawing of these bytes, written at path.
    static void OpenDrawing(DrawSession& layout, const std::filesystem::path& path, const std::string& bytes) {
        WriteFile(path, bytes);
        ASSERT_EQ(layout.Run("answer file " + path.string() + "\nmenu 16 1\n"), HOST_EXIT_OK) << layout.Errors();
    }
    // A rectangle of 120 x 80 pixels of the active view around a pixel of it.
    static FigureSpec BoxAround(POINT middle) {
        tagGEOPOS topLeft{}, bottomRight{};
        HPI_PixelToPos(HPI_GetActiveView(), POINT{middle.x - 60, middle.y - 40}, &topLeft);
        HPI_PixelToPos(HPI_GetActiveView(), POINT{middle.x + 60, middle.y + 40}, &bottomRight);
        FigureSpec box;
        box.kind = 1;
        box.name = "箱";
        box.lat = (topLeft.lat + bottomRight.lat) / 2;
        box.lon = (topLeft.lon + bottomRight.lon) / 2;
        box.auxLat = topLeft.lat - bottomRight.lat;
        box.auxLon = bottomRight.lon - topLeft.lon;
        box.lineWidth = 1;
        return box;
    }
    std::string StartAlveron(const std::string& profile) {
        WriteFile(m_folder / "profile.ini", profile);
        m_alveron = std::make_unique<XProgram>(m_server.Display(), m_folder.string(),
                                               std::vector<std::string>{BinDir() + "/alveron", "--profile", "profile.ini"});
        EXPECT_TRUE(m_alveron->Started());
        std::string window = Trimmed(Xdo("search --sync --onlyvisible --name '^Alveron$'"));
        // A window mapped is not yet one whose loop takes input: a click
        // that comes before the front end has shown its first frame can be
        // lost on a loaded machine, so the test waits for the frame, as a
        // person waits for the window to be drawn.
        EXPECT_TRUE(WaitUntil(window, [](const XCapture& shown) {
            std::set<uint32_t> colours;
            for (int y = 0; y < shown.height && colours.size() < 3; y += 7)
                for (int x = 0; x < shown.width && colours.size() < 3; x += 7) colours.insert(shown.Pixel(x, y));
            return colours.size() >= 3;
        })) << "the window was never drawn";
        return window;
    }
    bool Capture(const std::string& window, XCapture* shown) {
        std::string path = (m_folder / "window.xwd").string();
        int code = 0;
        RunOnDisplay(m_server.Display(), "xwd -silent -id " + window + " -out " + path, &code);
        return code == 0 && ReadXwd(path, shown);
    }
    // Captures the window until `holds` is true of what it shows; false
    // when it never is (only a hang gets that far).
    bool WaitUntil(const std::string& window, const std::function<bool(const XCapture&)>& holds) {
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kHangMs);
        do {
            XCapture shown;
            if (Capture(window, &shown) && holds(shown)) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        } while (std::chrono::steady_clock::now() < end);
        return false;
    }
    bool WaitUntilShown(const std::string& window, const Region& region) {
        return WaitUntil(window, [&region](const XCapture& shown) { return Unlike(shown, region) == 0; });
    }
    void Click(const std::string& window, POINT at) { Xdo("mousemove --window " + window + " " + At(at) + " click 1"); }

    XServer m_server{1600, 1000};
    std::filesystem::path m_folder;
    std::unique_ptr<XProgram> m_alveron;
};

// A rectangle's attributes page: the sheet opens with its title bar, its
// width list opens with a click and the item clicked in it is the figure's
// width once the sheet is confirmed and the drawing saved.
TEST_F(DesktopWindowsOnX, AListOnTheAttributesPageOpensAndAPickChangesIt) {
    DrawSession layout(FrameShown(), "");
    ASSERT_EQ(layout.StartResult(), HOST_EXIT_OK) << layout.Errors();
    HWND map = HPI_GetHwnd(HPI_GetActiveView());
    RECT client{};
    GetClientRect(map, &client);
    POINT middle = CentreOf(client);
    FigureSpec box = BoxAround(middle);
    std::filesystem::path drawing = m_folder / "box.gdt";
    const std::string stored = GdtFile({{"図形", 1, {box}}});
    OpenDrawing(layout, drawing, stored);
    POINT edge{};
    HPI_PosToPixel(HPI_GetActiveView(), tagGEOPOS{box.lat, box.lon - box.auxLon / 2}, &edge, nullptr);
    ClientToScreen(map, &edge);

    // The sheet here: where its parts are, the open list's look, the pick.
    POINT tab{}, list{}, item{}, ok{};
    Region dropped, titleBar;
    int picked = -1;
    vp::GetModalDriver().SetCallback([&](const vp::ModalRequest& request, HWND sheet, int* button) {
        if (request.kind != "dialog") return false;
        HWND tabs = reinterpret_cast<HWND>(SendMessageA(sheet, PSM_GETTABCONTROL, 0, 0));
        RECT rect{};
        SendMessageA(tabs, TCM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&rect));
        tab = CentreOf(rect);
        ClientToScreen(tabs, &tab);
        ClickAt(tab);
        // The frame above the client area: the caption with the sheet's text.
        RECT outer{};
        GetWindowRect(sheet, &outer);
        POINT clientOrigin{0, 0};
        ClientToScreen(sheet, &clientOrigin);
        titleBar = ScreenRegion(RECT{outer.left, outer.top, outer.right, clientOrigin.y});
        HWND page = reinterpret_cast<HWND>(SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
        HWND widths = GetDlgItem(page, kLineWidth);
        list = CentreOf(widths);
        ClickAt(list);
        HWND open = ShownWindowOfClass("ComboLBox");
        if (!open) return false;
        GetWindowRect(open, &rect);
        dropped = ScreenRegion(rect);
        int count = static_cast<int>(SendMessageA(widths, CB_GETCOUNT, 0, 0));
        int top = static_cast<int>(SendMessageA(widths, CB_GETTOPINDEX, 0, 0));
        int height = static_cast<int>(SendMessageA(widths, CB_GETITEMHEIGHT, 0, 0));
        picked = static_cast<int>(SendMessageA(widths, CB_GETCURSEL, 0, 0)) + 2;
        if (picked >= count) return false;
        item = POINT{rect.left + 4, rect.top + 1 + (picked - top) * height + height / 2};
        ClickAt(item);
        ok = CentreOf(GetDlgItem(sheet, IDOK));
        ClickAt(ok);
        *button = IDOK;
        return true;
    });
    POINT mapEdge = edge;
    ScreenToClient(map, &mapEdge);
    ASSERT_EQ(layout.Run("dblclick " + At(mapEdge) + "\n"), HOST_EXIT_OK) << layout.Errors();
    vp::GetModalDriver().SetCallback(nullptr);
    ASSERT_GE(picked, 0) << "the list opened here";
    int expected = layout.Dump()["layers"][0]["figures"][0]["lineFill"]["lineWidth"];
    ASSERT_NE(expected, box.lineWidth) << "the pick changed the width here";
    WriteFile(drawing, stored);

    // The same on the display: the drawing opens at start.
    std::string window = StartAlveron("[Draw]\nDataFile=" + drawing.string() + "\n");
    ASSERT_FALSE(window.empty());
    Xdo("mousemove --window " + window + " " + At(edge) + " click --repeat 2 --delay 80 1");
    // Caption colour, border and the text's ink at least.
    ASSERT_GE(std::set<COLORREF>(titleBar.pixels.begin(), titleBar.pixels.end()).size(), 3u);
    EXPECT_TRUE(WaitUntilShown(window, titleBar)) << "the sheet's title bar with its text";
    Click(window, tab);
    Click(window, list);
    EXPECT_TRUE(WaitUntilShown(window, dropped)) << "the list opens with the click";
    Click(window, item);
    Click(window, ok);
    Xdo("key ctrl+s");
    EXPECT_TRUE(WaitUntil(window, [&](const XCapture&) { return ReadFile(drawing) != stored; }))
        << "the drawing was saved";
    Xdo("key alt+F4");
    EXPECT_EQ(m_alveron->Wait(kHangMs), 0);
    // The layout run changed its drawing, so Open first asks whether to keep it.
    ASSERT_EQ(layout.Run("answer no\nanswer file " + drawing.string() + "\nmenu 16 1\n"), HOST_EXIT_OK)
        << layout.Errors();
    EXPECT_EQ(layout.Dump()["layers"][0]["figures"][0]["lineFill"]["lineWidth"], expected);
}

// A figure copied from its menu, then the map menu: a click on
// "Velmora(&G)..." opens its submenu, and its paste pastes the copy.
TEST_F(DesktopWindowsOnX, TheMapMenusPluginItemOpensItsSubmenuAndItsPastePastes) {
    DrawSession layout(FrameShown(), "");
    ASSERT_EQ(layout.StartResult(), HOST_EXIT_OK) << layout.Errors();
    HWND map = HPI_GetHwnd(HPI_GetActiveView());
    RECT client{};
    GetClientRect(map, &client);
    POINT middle = CentreOf(client);
    FigureSpec box = BoxAround(middle);
    std::filesystem::path drawing = m_folder / "box.gdt";
    const std::string stored = GdtFile({{"図形", 1, {box}}});
    OpenDrawing(layout, drawing, stored);
    POINT edge{}, spot{middle.x + 150, middle.y + 100};
    HPI_PosToPixel(HPI_GetActiveView(), tagGEOPOS{box.lat, box.lon - box.auxLon / 2}, &edge, nullptr);

    // The menus as this process's platform draws them at the pointer: each
    // open menu's picture in turn, the map menu's item clicked to open its
    // submenu, then Escape for each.
    auto menusAt = [&](POINT at, size_t count) {
        std::vector<Region> menus;
        vp::GetModalDriver().SetInteractive(true);
        vp::SetIdleWait([&menus, count] {
            // The newest menu is the one furthest right: a submenu opens
            // right of its item.
            HWND newest = nullptr;
            RECT rect{};
            for (HWND top = GetWindow(GetDesktopWindow(), GW_CHILD); top; top = GetWindow(top, GW_HWNDNEXT)) {
                char name[32] = {};
                GetClassNameA(top, name, sizeof name);
                RECT other{};
                GetWindowRect(top, &other);
                if (std::string(name) != "#32768" || !IsWindowVisible(top)) continue;
                if (!newest || other.left > rect.left) newest = top, rect = other;
            }
            if (!newest) return false;
            if (menus.size() < count && (menus.empty() || rect.left != menus.back().rect.left)) {
                menus.push_back(ScreenRegion(rect));
                if (menus.size() < count) {
                    ClickAt(CentreOf(rect));
                    return true;
                }
            }
            vp::InputKeyDown(VK_ESCAPE);
            vp::InputKeyUp(VK_ESCAPE);
            return true;
        });
        EXPECT_EQ(layout.Run("move " + At(at) + "\nrclick " + At(at) + "\n"), HOST_EXIT_OK) << layout.Errors();
        vp::GetModalDriver().SetInteractive(false);
        vp::SetIdleWait(nullptr);
        return menus;
    };
    std::vector<Region> figureMenu = menusAt(edge, 1);
    std::vector<Region> mapMenus = menusAt(spot, 2);
    ASSERT_EQ(figureMenu.size(), 1u);
    ASSERT_EQ(mapMenus.size(), 2u) << "the map menu and the submenu its item opened";
    EXPECT_GE(mapMenus[1].rect.left, mapMenus[0].rect.right - 4) << "beside the menu";
    ASSERT_EQ(layout.Dump()["layers"][0]["figures"].size(), 1u);

    POINT edgeOnScreen = edge, spotOnScreen = spot;
    ClientToScreen(map, &edgeOnScreen);
    ClientToScreen(map, &spotOnScreen);
    std::string window = StartAlveron("[Draw]\nDataFile=" + drawing.string() + "\n");
    ASSERT_FALSE(window.empty());
    Xdo("mousemove --window " + window + " " + At(edgeOnScreen) + " click 3");
    ASSERT_TRUE(WaitUntilShown(window, figureMenu[0])) << "the figure menu";
    Xdo("key t");  // コピー(&T)
    Xdo("mousemove --window " + window + " " + At(spotOnScreen) + " click 3");
    ASSERT_TRUE(WaitUntilShown(window, mapMenus[0])) << "the map menu";
    Click(window, CentreOf(mapMenus[0].rect));
    // As this process drew it, but for which of its items shows the pointer's
    // highlight.
    const Region& submenu = mapMenus[1];
    ASSERT_TRUE(WaitUntil(window, [&submenu](const XCapture& shown) {
        return Unlike(shown, submenu) < static_cast<int>(submenu.pixels.size() / 4);
    })) << "the submenu opens beside its item";
    Click(window, CentreOf(mapMenus[1].rect));
    Xdo("key ctrl+s");
    EXPECT_TRUE(WaitUntil(window, [&](const XCapture&) { return ReadFile(drawing) != stored; }))
        << "the drawing was saved";
    Xdo("key alt+F4");
    EXPECT_EQ(m_alveron->Wait(kHangMs), 0);
    ASSERT_EQ(layout.Run("answer file " + drawing.string() + "\nmenu 16 1\n"), HOST_EXIT_OK) << layout.Errors();
    EXPECT_EQ(layout.Dump()["layers"][0]["figures"].size(), 2u) << "the copy pasted";
}

// 表示 → 3D ビュー opens the view, whole, without the menu's pixels; the
// item then shows a check and closes it; Escape closes it too.
TEST_F(DesktopWindowsOnX, TheViewMenuOpensAndClosesThe3dViewAndEscapeClosesIt) {
    HostOptions frame;
    frame.showFrame = true;
    DrawSession layout(frame, "");
    ASSERT_EQ(layout.StartResult(), HOST_EXIT_OK) << layout.Errors();
    POINT title{HOST_FILE_TITLE_WIDTH + 20, HOST_MENU_BAR_HEIGHT / 2};
    ClientToScreen(g_host.Windows().menuBar, &title);
    // The menu as this process's platform draws it, closed again with Escape.
    auto menuAsDrawn = [&title]() {
        Region menu;
        vp::GetModalDriver().SetInteractive(true);
        vp::SetIdleWait([&menu] {
            HWND shown = ShownWindowOfClass("#32768");
            if (!shown || !menu.pixels.empty()) return false;
            RECT rect{};
            GetWindowRect(shown, &rect);
            menu = ScreenRegion(rect);
            vp::InputKeyDown(VK_ESCAPE);
            vp::InputKeyUp(VK_ESCAPE);
            return true;
        });
        ClickAt(title);
        vp::GetModalDriver().SetInteractive(false);
        vp::SetIdleWait(nullptr);
        return menu;
    };
    Region unchecked = menuAsDrawn();
    ASSERT_FALSE(unchecked.pixels.empty());
    ASSERT_TRUE(g_host.View3d().Open());
    vp::PumpMessages();
    HWND view = g_host.View3d().Window();
    RECT viewRect{};
    GetWindowRect(view, &viewRect);
    Region picture = ScreenRegion(viewRect);
    Region checked = menuAsDrawn();
    ASSERT_NE(checked.pixels, unchecked.pixels) << "a check mark while the view is open";
    g_host.View3d().Close();
    POINT item = CentreOf(unchecked.rect);
    auto pictureGone = [&picture](const XCapture& shown) {
        return Unlike(shown, picture) > static_cast<int>(picture.pixels.size() / 2);
    };

    std::string window = StartAlveron("");
    ASSERT_FALSE(window.empty());
    struct Step {
        const char* what;
        const Region& menu;
        bool opens;
    } const steps[] = {{"open", unchecked, true}, {"close", checked, false}, {"open again", unchecked, true}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        Click(window, title);
        ASSERT_TRUE(WaitUntilShown(window, step.menu)) << "the View menu, checked while the view is open";
        Click(window, item);
        if (step.opens) {
            EXPECT_TRUE(WaitUntilShown(window, picture)) << "the whole view, no pixel of the menu on it";
        } else {
            EXPECT_TRUE(WaitUntil(window, pictureGone)) << "the view closed";
        }
    }
    // The view has the focus: Escape closes it, and the menu shows it closed.
    Xdo("key Escape");
    EXPECT_TRUE(WaitUntil(window, pictureGone)) << "Escape closed the view";
    Click(window, title);
    EXPECT_TRUE(WaitUntilShown(window, unchecked));
    Xdo("key Escape");
    Xdo("key alt+F4");
    EXPECT_EQ(m_alveron->Wait(kHangMs), 0);
}

// Ctrl+F, a name typed in Japanese, Return: the results drop down below the
// search field; a click on one centres the map on it.
TEST_F(DesktopWindowsOnX, TheSearchFieldFindsATypedNameAndAClickOnAResultCentresTheMap) {
    FigureSpec lighthouse;
    lighthouse.kind = 1;
    lighthouse.name = "港の灯台";
    lighthouse.lat = 35.01;
    lighthouse.lon = 135.02;
    FigureSpec road;
    road.kind = 4;
    road.name = "道";
    road.text = "灯台へ";
    road.points = {{35.0, 135.0}, {35.2, 135.4}};
    std::filesystem::path drawing = m_folder / "harbour.gdt";
    WriteFile(drawing, GdtFile({{"L", 1, {lighthouse, road}}}));
    const std::string profile = "[Draw]\nDataFile=" + drawing.string() + "\n";

    // Here: the list the search drops, where its second row is, and the map
    // once that row is chosen.
    HostOptions frame;
    frame.showFrame = true;
    DrawSession layout(frame, profile);
    ASSERT_EQ(layout.StartResult(), HOST_EXIT_OK) << layout.Errors();
    ASSERT_EQ(layout.Run("click-frame search\ntype 灯台\nkey RETURN\n"), HOST_EXIT_OK) << layout.Errors();
    HWND results = g_host.Windows().searchResults;
    ASSERT_TRUE(IsWindowVisible(results));
    RECT rect{};
    GetWindowRect(results, &rect);
    Region dropped = ScreenRegion(rect);
    RECT row{};
    ASSERT_NE(SendMessageA(results, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&row)), LB_ERR);
    POINT second = CentreOf(row);
    ClientToScreen(results, &second);
    ASSERT_EQ(layout.Run("click-frame result 1\n"), HOST_EXIT_OK) << layout.Errors();
    json centre = layout.Report()["view"]["center"];
    ASSERT_NEAR(centre[0].get<double>(), 35.1, 1e-6) << "the road's middle";
    RECT map{};
    GetWindowRect(g_host.Windows().mapView, &map);
    Region centred = ScreenRegion(map);
    RECT status{};
    GetWindowRect(g_host.Windows().statusLine, &status);

    std::string window = StartAlveron(profile);
    ASSERT_FALSE(window.empty());
    Xdo("mousemove --window " + window + " " + At(CentreOf(map)));
    Xdo("key ctrl+f");
    Xdo("type 灯台");
    Xdo("key Return");
    EXPECT_TRUE(WaitUntilShown(window, dropped)) << "the results drop down below the field";
    Click(window, second);
    // Off the map, so that no hover tip covers it.
    Xdo("mousemove --window " + window + " " + At(CentreOf(status)));
    EXPECT_TRUE(WaitUntilShown(window, centred)) << "the map centred on the road";
    Xdo("key alt+F4");
    EXPECT_EQ(m_alveron->Wait(kHangMs), 0);
}

}  // namespace
