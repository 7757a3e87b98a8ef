// CEdit and CColorDialog over the platform's edit control and colour dialog.
#include <afxdlgs.h>

#include <gtest/gtest.h>
#include <vplatform/input.h>
#include <vplatform/modal_driver.h>
#include <vplatform/resources.h>

#include <vector>

namespace {

// Differs from the template's edit, 41, which has no map entry, so only the edit created in the
// test is counted.
constexpr UINT kEditId = 40;

// An edit of its own: the items arrive in a template, the wrapper after.
const vp::DialogItemTemplate kItems[] = {{"EDIT", "", 41, WS_TABSTOP, 0, 4, 4, 60, 12}};
const vp::DialogTemplate kTemplate = {WS_POPUP | WS_VISIBLE, 0, 0, 0, 120, 40, "Host", nullptr, 0, kItems, 1};
const vp::ResourceEntry kEntries[] = {{vp::RES_DIALOG, 600, &kTemplate}};

class CNameDialog : public CDialog {
public:
    int m_changes = 0;
    void OnNameChange() { ++m_changes; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CNameDialog, CDialog)
ON_EN_CHANGE(kEditId, OnNameChange)
END_MESSAGE_MAP()

vp::ModalDriver& Driver() { return vp::GetModalDriver(); }

}  // namespace

TEST(CEditTest, SelectionReplaceLimitAndReadOnlyReachTheControl) {
    HINSTANCE module = vp::RegisterModuleResources("edit.hpl", kEntries, 1);
    AfxSetResourceHandle(module);
    CNameDialog dialog;
    ASSERT_TRUE(dialog.Create(600, nullptr));
    CEdit edit;
    // The dialog is the parent, so it receives the EN_CHANGE notifications and its message map can
    // count them.
    ASSERT_TRUE(edit.Create(WS_VISIBLE | ES_AUTOHSCROLL, RECT{4, 30, 200, 54}, &dialog, kEditId));
    edit.SetWindowText("abc");
    // An end of -1 means the end of the text, which reads back as 3 for "abc". ReplaceSel then
    // swaps "bc" for "XY".
    edit.SetSel(1, -1);
    int start = 0, end = 0;
    edit.GetSel(start, end);
    EXPECT_EQ(start, 1);
    EXPECT_EQ(end, 3);
    edit.ReplaceSel("XY");
    CString text;
    edit.GetWindowText(text);
    EXPECT_EQ(text, "aXY");
    EXPECT_EQ(dialog.m_changes, 2) << "SetWindowText and ReplaceSel each change the text";

    // The text has 3 characters, so the limit leaves room for one. '1' goes in and '2' is refused
    // without an EN_CHANGE, which is why the count rises only to 3.
    edit.LimitText(4);
    EXPECT_EQ(edit.GetLimitText(), 4u);
    // Typed characters go to the window with the focus.
    edit.SetFocus();
    vp::InputChar('1');
    vp::InputChar('2');
    vp::PumpMessages();
    edit.GetWindowText(text);
    EXPECT_EQ(text, "aXY1");
    EXPECT_EQ(dialog.m_changes, 3);

    edit.SetReadOnly();
    // Selecting still works in a read-only edit; had 'z' been accepted, it would have replaced the
    // whole text.
    edit.SetSel(0, -1);
    vp::InputChar('z');
    vp::PumpMessages();
    edit.GetWindowText(text);
    EXPECT_EQ(text, "aXY1") << "a read-only edit takes no typing";
    edit.DestroyWindow();
    dialog.DestroyWindow();
    AfxSetResourceHandle(nullptr);
    vp::UnregisterModuleResources(module);
}

TEST(CColorDialogTest, ConfirmedColourIsGetColorAndCancelKeepsIt) {
    // The driver is shared between tests, so earlier requests are dropped before this test counts
    // its own.
    Driver().ClearRequests();
    COLORREF custom[16] = {RGB(10, 20, 30)};
    CColorDialog dialog(RGB(10, 20, 30), CC_FULLOPEN);
    // A starting colour other than black makes the constructor add CC_RGBINIT to the flags passed
    // in.
    EXPECT_EQ(dialog.m_cc.Flags, static_cast<DWORD>(CC_RGBINIT | CC_FULLOPEN));
    dialog.m_cc.lpCustColors = custom;
    // DoModal does not return until the dialog is answered, so the answer has to be queued
    // beforehand.
    Driver().QueueAnswer(vp::ModalAnswer{"colour", "", RGB(200, 100, 0), 0});
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetColor(), RGB(200, 100, 0));
    // The cancelled answer carries colour 0, yet GetColor must still give the colour confirmed
    // before.
    Driver().QueueAnswer(vp::ModalAnswer{"cancel", "", 0, 0});
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.GetColor(), RGB(200, 100, 0));

    ASSERT_EQ(Driver().Requests().size(), 2u);
    // The text lists red, green and blue in hexadecimal: 10, 20, 30 become 0A, 14, 1E, and 200,
    // 100, 0 become C8, 64, 00.
    EXPECT_EQ(Driver().Requests()[0].text, "0A141E");
    EXPECT_EQ(Driver().Requests()[0].colours, std::vector<COLORREF>(custom, custom + 16));
    EXPECT_EQ(Driver().Requests()[1].text, "C86400") << "the second run opens on the colour chosen first";
}

TEST(CColorDialogTest, BlackOpensWithoutRgbInitOnTheSavedWhiteCustomColours) {
    Driver().ClearRequests();
    // lpCustColors is left as the constructor set it, so the request shows the shared custom
    // colours and not an array of the caller's.
    CColorDialog dialog;
    EXPECT_EQ(dialog.m_cc.Flags, 0u);
    Driver().QueueAnswer(vp::ModalAnswer{"cancel", "", 0, 0});
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    ASSERT_EQ(Driver().Requests().size(), 1u);
    EXPECT_EQ(Driver().Requests()[0].text, "000000");
    EXPECT_EQ(Driver().Requests()[0].colours, std::vector<COLORREF>(16, RGB(255, 255, 255)));
}
