// Modal dialogs and property sheets in interactive mode: their own message
// loop runs until the person ends them, the dialog manager taking the keys.
#include <windows.h>
#include <vplatform/resources.h>

#include <string>

#include "person_input.h"
#include "recording_window.h"

namespace {

// Each test hands Act a list of input steps and then opens a dialog or a property sheet with a
// call that blocks; the steps run inside that call, so Act has to come first. The templates are
// registered as resources 100 and 200 and found again by number. What the windows saw is left in
// g_nameOnOk and g_applied, which the tests read once the call has returned, together with its
// result and the driver's record.
constexpr int kNameId = 10;

// The order of the items is the tab order: edit, OK, then the cancel button.
// DialogKeysWorkInTheLoop counts on it, as two TABs from the edit must reach the third item.
const vp::DialogItemTemplate kItems[] = {
    {"Edit", "", kNameId, WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 0, 10, 8, 100, 12},
    {"Button", "OK", IDOK, WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 10, 30, 40, 14},
    {"Button", "キャンセル", IDCANCEL, WS_TABSTOP | BS_PUSHBUTTON, 0, 60, 30, 40, 14},
};
const vp::DialogTemplate kDialog{WS_POPUP | WS_CAPTION | DS_CENTER, 0, 0, 0, 120, 60, "名前", nullptr, 9,
                                 kItems, 3};
const vp::DialogItemTemplate kPageItems[] = {
    {"Edit", "", kNameId, WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 0, 10, 8, 100, 12},
};
const vp::DialogTemplate kPage{WS_CHILD | DS_CONTROL, 0, 0, 0, 160, 80, "頁", nullptr, 9, kPageItems, 1};
const vp::ResourceEntry kResources[] = {{vp::RES_DIALOG, 100, &kDialog}, {vp::RES_DIALOG, 200, &kPage}};

// Written for IDCANCEL as well as for IDOK, so a cancelled dialog also leaves its text here.
std::string g_nameOnOk;
bool g_applied = false;

INT_PTR CALLBACK NameProc(HWND dialog, UINT msg, WPARAM wparam, LPARAM) {
    // TRUE leaves the focus to the dialog manager, which puts it on the first tab stop, the edit;
    // the key tests type without clicking first.
    if (msg == WM_INITDIALOG) return TRUE;
    if (msg == WM_COMMAND && (LOWORD(wparam) == IDOK || LOWORD(wparam) == IDCANCEL)) {
        char name[64] = "";
        // The text has to be copied now: the edit no longer exists when DialogBoxParamA returns.
        GetDlgItemTextA(dialog, kNameId, name, sizeof name);
        g_nameOnOk = name;
        EndDialog(dialog, LOWORD(wparam));
        return TRUE;
    }
    return FALSE;
}

INT_PTR CALLBACK PageProc(HWND, UINT msg, WPARAM, LPARAM lparam) {
    if (msg == WM_NOTIFY && reinterpret_cast<NMHDR*>(lparam)->code == PSN_APPLY) g_applied = true;
    return FALSE;
}

class ModalDialogWindowTest : public vptest::PersonTest {
protected:
    void SetUp() override {
        PersonTest::SetUp();
        vptest::RegisterRecordingClasses();
        m_owner = vptest::MakeWindow("Recorder", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 80, 600, 400);
        m_module = vp::RegisterModuleResources("modalwindow.dll", kResources, 2);
        g_nameOnOk.clear();
        g_applied = false;
    }
    void TearDown() override {
        vp::UnregisterModuleResources(m_module);
        PersonTest::TearDown();
    }
    INT_PTR RunDialog() { return DialogBoxParamA(m_module, MAKEINTRESOURCEA(100), m_owner, NameProc, 0); }
    INT_PTR RunSheet() {
        PROPSHEETPAGEA page{};
        // page and header can be locals because PropertySheetA returns only after the modal sheet
        // has ended.
        page.dwSize = sizeof page;
        page.hInstance = m_module;
        page.pszTemplate = MAKEINTRESOURCEA(200);
        page.pfnDlgProc = PageProc;
        PROPSHEETHEADERA header{};
        header.dwSize = sizeof header;
        // Makes ppsp an array of page records; without the flag the field is read as page handles.
        header.dwFlags = PSH_PROPSHEETPAGE;
        header.hwndParent = m_owner;
        header.pszCaption = "属性";
        header.nPages = 1;
        header.ppsp = &page;
        return PropertySheetA(&header);
    }

    HWND m_owner = nullptr;
    HINSTANCE m_module = nullptr;
};

TEST_F(ModalDialogWindowTest, TypedNameAndAClickOnOkEndTheDialog) {
    QueueUntouchable();
    // Starts as true, so the check for false below also proves that the first step ran.
    bool ownerEnabled = true;
    Act({[&] {
             HWND dialog = GetActiveWindow();
             ownerEnabled = IsWindowEnabled(m_owner) != FALSE;
             ClickAt(CentreOf(GetDlgItem(dialog, kNameId)));
         },
         [] { Type("新しい名前"); }, [] { ClickAt(CentreOf(GetDlgItem(GetActiveWindow(), IDOK))); }});
    EXPECT_EQ(RunDialog(), IDOK);
    EXPECT_EQ(g_nameOnOk, "新しい名前");
    EXPECT_FALSE(ownerEnabled);
    EXPECT_TRUE(IsWindowEnabled(m_owner));
    EXPECT_EQ(StepsTaken(), 3u);
    EXPECT_EQ(Driver().PendingAnswers(), 1u) << "no scripted answer was taken";
    ASSERT_EQ(Driver().Requests().size(), 1u) << "the request is still recorded";
    EXPECT_EQ(Driver().Requests()[0].kind, "dialog");
    EXPECT_EQ(Driver().Requests()[0].caption, "名前");
}

TEST_F(ModalDialogWindowTest, DialogKeysWorkInTheLoop) {
    // TAB from the name to OK's neighbour and RETURN on the focused button.
    Act({[] { Type("abc"); }, [] { Press(VK_TAB); }, [] { Press(VK_TAB); }, [] { Press(VK_RETURN); }});
    // Edit to OK to cancel button: RETURN presses the focused button, not the default one, hence
    // IDCANCEL.
    EXPECT_EQ(RunDialog(), IDCANCEL);
    EXPECT_EQ(g_nameOnOk, "abc");

    Act({[] { Type("x"); }, [] { Press(VK_RETURN); }});
    EXPECT_EQ(RunDialog(), IDOK) << "RETURN in the edit presses the default button";
    Act({[] { Press(VK_ESCAPE); }});
    EXPECT_EQ(RunDialog(), IDCANCEL);
}

TEST_F(ModalDialogWindowTest, NoMoreInputCancelsTheDialog) {
    // With no steps the first idle wait finds 0 >= 0 and reports that no input is left, and the
    // loop gives up with a cancel.
    Act({});
    EXPECT_EQ(RunDialog(), IDCANCEL);
    EXPECT_TRUE(IsWindowEnabled(m_owner));
    EXPECT_FALSE(Driver().HasFailure()) << "the person ended it; no script was missing";
}

TEST_F(ModalDialogWindowTest, PropertySheetEndsByItsOkButton) {
    QueueUntouchable();
    Act({[] { ClickAt(CentreOf(GetDlgItem(GetActiveWindow(), IDOK))); }});
    EXPECT_EQ(RunSheet(), IDOK);
    EXPECT_TRUE(g_applied) << "OK applied the page";
    EXPECT_EQ(Driver().PendingAnswers(), 1u);
    ASSERT_EQ(Driver().Requests().size(), 1u);
    EXPECT_EQ(Driver().Requests()[0].caption, "属性");
}

TEST_F(ModalDialogWindowTest, PropertySheetCancelledByEscapeOrWhenInputEnds) {
    Act({[] { Press(VK_ESCAPE); }});
    // A cancelled sheet returns 0, unlike the dialog above, which hands back IDCANCEL (2).
    EXPECT_EQ(RunSheet(), 0);
    EXPECT_EQ(StepsTaken(), 1u);
    Act({});
    EXPECT_EQ(RunSheet(), 0);
    EXPECT_FALSE(g_applied);
    EXPECT_FALSE(Driver().HasFailure());
}

}  // namespace
