// CComboBox over the platform's combo box, and ON_CBN_SELCHANGE in a
// dialog's message map, reached by a real click on the list.
#include <afxwin.h>

#include <gtest/gtest.h>
#include <vplatform/input.h>
#include <vplatform/resources.h>

#include <vector>

namespace {

// The template item, the GetDlgItem call and the message map entry must all use this same id.
constexpr int kListId = 40;

// For a combo box the height of 80 includes the dropped list, not just the closed control.
const vp::DialogItemTemplate kItems[] = {
    {"COMBOBOX", "", kListId, CBS_DROPDOWNLIST | WS_TABSTOP, 0, 10, 10, 60, 80},
};
const vp::DialogTemplate kTemplate = {WS_POPUP | WS_VISIBLE, 0, 0, 0, 120, 100, "Lists", "MS Shell Dlg", 8,
                                      kItems, 1};
const vp::ResourceEntry kEntries[] = {{vp::RES_DIALOG, 600, &kTemplate}};

class CListDialog : public CDialog {
public:
    CComboBox m_list;
    std::vector<int> m_selections;  // GetCurSel at each CBN_SELCHANGE
    // Runs inside Create, so the list is attached and filled before the test body looks at it.
    BOOL OnInitDialog() override {
        m_list.Attach(::GetDlgItem(m_hWnd, kListId));
        m_list.AddString("solid");
        m_list.AddString("dashed");
        m_list.AddString("dotted");
        for (int i = 0; i < m_list.GetCount(); ++i) {
            // The data values 10, 11 and 12 differ from the indexes, so returning an index in
            // place of the data would show.
            m_list.SetItemData(i, 10 + i);
        }
        // Selecting from code sends no CBN_SELCHANGE, so this call adds nothing to m_selections.
        m_list.SetCurSel(0);
        return TRUE;
    }
    // The control has already changed its selection when the notification arrives, so GetCurSel
    // gives the new item.
    void OnSelChange() { m_selections.push_back(m_list.GetCurSel()); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CListDialog, CDialog)
ON_CBN_SELCHANGE(kListId, OnSelChange)
END_MESSAGE_MAP()

void ClickAt(int x, int y) {
    // The button calls take no coordinates, so the pointer must be in place first. Pumping at the
    // end delivers the queued input before the caller checks results.
    vp::InputPointerMove(x, y);
    vp::InputButtonDown(vp::MouseButton::Left);
    vp::InputButtonUp(vp::MouseButton::Left);
    vp::PumpMessages();
}

}  // namespace

TEST(ComboBoxWrapper, ClickedItemReachesTheSelChangeHandler) {
    HINSTANCE module = vp::RegisterModuleResources("lists.hpl", kEntries, 1);
    AfxSetResourceHandle(module);
    CListDialog dialog;
    ASSERT_TRUE(dialog.Create(600, nullptr));
    CComboBox& list = dialog.m_list;
    ASSERT_EQ(list.GetCount(), 3);
    EXPECT_EQ(list.GetItemData(2), 12u);
    CString text;
    list.GetLBText(1, text);
    EXPECT_EQ(text, "dashed");
    // "dotted" has 6 characters; the terminating zero is not counted.
    EXPECT_EQ(list.GetLBTextLen(2), 6);

    // Taken before the list drops, because both the opening click and the row position are worked
    // out from the closed control.
    RECT closed;
    list.GetWindowRect(&closed);
    ClickAt((closed.left + closed.right) / 2, (closed.top + closed.bottom) / 2);
    ASSERT_TRUE(list.GetDroppedState());
    // The second row of the list, just below the control.
    int row = list.GetItemHeight(0);
    // One pixel for the list's border, one full row to pass "solid" and half a row more land in
    // the middle of "dashed", index 1.
    ClickAt(closed.left + 20, closed.bottom + 1 + row + row / 2);
    EXPECT_FALSE(list.GetDroppedState());
    // Exactly one entry shows that opening the list notified nobody and that the click on the row
    // notified once.
    EXPECT_EQ(dialog.m_selections, std::vector<int>{1});

    list.ResetContent();
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.GetCurSel(), CB_ERR);
    // The dialog owns the control and the wrapper only borrowed its handle, so the two are parted
    // before the window is destroyed.
    list.Detach();
    dialog.DestroyWindow();
    AfxSetResourceHandle(nullptr);
    vp::UnregisterModuleResources(module);
}

namespace {

constexpr int kEditableId = 41;
constexpr int kLinesId = 42;

const vp::DialogItemTemplate kEditableItems[] = {
    {"COMBOBOX", "", kEditableId, CBS_DROPDOWN | WS_TABSTOP, 0, 10, 10, 60, 80},
    {"EDIT", "", kLinesId, ES_MULTILINE | ES_WANTRETURN | WS_TABSTOP, WS_EX_CLIENTEDGE, 10, 30, 80, 40},
};
const vp::DialogTemplate kEditableTemplate = {WS_POPUP | WS_VISIBLE, 0, 0, 0, 120, 100, "Edits", "MS Shell Dlg", 8,
                                              kEditableItems, 2};
const vp::ResourceEntry kEditableEntries[] = {{vp::RES_DIALOG, 601, &kEditableTemplate}};

}  // namespace

TEST(ComboBoxWrapper, EditableComboAndMultiLineEditAnswerThroughTheWrappers) {
    HINSTANCE module = vp::RegisterModuleResources("edits.hpl", kEditableEntries, 1);
    AfxSetResourceHandle(module);
    CDialog dialog;
    ASSERT_TRUE(dialog.Create(601, nullptr));
    CComboBox combo;
    combo.Attach(::GetDlgItem(dialog.m_hWnd, kEditableId));
    for (const char* item : {"solid", "dashed", "dotted"}) combo.AddString(item);
    // -1 searches from the first item. FindString matches a prefix and ignores case, so "DO"
    // passes over "dashed" and finds "dotted".
    EXPECT_EQ(combo.FindString(-1, "DO"), 2);
    // The whole text must match here, but case is still ignored.
    EXPECT_EQ(combo.FindStringExact(-1, "Dotted"), 2);
    // SelectString also selects the match, which puts its full text "dashed" into the edit field.
    EXPECT_EQ(combo.SelectString(-1, "da"), 1);
    CString text;
    combo.GetWindowText(text);
    EXPECT_EQ(text, "dashed");
    EXPECT_TRUE(combo.SetEditSel(0, 2));
    // The start of the selection is in the low word and the end in the high word.
    EXPECT_EQ(combo.GetEditSel(), static_cast<DWORD>(MAKELONG(0, 2)));
    combo.Detach();

    CEdit lines;
    lines.Attach(::GetDlgItem(dialog.m_hWnd, kLinesId));
    lines.SetWindowText("a\r\nbb");
    EXPECT_EQ(lines.GetLineCount(), 2);
    EXPECT_EQ(lines.LineIndex(1), 3);
    EXPECT_EQ(lines.LineFromChar(4), 1);
    // The argument is a character index, not a line number; 3 picks the line that holds "bb".
    EXPECT_EQ(lines.LineLength(3), 2);
    POINT first = lines.PosFromChar(0);
    POINT second = lines.PosFromChar(3);
    EXPECT_GT(second.y, first.y);
    EXPECT_EQ(second.x, first.x);
    // The low word of the answer is the character index. One pixel right and down moves the point
    // inside the first b.
    EXPECT_EQ(LOWORD(lines.CharFromPos(POINT{second.x + 1, second.y + 1})), 3);
    EXPECT_EQ(lines.PosFromChar(5).x, -1) << "past the last character";
    lines.Detach();
    dialog.DestroyWindow();
    AfxSetResourceHandle(nullptr);
    vp::UnregisterModuleResources(module);
}
