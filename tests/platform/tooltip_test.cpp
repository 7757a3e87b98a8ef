// Tooltips: tools by window and by rectangle, relayed mouse messages, the
// hover delay on the platform clock, the tip's pixels, hiding on leave.
#include <gtest/gtest.h>
#include <vplatform/clock.h>
#include <vplatform/input.h>

#include <string>

#include "recording_window.h"

using namespace vptest;

namespace {

// Input takes the whole route in these tests: a pointer move is queued, the pump delivers it to a
// window, the override relays it to the tip, and advancing the platform clock lets the delay run
// out.
class ToolTipTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The owner at (100, 100); a child at (10, 10) is a tool by window,
        // the owner's rectangle (150, 100) - (200, 150) a tool by id 5.
        m_owner = MakeWindow("Recorder", WS_VISIBLE, 100, 100, 300, 200);
        m_child = MakeWindow("Recorder", WS_CHILD | WS_VISIBLE, 10, 10, 50, 30, m_owner, 1);
        m_tip = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASS, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                                CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, m_owner, nullptr,
                                nullptr, nullptr);
        ASSERT_NE(m_tip, nullptr);
        // With TTF_IDISHWND the id field holds the tool's window handle and the rectangle is not
        // used, so it stays empty. On screen this tool covers (110, 110) - (160, 140).
        TOOLINFOA byWindow{sizeof(TOOLINFOA), TTF_IDISHWND, m_owner, reinterpret_cast<UINT_PTR>(m_child), {},
                           nullptr, const_cast<LPSTR>("Pen & width"), 0};
        ASSERT_TRUE(SendMessageA(m_tip, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&byWindow)));
        // The rectangle is in the owner's client coordinates, so on screen it covers (250, 200) -
        // (300, 250). Owner and id 5 together name the tool when it is deleted later.
        TOOLINFOA byRect{sizeof(TOOLINFOA), 0, m_owner, 5, {150, 100, 200, 150}, nullptr,
                         const_cast<LPSTR>("Area"), 0};
        ASSERT_TRUE(SendMessageA(m_tip, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&byRect)));
        SendMessageA(m_tip, TTM_ACTIVATE, TRUE, 0);
        // The owner relays its windows' mouse messages, as a palette's
        // message pre-translation does.
        HWND tip = m_tip;
        SetOverride([tip](HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam, LRESULT*) {
            // The range takes in moves and the left, right and middle buttons. Wheel messages lie
            // above it and are not relayed.
            if (msg >= WM_MOUSEMOVE && msg <= WM_MBUTTONUP) {
                MSG relayed{hwnd, msg, wparam, lparam, 0, {}};
                SendMessageA(tip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relayed));
            }
            // Answering false leaves the message to its normal handling, so relaying only listens
            // in.
            return false;
        });
        // Delivers what creating the windows queued, so that a test starts with an empty queue.
        vp::PumpMessages();
    }
    void TearDown() override { SetOverride(nullptr); }

    // Moving the pointer only queues input. The tip learns of the move once the pump has delivered
    // it, so the clock must be advanced after this call.
    void PointTo(int x, int y) {
        vp::InputPointerMove(x, y);
        vp::PumpMessages();
    }

    std::string TipText() {
        char text[64] = {};
        GetWindowTextA(m_tip, text, sizeof text);
        return text;
    }

    HWND m_owner = nullptr, m_child = nullptr, m_tip = nullptr;
};

TEST_F(ToolTipTest, ATipAppearsAfterTheDelayOverItsToolInTheInfoColours) {
    PointTo(130, 125);  // over the child
    // Asks the control for its delay and stops one millisecond short. The single step that follows
    // then lands exactly on it, which pins the moment from both sides.
    vp::AdvanceClock(static_cast<DWORD>(SendMessageA(m_tip, TTM_GETDELAYTIME, TTDT_INITIAL, 0)) - 1);
    EXPECT_FALSE(IsWindowVisible(m_tip)) << "not before the delay";
    vp::AdvanceClock(1);
    ASSERT_TRUE(IsWindowVisible(m_tip));
    EXPECT_EQ(TipText(), "Pen & width") << "TTS_NOPREFIX keeps the ampersand";

    RECT rect;
    GetWindowRect(m_tip, &rect);
    EXPECT_GT(rect.top, 125) << "below the pointer, clear of the cursor";
    EXPECT_EQ(WindowFromPoint(POINT{rect.left + 3, rect.top + 3}), m_tip) << "on top of its owner";
    HDC screen = GetDC(nullptr);
    EXPECT_EQ(GetPixel(screen, rect.left, rect.top), GetSysColor(COLOR_INFOTEXT)) << "the frame";
    // The right and bottom of a RECT are exclusive, so the last frame pixel is one less in each
    // direction.
    EXPECT_EQ(GetPixel(screen, rect.right - 1, rect.bottom - 1), GetSysColor(COLOR_INFOTEXT));
    EXPECT_EQ(GetPixel(screen, rect.left + 1, rect.top + 1), GetSysColor(COLOR_INFOBK));
    int textPixels = 0;
    // Starts two pixels in, because the frame has the same colour as the text and would be counted
    // too.
    for (int y = rect.top + 2; y < rect.bottom - 2; ++y) {
        for (int x = rect.left + 2; x < rect.right - 2; ++x) {
            textPixels += GetPixel(screen, x, y) == GetSysColor(COLOR_INFOTEXT) ? 1 : 0;
        }
    }
    ReleaseDC(nullptr, screen);
    EXPECT_GT(textPixels, 20) << "the text is drawn in the info text colour";

    // This is (200, 150) in the owner's client area, the exclusive corner of the rectangle tool
    // and so just outside it.
    PointTo(300, 250);  // the owner, away from both tools
    EXPECT_FALSE(IsWindowVisible(m_tip)) << "leaving the tool hides the tip";
}

TEST_F(ToolTipTest, ARectangleToolShowsItsTextAndAPressHidesItUntilThePointerLeaves) {
    PointTo(275, 225);  // owner client (175, 125): inside the rectangle tool
    // Has to reach the initial delay, which by default is the double-click time.
    vp::AdvanceClock(500);
    ASSERT_TRUE(IsWindowVisible(m_tip));
    EXPECT_EQ(TipText(), "Area");
    vp::InputButtonDown(vp::MouseButton::Left);
    vp::InputButtonUp(vp::MouseButton::Left);
    vp::PumpMessages();
    EXPECT_FALSE(IsWindowVisible(m_tip));
    // One pixel on but still inside the tool, so the wait that follows tests the press and not a
    // change of tool.
    PointTo(276, 225);
    vp::AdvanceClock(2000);
    EXPECT_FALSE(IsWindowVisible(m_tip)) << "a pressed tool shows no tip again while the pointer stays";
}

TEST_F(ToolTipTest, DelaysFollowTheDoubleClickTimeUntilSetAndAnInactiveControlShowsNothing) {
    EXPECT_EQ(SendMessageA(m_tip, TTM_GETDELAYTIME, TTDT_INITIAL, 0), static_cast<LRESULT>(GetDoubleClickTime()));
    EXPECT_EQ(SendMessageA(m_tip, TTM_GETDELAYTIME, TTDT_AUTOPOP, 0),
              static_cast<LRESULT>(GetDoubleClickTime() * 10));
    // The new delay travels in the low word of the parameter.
    SendMessageA(m_tip, TTM_SETDELAYTIME, TTDT_INITIAL, MAKELPARAM(200, 0));
    EXPECT_EQ(SendMessageA(m_tip, TTM_GETDELAYTIME, TTDT_INITIAL, 0), 200);
    PointTo(130, 125);
    vp::AdvanceClock(200);
    EXPECT_TRUE(IsWindowVisible(m_tip));

    SendMessageA(m_tip, TTM_ACTIVATE, FALSE, 0);
    EXPECT_FALSE(IsWindowVisible(m_tip));
    PointTo(275, 225);
    vp::AdvanceClock(1000);
    EXPECT_FALSE(IsWindowVisible(m_tip)) << "a deactivated control shows no tips";

    // The tool to delete is found by owner and id, so rectangle and text can stay empty.
    TOOLINFOA gone{sizeof(TOOLINFOA), 0, m_owner, 5, {}, nullptr, nullptr, 0};
    SendMessageA(m_tip, TTM_DELTOOL, 0, reinterpret_cast<LPARAM>(&gone));
    EXPECT_EQ(SendMessageA(m_tip, TTM_GETTOOLCOUNT, 0, 0), 1);
    // Active again, so a missing tip now comes from the deletion and not from the inactive
    // control. The pointer also moves by a pixel to give the control a fresh mouse message.
    SendMessageA(m_tip, TTM_ACTIVATE, TRUE, 0);
    PointTo(276, 226);
    vp::AdvanceClock(1000);
    EXPECT_FALSE(IsWindowVisible(m_tip)) << "a deleted tool shows nothing";
}

}  // namespace
