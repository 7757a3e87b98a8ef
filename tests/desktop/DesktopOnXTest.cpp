// alveron as a person uses it: its window on a real X display (Xvfb), the
// mouse and keys given by xdotool, the window captured with xwd.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <thread>
#include <vector>

#include <vplatform/modal_driver.h>

#include "DrawSession.h"
#include "HostTestSupport.h"
#include "XServer.h"

using nlohmann::json;

namespace {

constexpr int kRectangleTool = 23403;
// Only catches a hang: a loaded two-core machine running every test at once
// takes seconds where an idle one takes milliseconds.
constexpr int kHangMs = 180000;

std::string Trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text;
}

std::string At(POINT p) { return std::to_string(p.x) + " " + std::to_string(p.y); }

// Polls a condition until it holds or the hang limit passes.
bool Eventually(const std::function<bool()>& holds) {
    auto limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(kHangMs);
    while (!holds()) {
        if (std::chrono::steady_clock::now() > limit) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

class DesktopOnX : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_server.Running()) << "Xvfb did not start (the set-up script installs xvfb)";
        m_folder = NewTestFolder();
        WriteFile(m_folder / "profile.ini", "");
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }
    // xdotool with its arguments; its standard output.
    std::string Xdo(const std::string& arguments) {
        int code = 0;
        std::string out = RunOnDisplay(m_server.Display(), "xdotool " + arguments, &code);
        EXPECT_EQ(code, 0) << "xdotool " << arguments;
        return out;
    }
    // Waits until the program has handled everything sent to it so far: F12
    // is handled after the input before it and answered with the picture of
    // the screen, which is read back once it is whole.
    bool Settle(PngImage* picture = nullptr) {
        std::filesystem::path file = m_folder / "alveron-screenshot.png";
        std::error_code ignored;
        std::filesystem::remove(file, ignored);
        Xdo("key F12");
        PngImage read;
        return Eventually([&] { return ReadPng(file.string(), picture ? picture : &read); });
    }

    XServer m_server{1600, 1000};
    std::filesystem::path m_folder;
};

// Tests run side by side: servers started at the same moment each get a
// display of their own, and each is really up.
TEST(XServerStart, ServersStartedAtOnceEachHaveADisplayOfTheirOwn) {
    constexpr int kServers = 4;
    std::vector<std::unique_ptr<XServer>> servers(kServers);
    std::vector<std::thread> starts;
    for (auto& server : servers) starts.emplace_back([&server] { server = std::make_unique<XServer>(320, 200); });
    for (std::thread& start : starts) start.join();
    std::set<std::string> displays;
    for (const auto& server : servers) {
        ASSERT_TRUE(server->Running());
        displays.insert(server->Display());
        int code = -1;
        RunOnDisplay(server->Display(), "xdotool getdisplaygeometry", &code);
        EXPECT_EQ(code, 0) << server->Display() << " takes no connection";
    }
    EXPECT_EQ(displays.size(), static_cast<size_t>(kServers));
}

TEST_F(DesktopOnX, ARectangleDrawnByHandIsSavedAndTheWindowShowsWhatThePlatformPainted) {
    // Where the palette's button and the map are: the same host with its
    // frame, in this process, lays its windows out alike.
    HostOptions frame;
    frame.showFrame = true;
    DrawSession layout(frame, "");
    ASSERT_EQ(layout.StartResult(), HOST_EXIT_OK) << layout.Errors();
    ASSERT_EQ(layout.Run("hover palette " + std::to_string(kRectangleTool) + "\n"), HOST_EXIT_OK) << layout.Errors();
    POINT tool;
    GetCursorPos(&tool);
    HWND map = HPI_GetHwnd(HPI_GetActiveView());
    POINT from{120, 100}, to{260, 200};
    ClientToScreen(map, &from);
    ClientToScreen(map, &to);

    XProgram alveron(m_server.Display(), m_folder.string(), {BinDir() + "/alveron", "--profile", "profile.ini"});
    ASSERT_TRUE(alveron.Started());
    std::string window = Trimmed(Xdo("search --sync --onlyvisible --name '^Alveron$'"));
    ASSERT_FALSE(window.empty());
    // Keys go to the window under the pointer.
    Xdo("mousemove --window " + window + " " + At(tool));
    ASSERT_TRUE(Settle()) << "the program handled no key";

    Xdo("mousemove --window " + window + " " + At(tool) + " click 1");
    Xdo("mousemove --window " + window + " " + At(from) + " mousedown 1");
    Xdo("mousemove --window " + window + " " + std::to_string((from.x + to.x) / 2) + " " +
        std::to_string((from.y + to.y) / 2));
    Xdo("mousemove --window " + window + " " + At(to) + " mouseup 1");
    // Save, with no file yet: the save dialog takes a typed name and Return.
    Xdo("key ctrl+s");
    ASSERT_TRUE(Settle()) << "no picture while the save dialog is open";
    Xdo("type drawn");
    Xdo("key Return");
    ASSERT_TRUE(Eventually([&] { return std::filesystem::exists(m_folder / "drawn.gdt"); }))
        << "the drawing was not saved";

    // The window's pixels and the platform's screen at the same moment: a
    // picture, the window, and a second picture that shows nothing changed
    // meanwhile (a popup's timer may paint between).
    XCapture shown;
    PngImage painted;
    int differing = -1;
    bool compared = false;
    for (int attempt = 0; attempt < 20 && !compared; ++attempt) {
        ASSERT_TRUE(Settle(&painted));
        int code = 0;
        RunOnDisplay(m_server.Display(), "xwd -silent -id " + window + " -out " + (m_folder / "window.xwd").string(),
                     &code);
        ASSERT_EQ(code, 0) << "xwd (the set-up script installs x11-apps)";
        ASSERT_TRUE(ReadXwd((m_folder / "window.xwd").string(), &shown));
        PngImage after;
        ASSERT_TRUE(Settle(&after));
        if (after.rgb != painted.rgb) continue;
        compared = true;
        ASSERT_EQ(shown.width, painted.width);
        ASSERT_EQ(shown.height, painted.height);
        differing = 0;
        for (int y = 0; y < shown.height; ++y)
            for (int x = 0; x < shown.width; ++x) differing += shown.Pixel(x, y) != painted.Pixel(x, y) ? 1 : 0;
    }
    ASSERT_TRUE(compared) << "the screen never stood still";
    EXPECT_EQ(differing, 0) << "pixels of the X window unlike the platform's screen";

    // Closing: the drawing is saved, so nothing asks; the program ends well.
    Xdo("key alt+F4");
    EXPECT_EQ(alveron.Wait(kHangMs), 0);

    // The file, read back by the plug-in's reader.
    ASSERT_EQ(layout.Run("answer file " + (m_folder / "drawn.gdt").string() + "\nmenu 16 1\n"), HOST_EXIT_OK)
        << layout.Errors();
    json figures = layout.Dump()["layers"][0]["figures"];
    ASSERT_EQ(figures.size(), 1u);
    EXPECT_EQ(figures[0]["kind"], 1) << "a rectangle";
}

TEST_F(DesktopOnX, ClicksOnATextAreaLeaveItWhereItIsAndADragMovesItByThePointersDisplacement) {
    // A text area 160 x 60 pixels around (380, 230), saved; the window opens it.
    HostOptions frame;
    frame.showFrame = true;
    DrawSession layout(frame, "");
    ASSERT_EQ(layout.StartResult(), HOST_EXIT_OK) << layout.Errors();
    std::filesystem::path drawing = m_folder / "text.gdt";
    ASSERT_EQ(layout.Run("tool 5\ndrag 300 200 460 260\nanswer file " + drawing.string() + "\nmenu 80 1\n"),
              HOST_EXIT_OK)
        << layout.Errors();
    json before = layout.Dump()["layers"][0]["figures"][0];
    ASSERT_EQ(before["kind"], 3);
    UINT view = HPI_GetActiveView();
    POINT box;
    HPI_PosToPixel(view, tagGEOPOS{before["auxLat"], before["auxLon"]}, &box, nullptr);
    ASSERT_EQ(box.x, 380);
    ASSERT_EQ(box.y, 230);
    WriteFile(m_folder / "profile.ini", "[Draw]\nDataFile=" + drawing.string() + "\n");
    // Off the box's middle, away from its handles.
    POINT on{440, 250}, dragged{452, 258};
    // Where the properties' cancel button is, from the same sheet opened here.
    POINT cancel{-1, -1};
    vp::GetModalDriver().SetCallback([&cancel](const vp::ModalRequest&, HWND dialog, int*) {
        RECT button;
        if (dialog && GetWindowRect(GetDlgItem(dialog, IDCANCEL), &button))
            cancel = POINT{(button.left + button.right) / 2, (button.top + button.bottom) / 2};
        return false;
    });
    std::string at = std::to_string(on.x) + " " + std::to_string(on.y);
    ASSERT_EQ(layout.Run("move " + at + "\nclick " + at + "\nanswer cancel\ndblclick " + at + "\n"), HOST_EXIT_OK)
        << layout.Errors();
    vp::GetModalDriver().SetCallback(nullptr);
    ASSERT_GE(cancel.x, 0) << "no properties opened";
    HWND map = HPI_GetHwnd(view);
    ClientToScreen(map, &on);
    ClientToScreen(map, &dragged);

    XProgram alveron(m_server.Display(), m_folder.string(), {BinDir() + "/alveron", "--profile", "profile.ini"});
    ASSERT_TRUE(alveron.Started());
    std::string window = Trimmed(Xdo("search --sync --onlyvisible --name '^Alveron$'"));
    ASSERT_FALSE(window.empty());
    Xdo("mousemove --window " + window + " " + At(on));
    ASSERT_TRUE(Settle()) << "the program handled no key";

    // A click, then a double-click (the properties it opens, cancelled).
    Xdo("click 1");
    ASSERT_TRUE(Settle());
    Xdo("click --repeat 2 --delay 40 1");
    ASSERT_TRUE(Settle());
    Xdo("mousemove --window " + window + " " + At(cancel) + " click 1");
    // A small drag in three motions.
    Xdo("mousemove --window " + window + " " + At(on) + " mousedown 1");
    Xdo("mousemove --window " + window + " " + std::to_string(on.x + 5) + " " + std::to_string(on.y + 3));
    Xdo("mousemove --window " + window + " " + At(dragged) + " mouseup 1");
    Xdo("key ctrl+s");
    ASSERT_TRUE(Settle());
    Xdo("key alt+F4");
    EXPECT_EQ(alveron.Wait(kHangMs), 0) << "the drawing was not saved, or the program hung";

    ASSERT_EQ(layout.Run("answer file " + drawing.string() + "\nmenu 16 1\n"), HOST_EXIT_OK) << layout.Errors();
    json after = layout.Dump()["layers"][0]["figures"][0];
    HPI_PosToPixel(view, tagGEOPOS{after["auxLat"], after["auxLon"]}, &box, nullptr);
    EXPECT_EQ(box.x, 380 + 12);
    EXPECT_EQ(box.y, 230 + 8);
    POINT anchor;
    HPI_PosToPixel(view, tagGEOPOS{after["centerLat"], after["centerLon"]}, &anchor, nullptr);
    EXPECT_EQ(anchor.x, 380) << "the leader's anchor stays";
    EXPECT_EQ(anchor.y, 230);
}

}  // namespace
