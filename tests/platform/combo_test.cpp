// Drop-down list combo boxes driven through real input: the list opens on a
// click, follows the pointer, takes keys and the wheel, and tells its
// parent; owner-drawn lists are measured and drawn by the parent.
#include <gtest/gtest.h>
#include <vplatform/input.h>
#include <vplatform/observe.h>
#include <vplatform/resources.h>
#include <vplatform/screen.h>
#include <vplatform/system.h>

#include <string>
#include <vector>

namespace {

// The ids tie the template, the parent's logs and the tests together: each log entry carries one,
// and the tests filter by it.
constexpr int kPlainId = 100;      // "0" … "9"
// Without CBS_HASSTRINGS the list stores the number passed to CB_ADDSTRING as the item itself.
constexpr int kOwnerId = 101;      // owner-drawn, item data only
constexpr int kOwnerTextId = 102;  // owner-drawn with strings
constexpr int kBelowId = 103;      // owner-drawn, where the first list opens over it
// Differs from kRowHeight so that a test can tell which of the two a control used for its field
// and for its rows.
constexpr int kFieldHeight = 18;   // what the dialog answers to WM_MEASUREITEM
constexpr int kRowHeight = 20;

// For a combo box the template height covers the control with its list open. The first entry spans
// 10 to 86 units down, so its open list reaches over kBelowId, which starts at 40 in the same
// column.
const vp::DialogItemTemplate kItems[] = {
    {"COMBOBOX", "", kPlainId, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 0, 10, 10, 60, 76},
    {"COMBOBOX", "", kOwnerId, CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | WS_TABSTOP, 0, 100, 10, 60, 120},
    {"COMBOBOX", "", kOwnerTextId, CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | WS_TABSTOP, 0, 180, 10,
     60, 120},
    {"COMBOBOX", "", kBelowId, CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED, 0, 10, 40, 60, 60},
};
// The last number is the count of entries in kItems and has to change with them.
const vp::DialogTemplate kDialog{WS_POPUP | WS_VISIBLE, 0, 20, 20, 260, 200, "Lists", "MS Shell Dlg", 8, kItems, 4};
// SetUp asks for the dialog by this same number, 200.
const vp::ResourceEntry kResources[] = {{vp::RES_DIALOG, 200, &kDialog}};

// A copy of what one WM_DRAWITEM carried. The message's own structure is valid only while the
// message is handled, so the tests cannot keep a pointer to it.
struct DrawnItem {
    int control;
    int item;
    UINT action;
    UINT state;
    ULONG_PTR data;
    RECT rect;
    HWND hwnd;
};

struct ParentLog {
    std::vector<std::pair<int, int>> commands;  // (control, code)
    std::vector<MEASUREITEMSTRUCT> measured;
    std::vector<DrawnItem> drawn;
};
// Global because the dialog procedure is a plain callback with no access to the fixture. SetUp
// replaces it before each test, so nothing carries over.
ParentLog g_log;

// The colour the owner paints item n with, so its pixels show where it went.
COLORREF OwnerColour(ULONG_PTR data) { return RGB(static_cast<int>(data % 256), 90, 30); }

// Plays the owner: it logs each message first, then answers it. Notifications are logged and
// returned as unhandled, so the log is their only effect here.
INT_PTR CALLBACK ListsProc(HWND, UINT msg, WPARAM wparam, LPARAM lparam) {
    switch (msg) {
        case WM_INITDIALOG:
            return TRUE;
        case WM_COMMAND:
            g_log.commands.emplace_back(LOWORD(wparam), HIWORD(wparam));
            return FALSE;
        case WM_MEASUREITEM: {
            auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lparam);
            // Logged before the height is overwritten, so the copy holds the height the control
            // proposed, which the measuring test expects to be above zero.
            g_log.measured.push_back(*measure);
            // itemID is unsigned, so the cast is what lets it compare equal to -1. That value asks
            // for the field and gets 18; a row index gets 20.
            measure->itemHeight = static_cast<int>(measure->itemID) == -1 ? kFieldHeight : kRowHeight;
            return TRUE;
        }
        case WM_DRAWITEM: {
            const auto* draw = reinterpret_cast<const DRAWITEMSTRUCT*>(lparam);
            g_log.drawn.push_back({static_cast<int>(draw->CtlID), static_cast<int>(draw->itemID), draw->itemAction,
                                   draw->itemState, draw->itemData, draw->rcItem, draw->hwndItem});
            // A selected item is yellow whatever its data. OwnerColour has a fixed green of 90, so
            // the two can never be confused when a pixel is read back.
            HBRUSH brush = CreateSolidBrush((draw->itemState & ODS_SELECTED) ? RGB(250, 250, 0)
                                                                                 : OwnerColour(draw->itemData));
            FillRect(draw->hDC, &draw->rcItem, brush);
            DeleteObject(brush);
            return TRUE;
        }
        default:
            return FALSE;
    }
}

// Each test starts from a fresh dialog and log, feeds pointer, key or wheel input at screen
// positions, pumps messages so the controls react, then checks three things: the control's answers
// to CB_ messages, the parent's log and, where painting matters, screen pixels.
class ComboTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before the dialog is created, because the owner-drawn controls send
        // WM_MEASUREITEM during creation and those entries are tested.
        g_log = ParentLog{};
        HINSTANCE module = vp::RegisterModuleResources("lists.dll", kResources, 1);
        m_dialog = CreateDialogParamA(module, MAKEINTRESOURCEA(200), nullptr, ListsProc, 0);
        ASSERT_NE(m_dialog, nullptr);
        m_plain = GetDlgItem(m_dialog, kPlainId);
        m_owner = GetDlgItem(m_dialog, kOwnerId);
        m_ownerText = GetDlgItem(m_dialog, kOwnerTextId);
        m_below = GetDlgItem(m_dialog, kBelowId);
        // Text and index agree, so item 3 reads "3". The temporary string lives until SendMessageA
        // returns.
        for (int i = 0; i < 10; ++i) {
            SendMessageA(m_plain, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(std::to_string(i).c_str()));
        }
        // Gives the items the data 100 to 104, so data minus 100 is the original index. The other
        // two owner-drawn lists stay empty.
        for (int i = 0; i < 5; ++i) {
            SendMessageA(m_owner, CB_ADDSTRING, 0, 100 + i);
        }
        // Lets the first painting happen now, so that clearing the logs below removes it. The
        // measured entries are kept on purpose, since they arise only at creation.
        vp::PumpMessages();
        g_log.commands.clear();
        g_log.drawn.clear();
    }

    // Commands logged as (control, notification code).
    static std::vector<int> CodesFrom(int control) {
        // Keeps the order in which the codes arrived.
        std::vector<int> codes;
        for (auto [id, code] : g_log.commands) {
            if (id == control) {
                codes.push_back(code);
            }
        }
        return codes;
    }
    // Counts since the log was last cleared, not since the last action, so a test with several
    // steps sees a running total.
    static int Count(int control, int code) {
        int n = 0;
        for (int c : CodesFrom(control)) {
            n += c == code;
        }
        return n;
    }

    // Takes screen coordinates. The button calls carry no position, so the pointer has to be moved
    // first; pumping at the end lets the controls act before the caller checks anything.
    static void ClickAt(POINT point) {
        vp::InputPointerMove(point.x, point.y);
        vp::InputButtonDown(vp::MouseButton::Left);
        vp::InputButtonUp(vp::MouseButton::Left);
        vp::PumpMessages();
    }
    static void Key(UINT key) {
        vp::InputKeyDown(key);
        vp::InputKeyUp(key);
        vp::PumpMessages();
    }
    // In screen coordinates, as the input and pixel functions expect.
    static POINT CentreOf(HWND hwnd) {
        RECT rect;
        GetWindowRect(hwnd, &rect);
        return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    }
    // The open popup list, or null.
    static HWND OpenList() {
        for (const vp::WindowInfo& info : vp::ListWindows()) {
            // Visibility is part of the check because a closed combo's list window may still exist
            // while hidden. The first match is returned, which is enough while only one list is
            // open at a time.
            if (info.className == "ComboLBox" && IsWindowVisible(info.hwnd)) {
                return info.hwnd;
            }
        }
        return nullptr;
    }
    // The centre of the row `row` from the top of the open list.
    static POINT RowCentre(HWND combo, int row) {
        // The list has to be open, and `combo` has to be its owner, since the row height is asked
        // from it. Rows count from the top of what is visible, so after scrolling row 0 is not
        // item 0.
        RECT list;
        GetWindowRect(OpenList(), &list);
        int height = static_cast<int>(SendMessageA(combo, CB_GETITEMHEIGHT, 0, 0));
        // The 1 skips the list's frame. With 20-pixel rows, row 2 gives 1 + 40 + 10, or 51 pixels
        // below the top of the list.
        return POINT{list.left + 30, list.top + 1 + row * height + height / 2};
    }

    HWND m_dialog = nullptr, m_plain = nullptr, m_owner = nullptr, m_ownerText = nullptr, m_below = nullptr;
};

TEST_F(ComboTest, ClickOpensTheListBelowTheControl) {
    EXPECT_EQ(OpenList(), nullptr);
    ClickAt(CentreOf(m_plain));
    EXPECT_TRUE(SendMessageA(m_plain, CB_GETDROPPEDSTATE, 0, 0));
    HWND list = OpenList();
    ASSERT_NE(list, nullptr);
    RECT control, popup, dropped;
    GetWindowRect(m_plain, &control);
    GetWindowRect(list, &popup);
    SendMessageA(m_plain, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
    EXPECT_EQ(popup.left, control.left);
    EXPECT_EQ(popup.right, control.right);
    EXPECT_EQ(popup.top, control.bottom);
    // The template's 76 units, in the dialog's base units, are the height
    // with the list open.
    RECT units{0, 0, 0, 76};
    // MapDialogRect turns dialog units into pixels in place. The rectangle starts at zero, so its
    // bottom is then the height in pixels.
    MapDialogRect(m_dialog, &units);
    EXPECT_EQ(dropped.top, control.top);
    EXPECT_EQ(dropped.bottom - dropped.top, units.bottom);
    // Not an equality: the list may end short of the full height, but must not pass it.
    EXPECT_LE(popup.bottom, dropped.bottom);
    EXPECT_LT(control.bottom - control.top, dropped.bottom - dropped.top);
    EXPECT_EQ(GetFocus(), m_plain);
    EXPECT_EQ(Count(kPlainId, CBN_DROPDOWN), 1);
    EXPECT_EQ(Count(kPlainId, CBN_SELCHANGE), 0);
}

TEST_F(ComboTest, ClickOnAnItemPicksItAndNotifiesOnce) {
    // Picking takes two clicks: this one opens the list, the next lands on a row. Nothing is
    // scrolled, so row 3 is item 3.
    ClickAt(CentreOf(m_plain));
    ClickAt(RowCentre(m_plain, 3));
    EXPECT_EQ(SendMessageA(m_plain, CB_GETCURSEL, 0, 0), 3);
    EXPECT_FALSE(SendMessageA(m_plain, CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_EQ(OpenList(), nullptr);
    EXPECT_EQ(Count(kPlainId, CBN_SELCHANGE), 1);
    EXPECT_EQ(Count(kPlainId, CBN_CLOSEUP), 1);
    char text[8] = {};
    GetWindowTextA(m_plain, text, sizeof text);
    EXPECT_STREQ(text, "3");

    // Picking the same item again changes nothing.
    ClickAt(CentreOf(m_plain));
    // The log was not cleared, so a total that is still 1 shows the second pick sent no
    // CBN_SELCHANGE.
    ClickAt(RowCentre(m_plain, 3));
    EXPECT_EQ(Count(kPlainId, CBN_SELCHANGE), 1);
}

TEST_F(ComboTest, ClickOutsideClosesWithoutChange) {
    // A known selection that differs from the row highlighted below, so a list that wrongly picked
    // on closing would report 5 instead of 2.
    SendMessageA(m_plain, CB_SETCURSEL, 2, 0);
    struct Case {
        const char* where;
        POINT point;
    };
    // The points are worked out once, before any list opens. The second case also shows that a
    // click on the control closes its open list and does not open it again.
    const Case cases[] = {{"elsewhere on the screen", POINT{700, 500}},
                          {"on the control itself", CentreOf(m_plain)},
                          {"on another control", CentreOf(m_ownerText)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        // Cleared in each round so the single CBN_CLOSEUP expected below belongs to this case
        // alone.
        g_log.commands.clear();
        ClickAt(CentreOf(m_plain));
        ASSERT_NE(OpenList(), nullptr);
        vp::InputPointerMove(RowCentre(m_plain, 5).x, RowCentre(m_plain, 5).y);  // highlighted, not picked
        vp::PumpMessages();
        ClickAt(c.point);
        EXPECT_EQ(OpenList(), nullptr);
        EXPECT_FALSE(SendMessageA(m_plain, CB_GETDROPPEDSTATE, 0, 0));
        EXPECT_EQ(SendMessageA(m_plain, CB_GETCURSEL, 0, 0), 2);
        EXPECT_EQ(Count(kPlainId, CBN_SELCHANGE), 0);
        EXPECT_EQ(Count(kPlainId, CBN_CLOSEUP), 1);
    }
}

// One run of key presses, starting with item 4 selected. `selection`, `selChanges` and `openAfter`
// are the state expected after the last key; the count covers only what the keys caused.
struct KeyCase {
    const char* name;
    bool openFirst;
    std::vector<UINT> keys;
    int selection;
    int selChanges;
    bool openAfter;
};

class ComboKeyTest : public ComboTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(ComboKeyTest, ArrowKeysMoveAndReturnPicks) {
    const KeyCase& c = GetParam();
    SendMessageA(m_plain, CB_SETCURSEL, 4, 0);
    SetFocus(m_plain);
    if (c.openFirst) {
        ClickAt(CentreOf(m_plain));
        // The pointer leaves the list so only the keys move the highlight.
        vp::InputPointerMove(700, 500);
        vp::PumpMessages();
    }
    // Drops what opening the list and taking the focus logged, so only the keys are counted.
    g_log.commands.clear();
    for (UINT key : c.keys) {
        Key(key);
    }
    EXPECT_EQ(SendMessageA(m_plain, CB_GETCURSEL, 0, 0), c.selection);
    EXPECT_EQ(Count(kPlainId, CBN_SELCHANGE), c.selChanges);
    EXPECT_EQ(SendMessageA(m_plain, CB_GETDROPPEDSTATE, 0, 0) != 0, c.openAfter);
}

// In an open list the keys move only the highlight: Down, Down, Return goes 4, 5, 6 and notifies
// once, on Return, while Escape leaves 4. In a closed one each key that moves the selection
// notifies, so Down, Down gives 6 with two. End then Down stops at 9 with one, as the second key
// changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Keys, ComboKeyTest,
    ::testing::Values(KeyCase{"OpenDownDownReturn", true, {VK_DOWN, VK_DOWN, VK_RETURN}, 6, 1, false},
                      KeyCase{"OpenUpReturn", true, {VK_UP, VK_RETURN}, 3, 1, false},
                      KeyCase{"OpenDownEscape", true, {VK_DOWN, VK_ESCAPE}, 4, 0, false},
                      KeyCase{"OpenDownStaysOpen", true, {VK_DOWN}, 4, 0, true},
                      KeyCase{"ClosedDownDown", false, {VK_DOWN, VK_DOWN}, 6, 2, false},
                      KeyCase{"ClosedUp", false, {VK_UP}, 3, 1, false},
                      KeyCase{"ClosedEndStopsAtTheLast", false, {VK_END, VK_DOWN}, 9, 1, false},
                      KeyCase{"ClosedF4Opens", false, {VK_F4}, 4, 0, true}),
    [](const ::testing::TestParamInfo<KeyCase>& param) { return std::string(param.param.name); });

TEST_F(ComboTest, WheelScrollsALongOpenList) {
    // Brings the list to 30 items, more than it can show at once, so there is something to scroll.
    for (int i = 10; i < 30; ++i) {
        SendMessageA(m_plain, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(std::to_string(i).c_str()));
    }
    ClickAt(CentreOf(m_plain));
    ASSERT_NE(OpenList(), nullptr);
    EXPECT_EQ(SendMessageA(m_plain, CB_GETTOPINDEX, 0, 0), 0);
    POINT first = RowCentre(m_plain, 0);
    vp::InputPointerMove(first.x, first.y);
    // A negative delta is a turn towards the user, which scrolls down. One notch moves the top row
    // from 0 to 3.
    vp::InputWheel(-WHEEL_DELTA);
    vp::PumpMessages();
    EXPECT_EQ(SendMessageA(m_plain, CB_GETTOPINDEX, 0, 0), 3);
    EXPECT_TRUE(SendMessageA(m_plain, CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_EQ(Count(kPlainId, CBN_SELCHANGE), 0);
    // The first row now shows item 3, and a click there picks it.
    ClickAt(first);
    EXPECT_EQ(SendMessageA(m_plain, CB_GETCURSEL, 0, 0), 3);
    EXPECT_EQ(Count(kPlainId, CBN_SELCHANGE), 1);
}

TEST_F(ComboTest, WheelOnTheClosedControlMovesTheSelection) {
    SendMessageA(m_plain, CB_SETCURSEL, 5, 0);
    SetFocus(m_plain);
    POINT centre = CentreOf(m_plain);
    vp::InputPointerMove(centre.x, centre.y);
    vp::InputWheel(-WHEEL_DELTA);
    vp::PumpMessages();
    EXPECT_EQ(SendMessageA(m_plain, CB_GETCURSEL, 0, 0), 6);
    // Two notches up in one turn take the selection from 6 to 4 but notify once, which is why the
    // total below is 2 and not 3.
    vp::InputWheel(2 * WHEEL_DELTA);
    vp::PumpMessages();
    EXPECT_EQ(SendMessageA(m_plain, CB_GETCURSEL, 0, 0), 4);
    EXPECT_EQ(Count(kPlainId, CBN_SELCHANGE), 2);
    EXPECT_FALSE(SendMessageA(m_plain, CB_GETDROPPEDSTATE, 0, 0));
    // A wheel passing over a list without the focus leaves it alone.
    SetFocus(m_ownerText);
    vp::InputWheel(-WHEEL_DELTA);
    vp::PumpMessages();
    EXPECT_EQ(SendMessageA(m_plain, CB_GETCURSEL, 0, 0), 4);
    EXPECT_EQ(Count(kPlainId, CBN_SELCHANGE), 2);
}

TEST_F(ComboTest, ItemDataAndTextRoundTrip) {
    // A list with strings keeps data beside the text.
    EXPECT_EQ(SendMessageA(m_plain, CB_SETITEMDATA, 7, 13), CB_OKAY);
    EXPECT_EQ(SendMessageA(m_plain, CB_GETITEMDATA, 7, 0), 13);
    EXPECT_EQ(SendMessageA(m_plain, CB_GETITEMDATA, 6, 0), 0);
    // The valid indexes are 0 to 9, so 10 is the first one refused.
    EXPECT_EQ(SendMessageA(m_plain, CB_SETITEMDATA, 10, 1), CB_ERR);
    char text[8] = {};
    // The length leaves out the terminating null, so a buffer needs one byte more.
    EXPECT_EQ(SendMessageA(m_plain, CB_GETLBTEXTLEN, 7, 0), 1);
    EXPECT_EQ(SendMessageA(m_plain, CB_GETLBTEXT, 7, reinterpret_cast<LPARAM>(text)), 1);
    EXPECT_STREQ(text, "7");
    // Without strings, what is added is the item's data.
    EXPECT_EQ(SendMessageA(m_owner, CB_GETCOUNT, 0, 0), 5);
    EXPECT_EQ(SendMessageA(m_owner, CB_GETITEMDATA, 3, 0), 103);
    // Inserting and deleting before the selection keeps the same item selected.
    SendMessageA(m_owner, CB_SETCURSEL, 2, 0);
    // The items become 99, 100, 101, 102, 103, 104. The selected 102 moves from index 2 to 3, and
    // the selection goes with it.
    EXPECT_EQ(SendMessageA(m_owner, CB_INSERTSTRING, 0, 99), 0);
    EXPECT_EQ(SendMessageA(m_owner, CB_GETCURSEL, 0, 0), 3);
    EXPECT_EQ(SendMessageA(m_owner, CB_GETITEMDATA, 3, 0), 102);
    // CB_DELETESTRING returns how many items remain. Removing 100 at index 1 leaves five and moves
    // the selected 102 back to index 2.
    EXPECT_EQ(SendMessageA(m_owner, CB_DELETESTRING, 1, 0), 5);
    EXPECT_EQ(SendMessageA(m_owner, CB_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(SendMessageA(m_owner, CB_GETITEMDATA, 2, 0), 102);
    // This deletes the selected item itself. The selection does not pass to a neighbour; there is
    // none afterwards.
    EXPECT_EQ(SendMessageA(m_owner, CB_DELETESTRING, 2, 0), 4);
    EXPECT_EQ(SendMessageA(m_owner, CB_GETCURSEL, 0, 0), CB_ERR);
    EXPECT_EQ(SendMessageA(m_owner, CB_RESETCONTENT, 0, 0), CB_OKAY);
    EXPECT_EQ(SendMessageA(m_owner, CB_GETCOUNT, 0, 0), 0);
    // An empty list has no valid index, so even 0 is refused.
    EXPECT_EQ(SendMessageA(m_owner, CB_SETCURSEL, 0, 0), CB_ERR);
}

TEST_F(ComboTest, OwnerDrawnListsAreMeasuredByTheParentAtCreation) {
    // Each owner-drawn list asked for its field (-1) and then its rows (0).
    std::vector<std::pair<UINT, UINT>> asked;
    for (const MEASUREITEMSTRUCT& m : g_log.measured) {
        EXPECT_EQ(m.CtlType, static_cast<UINT>(ODT_COMBOBOX));
        EXPECT_GT(m.itemHeight, 0u);
        asked.emplace_back(m.CtlID, m.itemID);
    }
    // The order is that of the template. The plain list is absent because only owner-drawn
    // controls ask their parent.
    std::vector<std::pair<UINT, UINT>> expected{
        {kOwnerId, static_cast<UINT>(-1)}, {kOwnerId, 0},         {kOwnerTextId, static_cast<UINT>(-1)},
        {kOwnerTextId, 0},                 {kBelowId, static_cast<UINT>(-1)}, {kBelowId, 0}};
    EXPECT_EQ(asked, expected);
    EXPECT_EQ(SendMessageA(m_owner, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0), kFieldHeight);
    EXPECT_EQ(SendMessageA(m_owner, CB_GETITEMHEIGHT, 0, 0), kRowHeight);
    // The closed control is as tall as its field and frame, not as the template.
    RECT owner, plain;
    GetWindowRect(m_owner, &owner);
    GetWindowRect(m_plain, &plain);
    int plainField = static_cast<int>(SendMessageA(m_plain, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0));
    // Both controls have the same frame, so it cancels out in the subtraction and only the
    // difference between the field heights is left.
    EXPECT_EQ((owner.bottom - owner.top) - (plain.bottom - plain.top), kFieldHeight - plainField);
}

TEST_F(ComboTest, OwnerDrawnItemsCarryTheirIdDataAndState) {
    // The selection is item 1 and the pointer will rest on item 2, so the field and the list's
    // highlight must show different items.
    SendMessageA(m_owner, CB_SETCURSEL, 1, 0);
    ClickAt(CentreOf(m_owner));
    ASSERT_NE(OpenList(), nullptr);
    POINT row2 = RowCentre(m_owner, 2);
    vp::InputPointerMove(row2.x, row2.y);
    vp::PumpMessages();

    // The field shows the selection, as the combo's edit part, focused.
    bool sawField = false;
    for (const DrawnItem& d : g_log.drawn) {
        if (d.control != kOwnerId) {
            continue;
        }
        // Rows in the popup also name the combo box as their window, not the list window.
        EXPECT_EQ(d.hwnd, m_owner);
        EXPECT_EQ(d.action, static_cast<UINT>(ODA_DRAWENTIRE));
        // Field and rows share one control id; this flag is what tells them apart.
        if (d.state & ODS_COMBOBOXEDIT) {
            sawField = true;
            EXPECT_EQ(d.item, 1);
            EXPECT_EQ(d.data, 101u);
            EXPECT_TRUE(d.state & ODS_SELECTED);
            EXPECT_EQ(d.rect.bottom - d.rect.top, kFieldHeight);
        }
    }
    EXPECT_TRUE(sawField);
    // The last painting of the list: every row once, the one under the pointer selected.
    std::vector<DrawnItem> rows;
    for (const DrawnItem& d : g_log.drawn) {
        if (d.control == kOwnerId && !(d.state & ODS_COMBOBOXEDIT)) {
            rows.push_back(d);
        }
    }
    ASSERT_GE(rows.size(), 5u);
    // Hovering may repaint the list several times. The last five entries are the final pass, drawn
    // with the pointer already on row 2.
    rows.erase(rows.begin(), rows.end() - 5);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[static_cast<size_t>(i)].item, i);
        EXPECT_EQ(rows[static_cast<size_t>(i)].data, static_cast<ULONG_PTR>(100 + i));
        EXPECT_EQ((rows[static_cast<size_t>(i)].state & ODS_SELECTED) != 0, i == 2);
        EXPECT_EQ(rows[static_cast<size_t>(i)].rect.bottom - rows[static_cast<size_t>(i)].rect.top, kRowHeight);
    }
    // What the owner drew is on the screen where the rows are.
    POINT row3 = RowCentre(m_owner, 3);
    // Row 3 carries 103, so its pixel is RGB(103, 90, 30). Row 2 has the selected yellow instead.
    EXPECT_EQ(vp::GetScreenPixel(row3.x, row3.y), OwnerColour(103));
    EXPECT_EQ(vp::GetScreenPixel(row2.x, row2.y), RGB(250, 250, 0));

    ClickAt(row2);
    EXPECT_EQ(SendMessageA(m_owner, CB_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(Count(kOwnerId, CBN_SELCHANGE), 1);
}

TEST_F(ComboTest, HighlightedItemIsPaintedInTheHighlightColour) {
    ClickAt(CentreOf(m_plain));
    POINT row4 = RowCentre(m_plain, 4);
    vp::InputPointerMove(row4.x, row4.y);
    vp::PumpMessages();
    POINT row1 = RowCentre(m_plain, 1);
    // RowCentre lies 30 pixels in from the list's left edge, where the row shows its background
    // and not the digit.
    EXPECT_EQ(vp::GetScreenPixel(row4.x, row4.y), GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(vp::GetScreenPixel(row1.x, row1.y), GetSysColor(COLOR_WINDOW));
    // The highlight follows the pointer.
    vp::InputPointerMove(row1.x, row1.y);
    vp::PumpMessages();
    EXPECT_EQ(vp::GetScreenPixel(row1.x, row1.y), GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(vp::GetScreenPixel(row4.x, row4.y), GetSysColor(COLOR_WINDOW));
}

TEST_F(ComboTest, ClosingTheListRepaintsTheControlsItCovered) {
    // SetUp leaves this list empty. With an item of data 77 selected and no focus, its field is
    // painted in OwnerColour(77), which is easy to recognise.
    SendMessageA(m_below, CB_ADDSTRING, 0, 77);
    SendMessageA(m_below, CB_SETCURSEL, 0, 0);
    vp::PumpMessages();
    POINT below = CentreOf(m_below);
    ASSERT_EQ(vp::GetScreenPixel(below.x, below.y), OwnerColour(77));
    ClickAt(CentreOf(m_plain));
    RECT list;
    GetWindowRect(OpenList(), &list);
    // Guards the layout: if the template changed so that the list no longer covered this point,
    // the repaint check at the end would prove nothing.
    ASSERT_TRUE(PtInRect(&list, below));
    EXPECT_NE(vp::GetScreenPixel(below.x, below.y), OwnerColour(77));
    // Closes the list without touching the control underneath, so the colour can return only
    // through a repaint.
    Key(VK_ESCAPE);
    EXPECT_EQ(OpenList(), nullptr);
    EXPECT_EQ(vp::GetScreenPixel(below.x, below.y), OwnerColour(77));
}

// The closed control's frame: the visual style's read-only face when a
// style is active, the classic sunken edge and window-coloured field otherwise.
TEST_F(ComboTest, ClosedControlWearsTheVisualStyleOnlyWhenOneIsActive) {
    SetFocus(m_ownerText);  // the plain list unfocused: its field is not highlighted
    RECT rect;
    GetWindowRect(m_plain, &rect);
    POINT topEdge{(rect.left + rect.right) / 2, rect.top};
    // Near the top of the field and 40 pixels in, to sample its background.
    POINT face{rect.left + 40, rect.top + 4};
    struct Case {
        bool active;
        bool classic;
    };
    // Each pixel comparison is checked against `classic`, so the classic colours must appear in
    // one case and must be missing in the other.
    for (Case c : {Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(c.active ? "visual style" : "classic");
        vp::SetVisualStyleActive(c.active);
        // Forces a full repaint, so the pixels read below are drawn under the setting just chosen.
        InvalidateRect(m_plain, nullptr, TRUE);
        vp::PumpMessages();
        EXPECT_EQ(vp::GetScreenPixel(topEdge.x, topEdge.y) == GetSysColor(COLOR_BTNSHADOW), c.classic);
        EXPECT_EQ(vp::GetScreenPixel(face.x, face.y) == GetSysColor(COLOR_WINDOW), c.classic);
    }
    // The switch names no window and so is not tied to this dialog; it is left on for the tests
    // that follow.
    vp::SetVisualStyleActive(true);
}

TEST_F(ComboTest, ScrollBarOfALongListScrollsWithoutPicking) {
    for (int i = 10; i < 30; ++i) {
        SendMessageA(m_plain, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(std::to_string(i).c_str()));
    }
    ClickAt(CentreOf(m_plain));
    RECT list;
    GetWindowRect(OpenList(), &list);
    // The bar is the standard 17 pixels wide, inside the list's one-pixel frame.
    int barX = list.right - 1 - 8;
    // One pixel of frame and about half of 17 put the click in the middle of the arrow. A click on
    // an arrow scrolls by one row.
    ClickAt(POINT{barX, list.bottom - 1 - 8});  // the down arrow
    EXPECT_EQ(SendMessageA(m_plain, CB_GETTOPINDEX, 0, 0), 1);
    ClickAt(POINT{barX, list.top + 1 + 8});  // the up arrow
    EXPECT_EQ(SendMessageA(m_plain, CB_GETTOPINDEX, 0, 0), 0);
    // The thumb, dragged to the bottom, shows the last item in the last row.
    vp::InputPointerMove(barX, list.top + 1 + 17 + 2);
    // The pointer is past the frame and the 17-pixel arrow, 2 pixels into the thumb, which sits at
    // the top because the list is scrolled to 0.
    vp::InputButtonDown(vp::MouseButton::Left);
    // Goes 40 pixels past the bottom of the list. The drag still holds there, and the scroll
    // position stops at its end.
    vp::InputPointerMove(barX, list.bottom + 40);
    vp::InputButtonUp(vp::MouseButton::Left);
    vp::PumpMessages();
    // The 2 takes off the frame's top and bottom. If 8 rows fit, for example, the last top index
    // is 30 - 8 = 22, showing items 22 to 29.
    int rows = (list.bottom - list.top - 2) / static_cast<int>(SendMessageA(m_plain, CB_GETITEMHEIGHT, 0, 0));
    EXPECT_EQ(SendMessageA(m_plain, CB_GETTOPINDEX, 0, 0), 30 - rows);
    EXPECT_TRUE(SendMessageA(m_plain, CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_EQ(SendMessageA(m_plain, CB_GETCURSEL, 0, 0), CB_ERR);
    EXPECT_EQ(Count(kPlainId, CBN_SELCHANGE), 0);
    // The bottom row is item (30 - rows) + (rows - 1), which is 29 however many rows fit.
    ClickAt(RowCentre(m_plain, rows - 1));
    EXPECT_EQ(SendMessageA(m_plain, CB_GETCURSEL, 0, 0), 29);
}

TEST_F(ComboTest, SortedListPutsNewStringsInOrder) {
    // Built by hand because no template entry has CBS_SORT. Its id, 104, follows the last one the
    // template uses.
    HWND sorted = CreateWindowExA(0, "COMBOBOX", "", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_SORT, 10, 150,
                                  80, 100, m_dialog, reinterpret_cast<HMENU>(static_cast<intptr_t>(104)), nullptr,
                                  nullptr);
    ASSERT_NE(sorted, nullptr);
    std::vector<LRESULT> positions;
    for (const char* text : {"pear", "Apple", "fig", "banana"}) {
        positions.push_back(SendMessageA(sorted, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)));
    }
    // CB_ADDSTRING returns where the string landed at that moment: "pear" at 0, "Apple" before it
    // at 0, "fig" between them at 1, then "banana" between "Apple" and "fig", also at 1.
    EXPECT_EQ(positions, (std::vector<LRESULT>{0, 0, 1, 1}));
    std::vector<std::string> order;
    for (int i = 0; i < 4; ++i) {
        char text[16] = {};
        SendMessageA(sorted, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        order.emplace_back(text);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"Apple", "banana", "fig", "pear"}));
    // A start of -1 searches from the first item. The match must be the whole string but ignores
    // case, so "FIG" finds "fig" at 2.
    EXPECT_EQ(SendMessageA(sorted, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("FIG")), 2);
}

}  // namespace
