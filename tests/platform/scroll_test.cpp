// The scroll bar control through real input, SetScrollInfo's clamping,
// ScrollWindow's pixels and the timers behind the arrows' repeat.
#include <gtest/gtest.h>
#include <vplatform/clock.h>
#include <vplatform/input.h>
#include <vplatform/screen.h>

#include "recording_window.h"

using namespace vptest;

namespace {

// The bar lies at (200, 100) on the screen: 16 wide, 116 high, so each
// arrow is 16 high and the track 84 long, from y = 16 to 100 inside it.
constexpr int kBarX = 200;
// SetUp creates the bar at (50, 50) inside an owner whose origin is (150, 50). If either the owner
// or these constants move, the subtraction there must move with them, or the pointer input misses
// the bar.
constexpr int kBarY = 100;
constexpr int kBarHeight = 116;

// One WM_VSCROLL taken apart: the low word of wParam is the SB_ code, the high word the thumb
// position. The position has a meaning only for SB_THUMBTRACK and SB_THUMBPOSITION, so the other
// checks compare codes alone.
struct Action {
    WORD m_code;
    int m_pos;
};

// Puts a vertical bar inside a window that logs its messages. A test feeds pointer, key or clock
// input to the bar and reads from the log what the bar told its owner.
class ScrollBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_owner = MakeWindow("Recorder", WS_VISIBLE, 150, 50, 300, 300);
        // A child's position counts from its owner's client area, hence 200 - 150 and 100 - 50.
        // For a child window the HMENU argument is its id, not a menu.
        m_bar = CreateWindowExA(0, "SCROLLBAR", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | SBS_VERT, kBarX - 150,
                                kBarY - 50, 16, kBarHeight, m_owner, reinterpret_cast<HMENU>(7), nullptr, nullptr);
        ASSERT_NE(m_bar, nullptr);
        // Range 0..99 with a page of 20: positions 0..80.
        SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 99, 20, 0, 0};
        SetScrollInfo(m_bar, SB_CTL, &info, TRUE);
        vp::PumpMessages();
        // Creating and showing the windows fills the log too, so it is emptied last and a test
        // starts with nothing in it.
        MessageLog().clear();
    }

    // Pumps first, so input given just before the call has been handled, and clears the log
    // afterwards, so a call returns what happened since the previous one. Calling it for the
    // clearing alone is fine too.
    std::vector<Action> Actions() {
        vp::PumpMessages();
        std::vector<Action> out;
        for (const LoggedMessage& m : Logged({WM_VSCROLL})) {
            EXPECT_EQ(m.hwnd, m_owner);
            // A bar that is a control names itself in lParam; a window's own standard scroll bar
            // would send 0 there.
            EXPECT_EQ(m.lparam, reinterpret_cast<LPARAM>(m_bar));
            // The position has just 16 bits. The cast through short keeps a negative one negative,
            // where -1 would otherwise arrive as 65535.
            out.push_back(Action{LOWORD(m.wparam), static_cast<short>(HIWORD(m.wparam))});
        }
        MessageLog().clear();
        return out;
    }

    static std::vector<WORD> Codes(const std::vector<Action>& actions) {
        std::vector<WORD> codes;
        for (const Action& a : actions) codes.push_back(a.m_code);
        return codes;
    }

    // Takes y from the bar's top and uses its middle column. Nothing is pumped here: the caller's
    // Actions() does that, and with no clock advance between press and release no repeat can slip
    // in.
    void ClickAt(int y) {
        vp::InputPointerMove(kBarX + 8, kBarY + y);
        vp::InputButtonDown(vp::MouseButton::Left);
        vp::InputButtonUp(vp::MouseButton::Left);
    }

    HWND m_owner = nullptr;
    HWND m_bar = nullptr;
};

TEST_F(ScrollBarTest, ClicksOnTheArrowsAndTheTrackSendTheirActionsThenTheEnd) {
    // A middle position leaves bare track on both sides of the thumb, 16 to 50 above it and 67 to
    // 100 below, so both page clicks have somewhere to land.
    SetScrollPos(m_bar, SB_CTL, 40, TRUE);
    // Thumb: 84 * 20 / 100 = 17 long, at 16 + 40 * 67 / 80 = 50 .. 67.
    struct Case {
        int m_y;
        WORD m_code;
    } cases[] = {{5, SB_LINEUP}, {kBarHeight - 5, SB_LINEDOWN}, {25, SB_PAGEUP}, {90, SB_PAGEDOWN}};
    // 5 falls in the top arrow (0 to 16) and 116 - 5 = 111 in the bottom one (100 to 116); 25 is
    // track above the thumb and 90 track below it.
    for (const Case& c : cases) {
        ClickAt(c.m_y);
        EXPECT_EQ(Codes(Actions()), (std::vector<WORD>{c.m_code, SB_ENDSCROLL})) << "y " << c.m_y;
    }
    EXPECT_EQ(GetScrollPos(m_bar, SB_CTL), 40) << "the owner moves the bar, not the bar itself";
}

TEST_F(ScrollBarTest, DraggingTheThumbTracksPositionsAndEndsWhereItWasLetGo) {
    // Thumb at 16 .. 33 for position 0; it travels 67 pixels over 80 positions.
    vp::InputPointerMove(kBarX + 8, kBarY + 20);
    // The press lands 4 pixels below the thumb's top and the drag keeps that offset, so moving the
    // pointer by 67 moves the thumb by 67, which is its whole travel of 84 - 17.
    vp::InputButtonDown(vp::MouseButton::Left);
    vp::InputPointerMove(kBarX + 8, kBarY + 20 + 67);  // as far down as it goes
    // The bar must have handled the move before GetScrollInfo asks about a drag still in progress.
    vp::PumpMessages();
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_TRACKPOS | SIF_POS, 0, 0, 0, 0, 0};
    GetScrollInfo(m_bar, SB_CTL, &info);
    // During the drag nTrackPos follows the thumb, 67 * 80 / 67 = 80, while nPos keeps the stored
    // 0 because the owner has not set a new position.
    EXPECT_EQ(info.nTrackPos, 80);
    EXPECT_EQ(info.nPos, 0);
    vp::InputPointerMove(kBarX + 8, kBarY + 20 + 300);  // past the end: it stays at the end
    vp::InputButtonUp(vp::MouseButton::Left);
    auto actions = Actions();
    // The move past the end leaves the position at 80, so it adds no second SB_THUMBTRACK; the
    // release brings the other two messages.
    ASSERT_EQ(actions.size(), 3u);
    EXPECT_EQ(actions[0].m_code, SB_THUMBTRACK);
    EXPECT_EQ(actions[0].m_pos, 80);
    EXPECT_EQ(actions[1].m_code, SB_THUMBPOSITION);
    EXPECT_EQ(actions[1].m_pos, 80);
    EXPECT_EQ(actions[2].m_code, SB_ENDSCROLL);
}

TEST_F(ScrollBarTest, AHeldArrowRepeatsOnlyOnceItsDelayHasPassed) {
    vp::InputPointerMove(kBarX + 8, kBarY + kBarHeight - 5);
    vp::InputButtonDown(vp::MouseButton::Left);
    EXPECT_EQ(Codes(Actions()), (std::vector<WORD>{SB_LINEDOWN}));
    // The first delay is four fifths of the double-click time. With 500 ms, for example, it is
    // 400, and this stops the clock at 399.
    vp::AdvanceClock(GetDoubleClickTime() * 4 / 5 - 1);
    EXPECT_TRUE(Actions().empty()) << "no repeat before the first delay";
    // One millisecond completes the delay and gives the first repeat; two periods of 50 give two
    // more, three in all.
    vp::AdvanceClock(1 + 50 * 2);
    EXPECT_EQ(Codes(Actions()), (std::vector<WORD>{SB_LINEDOWN, SB_LINEDOWN, SB_LINEDOWN}));
    vp::InputButtonUp(vp::MouseButton::Left);
    EXPECT_EQ(Codes(Actions()), (std::vector<WORD>{SB_ENDSCROLL}));
    // Long enough for twenty repeats at 50 ms, had the timer outlived the release.
    vp::AdvanceClock(1000);
    EXPECT_TRUE(Actions().empty()) << "the repeat stops with the button";
}

TEST_F(ScrollBarTest, KeysOfAFocusedBarSendTheirActionsAndTheEndOnRelease) {
    ClickAt(5);  // a click gives the bar the focus
    // Pumps the click through, which moves the focus before it is checked, and drops the click's
    // own messages from the log.
    Actions();
    ASSERT_EQ(GetFocus(), m_bar);
    struct Case {
        UINT m_key;
        WORD m_code;
    } cases[] = {{VK_UP, SB_LINEUP},     {VK_DOWN, SB_LINEDOWN}, {VK_PRIOR, SB_PAGEUP},
                 {VK_NEXT, SB_PAGEDOWN}, {VK_HOME, SB_TOP},      {VK_END, SB_BOTTOM}};
    for (const Case& c : cases) {
        vp::InputKeyDown(c.m_key);
        vp::InputKeyUp(c.m_key);
        EXPECT_EQ(Codes(Actions()), (std::vector<WORD>{c.m_code, SB_ENDSCROLL})) << "key " << c.m_key;
    }
}

TEST_F(ScrollBarTest, ThePartsPaintInTheClassicColoursAndAHeldPageShowsDark) {
    auto at = [](int x, int y) { return vp::GetScreenPixel(kBarX + x, kBarY + y); };
    // The thumb (16 .. 33 at position 0): a raised edge round the button face.
    EXPECT_EQ(at(8, 24), GetSysColor(COLOR_BTNFACE));
    // (1, 17) is one pixel in from the thumb's top left corner, on the light edge; (15, 32) is its
    // last pixel at the bottom right, on the dark edge.
    EXPECT_EQ(at(1, 17), GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(at(15, 32), GetSysColor(COLOR_3DDKSHADOW));
    // The track below it: the face dotted with the highlight colour.
    EXPECT_NE(at(8, 60), at(9, 60));
    // Neighbours in a row differ and diagonal neighbours match, which is a checkerboard of single
    // pixels.
    EXPECT_EQ(at(8, 60), at(9, 61));
    // Each arrow holds a glyph in the button text colour.
    int glyph = 0;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            glyph += at(x, y) == GetSysColor(COLOR_BTNTEXT) ? 1 : 0;
        }
    }
    // Counted over the 16 by 16 square of the top arrow. The glyph's exact shape is left open.
    EXPECT_GE(glyph, 4);

    vp::InputPointerMove(kBarX + 8, kBarY + 60);
    vp::InputButtonDown(vp::MouseButton::Left);
    // Pumped while the button is still down, since the page is dark just between press and
    // release. At y 60 the press is on the track below the thumb.
    vp::PumpMessages();
    EXPECT_EQ(at(8, 60), GetSysColor(COLOR_3DDKSHADOW)) << "the page being held";
    vp::InputButtonUp(vp::MouseButton::Left);
    vp::PumpMessages();
    EXPECT_NE(at(8, 60), GetSysColor(COLOR_3DDKSHADOW));
}

TEST(ScrollInfoTest, PositionIsKeptWithinMinToMaxLessThePage) {
    HWND owner = MakeWindow("Recorder", WS_VISIBLE, 0, 0, 100, 100);
    HWND bar = CreateWindowExA(0, "SCROLLBAR", "", WS_CHILD | WS_VISIBLE | SBS_VERT, 0, 0, 16, 100, owner, nullptr,
                               nullptr, nullptr);
    struct Case {
        int m_min, m_max;
        UINT m_page;
        int m_pos;
        int m_expected;
    } cases[] = {
        {0, 99, 20, 95, 80},   // the last page starts at max - page + 1
        {0, 99, 20, -5, 0},    // never below min
        {10, 50, 0, 60, 50},   // no page: max itself
        {0, 9, 30, 5, 0},      // a page wider than the range: it fits whole
        {-20, 20, 11, 15, 10}, // negative ranges
    };
    // The upper limit is max - (page - 1): 99 - 19 = 80, or 20 - 10 = 10. Where that falls below
    // min, as in 9 - 29 = -20, min wins and the position is 0.
    for (const Case& c : cases) {
        SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, c.m_min, c.m_max, c.m_page, c.m_pos, 0};
        EXPECT_EQ(SetScrollInfo(bar, SB_CTL, &info, FALSE), c.m_expected);
        SCROLLINFO got{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
        ASSERT_TRUE(GetScrollInfo(bar, SB_CTL, &got));
        EXPECT_EQ(got.nPos, c.m_expected) << c.m_min << ".." << c.m_max << " page " << c.m_page;
        EXPECT_EQ(got.nMin, c.m_min);
        EXPECT_EQ(got.nMax, c.m_max);
    }
    // The last case left a page of 11, which over the range 0..4 would force the position to 0.
    // Taking the page away first lets the 10 be cut to 4. SIF_PAGE alone leaves range and position
    // as they were.
    SCROLLINFO noPage{sizeof(SCROLLINFO), SIF_PAGE, 0, 0, 0, 0, 0};
    SetScrollInfo(bar, SB_CTL, &noPage, FALSE);
    SetScrollRange(bar, SB_CTL, 0, 4, FALSE);
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 4) << "a narrower range pulls the position (10) in";
    EXPECT_EQ(SetScrollPos(bar, SB_CTL, 1, FALSE), 4) << "SetScrollPos answers the old position";
    // 9 is out of range: the call still answers the old position, and what it stores is the
    // clamped 4.
    EXPECT_EQ(SetScrollPos(bar, SB_CTL, 9, FALSE), 1);
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 4);
}

TEST(ScrollWindowTest, PixelsMoveAndOnlyTheUncoveredBandIsInvalid) {
    HWND window = MakeWindow("Recorder", WS_VISIBLE, 0, 0, 60, 60);
    vp::PumpMessages();
    HDC dc = GetDC(window);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    // The bottom edge of a RECT is excluded, so this paints rows 10 and 11, which the scroll by -7
    // carries to rows 3 and 4.
    RECT row{0, 10, 60, 12};
    FillRect(dc, &row, red);
    DeleteObject(red);
    ASSERT_EQ(GetPixel(dc, 5, 10), RGB(255, 0, 0));
    // Drops whatever the window still had to repaint, so the update rectangle read at the end
    // comes from the scroll alone.
    ValidateRect(window, nullptr);

    ASSERT_TRUE(ScrollWindow(window, 0, -7, nullptr, nullptr));
    EXPECT_EQ(GetPixel(dc, 5, 3), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(dc, 5, 4), RGB(255, 0, 0));
    EXPECT_NE(GetPixel(dc, 5, 10), RGB(255, 0, 0));
    ReleaseDC(window, dc);
    RECT update;
    // Moving 60 rows up by 7 uncovers rows 53 to 59, since 60 - 7 = 53. FALSE asks for the
    // rectangle without erasing the background.
    ASSERT_TRUE(GetUpdateRect(window, &update, FALSE));
    EXPECT_EQ(update.left, 0);
    EXPECT_EQ(update.top, 53);
    EXPECT_EQ(update.right, 60);
    EXPECT_EQ(update.bottom, 60);
}

TEST(TimerTest, ATimerFiresOnceItsTimeHasPassedAndNotBefore) {
    HWND window = MakeWindow("Recorder", WS_VISIBLE, 0, 0, 60, 60);
    vp::PumpMessages();
    MessageLog().clear();
    ASSERT_NE(SetTimer(window, 42, 300, nullptr), 0u);
    vp::AdvanceClock(299);
    EXPECT_TRUE(Logged({WM_TIMER}).empty());
    DWORD before = GetTickCount();
    vp::AdvanceClock(1);
    // No PumpMessages stands between the clock and this check, so AdvanceClock itself has to
    // deliver the timer message.
    auto timers = Logged({WM_TIMER});
    ASSERT_EQ(timers.size(), 1u);
    EXPECT_EQ(timers[0].wparam, 42u);
    EXPECT_EQ(GetTickCount(), before + 1);
    EXPECT_EQ(static_cast<DWORD>(GetMessageTime()), GetTickCount());
    MessageLog().clear();
    vp::AdvanceClock(900);
    // 900 / 300 = 3: one jump over several periods still yields a message for each of them, not a
    // single merged one.
    EXPECT_EQ(Logged({WM_TIMER}).size(), 3u) << "it fires again every period";
    ASSERT_TRUE(KillTimer(window, 42));
    MessageLog().clear();
    vp::AdvanceClock(900);
    EXPECT_TRUE(Logged({WM_TIMER}).empty());
}

}  // namespace
