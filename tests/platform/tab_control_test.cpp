// The tab control: items, the selection, clicks that ask the parent first,
// the display area, and the selected tab's pixels in both looks.
#include <gtest/gtest.h>
#include <vplatform/input.h>
#include <vplatform/screen.h>
#include <vplatform/system.h>

#include "recording_window.h"

namespace {

// The child id given to the control, which comes back as the wParam of its WM_NOTIFY messages.
constexpr int kTabId = 7;

// Holds a control with three tabs inside a recording parent. A test clicks a tab or sends a
// message, then looks at the selection, the parent's notifications or the pixels.
class TabControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        vptest::RegisterRecordingClasses();
        vptest::MessageLog().clear();
        // An override left in place would go on answering messages, among them those sent while
        // the windows are being created.
        vptest::SetOverride(nullptr);
        m_parent = vptest::MakeWindow("Recorder", WS_VISIBLE, 40, 40, 400, 300);
        m_tab = CreateWindowExA(0, WC_TABCONTROLA, "", WS_CHILD | WS_VISIBLE, 10, 10, 300, 200, m_parent,
                                reinterpret_cast<HMENU>(static_cast<intptr_t>(kTabId)), nullptr, nullptr);
        ASSERT_NE(m_tab, nullptr);
        for (const char* text : {"General", "Layout", "Font"}) {
            TCITEMA item{};
            item.mask = TCIF_TEXT;
            // pszText is not const because the same structure also receives text; inserting an
            // item just reads it.
            item.pszText = const_cast<char*>(text);
            // 99 is beyond the end, so the item is appended and the three texts get the indices 0,
            // 1 and 2 in this order.
            SendMessageA(m_tab, TCM_INSERTITEMA, 99, reinterpret_cast<LPARAM>(&item));
        }
        vp::PumpMessages();
        vptest::MessageLog().clear();
    }
    // Runs even after a failed ASSERT in the test body. The override holds a pointer to this
    // fixture, which is about to go away, and the visual style is shared with other tests.
    void TearDown() override {
        vptest::SetOverride(nullptr);
        vp::SetVisualStyleActive(true);
    }

    // The rectangle is in the control's client coordinates. If the message fails, the expectation
    // reports it and the rectangle stays empty.
    RECT ItemRect(int index) {
        RECT rect{};
        EXPECT_TRUE(SendMessageA(m_tab, TCM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&rect)));
        return rect;
    }
    void ClickItem(int index) {
        RECT rect = ItemRect(index);
        POINT point{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
        // Simulated input works in screen coordinates, the item rectangle in the control's own.
        ClientToScreen(m_tab, &point);
        vp::InputPointerMove(point.x, point.y);
        vp::InputButtonDown(vp::MouseButton::Left);
        // Press and release are pumped one at a time, so the control has dealt with the press, and
        // with the parent's answer to it, before the release arrives.
        vp::PumpMessages();
        vp::InputButtonUp(vp::MouseButton::Left);
        vp::PumpMessages();
    }
    // The parent reads each notification as it comes; refuseChanging
    // makes it answer TCN_SELCHANGING with TRUE.
    void ListenToNotifications(bool refuseChanging) {
        // Returning false leaves a message to its usual handling; returning true ends it there
        // with *result as the answer. The lambda captures this, so TearDown has to remove it
        // before the fixture is gone.
        vptest::SetOverride([this, refuseChanging](HWND, UINT msg, WPARAM wparam, LPARAM lparam, LRESULT* result) {
            if (msg != WM_NOTIFY) {
                return false;
            }
            auto* header = reinterpret_cast<const NMHDR*>(lparam);
            EXPECT_EQ(wparam, static_cast<WPARAM>(kTabId));
            EXPECT_EQ(header->hwndFrom, m_tab);
            m_codes.push_back(header->code);
            *result = refuseChanging && header->code == TCN_SELCHANGING ? TRUE : FALSE;
            return true;
        });
    }
    // Takes client coordinates and reads the screen as it stands, so painting that is still due
    // must be pumped first.
    COLORREF Pixel(int x, int y) {
        POINT point{x, y};
        ClientToScreen(m_tab, &point);
        return vp::GetScreenPixel(point.x, point.y);
    }

    HWND m_parent = nullptr;
    HWND m_tab = nullptr;
    // Notification codes in the order they came. It stays empty until ListenToNotifications has
    // been called.
    std::vector<UINT> m_codes;
};

}  // namespace

TEST_F(TabControlTest, ItemsAppendAndTheFirstIsSelected) {
    EXPECT_EQ(SendMessageA(m_tab, TCM_GETITEMCOUNT, 0, 0), 3);
    EXPECT_EQ(SendMessageA(m_tab, TCM_GETCURSEL, 0, 0), 0);
    RECT first = ItemRect(0);
    RECT second = ItemRect(1);
    EXPECT_EQ(first.right, second.left) << "side by side";
    EXPECT_GT(second.right - second.left, 0);
    ListenToNotifications(false);
    // The listener is already in place here, so an empty m_codes afterwards shows that
    // TCM_SETCURSEL sent nothing to the parent.
    EXPECT_EQ(SendMessageA(m_tab, TCM_SETCURSEL, 2, 0), 0) << "answers the previous selection";
    EXPECT_EQ(SendMessageA(m_tab, TCM_GETCURSEL, 0, 0), 2);
    EXPECT_TRUE(m_codes.empty()) << "a program's choice is not notified";
}

TEST_F(TabControlTest, ClickAsksTheParentThenTellsIt) {
    ListenToNotifications(false);
    ClickItem(1);
    EXPECT_EQ(m_codes, (std::vector<UINT>{TCN_SELCHANGING, TCN_SELCHANGE}));
    EXPECT_EQ(SendMessageA(m_tab, TCM_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(GetFocus(), m_tab);
}

TEST_F(TabControlTest, ParentRefusingSelChangingKeepsTheTab) {
    ListenToNotifications(true);
    ClickItem(2);
    // TCN_SELCHANGE is missing: the refusal ends the click before the change, and the selection
    // stays on tab 0.
    EXPECT_EQ(m_codes, (std::vector<UINT>{TCN_SELCHANGING}));
    EXPECT_EQ(SendMessageA(m_tab, TCM_GETCURSEL, 0, 0), 0);
}

TEST_F(TabControlTest, AdjustRectGoesBetweenWindowAndDisplayArea) {
    RECT display{0, 0, 300, 200};
    // FALSE turns a window rectangle into the display area inside it and TRUE goes the other way.
    // Starting from the full 300 by 200, the way back must meet the same four edges, so both
    // directions have to use equal margins.
    SendMessageA(m_tab, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&display));
    EXPECT_GT(display.top, ItemRect(0).bottom) << "below the tab row";
    EXPECT_GT(display.left, 0);
    EXPECT_LT(display.right, 300);
    SendMessageA(m_tab, TCM_ADJUSTRECT, TRUE, reinterpret_cast<LPARAM>(&display));
    EXPECT_EQ(display.left, 0);
    EXPECT_EQ(display.top, 0);
    EXPECT_EQ(display.right, 300);
    EXPECT_EQ(display.bottom, 200);
}

// The selected tab stands 2 pixels above the others and joins the pane.
TEST_F(TabControlTest, SelectedTabStandsOutInBothLooks) {
    for (bool themed : {false, true}) {
        vp::SetVisualStyleActive(themed);
        SendMessageA(m_tab, TCM_SETCURSEL, 1, 0);
        // On the second pass tab 1 is already selected and setting it again changes nothing, so
        // the repaint in the new look is asked for explicitly.
        InvalidateRect(m_tab, nullptr, TRUE);
        vp::PumpMessages();
        RECT selected = ItemRect(1);
        RECT other = ItemRect(2);
        int x = (selected.left + selected.right) / 2;
        int otherX = (other.left + other.right) / 2;
        // One pixel above the row of unselected tabs: only the selected tab is there.
        int above = selected.top - 1;
        EXPECT_NE(Pixel(x, above), Pixel(otherX, above)) << "themed " << themed;
        // Nothing of the unselected tab reaches this row, so the plain face colour shows through.
        EXPECT_EQ(Pixel(otherX, above), GetSysColor(COLOR_BTNFACE)) << "themed " << themed;
        // The pane's top border (two rows classic, one themed) runs under
        // the unselected tabs; the selected one is open to the pane.
        int paneTop = selected.bottom;
        // Two rows are compared and one difference is enough: this covers the two-row classic
        // border as well as the themed one, which has a single row.
        bool open = Pixel(x, paneTop) != Pixel(otherX, paneTop) || Pixel(x, paneTop + 1) != Pixel(otherX, paneTop + 1);
        EXPECT_TRUE(open) << "themed " << themed;
    }
}
