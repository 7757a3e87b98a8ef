// The whole front end under SDL's dummy video driver: it opens, shows the
// screen (all of it first, then only what was painted), takes SDL events
// into the host, and a close ends the session through the plug-in's Close.
#include <gtest/gtest.h>
#include <vplatform/modal_driver.h>
#include <vplatform/screen.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "DesktopFrontEnd.h"
#include "HostServices.h"
#include "HostTestSupport.h"

namespace {

class DesktopSmoke : public ::testing::Test {
protected:
    void Open(const std::string& settings, int scale = 0) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        WriteText(m_dir.File("testplugin.ini"), "[testplugin]\n" + settings);
        std::string error;
        ASSERT_TRUE(m_frontEnd.Open(&error, scale)) << error;
        HostOptions options;
        options.pluginPath = TestPluginPath();
        options.profilePath = m_dir.File("testplugin.ini");
        ASSERT_EQ(m_frontEnd.StartSession(options), HOST_EXIT_OK) << m_errors.str();
    }
    static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
    static void PushMotion(int x, int y) {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.x = x;
        event.motion.y = y;
        Push(event);
    }
    static std::string Events() {
        const std::string* events = g_host.Profiles().FindProfile(HostSession::PLUGIN_ID)->Find("events");
        return events ? *events : "";
    }

    TempDir m_dir;
    std::ostringstream m_errors;
    HostSession m_session{g_host, m_errors};
    DesktopFrontEnd m_frontEnd{m_session};
};

TEST_F(DesktopSmoke, ShowsTheScreenThenOnlyWhatWasPainted) {
    Open("");
    EXPECT_TRUE(vp::GetModalDriver().Interactive());
    ASSERT_TRUE(g_host.Frame().FrameShown());
    ASSERT_TRUE(m_frontEnd.Turn(0));
    int width = GetSystemMetrics(SM_CXSCREEN);
    int height = GetSystemMetrics(SM_CYSCREEN);
    int windowWidth = 0;
    int windowHeight = 0;
    SDL_GetWindowSize(m_frontEnd.Window(), &windowWidth, &windowHeight);
    EXPECT_EQ(width, windowWidth);
    EXPECT_EQ(height, windowHeight);
    EXPECT_EQ(m_frontEnd.Presenter().LastPixels(), static_cast<long long>(width) * height);

    ASSERT_TRUE(m_frontEnd.Turn(0));
    EXPECT_EQ(m_frontEnd.Presenter().LastRects(), 0);

    // The pointer over the map: the plug-in hears of it, the status line
    // repaints, and only that much is copied.
    POINT centre{200, 150};
    ClientToScreen(g_host.Windows().mapView, &centre);
    PushMotion(centre.x, centre.y);
    ASSERT_TRUE(m_frontEnd.Turn(0));
    EXPECT_NE(Events().find("L601 200 150"), std::string::npos) << Events();
    EXPECT_GT(m_frontEnd.Presenter().LastRects(), 0);
    EXPECT_LT(m_frontEnd.Presenter().LastPixels(), static_cast<long long>(width) * height / 4);
}

TEST_F(DesktopSmoke, WindowResizeResizesTheScreenAndTheMainWindow) {
    Open("");
    ASSERT_TRUE(m_frontEnd.Turn(0));
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    event.window.data1 = 1000;
    event.window.data2 = 700;
    Push(event);
    ASSERT_TRUE(m_frontEnd.Turn(0));
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1000);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 700);
    // The main window fills the screen, its frame with it.
    RECT main{};
    GetWindowRect(g_host.Windows().main, &main);
    EXPECT_EQ(main.left, 0);
    EXPECT_EQ(main.top, 0);
    EXPECT_EQ(main.right, 1000);
    EXPECT_EQ(main.bottom, 700);
    RECT client{};
    GetClientRect(g_host.Windows().main, &client);
    EXPECT_LT(client.bottom, 700);
    EXPECT_EQ(g_host.Map().View().ViewSize().cy, client.bottom - HOST_MENU_BAR_HEIGHT - HOST_STATUS_LINE_HEIGHT);
    EXPECT_EQ(m_frontEnd.Presenter().LastPixels(), 1000LL * 700);
}

// --scale 2: the window is twice the screen each way, every screen pixel a
// square of two by two window pixels of its own colour, and the pointer
// lands on the screen pixel it is over, also after a resize.
TEST_F(DesktopSmoke, AtScaleTwoEachScreenPixelIsASquareAndThePointerScalesBack) {
    Open("", 2);
    ASSERT_EQ(m_frontEnd.Scale(), 2);
    ASSERT_TRUE(m_frontEnd.Turn(0));
    int width = GetSystemMetrics(SM_CXSCREEN);
    int height = GetSystemMetrics(SM_CYSCREEN);
    int windowWidth = 0;
    int windowHeight = 0;
    SDL_GetWindowSize(m_frontEnd.Window(), &windowWidth, &windowHeight);
    EXPECT_EQ(windowWidth, 2 * width);
    EXPECT_EQ(windowHeight, 2 * height);
    EXPECT_EQ(m_frontEnd.Presenter().PresentedWidth(), windowWidth);
    EXPECT_EQ(m_frontEnd.Presenter().PresentedHeight(), windowHeight);
    EXPECT_EQ(m_frontEnd.Presenter().LastPixels(), static_cast<long long>(width) * height);

    // What the renderer drew, read back: the menu bar's and the map's pixels doubled.
    SDL_Renderer* renderer = SDL_GetRenderer(m_frontEnd.Window());
    ASSERT_NE(renderer, nullptr);
    std::vector<Uint32> shown(static_cast<size_t>(windowWidth) * static_cast<size_t>(windowHeight));
    ASSERT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_XRGB8888, shown.data(), windowWidth * 4), 0)
        << SDL_GetError();
    int checked = 0;
    for (int y = 1; y < height; y += 23)
        for (int x = 3; x < width; x += 29) {
            COLORREF pixel = vp::GetScreenPixel(x, y);
            Uint32 expected = static_cast<Uint32>(GetRValue(pixel)) << 16 | GetGValue(pixel) << 8 | GetBValue(pixel);
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx)
                    ASSERT_EQ(shown[static_cast<size_t>(2 * y + dy) * static_cast<size_t>(windowWidth) +
                                    static_cast<size_t>(2 * x + dx)] & 0xFFFFFF,
                              expected)
                        << x << " " << y;
            ++checked;
        }
    EXPECT_GT(checked, 100);

    POINT centre{200, 150};
    ClientToScreen(g_host.Windows().mapView, &centre);
    PushMotion(2 * centre.x + 1, 2 * centre.y + 1);
    ASSERT_TRUE(m_frontEnd.Turn(0));
    EXPECT_NE(Events().find("L601 200 150"), std::string::npos) << Events();

    // A resize makes the screen as many pixels as fit whole.
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    event.window.data1 = 1401;
    event.window.data2 = 1000;
    Push(event);
    ASSERT_TRUE(m_frontEnd.Turn(0));
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 700);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 500);
    EXPECT_EQ(m_frontEnd.Presenter().PresentedWidth(), 1400);
    EXPECT_EQ(m_frontEnd.Presenter().PresentedHeight(), 1000);
}

TEST_F(DesktopSmoke, CloseRunsThePluginsCloseAndEndsWhenItAgrees) {
    Open("keep_open=1\n");
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    // The plug-in keeps the session open: the window stays.
    EXPECT_TRUE(m_frontEnd.Turn(0));
    ASSERT_TRUE(m_session.Closed().has_value());
    EXPECT_EQ(*m_session.Closed(), 0);
    EXPECT_FALSE(m_session.Ended());

    g_host.Profiles().FindProfile(HostSession::PLUGIN_ID)->Write("keep_open", "0");
    Push(quit);
    EXPECT_FALSE(m_frontEnd.Turn(0));
    EXPECT_TRUE(m_session.Ended());
    EXPECT_FALSE(m_frontEnd.Turn(0));
}

}  // namespace
