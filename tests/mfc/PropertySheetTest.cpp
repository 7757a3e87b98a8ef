// CPropertySheet with CPropertyPage pages whose data exchange loads the
// controls when a page opens and reads them back when it is left or OK is
// pressed; a number that cannot be read keeps the sheet on its page.
#include <afxdlgs.h>

#include <gtest/gtest.h>
#include <vplatform/input.h>
#include <vplatform/modal_driver.h>
#include <vplatform/property_sheet.h>
#include <vplatform/resources.h>

#include <functional>
#include <string>

namespace {

// The mode ids run from 20 to 22 without a gap, because the first test passes kModeA and kModeC to
// CheckRadioButton as the ends of a range. kAfter is 23 and stays outside it.
enum { kName = 10, kCount, kSize, kShow, kModeA = 20, kModeB, kModeC, kAfter, kWidth = 30, kFace };

const vp::DialogItemTemplate kGeneralItems[] = {
    {"EDIT", "", kName, WS_TABSTOP | WS_BORDER, 0, 10, 10, 80, 12},
    {"EDIT", "", kCount, WS_TABSTOP | WS_BORDER, 0, 10, 26, 80, 12},
    {"EDIT", "", kSize, WS_TABSTOP | WS_BORDER, 0, 10, 42, 80, 12},
    {"BUTTON", "Show", kShow, BS_AUTOCHECKBOX | WS_TABSTOP, 0, 10, 58, 80, 10},
};
// WS_GROUP on A opens the radio group and WS_GROUP on Other ends it, so DDX_Radio counts A, B and
// C as 0, 1 and 2. Without the second flag Other would join them as 3.
const vp::DialogItemTemplate kStyleItems[] = {
    {"BUTTON", "A", kModeA, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 0, 10, 10, 40, 10},
    {"BUTTON", "B", kModeB, BS_AUTORADIOBUTTON, 0, 10, 22, 40, 10},
    {"BUTTON", "C", kModeC, BS_AUTORADIOBUTTON, 0, 10, 34, 40, 10},
    {"BUTTON", "Other", kAfter, BS_AUTORADIOBUTTON | WS_GROUP, 0, 10, 46, 40, 10},
    {"COMBOBOX", "", kWidth, CBS_DROPDOWNLIST | WS_TABSTOP, 0, 60, 10, 60, 80},
    {"COMBOBOX", "", kFace, CBS_DROPDOWNLIST | WS_TABSTOP, 0, 60, 30, 60, 80},
};
const vp::DialogTemplate kGeneral{WS_CHILD | WS_CAPTION, 0, 0, 0, 160, 100, "全般", nullptr, 9, kGeneralItems, 4};
const vp::DialogTemplate kStyle{WS_CHILD | WS_CAPTION, 0, 0, 0, 160, 100, "属性", nullptr, 9, kStyleItems, 6};
// The count of 2 takes just the name and count edits from the general page's items, so both
// dialogs share the same control ids.
const vp::DialogTemplate kCountDialog{WS_POPUP | WS_VISIBLE, 0, 0, 0, 120, 60, "Count", nullptr, 9, kGeneralItems, 2};
// The ids must agree with those the page constructors and CCountDialog's Create call pass, and
// SetUp registers the table with its length, 3, written out.
const vp::ResourceEntry kEntries[] = {
    {vp::RES_DIALOG, 700, &kGeneral}, {vp::RES_DIALOG, 701, &kStyle}, {vp::RES_DIALOG, 702, &kCountDialog}};

// Page of three edits and a check box whose members hold the values before and after the sheet
// runs. It is dynamically creatable so that the last test can make one from its name.
class CGeneralPage : public CPropertyPage {
    DECLARE_DYNCREATE(CGeneralPage)

public:
    CGeneralPage() : CPropertyPage(700) {}
    CString m_name = "Tower";
    // Signed, so "-12" is a valid entry here.
    int m_count = 42;
    // Unsigned, so "-3" is refused with a message of its own, while the same text would do for
    // m_count.
    UINT m_size = 7;
    int m_show = 1;
    // One function serves both directions: the exchange object says whether the members go to the
    // controls or the controls are read into the members.
    void DoDataExchange(CDataExchange* dx) override {
        DDX_Text(dx, kName, m_name);
        DDX_Text(dx, kCount, m_count);
        DDX_Text(dx, kSize, m_size);
        DDX_Check(dx, kShow, m_show);
    }
};
// Registers the class under its name, which is what lets CRuntimeClass::FromName find it.
IMPLEMENT_DYNCREATE(CGeneralPage, CPropertyPage)

class CStylePage : public CPropertyPage {
public:
    CStylePage() : CPropertyPage(701) {}
    // Offset from kModeA within the group, so 2 checks C.
    int m_mode = 2;
    int m_width = 1;
    // Deliberately a prefix and not a whole item: loading selects "Mincho", the first item that
    // begins with it.
    CString m_face = "Mi";
    // Counts the initialisations, to show that one run of the sheet sets the page up once.
    int m_inits = 0;
    // The lists are filled before the base call because that call loads the controls from the
    // members. With empty lists, index 1 and "Mi" would have nothing to select.
    BOOL OnInitDialog() override {
        ++m_inits;
        for (const char* item : {"1", "2", "3"}) {
            ::SendMessageA(::GetDlgItem(m_hWnd, kWidth), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
        }
        for (const char* item : {"Gothic", "Mincho", "Maru"}) {
            ::SendMessageA(::GetDlgItem(m_hWnd, kFace), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
        }
        return CPropertyPage::OnInitDialog();
    }
    void DoDataExchange(CDataExchange* dx) override {
        DDX_Radio(dx, kModeA, m_mode);
        DDX_CBIndex(dx, kWidth, m_width);
        DDX_CBString(dx, kFace, m_face);
    }
};

// Takes a point in the window's own coordinates and converts it for the pointer input, which is in
// screen coordinates. Messages are pumped after the press and again after the release, so the
// press is handled before the button comes up.
void Click(HWND hwnd, POINT client) {
    ClientToScreen(hwnd, &client);
    vp::InputPointerMove(client.x, client.y);
    vp::InputButtonDown(vp::MouseButton::Left);
    vp::PumpMessages();
    vp::InputButtonUp(vp::MouseButton::Left);
    vp::PumpMessages();
}

// Asks the tab control where the tab lies and clicks its middle, so the page changes by the same
// path as for a user. A failed ASSERT here leaves just this helper, not the calling test.
void ClickTab(HWND sheet, int index) {
    vp::PropertySheetState state;
    ASSERT_TRUE(vp::GetPropertySheetState(sheet, &state));
    RECT item{};
    SendMessageA(state.tabControl, TCM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
    Click(state.tabControl, POINT{(item.left + item.right) / 2, (item.top + item.bottom) / 2});
}

void ClickOk(HWND sheet) {
    HWND ok = GetDlgItem(sheet, IDOK);
    RECT rect;
    // A client rectangle starts at 0,0, so half of right and bottom is the centre.
    GetClientRect(ok, &rect);
    Click(ok, POINT{rect.right / 2, rect.bottom / 2});
}

// As a person retypes an entry: select it all, delete, type.
void Retype(HWND edit, const char* text) {
    // Key input goes to the focused window, so the focus has to be set before the delete and the
    // typing.
    SetFocus(edit);
    SendMessageA(edit, EM_SETSEL, 0, -1);
    // The explicit delete lets an empty text work too: the loop below then types nothing and the
    // edit stays empty.
    vp::InputKeyDown(VK_DELETE);
    vp::InputKeyUp(VK_DELETE);
    vp::PumpMessages();
    for (const char* c = text; *c; ++c) {
        // The cast keeps a byte above 0x7F from turning into a negative character code.
        vp::InputChar(static_cast<unsigned char>(*c));
        vp::PumpMessages();
    }
}

// Returns at most 63 characters of the control's text, since the buffer also holds the terminating
// zero.
std::string Text(HWND page, int id) {
    char text[64] = "";
    GetDlgItemTextA(page, id, text, sizeof text);
    return text;
}

// Sheet with both pages added, general at index 0 and style at index 1. The resource handle and
// the modal driver outlive a single test, so SetUp and TearDown put them back.
class PropertySheetTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_module = vp::RegisterModuleResources("sheets.hpl", kEntries, 3);
        AfxSetResourceHandle(m_module);
        vp::ModalDriver& driver = vp::GetModalDriver();
        // Answers or requests left from an earlier test would upset the exact counts checked
        // below.
        driver.ClearAnswers();
        driver.ClearRequests();
        driver.ClearFailure();
        m_sheet.AddPage(&m_general);
        m_sheet.AddPage(&m_style);
    }
    void TearDown() override {
        // The callback holds the test's steps, which refer to the fixture and to locals of the
        // test, so it must not outlast them.
        vp::GetModalDriver().SetCallback(nullptr);
        AfxSetResourceHandle(nullptr);
        vp::UnregisterModuleResources(m_module);
    }
    // DoModal returns only when the sheet has ended, so the steps are installed beforehand as the
    // driver's callback and run inside it with the sheet's window. They must end the sheet
    // themselves; the result is DoModal's.
    INT_PTR Run(std::function<void(HWND sheet)> steps) {
        vp::GetModalDriver().SetCallback([steps](const vp::ModalRequest& request, HWND dialog, int*) {
            if (request.kind != "dialog") {
                return false;  // message boxes take the queued answers
            }
            steps(dialog);
            return true;
        });
        return m_sheet.DoModal();
    }

    HINSTANCE m_module = nullptr;
    CPropertySheet m_sheet{"プロパティ"};
    CGeneralPage m_general;
    CStylePage m_style;
};

}  // namespace

TEST_F(PropertySheetTest, ControlsShowTheMembersAndOkReadsThemBack) {
    INT_PTR result = Run([this](HWND sheet) {
        EXPECT_EQ(m_sheet.GetSafeHwnd(), sheet);
        EXPECT_EQ(m_sheet.GetActivePage(), &m_general);
        HWND general = m_general.GetSafeHwnd();
        ASSERT_NE(general, nullptr);
        EXPECT_EQ(m_style.GetSafeHwnd(), nullptr) << "not opened yet";
        EXPECT_EQ(Text(general, kName), "Tower");
        EXPECT_EQ(Text(general, kCount), "42");
        EXPECT_EQ(Text(general, kSize), "7");
        EXPECT_EQ(IsDlgButtonChecked(general, kShow), static_cast<UINT>(BST_CHECKED));
        Retype(GetDlgItem(general, kName), "Bridge");
        Retype(GetDlgItem(general, kCount), "-12");
        Retype(GetDlgItem(general, kSize), " 30 ");
        // None of these edits has touched a member yet; the values sit in the controls until the
        // page is left.
        CheckDlgButton(general, kShow, BST_UNCHECKED);

        ClickTab(sheet, 1);
        EXPECT_EQ(m_sheet.GetActivePage(), &m_style);
        EXPECT_EQ(m_general.m_name, "Bridge") << "leaving a page reads it";
        HWND style = m_style.GetSafeHwnd();
        EXPECT_EQ(IsDlgButtonChecked(style, kModeC), static_cast<UINT>(BST_CHECKED));
        EXPECT_EQ(IsDlgButtonChecked(style, kModeA), static_cast<UINT>(BST_UNCHECKED));
        EXPECT_EQ(SendDlgItemMessageA(style, kWidth, CB_GETCURSEL, 0, 0), 1);
        EXPECT_EQ(SendDlgItemMessageA(style, kFace, CB_GETCURSEL, 0, 0), 1) << "\"Mi\" begins \"Mincho\"";
        // Each choice differs from the loaded one: mode 2 to 0, width 1 to 2, face "Mincho" to
        // "Maru". A member that was not read back would therefore show.
        CheckRadioButton(style, kModeA, kModeC, kModeA);
        SendDlgItemMessageA(style, kWidth, CB_SETCURSEL, 2, 0);
        SendDlgItemMessageA(style, kFace, CB_SETCURSEL, 2, 0);
        // The general page was read at the tab change; OK reads the style page, which is the open
        // one.
        ClickOk(sheet);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(m_general.m_name, "Bridge");
    EXPECT_EQ(m_general.m_count, -12);
    // The blanks around " 30 " do not count against the number.
    EXPECT_EQ(m_general.m_size, 30u);
    EXPECT_EQ(m_general.m_show, 0);
    EXPECT_EQ(m_style.m_mode, 0);
    EXPECT_EQ(m_style.m_width, 2);
    EXPECT_EQ(m_style.m_face, "Maru");
    EXPECT_EQ(m_style.m_inits, 1);
    EXPECT_EQ(m_general.GetSafeHwnd(), nullptr) << "the pages let go of their windows";
    EXPECT_EQ(m_sheet.GetSafeHwnd(), nullptr);
}

// Each entry the exchange cannot take: the message, the sheet kept on the
// page with the entry focused, and nothing read.
TEST_F(PropertySheetTest, UnreadableNumberShowsTheMessageAndKeepsThePage) {
    struct Case {
        int id;
        const char* typed;
        const char* message;
    };
    const Case cases[] = {
        {kCount, "abc", "整数を入力してください。"},
        {kCount, "", "整数を入力してください。"},
        {kSize, "-3", "正の整数を入力してください。"},
    };
    // The same sheet is run once per case, and each run loads the controls again from the members.
    for (const Case& c : cases) {
        vp::GetModalDriver().ClearRequests();
        m_general.m_count = 42;
        vp::ModalAnswer ok;
        ok.word = "ok";
        // Two answers, because the tab click and the OK click are each refused with a box of their
        // own.
        vp::GetModalDriver().QueueAnswer(ok);
        vp::GetModalDriver().QueueAnswer(ok);
        INT_PTR result = Run([this, &c](HWND sheet) {
            HWND general = m_general.GetSafeHwnd();
            Retype(GetDlgItem(general, c.id), c.typed);
            ClickTab(sheet, 1);
            EXPECT_EQ(m_sheet.GetActiveIndex(), 0) << c.typed;
            EXPECT_EQ(GetFocus(), GetDlgItem(general, c.id)) << c.typed;
            EXPECT_EQ(m_style.GetSafeHwnd(), nullptr) << c.typed;
            ClickOk(sheet);
            EXPECT_FALSE(vp::DialogEnded(sheet, nullptr)) << c.typed;
            EXPECT_EQ(m_sheet.GetActiveIndex(), 0) << c.typed;
            // Cancel ends the run without reading the page, so the bad entry cannot hold it open.
            m_sheet.SendMessage(PSM_PRESSBUTTON, PSBTN_CANCEL);
        });
        EXPECT_EQ(result, IDCANCEL) << c.typed;
        EXPECT_EQ(m_general.m_count, 42) << c.typed;
        const auto& requests = vp::GetModalDriver().Requests();
        ASSERT_EQ(requests.size(), 3u) << c.typed;  // the sheet, then a box for the tab and one for OK
        EXPECT_EQ(requests[1].kind, "messagebox");
        EXPECT_EQ(requests[1].text, c.message);
        // The whole masked value is compared because the icon codes share bits: MB_ICONQUESTION,
        // 0x20, masked with 0x30 would also be nonzero.
        EXPECT_EQ(requests[1].flags & MB_ICONEXCLAMATION, static_cast<unsigned>(MB_ICONEXCLAMATION));
        EXPECT_EQ(vp::GetModalDriver().PendingAnswers(), 0u);
    }
}

// A plain dialog's exchange: loaded at WM_INITDIALOG, read by UpdateData.
class CCountDialog : public CDialog {
public:
    int m_count = 5;
    void DoDataExchange(CDataExchange* dx) override { DDX_Text(dx, kCount, m_count); }
};

TEST_F(PropertySheetTest, DialogUpdateDataReadsANumberOrRefusesIt) {
    CCountDialog dialog;
    ASSERT_TRUE(dialog.Create(702, nullptr));
    HWND edit = GetDlgItem(dialog, kCount);
    EXPECT_EQ(Text(dialog, kCount), "5");
    Retype(edit, "1 2");
    // The focus is moved away first, so finding it on the count edit afterwards shows that the
    // refusal put it there.
    SetFocus(GetDlgItem(dialog, kName));
    EXPECT_FALSE(dialog.UpdateData(TRUE));
    EXPECT_EQ(dialog.m_count, 5);
    EXPECT_EQ(GetFocus(), edit) << "the refused entry takes the focus";
    // The dialog is modeless and makes no request itself, so the one recorded is the message box.
    ASSERT_EQ(vp::GetModalDriver().Requests().size(), 1u);
    EXPECT_EQ(vp::GetModalDriver().Requests()[0].text, "整数を入力してください。");
    // Outer blanks are accepted where the blank inside "1 2" was not.
    Retype(edit, " 12 ");
    EXPECT_TRUE(dialog.UpdateData(TRUE));
    EXPECT_EQ(dialog.m_count, 12);
    dialog.DestroyWindow();
}

// Needs no fixture: the page object is made and examined without a window.
TEST(PropertyPageClass, PagesAreMadeByTheirClassName) {
    CRuntimeClass* pageClass = CRuntimeClass::FromName("CGeneralPage");
    ASSERT_NE(pageClass, nullptr);
    CObject* made = pageClass->CreateObject();
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CPropertyPage)));
    auto* page = dynamic_cast<CGeneralPage*>(made);
    ASSERT_NE(page, nullptr);
    // The value comes from the member's initialiser, so the object was built by the real
    // constructor.
    EXPECT_EQ(page->m_count, 42);
    // CreateObject hands over ownership; CObject's virtual destructor makes deleting through the
    // base pointer correct.
    delete made;
    EXPECT_EQ(CRuntimeClass::FromName("CNoSuchPage"), nullptr);
}
