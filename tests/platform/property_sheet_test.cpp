// Modal property sheets run by a modal-driver callback through the input
// calls: pages made when first shown, the notifications in their order,
// refusals that keep a page or the sheet, the keys that change pages.
#include <gtest/gtest.h>
#include <vplatform/input.h>
#include <vplatform/modal_driver.h>
#include <vplatform/property_sheet.h>
#include <vplatform/resources.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

// Runs property sheets of three pages and compares the notifications the pages hear, in order,
// with the expected log. PropertySheetA does not return until the sheet ends, so Run installs a
// driver callback that acts as the person while the sheet is open, and the last of its steps has
// to close it. PageProc serves the three pages: it writes to g_log and answers according to
// g_rules, which a test sets beforehand. These globals outlive a test, so SetUp resets them.
constexpr int kFirstEdit = 100;
constexpr int kSecondEdit = 101;

// The three templates share these items, so the same ids occur on each page and a control has to
// be looked up through its page's window.
const vp::DialogItemTemplate kPageItems[] = {
    {"EDIT", "", kFirstEdit, WS_TABSTOP | WS_BORDER, 0, 10, 10, 80, 12},
    {"EDIT", "", kSecondEdit, WS_TABSTOP | WS_BORDER, 0, 10, 30, 80, 12},
};
// The sizes differ on purpose for the sheet to cope with, and the caption serves as the tab's text
// unless the page brings its own title.
const vp::DialogTemplate kGeneral{WS_CHILD | WS_CAPTION, 0, 0, 0, 200, 120, "General", nullptr, 9, kPageItems, 2};
const vp::DialogTemplate kLayout{WS_CHILD | WS_CAPTION, 0, 0, 0, 180, 140, "Layout", nullptr, 9, kPageItems, 2};
const vp::DialogTemplate kFont{WS_CHILD | WS_CAPTION, 0, 0, 0, 160, 100, "Font", nullptr, 9, kPageItems, 2};
// The ids run from 500 to 502 because SetUp names page i's template as 500 + i.
const vp::ResourceEntry kResources[] = {
    {vp::RES_DIALOG, 500, &kGeneral}, {vp::RES_DIALOG, 501, &kLayout}, {vp::RES_DIALOG, 502, &kFont}};

// How a page answers; the defaults accept everything. PageProc reads it at each notification, so a
// change between two sheets takes effect in the next one.
struct PageRules {
    bool refuseKill = false;
    LRESULT applyAnswer = PSNRET_NOERROR;
};

// One entry per message heard, a word and the page index, such as "killactive 0".
std::vector<std::string> g_log;
// Filled at WM_INITDIALOG, so that later notifications, which come with just the window, can be
// traced to a page index.
std::map<HWND, int> g_pageOf;
PageRules g_rules[3];
// Null until the page with that index has been made.
const PROPSHEETPAGEA* g_initRecord[3];
// What those records held: the sheet's copies go with the sheet.
PROPSHEETPAGEA g_initRecordCopy[3];
std::string g_appliedText[3];  // the first edit's text when the page heard PSN_APPLY

void Log(const char* what, int page) { g_log.push_back(std::string(what) + " " + std::to_string(page)); }

INT_PTR CALLBACK PageProc(HWND page, UINT msg, WPARAM, LPARAM lparam) {
    if (msg == WM_INITDIALOG) {
        auto* record = reinterpret_cast<const PROPSHEETPAGEA*>(lparam);
        // SetUp stored the page's index in the record's lParam; it is the one thing that tells the
        // three pages apart.
        int index = static_cast<int>(record->lParam);
        g_pageOf[page] = index;
        g_initRecordCopy[index] = *record;
        // Points to the test's own copy, as the record passed in may not be read once the sheet
        // has closed.
        g_initRecord[index] = &g_initRecordCopy[index];
        Log("init", index);
        return TRUE;
    }
    if (msg != WM_NOTIFY) {
        return FALSE;
    }
    // Relies on WM_INITDIALOG having come first: a window missing from the map would read as page
    // 0.
    int index = g_pageOf[page];
    auto* notify = reinterpret_cast<const PSHNOTIFY*>(lparam);
    switch (notify->hdr.code) {
        case PSN_SETACTIVE:
            Log("setactive", index);
            // A dialog procedure hands its answer back through DWLP_MSGRESULT, and returning TRUE
            // makes that answer count. Zero accepts the activation.
            SetWindowLongPtrA(page, DWLP_MSGRESULT, 0);
            return TRUE;
        case PSN_KILLACTIVE:
            Log("killactive", index);
            // TRUE keeps the page active and so blocks the change of page.
            SetWindowLongPtrA(page, DWLP_MSGRESULT, g_rules[index].refuseKill ? TRUE : FALSE);
            return TRUE;
        case PSN_APPLY:
            // lParam is non-zero when the sheet is closing through OK and zero for the Apply
            // button.
            Log(notify->lParam ? "apply-ok" : "apply-now", index);
            {
                char text[32] = "";
                // The text has to be fetched now, because the edit is gone by the time
                // PropertySheetA returns to the test.
                GetDlgItemTextA(page, kFirstEdit, text, sizeof text);
                g_appliedText[index] = text;
            }
            SetWindowLongPtrA(page, DWLP_MSGRESULT, g_rules[index].applyAnswer);
            return TRUE;
        case PSN_RESET:
            Log("reset", index);
            return TRUE;
        default:
            return FALSE;
    }
}

void Click(HWND hwnd, POINT client) {
    // The input calls work in screen coordinates, while callers pass a point relative to the
    // window.
    ClientToScreen(hwnd, &client);
    vp::InputPointerMove(client.x, client.y);
    vp::InputButtonDown(vp::MouseButton::Left);
    // Messages are pumped after the press and again after the release, so each is handled before
    // the next input and its effects can be checked on return.
    vp::PumpMessages();
    vp::InputButtonUp(vp::MouseButton::Left);
    vp::PumpMessages();
}

// How a driver operates a sheet: the tab control's item rectangles, the
// sheet's buttons by id.
void ClickTab(HWND sheet, int index) {
    vp::PropertySheetState state;
    // A failed ASSERT leaves just this helper; the steps that called it go on.
    ASSERT_TRUE(vp::GetPropertySheetState(sheet, &state));
    RECT item{};
    // The rectangle is relative to the tab control, which is what Click expects.
    ASSERT_TRUE(SendMessageA(state.tabControl, TCM_GETITEMRECT, static_cast<WPARAM>(index),
                             reinterpret_cast<LPARAM>(&item)));
    Click(state.tabControl, POINT{(item.left + item.right) / 2, (item.top + item.bottom) / 2});
}

void ClickButton(HWND sheet, int id) {
    HWND button = GetDlgItem(sheet, id);
    ASSERT_NE(button, nullptr);
    RECT rect;
    GetClientRect(button, &rect);
    // A client rectangle starts at 0, 0, so half of right and bottom is the middle. The click goes
    // to that spot whether or not the button is enabled.
    Click(button, POINT{rect.right / 2, rect.bottom / 2});
}

void Key(UINT key) {
    vp::InputKeyDown(key);
    vp::PumpMessages();
    vp::InputKeyUp(key);
    vp::PumpMessages();
}

void ControlKey(UINT key, bool shift = false) {
    // The modifiers stay down while Key pumps its messages, so the sheet sees them held when it
    // handles the key. They are released in reverse order.
    vp::InputKeyDown(VK_CONTROL);
    if (shift) {
        vp::InputKeyDown(VK_SHIFT);
    }
    Key(key);
    if (shift) {
        vp::InputKeyUp(VK_SHIFT);
    }
    vp::InputKeyUp(VK_CONTROL);
    vp::PumpMessages();
}

int CurrentPage(HWND sheet) {
    vp::PropertySheetState state;
    // -2 stands for a state that could not be read and cannot be mistaken for a page index.
    return vp::GetPropertySheetState(sheet, &state) ? state.currentPage : -2;
}

class PropertySheetTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The templates must be registered before a sheet is opened, since the pages name them by
        // module and id.
        m_module = vp::RegisterModuleResources("sheettest.dll", kResources, 3);
        m_owner = CreateWindowExA(0, nullptr, "Owner", WS_VISIBLE, 50, 50, 700, 500, nullptr, nullptr, nullptr,
                                  nullptr);
        g_log.clear();
        g_pageOf.clear();
        for (int i = 0; i < 3; ++i) {
            g_rules[i] = PageRules{};
            g_initRecord[i] = nullptr;
            g_appliedText[i].clear();
            m_pages[i] = PROPSHEETPAGEA{};
            m_pages[i].dwSize = sizeof(PROPSHEETPAGEA);
            m_pages[i].hInstance = m_module;
            // Page 0 gets template 500, page 1 gets 501 and page 2 gets 502.
            m_pages[i].pszTemplate = MAKEINTRESOURCEA(500 + i);
            m_pages[i].pfnDlgProc = PageProc;
            m_pages[i].lParam = i;
        }
        m_header.dwSize = sizeof m_header;
        // Says that ppsp points to an array of page records and not of page handles. The array is
        // a member, so it lives as long as the header that points to it.
        m_header.dwFlags = PSH_PROPSHEETPAGE;
        m_header.hwndParent = m_owner;
        m_header.pszCaption = "Properties";
        m_header.nPages = 3;
        m_header.ppsp = m_pages;
        vp::ModalDriver& driver = vp::GetModalDriver();
        driver.ClearAnswers();
        driver.ClearRequests();
        driver.ClearFailure();
    }
    void TearDown() override {
        // The callback holds a test's steps and their captures, so it must not be left for the
        // next test.
        vp::GetModalDriver().SetCallback(nullptr);
        vp::UnregisterModuleResources(m_module);
    }

    // Runs the sheet with `steps` as the person; the steps end it.
    INT_PTR Run(std::function<void(HWND sheet)> steps) {
        // Takes dialog requests and returns true to say they were dealt with; another kind gets
        // false and is left to the driver. Steps run inside PropertySheetA, so what they check is
        // checked while the sheet is open.
        vp::GetModalDriver().SetCallback([steps](const vp::ModalRequest& request, HWND dialog, int*) {
            if (request.kind != "dialog") {
                return false;
            }
            steps(dialog);
            return true;
        });
        return PropertySheetA(&m_header);
    }

    HINSTANCE m_module = nullptr;
    HWND m_owner = nullptr;
    PROPSHEETPAGEA m_pages[3];
    PROPSHEETHEADERA m_header{};
};

}  // namespace

TEST_F(PropertySheetTest, PagesAreMadeWhenFirstShownAndOkAppliesOnlyThose) {
    // Page 1 alone gets a title of its own, so the tab texts below cover both sources: "Second"
    // from the record and "Font" from the template.
    m_pages[1].dwFlags = PSP_USETITLE;
    m_pages[1].pszTitle = "Second";
    INT_PTR result = Run([this](HWND sheet) {
        char text[32];
        GetClassNameA(sheet, text, sizeof text);
        EXPECT_STREQ(text, "#32770");
        GetWindowTextA(sheet, text, sizeof text);
        EXPECT_STREQ(text, "Properties");
        EXPECT_FALSE(IsWindowEnabled(m_owner)) << "the owner waits";
        vp::PropertySheetState state;
        ASSERT_TRUE(vp::GetPropertySheetState(sheet, &state));
        EXPECT_EQ(state.pageCount, 3);
        EXPECT_EQ(SendMessageA(state.tabControl, TCM_GETITEMCOUNT, 0, 0), 3);
        TCITEMA item{};
        item.mask = TCIF_TEXT;
        item.pszText = text;
        item.cchTextMax = sizeof text;
        SendMessageA(state.tabControl, TCM_GETITEMA, 1, reinterpret_cast<LPARAM>(&item));
        EXPECT_STREQ(text, "Second") << "PSP_USETITLE names the tab";
        SendMessageA(state.tabControl, TCM_GETITEMA, 2, reinterpret_cast<LPARAM>(&item));
        EXPECT_STREQ(text, "Font") << "else the template's caption does";
        // Pages 1 and 2 have not been shown yet, so they have no window.
        EXPECT_EQ(vp::GetPropertySheetPage(sheet, 1), nullptr);
        EXPECT_EQ(vp::GetPropertySheetPage(sheet, 2), nullptr);
        HWND page = state.currentPageWindow;
        ASSERT_NE(page, nullptr);
        EXPECT_TRUE(GetWindowLongA(page, GWL_STYLE) & DS_CONTROL);
        EXPECT_EQ(GetFocus(), GetDlgItem(page, kFirstEdit)) << "the page's first tab stop";
        EXPECT_EQ(reinterpret_cast<HWND>(SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0)), page);
        // The page fills the tab control's display area.
        RECT display;
        GetClientRect(state.tabControl, &display);
        // FALSE asks for the display area that belongs to a given window rectangle, here the
        // control's whole client area.
        SendMessageA(state.tabControl, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&display));
        RECT pageRect;
        GetClientRect(page, &pageRect);
        // The page's client rectangle starts at 0, so right is its width and is compared with the
        // width of the display area.
        EXPECT_EQ(pageRect.right, display.right - display.left);
        EXPECT_EQ(pageRect.bottom, display.bottom - display.top);

        ClickTab(sheet, 2);
        EXPECT_EQ(CurrentPage(sheet), 2);
        EXPECT_FALSE(IsWindowVisible(page));
        ClickButton(sheet, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    // Page 1 is missing because it was never shown. OK first asks the active page 2 to let go,
    // then applies the pages that were made, in index order.
    EXPECT_EQ(g_log, (std::vector<std::string>{"init 0", "setactive 0", "killactive 0", "init 2", "setactive 2",
                                               "killactive 2", "apply-ok 0", "apply-ok 2"}));
    ASSERT_NE(g_initRecord[0], nullptr);
    // A template given by id is the number held in a pointer, so comparing the pointers compares
    // the ids.
    EXPECT_EQ(g_initRecord[0]->pszTemplate, MAKEINTRESOURCEA(500)) << "WM_INITDIALOG gets the page's record";
    EXPECT_TRUE(IsWindowEnabled(m_owner));
    ASSERT_EQ(vp::GetModalDriver().Requests().size(), 1u);
    EXPECT_EQ(vp::GetModalDriver().Requests()[0].kind, "dialog");
    EXPECT_EQ(vp::GetModalDriver().Requests()[0].caption, "Properties");
}

TEST_F(PropertySheetTest, PageRefusingKillActiveKeepsItsTab) {
    g_rules[0].refuseKill = true;
    Run([](HWND sheet) {
        ClickTab(sheet, 1);
        EXPECT_EQ(CurrentPage(sheet), 0);
        vp::PropertySheetState state;
        vp::GetPropertySheetState(sheet, &state);
        EXPECT_EQ(SendMessageA(state.tabControl, TCM_GETCURSEL, 0, 0), 0);
        EXPECT_EQ(vp::GetPropertySheetPage(sheet, 1), nullptr) << "never shown, never made";
        // Asking by message must meet the same refusal as the click on the tab.
        EXPECT_EQ(SendMessageA(sheet, PSM_SETCURSEL, 2, 0), FALSE);
        ClickButton(sheet, IDCANCEL);
    });
    // The two killactive entries come from the tab click and from PSM_SETCURSEL. Cancel does not
    // ask the page again, it just sends the reset.
    EXPECT_EQ(g_log, (std::vector<std::string>{"init 0", "setactive 0", "killactive 0", "killactive 0", "reset 0"}));
}

TEST_F(PropertySheetTest, ApplyRefusedKeepsTheSheetOpenOnThatPage) {
    g_rules[1].applyAnswer = PSNRET_INVALID_NOCHANGEPAGE;
    INT_PTR result = Run([](HWND sheet) {
        // Going to page 1 and back makes both pages, so that OK, pressed on page 0, also has to
        // apply page 1.
        ClickTab(sheet, 1);
        ClickTab(sheet, 0);
        g_log.clear();
        ClickButton(sheet, IDOK);
        EXPECT_FALSE(vp::DialogEnded(sheet, nullptr));
        EXPECT_TRUE(IsWindowVisible(sheet));
        EXPECT_EQ(CurrentPage(sheet), 1);
        // Page 0 lets go and applies, then page 1 refuses and is brought to the front. Page 2 was
        // never made and hears nothing.
        EXPECT_EQ(g_log, (std::vector<std::string>{"killactive 0", "apply-ok 0", "apply-ok 1", "setactive 1"}));
        g_log.clear();
        ClickButton(sheet, IDCANCEL);
    });
    EXPECT_EQ(result, 0);
    // Cancel reaches the pages that were made, including page 0, which had already applied.
    EXPECT_EQ(g_log, (std::vector<std::string>{"reset 0", "reset 1"}));
}

TEST_F(PropertySheetTest, ApplyButtonStaysDisabledUntilAPageSaysChanged) {
    Run([](HWND sheet) {
        HWND apply = GetDlgItem(sheet, ID_APPLY_NOW);
        ASSERT_NE(apply, nullptr);
        EXPECT_FALSE(IsWindowEnabled(apply));
        ClickButton(sheet, ID_APPLY_NOW);
        // The two entries are "init 0" and "setactive 0" from the opening of the sheet.
        EXPECT_EQ(g_log.size(), 2u) << "a disabled button sends nothing";
        HWND page = vp::GetPropertySheetPage(sheet, 0);
        // The page reports the change to the sheet, which enables Apply; typing into an edit is
        // not involved here.
        PropSheet_Changed(sheet, page);
        EXPECT_TRUE(IsWindowEnabled(apply));
        g_log.clear();
        ClickButton(sheet, ID_APPLY_NOW);
        // Apply goes through the same killactive check as OK, but lParam is 0, and the page stays
        // active with no new setactive.
        EXPECT_EQ(g_log, (std::vector<std::string>{"killactive 0", "apply-now 0"}));
        EXPECT_FALSE(IsWindowEnabled(apply)) << "applied: nothing is changed any more";
        EXPECT_FALSE(vp::DialogEnded(sheet, nullptr));
        // Apply does not close the sheet, so the steps must end it themselves or PropertySheetA
        // would not return.
        PropSheet_PressButton(sheet, PSBTN_CANCEL);
    });
}

TEST_F(PropertySheetTest, ControlTabMovesPagesAndTabMovesInsideThePage) {
    Run([](HWND sheet) {
        HWND page = vp::GetPropertySheetPage(sheet, 0);
        // Plain Tab stays within the page and goes from the first edit to the second.
        Key(VK_TAB);
        EXPECT_EQ(GetFocus(), GetDlgItem(page, kSecondEdit));
        vp::InputChar('7');
        vp::PumpMessages();
        char text[8];
        GetDlgItemTextA(page, kSecondEdit, text, sizeof text);
        EXPECT_STREQ(text, "7") << "typed keys reach the focused control";
        // The keys lead from page 0 to 1 with Control+Tab, to 2 with Control+Page Down, round to 0
        // with Control+Tab, back round to 2 with Shift added, and to 1 with Control+Page Up.
        ControlKey(VK_TAB);
        EXPECT_EQ(CurrentPage(sheet), 1);
        // The new page takes the focus on its first edit, although the second edit had it on the
        // page just left.
        EXPECT_EQ(GetFocus(), GetDlgItem(vp::GetPropertySheetPage(sheet, 1), kFirstEdit));
        ControlKey(VK_NEXT);
        EXPECT_EQ(CurrentPage(sheet), 2);
        ControlKey(VK_TAB);
        EXPECT_EQ(CurrentPage(sheet), 0) << "round to the first";
        ControlKey(VK_TAB, true);
        EXPECT_EQ(CurrentPage(sheet), 2);
        ControlKey(VK_PRIOR);
        EXPECT_EQ(CurrentPage(sheet), 1);
        PropSheet_PressButton(sheet, PSBTN_OK);
    });
}

// Sets just the word; the other fields keep their defaults.
vp::ModalAnswer Answer(const char* word) {
    vp::ModalAnswer answer;
    answer.word = word;
    return answer;
}

TEST_F(PropertySheetTest, QueuedAnswersPressTheSheetsButtons) {
    vp::ModalDriver& driver = vp::GetModalDriver();
    // With no callback installed, the driver has to answer the sheet from its queue.
    driver.SetCallback(nullptr);
    driver.QueueAnswer(Answer("cancel"));
    EXPECT_EQ(PropertySheetA(&m_header), 0);
    EXPECT_EQ(g_log.back(), "reset 0");
    // The same header is used for four sheets in a row, so the log is cleared to keep the entries
    // of the last one out.
    g_log.clear();
    driver.QueueAnswer(Answer("ok"));
    EXPECT_EQ(PropertySheetA(&m_header), IDOK);
    EXPECT_EQ(g_log.back(), "apply-ok 0");
    // "text" types into the current page's first edit, then presses OK.
    vp::ModalAnswer text = Answer("text");
    text.text = "North";
    driver.QueueAnswer(text);
    EXPECT_EQ(PropertySheetA(&m_header), IDOK);
    // The text was saved during PSN_APPLY, so finding it here shows that it was typed before OK
    // was pressed.
    EXPECT_EQ(g_appliedText[0], "North");
    // An "ok" that a page refuses leaves the sheet open: it is cancelled.
    g_rules[0].applyAnswer = PSNRET_INVALID;
    g_log.clear();
    driver.QueueAnswer(Answer("ok"));
    // The refusal uses up the one answer queued, so the sheet is cancelled, returns 0 and sends
    // the reset, and the driver records a failure.
    EXPECT_EQ(PropertySheetA(&m_header), 0);
    EXPECT_EQ(g_log.back(), "reset 0");
    EXPECT_TRUE(driver.HasFailure());
}
