// CComboBox over the platform's combo box, and ON_CBN_SELCHANGE in a
// dialog's message map, reached by a real click on the list.
#include <afxwin.h>

#include <gtest/gtest.h>
#include <vplatform/input.h>
#include <vplatform/resources.h>

#include <vector>

namespace {

constexpr int kListId = 40;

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
    BOOL OnInitDialog() override {
        m_list.Attach(::GetDlgItem(m_hWnd, kListId));
        m_list.AddString("solid");
        m_list.AddString("dashed");
        m_list.AddString("dotted");
        for (int i = 0; i < m_list.GetCount(); ++i) {
            m_list.SetItemData(i, 10 + i);
        }
        m_list.SetCurSel(0);
        return TRUE;
    }
    void OnSelChange() { m_selections.push_back(m_list.GetCurSel()); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CListDialog, CDialog)
ON_CBN_SELCHANGE(kListId, OnSelChange)
END_MESSAGE_MAP()

void ClickAt(int x, int y) {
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
    EXPECT_EQ(list.GetLBTextLen(2), 6);

    RECT closed;
    list.GetWindowRect(&closed);
    ClickAt((closed.left + closed.right) / 2, (closed.top + closed.bottom) / 2);
    ASSERT_TRUE(list.GetDroppedState());
    // The second row of the list, just below the control.
    int row = list.GetItemHeight(0);
    ClickAt(closed.left + 20, closed.bottom + 1 + row + row / 2);
    EXPECT_FALSE(list.GetDroppedState());
    EXPECT_EQ(dialog.m_selections, std::vector<int>{1});

    list.ResetContent();
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.GetCurSel(), CB_ERR);
    list.Detach();
    dialog.DestroyWindow();
    AfxSetResourceHandle(nullptr);
    vp::UnregisterModuleResources(module);
}
