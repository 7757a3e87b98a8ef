// Input routing: window under the pointer, capture, double-clicks, keys, focus.
#include <gtest/gtest.h>
#include <vplatform/input.h>
#include <vplatform/observe.h>

#include "recording_window.h"

using namespace vptest;

namespace {

// Feeds simulated pointer, wheel and key input to the platform and checks which window gets the
// resulting messages, and with what parameters. SetUp builds a top-level window with two children,
// and the tests read what these windows recorded in the shared message log. Queued mouse and key
// messages reach the log when Pumped dispatches them, while messages sent directly, such as
// WM_SETCURSOR, are there as soon as the input call returns. The log, the capture and the focus
// outlast a single step, so the tests reset them before they look at the next one.
const std::vector<UINT> kMouse{WM_MOUSEMOVE,   WM_LBUTTONDOWN,   WM_LBUTTONUP,   WM_LBUTTONDBLCLK,
                               WM_RBUTTONDOWN, WM_RBUTTONDBLCLK, WM_MOUSEWHEEL};

class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterRecordingClasses();
        SetOverride(nullptr);
        // SetCursorIsSentOnMovesUnlessCaptured ends with the capture still held, and a held
        // capture overrides the window under the pointer.
        ReleaseCapture();
        // A top-level window at (100, 100) with two children side by side.
        m_top = MakeWindow("Recorder", WS_VISIBLE, 100, 100, 400, 300);
        m_left = MakeWindow("Recorder", WS_CHILD | WS_VISIBLE, 0, 0, 200, 300, m_top, 1);
        // The right child has another class than the left one, and DoubleClickNeedsCsDblclks
        // depends on that difference.
        m_right = MakeWindow("RecorderDbl", WS_CHILD | WS_VISIBLE, 200, 0, 200, 300, m_top, 2);
        // Messages left over from creating the windows are dispatched before the log is cleared,
        // so they can't enter a test's counts.
        vp::PumpMessages();
        MessageLog().clear();
    }

    // Dispatches what is queued and picks the wanted messages, then clears the whole log,
    // including entries that were not asked for. A test must therefore name everything it needs in
    // one call.
    std::vector<LoggedMessage> Pumped(const std::vector<UINT>& wanted) {
        vp::PumpMessages();
        auto got = Logged(wanted);
        MessageLog().clear();
        return got;
    }

    HWND m_top = nullptr, m_left = nullptr, m_right = nullptr;
};

TEST_F(InputTest, MouseGoesToTheWindowUnderThePointerInClientCoordinates) {
    vp::InputPointerMove(130, 140);
    vp::InputButtonDown(vp::MouseButton::Left);
    vp::InputPointerMove(350, 160);
    auto got = Pumped(kMouse);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].hwnd, m_left);
    // The left child's client area starts at screen (100, 100), so (130, 140) becomes (30, 40).
    // The right child starts at (300, 100), which turns (350, 160) into (50, 60).
    EXPECT_EQ(got[0].lparam, MAKELPARAM(30, 40));
    EXPECT_EQ(got[1].msg, static_cast<UINT>(WM_LBUTTONDOWN));
    EXPECT_EQ(got[1].wparam, static_cast<WPARAM>(MK_LBUTTON));
    EXPECT_EQ(got[2].hwnd, m_right);
    EXPECT_EQ(got[2].lparam, MAKELPARAM(50, 60));
    EXPECT_EQ(got[2].wparam, static_cast<WPARAM>(MK_LBUTTON)) << "the button is still down";
    POINT pos;
    GetCursorPos(&pos);
    EXPECT_EQ(pos.x, 350);
    // A held key sets the high bit of the SHORT, which makes it negative. After the release the
    // value is back to 0 without any pumping.
    EXPECT_LT(GetKeyState(VK_LBUTTON), 0);
    vp::InputButtonUp(vp::MouseButton::Left);
    EXPECT_EQ(GetKeyState(VK_LBUTTON), 0);
}

TEST_F(InputTest, CaptureWinsOverTheWindowUnderThePointer) {
    SetCapture(m_left);
    vp::InputPointerMove(350, 160);
    vp::InputButtonUp(vp::MouseButton::Left);
    auto got = Pumped(kMouse);
    ASSERT_EQ(got.size(), 2u);
    for (auto& m : got) {
        EXPECT_EQ(m.hwnd, m_left);
        // The point is 350 - 100 = 250 from the capture's left edge, beyond its width of 200, and
        // is passed on unclipped.
        EXPECT_EQ(m.lparam, MAKELPARAM(250, 60)) << "client coordinates of the capture";
    }
    MessageLog().clear();
    SetCapture(m_right);
    // Read without pumping, because the window that loses the capture is told during SetCapture
    // itself.
    auto changed = Logged({WM_CAPTURECHANGED});
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0].hwnd, m_left);
    EXPECT_EQ(changed[0].lparam, reinterpret_cast<LPARAM>(m_right));
    ReleaseCapture();
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(InputTest, DoubleClickNeedsCsDblclks) {
    struct Case {
        int x;
        UINT expected;
    } cases[] = {{150, WM_LBUTTONDOWN}, {350, WM_LBUTTONDBLCLK}};
    // x = 150 lies in the left child and x = 350 in the right one, so the same clicks meet both
    // classes.
    for (const Case& c : cases) {
        vp::InputPointerMove(c.x, 150);
        vp::InputButtonDown(vp::MouseButton::Left);
        vp::InputButtonUp(vp::MouseButton::Left);
        // This stands for the second press alone. With the first InputButtonDown it makes the two
        // presses counted below, and it needs its own button up.
        vp::InputDoubleClick(vp::MouseButton::Left);
        vp::InputButtonUp(vp::MouseButton::Left);
        auto got = Pumped({WM_LBUTTONDOWN, WM_LBUTTONDBLCLK});
        ASSERT_EQ(got.size(), 2u);
        EXPECT_EQ(got[1].msg, c.expected) << c.x;
    }
}

TEST_F(InputTest, SetCursorIsSentOnMovesUnlessCaptured) {
    vp::InputPointerMove(150, 150);
    auto asked = Logged({WM_SETCURSOR});
    ASSERT_EQ(asked.size(), 2u) << "sent, not posted: to the child, which asks its parent";
    EXPECT_EQ(asked[0].hwnd, m_left);
    EXPECT_EQ(asked[1].hwnd, m_top);
    EXPECT_EQ(asked[0].wparam, reinterpret_cast<WPARAM>(m_left));
    EXPECT_EQ(asked[0].lparam, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(vp::DescribeCursor(GetCursor()), "arrow");
    MessageLog().clear();
    SetCapture(m_left);
    vp::InputPointerMove(160, 150);
    EXPECT_TRUE(Logged({WM_SETCURSOR}).empty());
}

TEST_F(InputTest, WheelCarriesDeltaAndScreenPosition) {
    vp::InputPointerMove(150, 150);
    vp::InputWheel(-WHEEL_DELTA);
    auto got = Pumped({WM_MOUSEWHEEL});
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].hwnd, m_left);
    // HIWORD is unsigned, so the cast to short brings back the negative delta.
    EXPECT_EQ(static_cast<short>(HIWORD(got[0].wparam)), -WHEEL_DELTA);
    // Unlike a mouse move, the wheel keeps screen coordinates; in client coordinates this would be
    // (50, 50).
    EXPECT_EQ(got[0].lparam, MAKELPARAM(150, 150));
}

TEST_F(InputTest, DisabledWindowsTakeNoMouseInput) {
    EnableWindow(m_left, FALSE);
    vp::InputPointerMove(150, 150);
    auto got = Pumped(kMouse);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].hwnd, m_top) << "a disabled child lets the pointer through to its parent";
    EnableWindow(m_top, FALSE);
    vp::InputPointerMove(151, 150);
    EXPECT_TRUE(Pumped(kMouse).empty());
}

TEST_F(InputTest, KeysGoToTheFocusElseTheActiveWindow) {
    SetFocus(nullptr);
    SetActiveWindow(m_top);
    // Activating a window can give it the focus, so the focus is cleared once more to leave an
    // active window without one.
    SetFocus(nullptr);
    vp::InputKeyDown('Q');
    auto first = Pumped({WM_KEYDOWN, WM_CHAR});
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].hwnd, m_top);
    EXPECT_EQ(first[1].wparam, static_cast<WPARAM>('q'));
    vp::InputKeyUp('Q');
    MessageLog().clear();

    EXPECT_EQ(SetFocus(m_right), nullptr);
    auto focus = Logged({WM_SETFOCUS, WM_KILLFOCUS});
    ASSERT_EQ(focus.size(), 1u);
    EXPECT_EQ(focus[0].hwnd, m_right);
    MessageLog().clear();
    EXPECT_EQ(SetFocus(m_left), m_right);
    focus = Logged({WM_SETFOCUS, WM_KILLFOCUS});
    ASSERT_EQ(focus.size(), 2u);
    EXPECT_EQ(focus[0].msg, static_cast<UINT>(WM_KILLFOCUS));
    EXPECT_EQ(focus[0].hwnd, m_right);
    EXPECT_EQ(focus[0].wparam, reinterpret_cast<WPARAM>(m_left));
    EXPECT_EQ(focus[1].hwnd, m_left);

    vp::InputKeyDown(VK_ESCAPE);
    vp::InputChar(0x82A0);  // a character without a key, as an input method gives it
    auto keys = Pumped({WM_KEYDOWN, WM_CHAR});
    // Escape gives a WM_KEYDOWN and a WM_CHAR, and InputChar adds a WM_CHAR with no key message
    // before it.
    ASSERT_EQ(keys.size(), 3u);
    for (auto& m : keys) EXPECT_EQ(m.hwnd, m_left);
    EXPECT_EQ(keys[2].wparam, 0x82A0u);
}

TEST_F(InputTest, ShowingATopLevelWindowActivatesAndFocusesIt) {
    // Created without WS_VISIBLE, so m_top is still the active window when ShowWindow runs.
    HWND second = MakeWindow("Recorder", 0, 0, 0, 10, 10);
    MessageLog().clear();
    ShowWindow(second, SW_SHOW);
    EXPECT_EQ(GetActiveWindow(), second);
    EXPECT_EQ(GetFocus(), second);
    auto activation = Logged({WM_ACTIVATE});
    // The window that loses activation hears of it before the one that gains it.
    ASSERT_EQ(activation.size(), 2u);
    EXPECT_EQ(activation[0].hwnd, m_top);
    EXPECT_EQ(LOWORD(activation[0].wparam), WA_INACTIVE);
    EXPECT_EQ(activation[1].hwnd, second);
}

}  // namespace
