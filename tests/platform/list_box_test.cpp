// The "ListBox" control: its messages, the parent's notifications, and
// scrolling by keys, wheel and scroll bar, and selecting by a typed
// character, through real input.
#include <gtest/gtest.h>
#include <vplatform/input.h>
#include <vplatform/screen.h>

#include <string>
#include <utility>
#include <vector>

#include "recording_window.h"

using namespace vptest;

namespace {

// Drives a list box of twenty items with messages and with simulated pointer, wheel and key input,
// then compares its selection, scroll position and pixels with what is expected. The list tells
// its parent about the user's choices through WM_COMMAND, which the recording parent logs and
// Notifications decodes. Input is queued, so a test has to pump messages, directly or through
// Notifications, before it reads the list's state.
constexpr int kListId = 21;

class ListBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterRecordingClasses();
        m_parent = MakeWindow("Recorder", WS_VISIBLE, 100, 100, 400, 300);
        // The list covers screen (110, 110) to (310, 210), which the pointer positions in the
        // tests rely on. LBS_NOTIFY makes it report selection changes and double-clicks to its
        // parent.
        m_list = CreateWindowExA(0, "ListBox", "", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | LBS_NOTIFY, 10,
                                 10, 200, 100, m_parent, reinterpret_cast<HMENU>(kListId), nullptr, nullptr);
        ASSERT_NE(m_list, nullptr);
        for (int i = 0; i < 20; ++i) {
            std::string text = "item " + std::to_string(i);
            // Adding returns the new item's index, so the answers run from 0 to 19. Twenty rows
            // don't fit in a height of 100, which gives the tests something to scroll.
            EXPECT_EQ(SendMessageA(m_list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str())), i);
        }
        vp::PumpMessages();
        MessageLog().clear();
    }
    // The notification codes the parent heard from the list.
    std::vector<WORD> Notifications() {
        vp::PumpMessages();
        std::vector<WORD> codes;
        for (const LoggedMessage& m : Logged({WM_COMMAND})) {
            // WM_COMMAND packs the control's id in the low word and the notification code in the
            // high word, with the control's handle in lparam.
            if (LOWORD(m.wparam) == kListId && m.lparam == reinterpret_cast<LPARAM>(m_list)) {
                codes.push_back(HIWORD(m.wparam));
            }
        }
        // Clearing here makes the next call return just the codes that arrive after this one.
        MessageLog().clear();
        return codes;
    }
    // The item rectangle is in the list's client coordinates while pointer input takes screen
    // coordinates, hence the conversion. The item must be scrolled into view, or the point won't
    // hit it.
    POINT ItemOnScreen(int index) {
        RECT rect{};
        EXPECT_TRUE(SendMessageA(m_list, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&rect)));
        POINT point{rect.left + 5, (rect.top + rect.bottom) / 2};
        ClientToScreen(m_list, &point);
        return point;
    }
    LRESULT Selected() { return SendMessageA(m_list, LB_GETCURSEL, 0, 0); }
    LRESULT Top() { return SendMessageA(m_list, LB_GETTOPINDEX, 0, 0); }

    HWND m_parent = nullptr;
    HWND m_list = nullptr;
};

TEST_F(ListBoxTest, ClickSelectsAndDoubleClickTellsTheParent) {
    EXPECT_EQ(Selected(), LB_ERR);
    POINT third = ItemOnScreen(2);
    vp::InputPointerMove(third.x, third.y);
    vp::InputButtonDown(vp::MouseButton::Left);
    vp::InputButtonUp(vp::MouseButton::Left);
    EXPECT_EQ(Notifications(), (std::vector<WORD>{LBN_SELCHANGE}));
    EXPECT_EQ(Selected(), 2);
    EXPECT_EQ(GetFocus(), m_list);
    vp::InputDoubleClick(vp::MouseButton::Left);
    vp::InputButtonUp(vp::MouseButton::Left);
    EXPECT_EQ(Notifications(), (std::vector<WORD>{LBN_DBLCLK})) << "the same item again: no change";
    // The selected row shows the highlight.
    EXPECT_EQ(vp::GetScreenPixel(third.x + 60, third.y), GetSysColor(COLOR_HIGHLIGHT));
    POINT second = ItemOnScreen(1);
    // The sample lies 65 pixels into the row, 5 from ItemOnScreen and 60 here. A pixel of text at
    // that place would spoil the comparison with the background.
    EXPECT_EQ(vp::GetScreenPixel(second.x + 60, second.y), GetSysColor(COLOR_WINDOW));
}

TEST_F(ListBoxTest, TextCountAndSelectionByTheProgram) {
    char text[32] = "";
    EXPECT_EQ(SendMessageA(m_list, LB_GETTEXT, 7, reinterpret_cast<LPARAM>(text)), 6);
    EXPECT_STREQ(text, "item 7");
    EXPECT_EQ(SendMessageA(m_list, LB_GETTEXTLEN, 12, 0), 7);
    // The valid indexes are 0 to 19, so 20 is the first one refused.
    EXPECT_EQ(SendMessageA(m_list, LB_GETTEXT, 20, reinterpret_cast<LPARAM>(text)), LB_ERR);
    EXPECT_EQ(SendMessageA(m_list, LB_GETCOUNT, 0, 0), 20);
    EXPECT_EQ(SendMessageA(m_list, LB_SETCURSEL, 15, 0), 15);
    EXPECT_TRUE(Notifications().empty()) << "the program's choice is not announced";
    EXPECT_GT(Top(), 0) << "the selection is scrolled into view";
    // An index of -1 clears the selection, and LB_ERR is the normal answer to that, not a sign of
    // failure.
    EXPECT_EQ(SendMessageA(m_list, LB_SETCURSEL, static_cast<WPARAM>(-1), 0), LB_ERR);
    EXPECT_EQ(Selected(), LB_ERR);
    SendMessageA(m_list, LB_RESETCONTENT, 0, 0);
    EXPECT_EQ(SendMessageA(m_list, LB_GETCOUNT, 0, 0), 0);
    // The list was scrolled down for item 15, so emptying it must also reset the top index.
    EXPECT_EQ(Top(), 0);
}

TEST_F(ListBoxTest, KeysMoveTheSelectionAndKeepItInView) {
    SetFocus(m_list);
    auto press = [](UINT key) {
        vp::InputKeyDown(key);
        vp::InputKeyUp(key);
        vp::PumpMessages();
    };
    // With nothing selected, the first Down chooses item 0 instead of moving past it.
    press(VK_DOWN);
    EXPECT_EQ(Selected(), 0);
    press(VK_DOWN);
    EXPECT_EQ(Selected(), 1);
    press(VK_END);
    EXPECT_EQ(Selected(), 19);
    RECT last{};
    SendMessageA(m_list, LB_GETITEMRECT, 19, reinterpret_cast<LPARAM>(&last));
    // The item rectangle shifts with scrolling, so a bottom within the list's height of 100 means
    // the row is in view.
    EXPECT_LE(last.bottom, 100) << "the last item is shown";
    press(VK_HOME);
    EXPECT_EQ(Selected(), 0);
    EXPECT_EQ(Top(), 0);
    // The selection went from none to 0, 1, 19 and back to 0, with one notification for each
    // change.
    EXPECT_EQ(Notifications().size(), 4u);
}

TEST_F(ListBoxTest, WheelAndScrollBarScroll) {
    vp::InputPointerMove(150, 150);
    vp::InputWheel(-WHEEL_DELTA);
    vp::PumpMessages();
    EXPECT_EQ(Top(), 3) << "three rows a notch";
    // Five notches would go up 15 rows from row 3, so the list has to stop at 0.
    vp::InputWheel(WHEEL_DELTA * 5);
    vp::PumpMessages();
    EXPECT_EQ(Top(), 0);
    // The scroll bar's lower arrow, at the list's right edge.
    HWND bar = FindWindowExA(m_list, nullptr, "SCROLLBAR", nullptr);
    ASSERT_NE(bar, nullptr);
    RECT rect{};
    GetWindowRect(bar, &rect);
    EXPECT_EQ(rect.right, 100 + 10 + 200 - 1) << "inside the border";
    vp::InputPointerMove((rect.left + rect.right) / 2, rect.bottom - 4);
    vp::InputButtonDown(vp::MouseButton::Left);
    vp::InputButtonUp(vp::MouseButton::Left);
    vp::PumpMessages();
    EXPECT_EQ(Top(), 1);
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    GetScrollInfo(bar, SB_CTL, &info);
    EXPECT_EQ(info.nPos, 1) << "the bar follows the list";
    // The range ends at the last item's index, not at the item count of 20.
    EXPECT_EQ(info.nMax, 19);
}

// A list of names for typing at; with LBS_WANTKEYBOARDINPUT the parent
// is offered each key first.
class ListBoxTypingTest : public ListBoxTest {
protected:
    void MakeNames(DWORD style) {
        m_names = CreateWindowExA(0, "ListBox", "", WS_CHILD | WS_VISIBLE | WS_BORDER | LBS_NOTIFY | style, 220, 10,
                                  150, 100, m_parent, reinterpret_cast<HMENU>(kListId + 1), nullptr, nullptr);
        for (const char* name : {"Apple", "banana", "avocado", "cherry"}) {
            SendMessageA(m_names, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
        }
        SetFocus(m_names);
        vp::PumpMessages();
    }
    LRESULT TypeAndRead(UINT code) {
        vp::InputChar(code);
        vp::PumpMessages();
        return SendMessageA(m_names, LB_GETCURSEL, 0, 0);
    }
    void TearDown() override { SetOverride(nullptr); }

    HWND m_names = nullptr;
};

TEST_F(ListBoxTypingTest, ACharacterSelectsTheNextItemStartingWithItInEitherCase) {
    MakeNames(0);
    EXPECT_EQ(TypeAndRead('a'), 0);
    EXPECT_EQ(TypeAndRead('A'), 2);
    EXPECT_EQ(TypeAndRead('a'), 0) << "round to the start";
    EXPECT_EQ(TypeAndRead('C'), 3);
    EXPECT_EQ(TypeAndRead('x'), 3) << "no item starts so: the selection stays";
}

TEST_F(ListBoxTypingTest, WantKeyboardInputOffersKeysAndCharactersToTheParent) {
    MakeNames(LBS_WANTKEYBOARDINPUT);
    std::vector<std::pair<UINT, WPARAM>> offered;
    LRESULT answer = -1;
    SetOverride([&](HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam, LRESULT* result) {
        if (hwnd != m_parent || (msg != WM_VKEYTOITEM && msg != WM_CHARTOITEM)) return false;
        EXPECT_EQ(lparam, reinterpret_cast<LPARAM>(m_names));
        offered.emplace_back(msg, wparam);
        *result = answer;
        return true;
    });
    EXPECT_EQ(TypeAndRead('b'), 1) << "-1: the list acts as without the style";
    answer = -2;
    EXPECT_EQ(TypeAndRead('c'), 1) << "-2: the parent dealt with it";
    vp::InputKeyDown(VK_DOWN);
    vp::InputKeyUp(VK_DOWN);
    vp::PumpMessages();
    EXPECT_EQ(SendMessageA(m_names, LB_GETCURSEL, 0, 0), 1);
    answer = 2;
    EXPECT_EQ(TypeAndRead('z'), 2) << "an index: that item";
    ASSERT_GE(offered.size(), 4u);
    EXPECT_EQ(offered[0], (std::pair<UINT, WPARAM>{WM_CHARTOITEM, MAKEWPARAM('b', 0xFFFF)}))
        << "the character with the caret's item, none yet";
    EXPECT_EQ(offered[1], (std::pair<UINT, WPARAM>{WM_CHARTOITEM, MAKEWPARAM('c', 1)}));
    EXPECT_EQ(offered[2], (std::pair<UINT, WPARAM>{WM_VKEYTOITEM, MAKEWPARAM(VK_DOWN, 1)}));
}

}  // namespace
