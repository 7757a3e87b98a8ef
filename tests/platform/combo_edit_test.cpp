// Editable combo boxes (CBS_DROPDOWN) driven through real input: the edit
// child takes the typing and the combo box reports it, the text messages
// reach the edit, a pick from the list reaches the edit only after
// CBN_SELCHANGE, prefix and exact searches, sorted insertion, and painting.
#include <gtest/gtest.h>
#include <vplatform/input.h>
#include <vplatform/observe.h>
#include <vplatform/resources.h>
#include <vplatform/screen.h>
#include <vplatform/system.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// The ids link the template rows below to GetDlgItem and to the control numbers in g_commands.
constexpr int kComboId = 200;   // editable: "alpha", "beta", "gamma"
constexpr int kSortedId = 201;  // editable and sorted, empty
constexpr int kNextId = 202;    // an edit to move the focus to
// Windows gives the edit child of every editable combo box this id, so it is looked up in the
// combo box and not in the dialog.
constexpr int kEditId = 1001;   // the combo box's own edit

// The first combo box has CBS_AUTOHSCROLL and the second does not, a difference the last test
// depends on. For a combo box the height of 80 includes the dropped list; the closed control is
// much lower.
const vp::DialogItemTemplate kItems[] = {
    {"COMBOBOX", "", kComboId, CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP, 0, 10, 10, 80, 80},
    {"COMBOBOX", "", kSortedId, CBS_DROPDOWN | CBS_SORT | WS_VSCROLL | WS_TABSTOP, 0, 100, 10, 80, 80},
    {"EDIT", "", kNextId, WS_TABSTOP | WS_BORDER, 0, 10, 100, 80, 12},
};
const vp::DialogTemplate kDialog{WS_POPUP | WS_VISIBLE, 0, 20, 20, 200, 130, "Combos", "MS Shell Dlg", 8, kItems, 3};
const vp::ResourceEntry kResources[] = {{vp::RES_DIALOG, 210, &kDialog}};

// Taken inside the notification, because the two texts differ only then: once the pick is finished
// the edit shows the new item as well.
struct SelChange {
    std::string shown;   // the combo box's text while CBN_SELCHANGE is handled
    std::string picked;  // CB_GETLBTEXT of the new selection then
};
std::vector<std::pair<int, int>> g_commands;  // (control, code)
std::vector<SelChange> g_selChanges;

// Copies at most 255 bytes plus the terminator; longer texts are cut off.
std::string TextOf(HWND hwnd) {
    char text[256] = {};
    GetWindowTextA(hwnd, text, sizeof text);
    return text;
}

// Only watches: it returns FALSE for everything, so the dialog's default handling goes on as
// usual.
INT_PTR CALLBACK CombosProc(HWND, UINT msg, WPARAM wparam, LPARAM lparam) {
    if (msg == WM_COMMAND) {
        g_commands.emplace_back(LOWORD(wparam), HIWORD(wparam));
        if (HIWORD(wparam) == CBN_SELCHANGE) {
            auto combo = reinterpret_cast<HWND>(lparam);
            char picked[256] = {};
            // At this moment the list already reports the new selection while the edit still shows
            // the old text. CB_GETLBTEXT does not know the size of the buffer, so items must stay
            // below 256 bytes.
            SendMessageA(combo, CB_GETLBTEXT, SendMessageA(combo, CB_GETCURSEL, 0, 0),
                         reinterpret_cast<LPARAM>(picked));
            g_selChanges.push_back({TextOf(combo), picked});
        }
    }
    return FALSE;
}

class ComboEditTest : public ::testing::Test {
protected:
    // Both record lists are cleared first, and g_commands again at the end, because creating and
    // filling the controls may itself send notifications.
    void SetUp() override {
        g_commands.clear();
        g_selChanges.clear();
        m_module = vp::RegisterModuleResources("combos.dll", kResources, 1);
        m_dialog = CreateDialogParamA(m_module, MAKEINTRESOURCEA(210), nullptr, CombosProc, 0);
        ASSERT_NE(m_dialog, nullptr);
        HWND dialog = m_dialog;
        // Makes PumpMessages offer each message to the dialog first, so TAB, RETURN and the arrows
        // work as in a program's own loop. The handle is copied into a local so that the filter
        // does not refer to the fixture.
        vp::SetMessageFilter([dialog](MSG* msg) { return IsDialogMessageA(dialog, msg) != FALSE; });
        m_combo = GetDlgItem(m_dialog, kComboId);
        m_sorted = GetDlgItem(m_dialog, kSortedId);
        m_edit = GetDlgItem(m_combo, kEditId);
        ASSERT_NE(m_edit, nullptr) << "the editable combo box has its edit";
        // This combo box is not sorted, so the items keep the indices 0, 1 and 2 that the tests
        // count on.
        for (const char* item : {"alpha", "beta", "gamma"}) {
            SendMessageA(m_combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
        }
        vp::PumpMessages();
        g_commands.clear();
    }
    void TearDown() override {
        // The filter holds the dialog's handle, so it is taken out before the window is destroyed.
        vp::SetMessageFilter(nullptr);
        DestroyWindow(m_dialog);
        vp::UnregisterModuleResources(m_module);
    }

    // Keeps the order in which the codes arrived, so a test can compare a whole sequence and not
    // just counts.
    static std::vector<int> CodesFrom(int control) {
        std::vector<int> codes;
        for (auto [id, code] : g_commands)
            if (id == control) codes.push_back(code);
        return codes;
    }
    static int Count(int control, int code) {
        int n = 0;
        for (int c : CodesFrom(control)) n += c == code;
        return n;
    }
    static void Type(const std::string& text) {
        for (char c : text) {
            // The cast stops a byte of 0x80 or above from being sign-extended into a different
            // character code. Pumping after each character keeps the notifications of one apart
            // from those of the next.
            vp::InputChar(static_cast<unsigned char>(c));
            vp::PumpMessages();
        }
    }
    static void Key(UINT key, UINT modifier = 0) {
        // The modifier is still down while the key is pumped, and is released only afterwards. A
        // modifier of 0 means none.
        if (modifier) vp::InputKeyDown(modifier);
        vp::InputKeyDown(key);
        vp::PumpMessages();
        vp::InputKeyUp(key);
        if (modifier) vp::InputKeyUp(modifier);
        vp::PumpMessages();
    }
    static void ClickAt(POINT point) {
        vp::InputPointerMove(point.x, point.y);
        vp::InputButtonDown(vp::MouseButton::Left);
        vp::InputButtonUp(vp::MouseButton::Left);
        vp::PumpMessages();
    }
    // The middle of the drop button, on the screen.
    POINT DropButton() const {
        RECT rect;
        GetWindowRect(m_combo, &rect);
        // The drop button is the rightmost 17 pixels, so 9 pixels in from the edge is about its
        // middle.
        return POINT{rect.right - 9, (rect.top + rect.bottom) / 2};
    }
    POINT RowCentre(int row) const {
        RECT rect;
        GetWindowRect(m_combo, &rect);
        int height = static_cast<int>(SendMessageA(m_combo, CB_GETITEMHEIGHT, 0, 0));
        // The open list begins directly below the control with a one-pixel border. For rows 14
        // pixels high, row 1 has its centre at bottom + 1 + 14 + 7 = bottom + 22. This holds only
        // while the list is not scrolled.
        return POINT{rect.left + 20, rect.bottom + 1 + row * height + height / 2};
    }
    static std::pair<DWORD, DWORD> EditSel(HWND combo) {
        DWORD start = 0, end = 0;
        // The message writes the two positions through the pointers; equal values mean a bare
        // caret with nothing selected.
        SendMessageA(combo, CB_GETEDITSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        return {start, end};
    }
    static std::string Item(HWND combo, int index) {
        char text[256] = {};
        SendMessageA(combo, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text));
        return text;
    }

    HINSTANCE m_module = nullptr;
    HWND m_dialog = nullptr, m_combo = nullptr, m_sorted = nullptr, m_edit = nullptr;
};

TEST_F(ComboEditTest, TypingGoesToTheEditAndTheComboBoxReportsUpdateThenChange) {
    // The edit fills the field left of the drop button.
    RECT combo, edit;
    GetWindowRect(m_combo, &combo);
    GetWindowRect(m_edit, &edit);
    EXPECT_GT(edit.left, combo.left);
    EXPECT_LE(edit.right, combo.right - 17);
    EXPECT_GT(edit.right - edit.left, (combo.right - combo.left) / 2);

    // The focus is parked elsewhere and the record cleared, so that entering the combo box yields
    // a CBN_SETFOCUS of its own.
    SetFocus(GetDlgItem(m_dialog, kNextId));
    vp::PumpMessages();
    g_commands.clear();
    SetFocus(m_combo);
    vp::PumpMessages();
    EXPECT_EQ(GetFocus(), m_edit) << "the edit takes the combo box's focus";
    Type("ab");
    EXPECT_EQ(TextOf(m_combo), "ab");
    EXPECT_EQ(TextOf(m_edit), "ab");
    EXPECT_EQ(GetWindowTextLengthA(m_combo), 2);
    // Each typed character gives an update before its text is painted and a change after it, so
    // two characters make two pairs.
    std::vector<int> expected{CBN_SETFOCUS, CBN_EDITUPDATE, CBN_EDITCHANGE, CBN_EDITUPDATE, CBN_EDITCHANGE};
    EXPECT_EQ(CodesFrom(kComboId), expected);
    EXPECT_EQ(EditSel(m_combo), std::make_pair(DWORD{2}, DWORD{2}));
    EXPECT_EQ(SendMessageA(m_combo, CB_GETCURSEL, 0, 0), CB_ERR) << "typed text selects no item";

    // lParam carries the start in its low word and the end in its high word; wParam is unused.
    SendMessageA(m_combo, CB_SETEDITSEL, 0, MAKELPARAM(0, 1));
    EXPECT_EQ(EditSel(m_combo), std::make_pair(DWORD{0}, DWORD{1}));
    SendMessageA(m_combo, CB_SETEDITSEL, 0, MAKELPARAM(1, -1));
    EXPECT_EQ(EditSel(m_combo), std::make_pair(DWORD{1}, DWORD{2})) << "-1: to the end";

    // The control's own text writes tell the parent nothing.
    g_commands.clear();
    SetWindowTextA(m_combo, "gamma");
    EXPECT_EQ(TextOf(m_edit), "gamma");
    EXPECT_EQ(Count(kComboId, CBN_EDITCHANGE), 0);
    EXPECT_EQ(Count(kComboId, CBN_EDITUPDATE), 0);

    // Leaving the combo box: one CBN_KILLFOCUS; TAB back selects the edit's whole text.
    Key(VK_TAB);
    EXPECT_EQ(GetFocus(), GetDlgItem(m_sorted, kEditId));
    EXPECT_EQ(Count(kComboId, CBN_KILLFOCUS), 1);
    EXPECT_EQ(Count(kSortedId, CBN_SETFOCUS), 1);
    Key(VK_TAB, VK_SHIFT);
    EXPECT_EQ(GetFocus(), m_edit);
    // The range 0 to 5 is all of "gamma", set a few lines above.
    EXPECT_EQ(EditSel(m_combo), std::make_pair(DWORD{0}, DWORD{5}));
    EXPECT_EQ(SendMessageA(GetDlgItem(m_dialog, kNextId), CB_GETEDITSEL, 0, 0), 0) << "not a combo box";
}

TEST_F(ComboEditTest, APickReachesTheEditOnlyAfterSelChange) {
    SetFocus(m_combo);
    // A text that matches no item, so the old and the new content of the edit cannot be confused
    // during the pick.
    Type("zz");
    ClickAt(DropButton());
    ASSERT_TRUE(SendMessageA(m_combo, CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_EQ(GetFocus(), m_edit) << "the edit keeps the focus while the list is open";
    ClickAt(RowCentre(1));
    EXPECT_FALSE(SendMessageA(m_combo, CB_GETDROPPEDSTATE, 0, 0));
    ASSERT_EQ(g_selChanges.size(), 1u);
    EXPECT_EQ(g_selChanges[0].shown, "zz") << "during CBN_SELCHANGE the edit shows the old text";
    EXPECT_EQ(g_selChanges[0].picked, "beta");
    EXPECT_EQ(TextOf(m_combo), "beta");
    EXPECT_EQ(SendMessageA(m_combo, CB_GETCURSEL, 0, 0), 1);
    // The selection covers the four letters of "beta", so typing next would replace the picked
    // text.
    EXPECT_EQ(EditSel(m_combo), std::make_pair(DWORD{0}, DWORD{4})) << "the picked text shows selected";
    // The pick also rewrote the edit, yet that is the control's own change and is not reported as
    // typing.
    EXPECT_EQ(Count(kComboId, CBN_EDITCHANGE), 2) << "only the two typed characters";

    // Down in the closed control's edit moves the selection, with the same order.
    Key(VK_DOWN);
    ASSERT_EQ(g_selChanges.size(), 2u);
    EXPECT_EQ(g_selChanges[1].shown, "beta");
    EXPECT_EQ(g_selChanges[1].picked, "gamma");
    EXPECT_EQ(TextOf(m_combo), "gamma");

    // Typing with the list open highlights the first item that begins with the text.
    SendMessageA(m_combo, CB_SHOWDROPDOWN, TRUE, 0);
    // Selects all of "gamma", so the typed letter replaces it instead of being added to it.
    SendMessageA(m_combo, CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
    Type("A");
    EXPECT_EQ(SendMessageA(m_combo, CB_GETCURSEL, 0, 0), 0);
    Key(VK_RETURN);
    EXPECT_FALSE(SendMessageA(m_combo, CB_GETDROPPEDSTATE, 0, 0)) << "RETURN closes the list";
    // RETURN completes the typed "A" to the highlighted item, in the item's own spelling.
    EXPECT_EQ(TextOf(m_combo), "alpha");
}

TEST_F(ComboEditTest, SelectAndFindStringMatchPrefixesAndWholeTextsIgnoringAsciiCase) {
    // A start of -1 searches from the first item.
    EXPECT_EQ(SendMessageA(m_combo, CB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("GA")), 2);
    EXPECT_EQ(SendMessageA(m_combo, CB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("x")), CB_ERR);
    EXPECT_EQ(SendMessageA(m_combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("BETA")),
              1);
    // "bet" would match "beta" as a prefix; the exact search must refuse it.
    EXPECT_EQ(SendMessageA(m_combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("bet")),
              CB_ERR);
    EXPECT_EQ(SendMessageA(m_combo, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("Be")), 1);
    EXPECT_EQ(TextOf(m_combo), "beta");
    EXPECT_EQ(SendMessageA(m_combo, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("q")),
              CB_ERR);
    EXPECT_EQ(SendMessageA(m_combo, CB_GETCURSEL, 0, 0), 1) << "a failed select keeps the selection";
    EXPECT_EQ(Count(kComboId, CBN_SELCHANGE), 0) << "messages do not notify";
    SendMessageA(m_combo, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    EXPECT_EQ(TextOf(m_combo), "") << "no selection empties the edit";

    // Sorted by bytes, ASCII case ignored; a double-byte character's trail
    // byte is not a letter (83 61 "ャ" after 83 41 "ア").
    for (const char* item : {"beta", "Alpha", "\x83\x61", "alphabet", "ALP", "\x83\x41", "gamma"}) {
        SendMessageA(m_sorted, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    }
    // The lead byte 0x83 is above every ASCII letter, so the double-byte items come last. Were
    // their trail bytes folded like letters, 0x61 would count as 0x41 and the two would compare
    // equal.
    const char* order[] = {"ALP", "Alpha", "alphabet", "beta", "gamma", "\x83\x41", "\x83\x61"};
    ASSERT_EQ(SendMessageA(m_sorted, CB_GETCOUNT, 0, 0), 7);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(Item(m_sorted, i), order[i]) << i;
    // Finds index 6 and not 5, so the exact search does not fold the trail byte either.
    EXPECT_EQ(SendMessageA(m_sorted, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                           reinterpret_cast<LPARAM>("\x83\x61")),
              6);
    // The search starts after the given item.
    EXPECT_EQ(SendMessageA(m_sorted, CB_FINDSTRING, 0, reinterpret_cast<LPARAM>("alp")), 1);
    // Items 3 to 6 do not begin with "alp", so the search goes on from the top and meets "ALP" at
    // 0.
    EXPECT_EQ(SendMessageA(m_sorted, CB_FINDSTRING, 2, reinterpret_cast<LPARAM>("alp")), 0) << "wraps round";
    // CB_INSERTSTRING puts the item where it is told.
    EXPECT_EQ(SendMessageA(m_sorted, CB_INSERTSTRING, 0, reinterpret_cast<LPARAM>("zeta")), 0);
    // The list is sorted, yet "zeta" stays first: CB_INSERTSTRING bypasses the order that
    // CB_ADDSTRING keeps.
    EXPECT_EQ(Item(m_sorted, 0), "zeta");
}

TEST_F(ComboEditTest, PaintsTheFieldTheDropButtonAndTheEditText) {
    // Wide letters leave plenty of solid ink to count.
    SetWindowTextA(m_combo, "WWW");
    // With the focus elsewhere neither a caret nor a selection disturbs the pixels of the edit.
    SetFocus(GetDlgItem(m_dialog, kNextId));
    RECT rect;
    GetWindowRect(m_combo, &rect);
    RECT edit;
    GetWindowRect(m_edit, &edit);
    // The classic look and the visual style are checked on the same window, which is why it is
    // invalidated after each switch.
    for (bool themed : {false, true}) {
        SCOPED_TRACE(themed ? "visual style" : "classic");
        vp::SetVisualStyleActive(themed);
        InvalidateRect(m_combo, nullptr, TRUE);
        vp::PumpMessages();
        // The top edge: the classic sunken edge's shadow, or the style's border.
        COLORREF top = vp::GetScreenPixel((rect.left + rect.right) / 2, rect.top);
        EXPECT_EQ(top, themed ? RGB(171, 173, 179) : GetSysColor(COLOR_BTNSHADOW));
        // The drop button shows a dark arrow.
        int dark = 0;
        // The area is the drop button without the outer edges of the control, so dark border
        // pixels are not taken for the arrow.
        for (int y = rect.top + 3; y < rect.bottom - 3; ++y)
            for (int x = rect.right - 19; x < rect.right - 2; ++x)
                dark += vp::GetScreenPixel(x, y) == (themed ? RGB(64, 64, 64) : GetSysColor(COLOR_BTNTEXT));
        EXPECT_GT(dark, 3);
        // The edit's text is drawn over the field, which is otherwise the window colour.
        int ink = 0;
        for (int y = edit.top; y < edit.bottom; ++y)
            for (int x = edit.left; x < edit.right; ++x) ink += vp::GetScreenPixel(x, y) == GetSysColor(COLOR_WINDOWTEXT);
        EXPECT_GT(ink, 5);
        // Close to the right end the field is beyond the three letters, so only the background can
        // show.
        EXPECT_EQ(vp::GetScreenPixel(edit.right - 2, (edit.top + edit.bottom) / 2), GetSysColor(COLOR_WINDOW));
    }
    // The setting outlives this test, so the style is left active for those that follow.
    vp::SetVisualStyleActive(true);
}

}  // namespace

namespace {

// Types the same 60 characters into both combo boxes, which are equally wide; what separates them
// here is CBS_AUTOHSCROLL.
TEST_F(ComboEditTest, OnlyCbsAutoHScrollLetsTheTextRunPastTheField) {
    struct Case {
        HWND combo;
        bool keepsAll;
    } cases[] = {{m_combo, true}, {m_sorted, false}};
    for (const Case& c : cases) {
        SetFocus(c.combo);
        vp::PumpMessages();
        // Sixty wide letters are far more than the 80-unit field can show, so the limit is sure to
        // be reached.
        Type(std::string(60, 'm'));
        int length = GetWindowTextLengthA(c.combo);
        if (c.keepsAll) {
            EXPECT_EQ(length, 60);
        } else {
            // Some characters must have been accepted, or a combo box that ignored typing
            // altogether would pass the next check.
            EXPECT_GT(length, 0);
            EXPECT_LT(length, 60) << "typing stops at the field's right edge";
        }
    }
}

}  // namespace
