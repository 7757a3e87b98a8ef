// CButton and CStatic over the platform's Button and Static classes.
#include <afxwin.h>

#include <gtest/gtest.h>
#include <vplatform/input.h>
#include <vplatform/resources.h>

namespace {

// The template has no items; the controls are created at run time. The panel is visible so that
// pointer input can hit the button.
const vp::DialogTemplate kPanel = {WS_POPUP | WS_VISIBLE, 0, 0, 0, 100, 60, "Panel", "MS Shell Dlg", 8, nullptr, 0};
const vp::ResourceEntry kEntries[] = {{vp::RES_DIALOG, 600, &kPanel}};

class CPanel : public CDialog {
public:
    int m_clicks = 0;
    void OnGo() { ++m_clicks; }
    DECLARE_MESSAGE_MAP()
};

// 77 must match the id passed to button.Create, because the click reaches the panel as a command
// carrying that id.
BEGIN_MESSAGE_MAP(CPanel, CDialog)
ON_BN_CLICKED(77, OnGo)
END_MESSAGE_MAP()

}  // namespace

TEST(ButtonWrapper, CheckStateStyleAndClicksGoThroughTheControl) {
    HINSTANCE module = vp::RegisterModuleResources("buttons.hpl", kEntries, 1);
    // Create looks the template up in this module, so the handle has to be set first.
    AfxSetResourceHandle(module);
    CPanel panel;
    ASSERT_TRUE(panel.Create(600, nullptr));
    CButton button;
    ASSERT_TRUE(button.Create("Go", WS_VISIBLE | BS_AUTOCHECKBOX | BS_PUSHLIKE, RECT{10, 10, 60, 30}, &panel, 77));
    // Only the button's own style bits come back; WS_VISIBLE is not among them.
    EXPECT_EQ(button.GetButtonStyle(), static_cast<UINT>(BS_AUTOCHECKBOX | BS_PUSHLIKE));
    button.SetCheck(BST_CHECKED);
    EXPECT_EQ(button.GetCheck(), BST_CHECKED);
    // Checked and pushed are separate bits of the state, so checking the box leaves BST_PUSHED
    // clear.
    EXPECT_EQ(button.GetState() & BST_PUSHED, 0u);
    button.SetState(TRUE);
    EXPECT_NE(button.GetState() & BST_PUSHED, 0u);
    button.SetState(FALSE);

    // A real click toggles the box and reaches the panel's message map.
    RECT rect;
    button.GetWindowRect(&rect);
    // GetWindowRect gives screen coordinates, and the click goes to the middle of the button.
    vp::InputPointerMove((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    vp::InputButtonDown(vp::MouseButton::Left);
    vp::InputButtonUp(vp::MouseButton::Left);
    vp::PumpMessages();
    // SetCheck and SetState sent no click, so the count is exactly 1. The box was checked above,
    // and the automatic toggle therefore clears it.
    EXPECT_EQ(panel.m_clicks, 1);
    EXPECT_EQ(button.GetCheck(), BST_UNCHECKED);

    // Owner drawing switched on at run time, as the panels do it.
    button.SetButtonStyle(BS_OWNERDRAW, FALSE);
    EXPECT_EQ(button.GetButtonStyle() & BS_TYPEMASK, static_cast<UINT>(BS_OWNERDRAW));
    EXPECT_TRUE(GetWindowLongA(button, GWL_STYLE) & WS_VISIBLE) << "only the button's own word changes";

    // Or through the window style, as MFC code often does it.
    button.SetButtonStyle(BS_PUSHBUTTON, FALSE);
    // The first argument is removed before the second is added. Clearing the whole type field
    // first makes BS_OWNERDRAW replace the old type instead of mixing with its bits.
    EXPECT_TRUE(button.ModifyStyle(BS_TYPEMASK, BS_OWNERDRAW));
    EXPECT_EQ(button.GetStyle() & BS_TYPEMASK, static_cast<DWORD>(BS_OWNERDRAW));
    EXPECT_FALSE(button.ModifyStyle(0, BS_OWNERDRAW)) << "nothing changed";

    CStatic label;
    ASSERT_TRUE(label.Create("Width", WS_VISIBLE | SS_LEFT, RECT{10, 40, 60, 52}, &panel));
    CString text;
    label.GetWindowText(text);
    EXPECT_EQ(text, "Width");
    char className[16];
    GetClassNameA(label, className, sizeof className);
    EXPECT_STREQ(className, "Static");
    panel.DestroyWindow();
    AfxSetResourceHandle(nullptr);
    vp::UnregisterModuleResources(module);
}
