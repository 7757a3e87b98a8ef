// Popup menus in interactive mode: a window on the screen the person
// operates with the pointer and the keys.
#include "person_input.h"
#include "recording_window.h"

#include <algorithm>
#include <vplatform/clock.h>

namespace {

// Drives menu tracking with scripted steps and checks the return value, the posted WM_COMMAND, the
// highlighted pixels and the number of menu windows on the screen. A test hands its steps to Act
// first, because TrackPopupMenu does not return until the menu has closed, and the steps run one
// per idle wait inside that call. The step lambdas note what they see in captured locals or in
// m_open, and most expectations are checked once the call is back. The second fixture keeps the
// first one's owner window and tracks a menu with a submenu, telling the two windows apart by
// their left edges.
constexpr UINT kFirst = 101, kSecond = 102, kThird = 103;

class PopupMenuWindowTest : public vptest::PersonTest {
protected:
    void SetUp() override {
        // The base comes first: it empties the driver's queues and turns interactive mode on
        // before a window or menu exists.
        PersonTest::SetUp();
        vptest::RegisterRecordingClasses();
        m_owner = vptest::MakeWindow("Recorder", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 700, 500);
        m_menu = CreatePopupMenu();
        AppendMenuA(m_menu, MF_STRING, kFirst, "切り取り(&T)");
        AppendMenuA(m_menu, MF_STRING | MF_CHECKED, kSecond, "コピー(&C)");
        AppendMenuA(m_menu, MF_STRING, kThird, "貼り付け(&P)");
    }
    void TearDown() override {
        // An override may hold references to a test body's locals, which are gone by now, so it is
        // dropped before anything else is torn down.
        vptest::SetOverride(nullptr);
        DestroyMenu(m_menu);
        PersonTest::TearDown();
    }
    // "#32768" is the system's window class for menus, so a null result means that no menu is
    // open. The tests use that as their sign that a menu has closed.
    static HWND MenuWindow() { return FindWindowExA(nullptr, nullptr, "#32768", nullptr); }
    static RECT MenuRect() {
        // The rectangle stays all zero if no menu is open, so call this from a step that runs
        // while the menu is tracked.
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
        // Rows are screen coordinates gathered from top to bottom, so front() and back() of a
        // non-empty result are the two ends of the highlighted band.
        std::vector<int> rows;
        RECT rect = MenuRect();
        for (int y = rect.top; y < rect.bottom; ++y)
            if (vp::GetScreenPixel(x, y) == GetSysColor(COLOR_HIGHLIGHT)) rows.push_back(y);
        return rows;
    }
    // The result has two meanings: with TPM_RETURNCMD it is the chosen item's id, or 0 for no
    // choice; without it, it is TRUE or FALSE. Call Act before this, since the steps are used up
    // while the call is running.
    UINT Track(UINT flags, int x = 300, int y = 200) {
        return static_cast<UINT>(TrackPopupMenu(m_menu, flags, x, y, 0, m_owner, nullptr));
    }

    HWND m_owner = nullptr;
    HMENU m_menu = nullptr;
};

TEST_F(PopupMenuWindowTest, ClickOnTheSecondItemChoosesItAndHighlightFollowsThePointer) {
    // The queued answer says "cancel", so if tracking took it the result would be 0 and not
    // kSecond.
    QueueUntouchable();
    RECT menu{};
    std::vector<int> before, hovered;
    POINT second{};
    // Two steps are needed: the menu's loop has to handle the pointer move before the highlight
    // can be read, and that happens between one idle wait and the next.
    Act({[&] {
             menu = MenuRect();
             second = SecondItem();
             // Column 6 lies near the menu's left edge; the same column is read before and after
             // the move, so the two results can be compared.
             before = HighlightedRows(menu.left + 6);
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
    // With items 18 pixels high and a menu 60 high, one band spans 17 rows from first to last,
    // under the limit of 20; two highlighted items would span 35.
    EXPECT_LT(hovered.back() - hovered.front(), (menu.bottom - menu.top) / 3) << "one item's band";
    EXPECT_EQ(MenuWindow(), nullptr) << "the menu is gone";
    EXPECT_EQ(Driver().PendingAnswers(), 1u) << "no scripted answer was taken";
    // Interactive mode still records the request, although the answer queue is left alone.
    ASSERT_EQ(Driver().Requests().size(), 1u);
    EXPECT_EQ(Driver().Requests()[0].kind, "menu");
}

TEST_F(PopupMenuWindowTest, ClickOutsideCancelsAndPostsNothing) {
    // The point is left of the menu, which opens at x 300, and also outside the owner, which
    // starts at x 50 and ends at y 550.
    Act({[&] { ClickAt(POINT{40, 600}); }});
    EXPECT_EQ(Track(TPM_LEFTALIGN), static_cast<UINT>(FALSE));
    EXPECT_EQ(StepsTaken(), 1u) << "the menu waited for the click";
    EXPECT_FALSE(Driver().HasFailure());
    // Clearing the log after tracking leaves just what the pump delivers, so a WM_COMMAND found
    // below must have been waiting in the queue.
    vptest::MessageLog().clear();
    vp::PumpMessages();
    EXPECT_TRUE(vptest::Logged({WM_COMMAND}).empty());
}

TEST_F(PopupMenuWindowTest, ChoiceWithoutReturnCmdIsPostedToTheOwner) {
    Act({[&] { ClickAt(SecondItem()); }});
    // Without TPM_RETURNCMD the call reports TRUE and not the id; the id arrives in the low word
    // of the WM_COMMAND's wParam once messages are pumped.
    EXPECT_EQ(Track(TPM_LEFTALIGN), static_cast<UINT>(TRUE));
    vptest::MessageLog().clear();
    vp::PumpMessages();
    std::vector<vptest::LoggedMessage> commands = vptest::Logged({WM_COMMAND});
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].hwnd, m_owner);
    EXPECT_EQ(LOWORD(commands[0].wparam), kSecond);
}

TEST_F(PopupMenuWindowTest, ReleaseOfTheOpeningPressChoosesNothing) {
    // Starts at 1 so that the 0 expected at the end proves that the tracking call ran and
    // returned.
    UINT chosen = 1;
    vptest::SetOverride([&](HWND hwnd, UINT msg, WPARAM, LPARAM, LRESULT* result) {
        // Returning false passes the message on; just the owner's right button press is taken
        // over, and the menu is opened from inside its handling.
        if (hwnd != m_owner || msg != WM_RBUTTONDOWN) return false;
        POINT at{};
        GetCursorPos(&at);
        chosen = static_cast<UINT>(
            TrackPopupMenu(m_menu, TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD, at.x, at.y, 0, m_owner, nullptr));
        *result = 0;
        return true;
    });
    bool openAfterRelease = false;
    // The first step runs in the outer GetMessageA loop and its press opens the menu. The next two
    // run in the menu's own loop, nested in the dispatch of that press. After Escape the outer
    // loop takes the last, empty step, which shows that it carried on.
    Act({[&] {
             vp::InputPointerMove(200, 200);
             vp::InputButtonDown(vp::MouseButton::Right);
         },
         [&] {
             // The pointer moved onto an item while the button was held.
             POINT second = SecondItem();
             // Being over an item matters here: a release there would choose kSecond if it were
             // taken for a click.
             vp::InputPointerMove(second.x, second.y);
             vp::InputButtonUp(vp::MouseButton::Right);
         },
         [&] {
             openAfterRelease = MenuWindow() != nullptr;
             Press(VK_ESCAPE);
         },
         [] {}});
    MSG msg{};
    // The loop ends when the steps have run out, because GetMessageA then returns 0.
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
    // The highlight goes to the first, second and third item with the three Downs, then back to
    // the second with Up, so Return chooses kSecond.
    Act({[&] {
             menu = MenuRect();
             Press(VK_DOWN);
         },
         [] { Press(VK_DOWN); }, [] { Press(VK_DOWN); }, [] { Press(VK_UP); }, [] { Press(VK_RETURN); }});
    // Right alignment would put the menu's right edge at x 20 and most of it off the screen, so
    // its left edge is expected there instead.
    EXPECT_EQ(Track(TPM_RIGHTALIGN | TPM_RETURNCMD, 20, 30), kSecond);
    EXPECT_EQ(menu.left, 20) << "no room left of the point: the menu opens to its right";
    EXPECT_EQ(menu.top, 30);

    Act({[&] {
        menu = MenuRect();
        Press(VK_ESCAPE);
    }});
    // On a screen 1024 wide the point is at x 1019. A menu opening to the right would run past the
    // edge, so its right edge is expected at 1019, and its bottom edge likewise at height - 5.
    int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    EXPECT_EQ(Track(TPM_LEFTALIGN | TPM_RETURNCMD, width - 5, height - 5), 0u);
    EXPECT_EQ(menu.right, width - 5) << "flipped to the left of the point";
    EXPECT_EQ(menu.bottom, height - 5) << "and above it";
}

TEST_F(PopupMenuWindowTest, GreyedItemIsNotChosenAndMnemonicChooses) {
    // This menu belongs to the test and not to the fixture, so the test tracks it directly and
    // destroys it at the end.
    HMENU menu = CreatePopupMenu();
    AppendMenuA(menu, MF_STRING | MF_GRAYED, kFirst, "一(&A)");
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(menu, MF_STRING, kThird, "三(&B)");
    bool open = false;
    // The menu opens at 100, 100, so the click lands at 120, 108, on the greyed first item. Had
    // that closed the menu, the second step would not have run inside the call and the result
    // would not be kThird.
    Act({[&] {
             RECT rect = MenuRect();
             ClickAt(POINT{rect.left + 20, rect.top + 8});
         },
         [&] {
             open = MenuWindow() != nullptr;
             // A lower-case letter has to match the mnemonic written as &B.
             Type("b");
         }});
    EXPECT_EQ(static_cast<UINT>(TrackPopupMenu(menu, TPM_RETURNCMD, 100, 100, 0, m_owner, nullptr)), kThird);
    EXPECT_TRUE(open) << "a click on a greyed item keeps the menu open";
    DestroyMenu(menu);
}

// A menu whose middle item opens a submenu: the person hovers, clicks and
// uses the keys through it.
constexpr UINT kPaste = 201, kErase = 202, kUndo = 203;

// Adds a three-item menu whose second item opens a submenu. The base's m_menu is still made and
// destroyed, but these tests track m_tree.
class SubmenuWindowTest : public PopupMenuWindowTest {
protected:
    void SetUp() override {
        PopupMenuWindowTest::SetUp();
        m_tree = CreatePopupMenu();
        HMENU child = CreatePopupMenu();
        AppendMenuA(child, MF_STRING, kPaste, "貼り付け(&P)");
        // The greyed item and the separator stand between the two items that can be chosen, so
        // moving down with the arrows has to deal with both.
        AppendMenuA(child, MF_STRING | MF_GRAYED, kErase, "消す(&E)");
        AppendMenuA(child, MF_SEPARATOR, 0, nullptr);
        AppendMenuA(child, MF_STRING, kUndo, "戻す(&U)");
        AppendMenuA(m_tree, MF_STRING, kFirst, "切り取り(&T)");
        // With MF_POPUP the id argument carries the submenu's handle. The child then belongs to
        // m_tree and is destroyed along with it, so TearDown does not destroy it separately.
        AppendMenuA(m_tree, MF_POPUP, reinterpret_cast<UINT_PTR>(child), "Velmora(&G)...");
        AppendMenuA(m_tree, MF_STRING, kThird, "コピー(&C)");
    }
    void TearDown() override {
        DestroyMenu(m_tree);
        PopupMenuWindowTest::TearDown();
    }
    // The open menus' windows, the top one (tracked at 300, 200) first.
    static std::vector<HWND> MenuWindows() {
        std::vector<HWND> windows;
        // Each search starts after the window found last, and null ends the loop.
        for (HWND at = nullptr; (at = FindWindowExA(nullptr, at, "#32768", nullptr));) windows.push_back(at);
        // The search order is not the opening order, so the windows are sorted by left edge. That
        // puts the top menu first as long as the submenu opens to its right, which tracking at x
        // 300 leaves room for.
        std::sort(windows.begin(), windows.end(), [](HWND a, HWND b) {
            RECT ra{}, rb{};
            GetWindowRect(a, &ra);
            GetWindowRect(b, &rb);
            return ra.left < rb.left;
        });
        return windows;
    }
    // The middle of the top menu's item: three items of one height.
    static POINT TopItem(int index) {
        RECT rect{};
        GetWindowRect(MenuWindows().front(), &rect);
        // The 6 is a 3-pixel edge above and below the items. A menu 60 high at y 200 gives items
        // of 18, and index 1 has its middle at 200 + 3 + 18 + 9 = 230. A menu must be open, since
        // front() needs a window.
        int height = (rect.bottom - rect.top - 6) / 3;
        return POINT{(rect.left + rect.right) / 2, rect.top + 3 + height * index + height / 2};
    }
    // The middle of the submenu's first item, given the height of the
    // top menu's items (the same font).
    static POINT FirstChildItem() {
        RECT top{}, child{};
        GetWindowRect(MenuWindows().front(), &top);
        // Call this with the submenu open: with one menu window back() is front(), and the point
        // would fall on the top menu's first item.
        GetWindowRect(MenuWindows().back(), &child);
        // The submenu's own height cannot be divided by its items, because its separator takes up
        // part of it.
        int height = (top.bottom - top.top - 6) / 3;
        return POINT{(child.left + child.right) / 2, child.top + 3 + height / 2};
    }
    // Moves the clock on by the system's full menu delay, read at run time so that the tests do
    // not depend on its value.
    static void Rest() {
        DWORD delay = 0;
        ASSERT_TRUE(SystemParametersInfoA(SPI_GETMENUSHOWDELAY, 0, &delay, 0));
        vp::PassTime(delay);
    }
    static void RestAlmost() {
        DWORD delay = 0;
        ASSERT_TRUE(SystemParametersInfoA(SPI_GETMENUSHOWDELAY, 0, &delay, 0));
        // One millisecond short of the delay: 399 for a delay of 400. The submenu must not have
        // opened or closed yet.
        vp::PassTime(delay - 1);
    }
    // Notes how many menus are open at this step.
    std::function<void()> Count() {
        return [this] { m_open.push_back(MenuWindows().size()); };
    }
    // Joins two actions into one step, so a count is taken just before the next action with no
    // idle wait in between. StepsTaken counts the pair as one.
    static std::function<void()> Then(std::function<void()> first, std::function<void()> second) {
        return [first, second] {
            first();
            second();
        };
    }

    HMENU m_tree = nullptr;
    std::vector<size_t> m_open;
};

TEST_F(SubmenuWindowTest, HoverKeysAndClicksOpenCloseAndChooseFromTheSubmenu) {
    // The helpers take a function and not a point, because the case table is built before a menu
    // is open; the position is worked out when the step runs.
    auto move = [](std::function<POINT()> where) {
        return [where] {
            POINT at = where();
            vp::InputPointerMove(at.x, at.y);
        };
    };
    auto click = [](std::function<POINT()> where) { return [where] { ClickAt(where()); }; };
    auto key = [](UINT k) { return [k] { Press(k); }; };
    auto type = [](const char* text) { return [text] { Type(text); }; };
    auto second = [] { return TopItem(1); };
    auto third = [] { return TopItem(2); };
    auto firstChild = [] { return FirstChildItem(); };
    struct Case {
        const char* name;
        std::vector<std::function<void()>> steps;
        UINT chosen;
        std::vector<size_t> open;  // the menus open at each Count()
    };
    // In the first case the counts are 1 after the move, 1 after all but a millisecond of the
    // delay, and 2 after the full delay on top. In the third, Right lands on kPaste and Down on
    // the greyed kErase, where Return leaves both menus open; the next Down skips the separator to
    // kUndo, which the second Return chooses.
    std::vector<Case> cases{
        {"the pointer resting on the item opens the submenu, a click there chooses",
         {move(second), Then(Count(), RestAlmost), Then(Count(), Rest), Then(Count(), click(firstChild))},
         kPaste,
         {1, 1, 2}},
        {"a click on the item opens it at once",
         {click(second), Then(Count(), click(firstChild))},
         kPaste,
         {2}},
        {"Right opens it on its first item, the arrows pass the separator, a greyed item is not chosen",
         {key(VK_DOWN), key(VK_DOWN), key(VK_RIGHT), key(VK_DOWN), Then(Count(), key(VK_RETURN)), key(VK_DOWN),
          key(VK_RETURN)},
         kUndo,
         {2}},
        {"Right then Return chooses the submenu's first item",
         {key(VK_DOWN), key(VK_DOWN), key(VK_RIGHT), key(VK_RETURN)},
         kPaste,
         {}},
        {"Left closes the submenu back to its item",
         {key(VK_DOWN), key(VK_DOWN), key(VK_RIGHT), key(VK_LEFT), Then(Count(), key(VK_DOWN)), key(VK_RETURN)},
         kThird,
         {1}},
        {"Escape closes the submenu, a second Escape the menu",
         {key(VK_DOWN), key(VK_DOWN), key(VK_RETURN), Then(Count(), key(VK_ESCAPE)), Then(Count(), key(VK_ESCAPE))},
         0,
         {2, 1}},
        {"the mnemonic opens the submenu, the submenu's mnemonic chooses",
         {type("g"), Then(Count(), type("e")), Then(Count(), type("u"))},
         kUndo,
         {2, 2}},
        {"resting on another item closes the submenu",
         {click(second), move(third), Then(Count(), Rest), Then(Count(), key(VK_RETURN))},
         kThird,
         {2, 1}},
        {"back in the submenu before the delay keeps it open",
         {click(second), move(third), Then(Count(), move(firstChild)), Then(Count(), Rest),
          Then(Count(), click(firstChild))},
         kPaste,
         {2, 2, 2}},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so the counts of the case before must go.
        m_open.clear();
        // Parks the pointer away from the menus, so that its place from the last case does not
        // highlight or open an item in this one.
        vp::InputPointerMove(40, 600);
        Act(c.steps);
        EXPECT_EQ(static_cast<UINT>(TrackPopupMenu(m_tree, TPM_LEFTALIGN | TPM_RETURNCMD, 300, 200, 0, m_owner, nullptr)),
                  c.chosen);
        // Fewer steps taken would mean that the menu closed too early, even if the chosen id
        // happens to match.
        EXPECT_EQ(StepsTaken(), c.steps.size()) << "the menu ended at its last step";
        EXPECT_EQ(m_open, c.open);
        EXPECT_TRUE(MenuWindows().empty()) << "every menu is gone";
    }
}

TEST_F(SubmenuWindowTest, TheSubmenuOpensBesideItsItemAndShowsItsArrow) {
    RECT top{}, child{};
    POINT item{};
    COLORREF arrowBefore = 0, arrowHot = 0;
    Act({[&] {
             item = TopItem(1);
             RECT rect{};
             GetWindowRect(MenuWindows().front(), &rect);
             // Measured from the right edge at the item's middle row. The same offset is used
             // again after the submenu opens, so both colours come from one spot.
             arrowBefore = vp::GetScreenPixel(rect.right - 3 - 10 - 1, item.y);
             ClickAt(item);
         },
         [&] {
             GetWindowRect(MenuWindows().front(), &top);
             // If the submenu had not opened, this would be the top menu again and the comparison
             // of child.left with top.right would fail.
             GetWindowRect(MenuWindows().back(), &child);
             arrowHot = vp::GetScreenPixel(top.right - 3 - 10 - 1, item.y);
             Press(VK_ESCAPE);
         },
         [] { Press(VK_ESCAPE); }});
    EXPECT_EQ(TrackPopupMenu(m_tree, TPM_LEFTALIGN | TPM_RETURNCMD, 300, 200, 0, m_owner, nullptr), 0);
    EXPECT_EQ(arrowBefore, GetSysColor(COLOR_MENUTEXT)) << "the arrow of an item with a submenu";
    EXPECT_EQ(arrowHot, GetSysColor(COLOR_HIGHLIGHTTEXT)) << "its item stays highlighted while it is open";
    EXPECT_EQ(child.left, top.right) << "right of the menu";
    int height = (top.bottom - top.top - 6) / 3;
    // With the top menu at y 200 and items 18 high, the second item starts at 221, so the
    // submenu's window has to start at 218.
    EXPECT_EQ(child.top + 3, top.top + 3 + height) << "its first item level with the item";
}

}  // namespace
