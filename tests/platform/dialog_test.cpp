// Dialogs from templates of a registered resource module.
#include <gtest/gtest.h>
#include <vplatform/observe.h>
#include <vplatform/modal_driver.h>
#include <vplatform/resources.h>

#include <cstdio>
#include <string>

namespace {

// Builds dialogs from templates registered under a module handle and checks how they are laid out,
// started, answered and ended. ControlProc plays both controls, and a click sent to one comes back
// to the dialog procedure as WM_COMMAND. SettingsProc leaves what it saw in the global g_seen,
// which the tests read afterwards. Modal dialogs are answered through the shared modal driver, by
// a callback or by a queued word, which must be set before DialogBoxParamA because that call
// returns when the dialog has ended. The fixture resets g_seen and the driver before a test, so
// nothing carries over.
constexpr int kNameId = 10;
constexpr UINT kClick = WM_USER + 100;  // makes a test control report a click
constexpr UINT kAskResult = WM_USER + 1;

// A minimal control: on kClick it tells its parent, as a button would.
LRESULT CALLBACK ControlProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    if (msg == kClick) {
        // The high word 0 is the notification code BN_CLICKED. SendMessageA is synchronous, so the
        // dialog procedure has dealt with the click by the time kClick returns.
        SendMessageA(GetParent(hwnd), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd), 0), reinterpret_cast<LPARAM>(hwnd));
        return 0;
    }
    // The default procedure stores the window text, which is how the tests can set and read a
    // field of this class.
    return DefWindowProcA(hwnd, msg, wparam, lparam);
}

// The name field comes first with WS_TABSTOP, which makes it the control that gets the first
// focus. Positions and sizes are in dialog units, not pixels.
const vp::DialogItemTemplate kItems[] = {
    {"TESTCTL", "Name", kNameId, WS_TABSTOP, 0, 10, 8, 80, 12},
    {"TESTCTL", "OK", IDOK, WS_TABSTOP, 0, 10, 30, 40, 14},
};
// The last number is the count of kItems and must change with that array.
const vp::DialogTemplate kDialog{WS_POPUP | WS_CAPTION, 0, 0, 0, 120, 60, "Settings", "MS Shell Dlg", 8,
                                 kItems, 2};
// This class is not registered anywhere in the test, so creating the control fails and the dialog
// with it.
const vp::DialogItemTemplate kBadItems[] = {{"NOSUCHCLASS", "", 5, 0, 0, 0, 0, 10, 10}};
const vp::DialogTemplate kBadDialog{WS_POPUP, 0, 0, 0, 50, 50, "Bad", nullptr, 8, kBadItems, 1};
// SetUp passes the number of these entries as 2. Id 555, used below for a template that does not
// exist, must stay out of the table.
const vp::ResourceEntry kResources[] = {{vp::RES_DIALOG, 100, &kDialog}, {vp::RES_DIALOG, 101, &kBadDialog}};

struct Seen {
    int initDialogs = 0;
    HWND initFocus = nullptr;
    LPARAM initParam = 0;
    std::string nameOnOk;
};
Seen g_seen;

// Ends with IDOK on OK, reading the name field first; answers kAskResult
// through DWLP_MSGRESULT.
INT_PTR CALLBACK SettingsProc(HWND dialog, UINT msg, WPARAM wparam, LPARAM lparam) {
    switch (msg) {
        case WM_INITDIALOG:
            ++g_seen.initDialogs;
            // For WM_INITDIALOG wparam is the control about to get the focus; returning TRUE
            // accepts that choice.
            g_seen.initFocus = reinterpret_cast<HWND>(wparam);
            g_seen.initParam = lparam;
            return TRUE;
        case WM_COMMAND:
            if (LOWORD(wparam) == IDOK) {
                char name[32];
                GetDlgItemTextA(dialog, kNameId, name, sizeof name);
                // The text is copied because the dialog and its fields are destroyed before
                // DialogBoxParamA returns to the test.
                g_seen.nameOnOk = name;
                EndDialog(dialog, IDOK);
                return TRUE;
            }
            return FALSE;
        case kAskResult:
            // A dialog procedure's return value says whether it handled the message, so the answer
            // itself travels in this slot. It is set just before returning TRUE.
            SetWindowLongPtrA(dialog, DWLP_MSGRESULT, 42);
            return TRUE;
        default:
            return FALSE;
    }
}

// In pixels: x stands for 4 horizontal dialog units and y for 8 vertical ones.
struct BaseUnits {
    int x;
    int y;
};

// Measures a font as the dialog manager is documented to: points at 96
// dots an inch as the character height.
BaseUnits MeasureBaseUnits(const char* face, int points) {
    LOGFONTA font{};
    // A negative height asks for the character height rather than the cell height. Adding 36, half
    // of 72, rounds to the nearest pixel: 8 points give 804 / 72, so -11.
    font.lfHeight = -(points * 96 + 36) / 72;
    font.lfCharSet = SHIFTJIS_CHARSET;
    std::snprintf(font.lfFaceName, sizeof font.lfFaceName, "%s", face);
    HFONT handle = CreateFontIndirectA(&font);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, handle);
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc, &metrics);
    SIZE letters{};
    GetTextExtentPoint32A(dc, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52, &letters);
    // The font must be out of the device context before it can be deleted.
    SelectObject(dc, previous);
    DeleteDC(dc);
    DeleteObject(handle);
    // Halving with 1 added rounds the average over 52 letters: a width of 338 gives 13 for each
    // pair of letters, then 14 / 2 = 7.
    return BaseUnits{static_cast<int>((letters.cx / 26 + 1) / 2), static_cast<int>(metrics.tmHeight)};
}

// Handles nothing, so what happens to a dialog using it comes from the default handling alone.
INT_PTR CALLBACK PassiveProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

class DialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        WNDCLASSA wc{};
        wc.lpfnWndProc = ControlProc;
        wc.lpszClassName = "TESTCTL";
        // The result is not checked: TearDown leaves the class registered, so a later test in the
        // same process registers a name that already exists.
        RegisterClassA(&wc);
        m_module = vp::RegisterModuleResources("dialogtest.dll", kResources, 2);
        ASSERT_NE(m_module, nullptr);
        m_owner = CreateWindowExA(0, nullptr, "Owner", WS_VISIBLE, 100, 100, 600, 400, nullptr, nullptr, nullptr,
                                  nullptr);
        g_seen = Seen{};
        vp::ModalDriver& driver = vp::GetModalDriver();
        driver.ClearAnswers();
        driver.ClearRequests();
        driver.ClearFailure();
        driver.SetCallback(nullptr);
    }
    void TearDown() override {
        // A callback may hold references to a test's local variables, so it must not outlive that
        // test.
        vp::GetModalDriver().SetCallback(nullptr);
        vp::UnregisterModuleResources(m_module);
    }

    HINSTANCE m_module = nullptr;
    HWND m_owner = nullptr;
};

TEST_F(DialogTest, ModelessDialogHasItsControlsByIdAndGetsInitDialogLast) {
    // The 77 arrives as lparam of WM_INITDIALOG.
    HWND dialog = CreateDialogParamA(m_module, MAKEINTRESOURCEA(100), m_owner, SettingsProc, 77);
    ASSERT_NE(dialog, nullptr);
    char text[32];
    GetClassNameA(dialog, text, sizeof text);
    EXPECT_STREQ(text, "#32770");
    GetWindowTextA(dialog, text, sizeof text);
    EXPECT_STREQ(text, "Settings");
    HWND name = GetDlgItem(dialog, kNameId);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(GetDlgItemTextA(dialog, kNameId, text, sizeof text), 4u);
    EXPECT_STREQ(text, "Name");
    // The template gives just WS_TABSTOP for this item; WS_CHILD is added when the control is
    // made.
    EXPECT_TRUE(GetWindowLongA(name, GWL_STYLE) & WS_CHILD);

    EXPECT_EQ(g_seen.initDialogs, 1);
    EXPECT_EQ(g_seen.initFocus, name) << "the first tab stop";
    EXPECT_EQ(g_seen.initParam, 77);
    EXPECT_EQ(GetFocus(), name) << "WM_INITDIALOG answered TRUE";

    // The base units are the template font's, measured: baseX the rounded
    // average width of the 52 letters, baseY the cell height.
    BaseUnits base = MeasureBaseUnits("MS Shell Dlg", 8);
    ASSERT_GT(base.x, 0);
    RECT rect;
    GetWindowRect(name, &rect);
    POINT origin{rect.left, rect.top};
    // GetWindowRect answers in screen coordinates, while template positions count from the
    // dialog's client area.
    ScreenToClient(dialog, &origin);
    // Adding half the divisor rounds to the nearest pixel: with a base of 6, 10 units are 62 / 4 =
    // 15 pixels.
    EXPECT_EQ(origin.x, (10 * base.x + 2) / 4);
    EXPECT_EQ(origin.y, base.y);  // 8 units are one cell
    EXPECT_EQ(rect.right - rect.left, (80 * base.x + 2) / 4);
    // One base unit across is 4 and one down is 8, so left must become base.x and the bottom of 16
    // two cells.
    RECT units{4, 8, 8, 16};
    ASSERT_TRUE(MapDialogRect(dialog, &units));
    EXPECT_EQ(units.left, base.x);
    EXPECT_EQ(units.bottom, 2 * base.y);
    GetWindowRect(dialog, &rect);
    EXPECT_EQ(rect.left, 100) << "a popup dialog counts from its owner";
    // The template gives the client area; the caption and frame come round it.
    RECT client{};
    GetClientRect(dialog, &client);
    EXPECT_EQ(client.right, (120 * base.x + 2) / 4);
    EXPECT_EQ(client.bottom, (60 * base.y + 4) / 8);
    RECT framed = client;
    AdjustWindowRectEx(&framed, static_cast<DWORD>(GetWindowLongA(dialog, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongA(dialog, GWL_EXSTYLE)));
    // Sizes are compared, not edges: AdjustWindowRectEx moves left and top below zero as it puts
    // the frame round the client area.
    EXPECT_EQ(rect.right - rect.left, framed.right - framed.left);
    EXPECT_EQ(rect.bottom - rect.top, framed.bottom - framed.top);
    EXPECT_GT(framed.bottom - framed.top, client.bottom + GetSystemMetrics(SM_CYCAPTION) - 1) << "a caption";

    EXPECT_EQ(SendMessageA(dialog, kAskResult, 0, 0), 42) << "handled results come from DWLP_MSGRESULT";
    EXPECT_EQ(SendDlgItemMessageA(dialog, 999, WM_GETTEXTLENGTH, 0, 0), 0);
    EXPECT_TRUE(SetDlgItemInt(dialog, kNameId, static_cast<UINT>(-12), TRUE));
    BOOL ok = FALSE;
    EXPECT_EQ(static_cast<int>(GetDlgItemInt(dialog, kNameId, &ok, TRUE)), -12);
    EXPECT_TRUE(ok);
    // The text is still "-12", whose minus sign an unsigned read does not accept, so ok is turned
    // to FALSE.
    GetDlgItemInt(dialog, kNameId, &ok, FALSE);
    EXPECT_FALSE(ok) << "unsigned read of a negative number";
}

TEST_F(DialogTest, UnknownControlClassFailsTheDialog) {
    // Counted first to show that a failed creation leaves no half-built dialog or control behind.
    size_t before = vp::ListWindows().size();
    EXPECT_EQ(CreateDialogParamA(m_module, MAKEINTRESOURCEA(101), m_owner, PassiveProc, 0), nullptr);
    EXPECT_EQ(vp::ListWindows().size(), before);
    EXPECT_EQ(CreateDialogParamA(m_module, MAKEINTRESOURCEA(555), m_owner, PassiveProc, 0), nullptr);
    // -1 tells a dialog that could not be made from one that ended with a button's id.
    EXPECT_EQ(DialogBoxParamA(m_module, MAKEINTRESOURCEA(555), m_owner, PassiveProc, 0), -1);
}

TEST_F(DialogTest, ModalDialogIsEndedByACallbackThroughItsControls) {
    bool ownerDisabled = false;
    HWND seenDialog = nullptr;
    // Runs while DialogBoxParamA is still waiting, in place of a user. The click goes through
    // ControlProc to SettingsProc, which reads "Roads" and ends the dialog with IDOK.
    vp::GetModalDriver().SetCallback([&](const vp::ModalRequest& request, HWND dialog, int*) {
        if (request.kind != "dialog") return false;
        seenDialog = dialog;
        // Has to be read here, since the owner is enabled again by the time the modal call
        // returns.
        ownerDisabled = !IsWindowEnabled(m_owner);
        SetDlgItemTextA(dialog, kNameId, "Roads");
        SendDlgItemMessageA(dialog, IDOK, kClick, 0, 0);
        return true;
    });
    EXPECT_EQ(DialogBoxParamA(m_module, MAKEINTRESOURCEA(100), m_owner, SettingsProc, 0), IDOK);
    EXPECT_EQ(g_seen.nameOnOk, "Roads");
    EXPECT_TRUE(ownerDisabled);
    EXPECT_TRUE(IsWindowEnabled(m_owner));
    EXPECT_FALSE(IsWindow(seenDialog)) << "destroyed when it returns";
    ASSERT_EQ(vp::GetModalDriver().Requests().size(), 1u);
    EXPECT_EQ(vp::GetModalDriver().Requests()[0].caption, "Settings");
}

TEST_F(DialogTest, QueuedButtonsEndAModalDialog) {
    // A word the dialog can take ends it with that button's id, whether or not the procedure
    // handles the command itself. With nothing queued, or with "yes", the dialog still ends, as
    // IDCANCEL, and the driver records a failure instead of waiting.
    struct Case {
        const char* word;  // null: nothing queued
        DLGPROC proc;
        INT_PTR expected;
        bool failure;
    } cases[] = {
        {"ok", PassiveProc, IDOK, false},
        {"cancel", PassiveProc, IDCANCEL, false},
        {"ok", SettingsProc, IDOK, false},
        {nullptr, PassiveProc, IDCANCEL, true},
        {"yes", PassiveProc, IDCANCEL, true},
    };
    for (const Case& c : cases) {
        vp::ModalDriver& driver = vp::GetModalDriver();
        // The driver is shared by all rounds: a failure kept from the round before would spoil the
        // HasFailure check, and a leftover answer would be given to the wrong dialog.
        driver.ClearFailure();
        driver.ClearAnswers();
        if (c.word) driver.QueueAnswer(vp::ModalAnswer{c.word, "", 0, 0});
        EXPECT_EQ(DialogBoxParamA(m_module, MAKEINTRESOURCEA(100), m_owner, c.proc, 0), c.expected)
            << (c.word ? c.word : "(none)");
        EXPECT_EQ(driver.HasFailure(), c.failure);
    }
    // The failure left here is from the last case, "yes"; its text names the dialog by its
    // caption.
    EXPECT_NE(vp::GetModalDriver().Failure().find("dialog \"Settings\""), std::string::npos);
}

TEST_F(DialogTest, OkRefusedByTheDialogProcedureIsAFailure) {
    // The procedure takes IDOK but keeps the dialog open, as a failed check would.
    vp::GetModalDriver().QueueAnswer(vp::ModalAnswer{"ok", "", 0, 0});
    // The plus turns the lambda, which captures nothing, into the plain function pointer the call
    // needs.
    auto refusing = +[](HWND, UINT msg, WPARAM wparam, LPARAM) -> INT_PTR {
        return msg == WM_COMMAND && LOWORD(wparam) == IDOK;
    };
    // The refused "ok" does not leave the call hanging: it comes back as IDCANCEL, with the reason
    // in the failure text.
    EXPECT_EQ(DialogBoxParamA(m_module, MAKEINTRESOURCEA(100), m_owner, refusing, 0), IDCANCEL);
    EXPECT_NE(vp::GetModalDriver().Failure().find("did not close it"), std::string::npos);
}

}  // namespace
