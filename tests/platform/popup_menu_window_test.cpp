// Popup menus in interactive mode: a window on the screen the person
// operates with the pointer and the keys.
#include "person_input.h"
#include "recording_window.h"

namespace {

// Opens a popup menu with TrackPopupMenu, which blocks while the steps given to Act operate it,
// and checks the returned command, the menu's place on the screen and the messages its owner
// receives. The steps look up the menu window by its class, since it exists only during the call;
// what they measure is kept in locals of the test and compared afterwards. Act must therefore come
// before the menu is opened.
constexpr UINT kFirst = 101, kSecond = 102, kThird = 103;

class PopupMenuWindowTest : public vptest::PersonTest {
protected:
    void SetUp() override {
        PersonTest::SetUp();
        vptest::RegisterRecordingClasses();
        m_owner = vptest::MakeWindow("Recorder", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 700, 500);
        m_menu = CreatePopupMenu();
        AppendMenuA(m_menu, MF_STRING, kFirst, "切り取り(&T)");
        AppendMenuA(m_menu, MF_STRING | MF_CHECKED, kSecond, "コピー(&C)");
        AppendMenuA(m_menu, MF_STRING, kThird, "貼り付け(&P)");
    }
    void TearDown() override {
        // The override set by one test captures that test's locals by reference, so it must not
        // outlive the test.
        vptest::SetOverride(nullptr);
        DestroyMenu(m_menu);
        PersonTest::TearDown();
    }
    // #32768 is the system's window class for menus; null means that none is open.
    static HWND MenuWindow() { return FindWindowExA(nullptr, nullptr, "#32768", nullptr); }
    static RECT MenuRect() {
        RECT rect{};
        GetWindowRect(MenuWindow(), &rect);
        return rect;
    }
    // Three items of one height: the second one's middle is the menu's.
    static POINT SecondItem() {
        RECT rect = MenuRect();
        return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    }
    // The rows of the menu's column x that show the highlight.
    static std::vector<int> HighlightedRows(int x) {
        // Collected from top to bottom, so front and back are the first and last highlighted row.
        std::vector<int> rows;
        RECT rect = MenuRect();
        for (int y = rect.top; y < rect.bottom; ++y)
            if (vp::GetScreenPixel(x, y) == GetSysColor(COLOR_HIGHLIGHT)) rows.push_back(y);
        return rows;
    }
    // The result depends on the flags: with TPM_RETURNCMD the chosen command or 0, otherwise just
    // TRUE or FALSE.
    UINT Track(UINT flags, int x = 300, int y = 200) {
        return static_cast<UINT>(TrackPopupMenu(m_menu, flags, x, y, 0, m_owner, nullptr));
    }

    HWND m_owner = nullptr;
    HMENU m_menu = nullptr;
};

TEST_F(PopupMenuWindowTest, ClickOnTheSecondItemChoosesItAndHighlightFollowsThePointer) {
    QueueUntouchable();
    RECT menu{};
    std::vector<int> before, hovered;
    POINT second{};
    Act({[&] {
             menu = MenuRect();
             second = SecondItem();
             before = HighlightedRows(menu.left + 6);
             // Moves only; the highlight is measured in the next step, after the menu's loop has
             // handled the move.
             vp::InputPointerMove(second.x, second.y);
         },
         [&] {
             hovered = HighlightedRows(menu.left + 6);
             ClickAt(second);
         }});
    EXPECT_EQ(Track(TPM_LEFTALIGN | TPM_RETURNCMD), kSecond);
    EXPECT_EQ(menu.left, 300);
    EXPECT_EQ(menu.top, 200);
    EXPECT_TRUE(before.empty()) << "nothing is highlighted before the pointer comes";
    ASSERT_FALSE(hovered.empty());
    EXPECT_LE(hovered.front(), second.y);
    EXPECT_GE(hovered.back(), second.y);
    // A band of h rows spans h - 1 from first to last, so 20 rows give 19, below a third of a menu
    // of at least 60 rows.
    EXPECT_LT(hovered.back() - hovered.front(), (menu.bottom - menu.top) / 3) << "one item's band";
    EXPECT_EQ(MenuWindow(), nullptr) << "the menu is gone";
    EXPECT_EQ(Driver().PendingAnswers(), 1u) << "no scripted answer was taken";
    ASSERT_EQ(Driver().Requests().size(), 1u);
    EXPECT_EQ(Driver().Requests()[0].kind, "menu");
}

TEST_F(PopupMenuWindowTest, ClickOutsideCancelsAndPostsNothing) {
    // x 40 lies left of the menu, which opens at 300.
    Act({[&] { ClickAt(POINT{40, 600}); }});
    EXPECT_EQ(Track(TPM_LEFTALIGN), static_cast<UINT>(FALSE));
    EXPECT_EQ(StepsTaken(), 1u) << "the menu waited for the click";
    EXPECT_FALSE(Driver().HasFailure());
    vptest::MessageLog().clear();
    vp::PumpMessages();
    EXPECT_TRUE(vptest::Logged({WM_COMMAND}).empty());
}

TEST_F(PopupMenuWindowTest, ChoiceWithoutReturnCmdIsPostedToTheOwner) {
    Act({[&] { ClickAt(SecondItem()); }});
    EXPECT_EQ(Track(TPM_LEFTALIGN), static_cast<UINT>(TRUE));
    // Clearing the log after the menu has closed shows that the command was posted: one sent
    // during the call would be erased here, and none would be left to count.
    vptest::MessageLog().clear();
    vp::PumpMessages();
    std::vector<vptest::LoggedMessage> commands = vptest::Logged({WM_COMMAND});
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].hwnd, m_owner);
    EXPECT_EQ(LOWORD(commands[0].wparam), kSecond);
}

TEST_F(PopupMenuWindowTest, ReleaseOfTheOpeningPressChoosesNothing) {
    // Starts at 1 so that the 0 expected below must come from the menu.
    UINT chosen = 1;
    vptest::SetOverride([&](HWND hwnd, UINT msg, WPARAM, LPARAM, LRESULT* result) {
        if (hwnd != m_owner || msg != WM_RBUTTONDOWN) return false;
        POINT at{};
        GetCursorPos(&at);
        // The menu runs inside the handling of the press, with the right button still down.
        chosen = static_cast<UINT>(
            TrackPopupMenu(m_menu, TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD, at.x, at.y, 0, m_owner, nullptr));
        *result = 0;
        return true;
    });
    bool openAfterRelease = false;
    Act({[&] {
             vp::InputPointerMove(200, 200);
             vp::InputButtonDown(vp::MouseButton::Right);
         },
         [&] {
             // The pointer moved onto an item while the button was held.
             POINT second = SecondItem();
             vp::InputPointerMove(second.x, second.y);
             vp::InputButtonUp(vp::MouseButton::Right);
         },
         [&] {
             openAfterRelease = MenuWindow() != nullptr;
             Press(VK_ESCAPE);
         },
         [] {}});
    MSG msg{};
    // The first step runs from this loop's idle wait, the next two from the menu's nested loop and
    // the empty fourth from this one again. After that no input is left, GetMessageA returns 0 and
    // the loop ends.
    while (GetMessageA(&msg, nullptr, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    EXPECT_TRUE(openAfterRelease) << "the release left the menu open";
    EXPECT_EQ(chosen, 0u) << "Escape closed it without a choice";
    EXPECT_EQ(StepsTaken(), 4u);
}

TEST_F(PopupMenuWindowTest, ArrowsAndReturnChooseAndRightAlignKeepsOnTheScreen) {
    RECT menu{};
    Act({[&] {
             menu = MenuRect();
             Press(VK_DOWN);
         },
         [] { Press(VK_DOWN); }, [] { Press(VK_DOWN); }, [] { Press(VK_UP); }, [] { Press(VK_RETURN); }});
    // From no highlight, three downs and one up go through items 1, 2, 3 and 2. Aligned to the
    // right at x 20, the menu would begin left of the screen.
    EXPECT_EQ(Track(TPM_RIGHTALIGN | TPM_RETURNCMD, 20, 30), kSecond);
    EXPECT_EQ(menu.left, 20) << "no room left of the point: the menu opens to its right";
    EXPECT_EQ(menu.top, 30);

    Act({[&] {
        menu = MenuRect();
        Press(VK_ESCAPE);
    }});
    int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    EXPECT_EQ(Track(TPM_LEFTALIGN | TPM_RETURNCMD, width - 5, height - 5), 0u);
    EXPECT_EQ(menu.right, width - 5) << "flipped to the left of the point";
    EXPECT_EQ(menu.bottom, height - 5) << "and above it";
}

TEST_F(PopupMenuWindowTest, GreyedItemIsNotChosenAndMnemonicChooses) {
    HMENU menu = CreatePopupMenu();
    AppendMenuA(menu, MF_STRING | MF_GRAYED, kFirst, "一(&A)");
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(menu, MF_STRING, kThird, "三(&B)");
    bool open = false;
    Act({[&] {
             RECT rect = MenuRect();
             ClickAt(POINT{rect.left + 20, rect.top + 8});
         },
         [&] {
             open = MenuWindow() != nullptr;
             // The small letter matches the mnemonic in (&B).
             Type("b");
         }});
    EXPECT_EQ(static_cast<UINT>(TrackPopupMenu(menu, TPM_RETURNCMD, 100, 100, 0, m_owner, nullptr)), kThird);
    EXPECT_TRUE(open) << "a click on a greyed item keeps the menu open";
    // TearDown destroys m_menu only, so this one is released here.
    DestroyMenu(menu);
}

}  // namespace
