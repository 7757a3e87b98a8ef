// The frame the default window procedure gives a window: the rectangles,
// what lies under a point, the caption's paint, and the frame worked by a
// person through the platform's input (moving, sizing, closing).
#include <gtest/gtest.h>
#include <vplatform/input.h>
#include <vplatform/resources.h>
#include <windows.h>

#include "person_input.h"
#include "recording_window.h"

namespace {

struct Insets {
    int left, top, right, bottom;
};

struct FrameCase {
    const char* name;
    DWORD style;
    DWORD exStyle;
    Insets insets;  // of the client area within the window
};

int Border() { return GetSystemMetrics(SM_CXBORDER); }
int DialogFrame() { return GetSystemMetrics(SM_CXDLGFRAME); }
int SizingFrame() { return GetSystemMetrics(SM_CXFRAME); }
int Edge() { return GetSystemMetrics(SM_CXEDGE); }
int Caption() { return GetSystemMetrics(SM_CYCAPTION); }

std::vector<FrameCase> FrameCases() {
    return {
        {"none", WS_POPUP, 0, {0, 0, 0, 0}},
        {"WS_BORDER", WS_POPUP | WS_BORDER, 0, {Border(), Border(), Border(), Border()}},
        {"WS_DLGFRAME", WS_POPUP | WS_DLGFRAME, 0, {DialogFrame(), DialogFrame(), DialogFrame(), DialogFrame()}},
        {"WS_CAPTION", WS_POPUP | WS_CAPTION, 0,
         {DialogFrame(), DialogFrame() + Caption(), DialogFrame(), DialogFrame()}},
        {"WS_THICKFRAME", WS_POPUP | WS_THICKFRAME, 0, {SizingFrame(), SizingFrame(), SizingFrame(), SizingFrame()}},
        {"WS_OVERLAPPEDWINDOW", WS_OVERLAPPEDWINDOW, 0,
         {SizingFrame(), SizingFrame() + Caption(), SizingFrame(), SizingFrame()}},
        {"WS_EX_CLIENTEDGE", WS_POPUP, WS_EX_CLIENTEDGE, {Edge(), Edge(), Edge(), Edge()}},
        {"WS_BORDER with WS_EX_CLIENTEDGE", WS_POPUP | WS_BORDER, WS_EX_CLIENTEDGE,
         {Border() + Edge(), Border() + Edge(), Border() + Edge(), Border() + Edge()}},
        {"WS_EX_DLGMODALFRAME", WS_POPUP, WS_EX_DLGMODALFRAME,
         {DialogFrame(), DialogFrame(), DialogFrame(), DialogFrame()}},
        {"WS_CAPTION with WS_EX_DLGMODALFRAME", WS_POPUP | WS_CAPTION, WS_EX_DLGMODALFRAME,
         {DialogFrame(), DialogFrame() + Caption(), DialogFrame(), DialogFrame()}},
    };
}

// AdjustWindowRectEx grows a client rectangle by the frame; a window of
// that style has its client area where the frame leaves it.
TEST(NonClientRects, EachStyleLeavesItsFrameAroundTheClientArea) {
    vptest::RegisterRecordingClasses();
    for (const FrameCase& c : FrameCases()) {
        SCOPED_TRACE(c.name);
        RECT rect{100, 50, 300, 170};
        ASSERT_TRUE(AdjustWindowRectEx(&rect, c.style, FALSE, c.exStyle));
        EXPECT_EQ(rect.left, 100 - c.insets.left);
        EXPECT_EQ(rect.top, 50 - c.insets.top);
        EXPECT_EQ(rect.right, 300 + c.insets.right);
        EXPECT_EQ(rect.bottom, 170 + c.insets.bottom);

        HWND hwnd = CreateWindowExA(c.exStyle, "Recorder", "Frame", c.style | WS_VISIBLE, 40, 30, 200, 150, nullptr,
                                    nullptr, nullptr, nullptr);
        ASSERT_NE(hwnd, nullptr);
        RECT window{}, client{};
        GetWindowRect(hwnd, &window);
        GetClientRect(hwnd, &client);
        EXPECT_EQ(window.left, 40);
        EXPECT_EQ(window.right - window.left, 200) << "the size given is the window's";
        EXPECT_EQ(client.right, 200 - c.insets.left - c.insets.right);
        EXPECT_EQ(client.bottom, 150 - c.insets.top - c.insets.bottom);
        POINT origin{0, 0};
        ClientToScreen(hwnd, &origin);
        EXPECT_EQ(origin.x, 40 + c.insets.left);
        EXPECT_EQ(origin.y, 30 + c.insets.top);
        DestroyWindow(hwnd);
    }
}

// A sizing, captioned window with a close box at (100, 80), 300 × 200.
class NonClientWindow : public vptest::PersonTest {
protected:
    static constexpr int kLeft = 100, kTop = 80, kWidth = 300, kHeight = 200;
    void SetUp() override {
        PersonTest::SetUp();
        vptest::RegisterRecordingClasses();
        m_hwnd = vptest::MakeWindow("Recorder", WS_OVERLAPPEDWINDOW | WS_VISIBLE, kLeft, kTop, kWidth, kHeight);
        SetWindowTextA(m_hwnd, "Caption of the window");
        SetActiveWindow(m_hwnd);
        vp::PumpMessages();
    }
    // The close box's middle, in screen coordinates.
    static POINT CloseBox() {
        int frame = SizingFrame();
        return POINT{kLeft + kWidth - frame - 2 - (GetSystemMetrics(SM_CXSIZE) - 2) / 2,
                     kTop + frame + 2 + (GetSystemMetrics(SM_CYSIZE) - 4) / 2};
    }
    LRESULT HitAt(int x, int y) const { return SendMessageA(m_hwnd, WM_NCHITTEST, 0, MAKELPARAM(kLeft + x, kTop + y)); }
    // Pixels of the colour in the caption bar, left of the close box.
    int CaptionPixels(COLORREF colour) const {
        int frame = SizingFrame();
        int count = 0;
        for (int y = kTop + frame; y < kTop + frame + Caption() - 1; ++y)
            for (int x = kLeft + frame; x < CloseBox().x - GetSystemMetrics(SM_CXSIZE) / 2; ++x)
                count += vp::GetScreenPixel(x, y) == colour ? 1 : 0;
        return count;
    }
    // Presses the left button at `from` and lets the steps act in the loop
    // the press starts.
    void PressAndAct(POINT from, std::vector<std::function<void()>> steps) {
        Act(std::move(steps));
        vp::InputPointerMove(from.x, from.y);
        vp::InputButtonDown(vp::MouseButton::Left);
        vp::PumpMessages();
        vp::InputButtonUp(vp::MouseButton::Left);
        vp::PumpMessages();
    }
    HWND m_hwnd = nullptr;
};

TEST_F(NonClientWindow, HitTestingNamesEveryPartOfTheFrame) {
    const int frame = SizingFrame();
    const struct {
        const char* part;
        int x, y;
        LRESULT hit;
    } cases[] = {
        {"caption", 60, frame + Caption() / 2, HTCAPTION},
        {"close box", CloseBox().x - kLeft, CloseBox().y - kTop, HTCLOSE},
        {"client", kWidth / 2, kHeight / 2, HTCLIENT},
        {"left edge", 1, kHeight / 2, HTLEFT},
        {"right edge", kWidth - 2, kHeight / 2, HTRIGHT},
        {"top edge", kWidth / 2, 1, HTTOP},
        {"bottom edge", kWidth / 2, kHeight - 1, HTBOTTOM},
        {"top-left corner", 0, 0, HTTOPLEFT},
        {"top-right corner", kWidth - 1, 1, HTTOPRIGHT},
        {"bottom-left corner", 1, kHeight - 1, HTBOTTOMLEFT},
        {"bottom-right corner", kWidth - 1, kHeight - 1, HTBOTTOMRIGHT},
        {"bottom edge near the corner", kWidth - 10, kHeight - 1, HTBOTTOMRIGHT},
        {"outside", kWidth + 5, kHeight / 2, HTNOWHERE},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HitAt(c.x, c.y), c.hit) << c.part;
    }
}

TEST_F(NonClientWindow, TheCaptionShowsTheTextInTheActiveAndThenTheInactiveColours) {
    int activeBar = CaptionPixels(GetSysColor(COLOR_ACTIVECAPTION));
    int activeText = CaptionPixels(GetSysColor(COLOR_CAPTIONTEXT));
    EXPECT_GT(activeBar, 0);
    EXPECT_GT(activeText, 20) << "the window's text";
    EXPECT_EQ(CaptionPixels(GetSysColor(COLOR_INACTIVECAPTION)), 0);

    HWND other = vptest::MakeWindow("Recorder", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 500, 400, 200, 100);
    SetActiveWindow(other);
    vp::PumpMessages();
    EXPECT_EQ(CaptionPixels(GetSysColor(COLOR_ACTIVECAPTION)), 0);
    EXPECT_GT(CaptionPixels(GetSysColor(COLOR_INACTIVECAPTION)), 0);
    EXPECT_EQ(CaptionPixels(GetSysColor(COLOR_INACTIVECAPTIONTEXT)), activeText) << "the same text, greyed";

    SetWindowTextA(m_hwnd, "");
    vp::PumpMessages();
    EXPECT_EQ(CaptionPixels(GetSysColor(COLOR_INACTIVECAPTIONTEXT)), 0) << "no text, no ink";
}

TEST_F(NonClientWindow, ACaptionDragMovesTheWindow) {
    POINT caption{kLeft + 60, kTop + SizingFrame() + Caption() / 2};
    PressAndAct(caption, {[&] { vp::InputPointerMove(caption.x + 30, caption.y + 20); },
                          [] { vp::InputButtonUp(vp::MouseButton::Left); }});
    RECT rect{};
    GetWindowRect(m_hwnd, &rect);
    EXPECT_EQ(rect.left, kLeft + 30);
    EXPECT_EQ(rect.top, kTop + 20);
    EXPECT_EQ(rect.right - rect.left, kWidth);
}

TEST_F(NonClientWindow, AThickFrameDragSizesTheWindow) {
    POINT corner{kLeft + kWidth - 1, kTop + kHeight - 1};
    PressAndAct(corner, {[&] { vp::InputPointerMove(corner.x + 40, corner.y + 30); },
                         [] { vp::InputButtonUp(vp::MouseButton::Left); }});
    RECT rect{};
    GetWindowRect(m_hwnd, &rect);
    EXPECT_EQ(rect.left, kLeft);
    EXPECT_EQ(rect.top, kTop);
    EXPECT_EQ(rect.right - rect.left, kWidth + 40);
    EXPECT_EQ(rect.bottom - rect.top, kHeight + 30);
}

TEST_F(NonClientWindow, AClickOnTheCloseBoxSendsWmClose) {
    vptest::MessageLog().clear();
    PressAndAct(CloseBox(), {[] { vp::InputButtonUp(vp::MouseButton::Left); }});
    EXPECT_EQ(vptest::Logged({WM_CLOSE}).size(), 1u);
    EXPECT_FALSE(IsWindow(m_hwnd)) << "the default answer to WM_CLOSE";
}

TEST_F(NonClientWindow, AReleaseOffTheCloseBoxClosesNothing) {
    vptest::MessageLog().clear();
    PressAndAct(CloseBox(), {[] { vp::InputPointerMove(kLeft + kWidth / 2, kTop + kHeight / 2); },
                             [] { vp::InputButtonUp(vp::MouseButton::Left); }});
    EXPECT_TRUE(vptest::Logged({WM_CLOSE}).empty());
    EXPECT_TRUE(IsWindow(m_hwnd));
}

// Alt+F4 on a modal dialog: WM_SYSKEYDOWN, SC_CLOSE, WM_CLOSE, and the
// dialog's WM_CLOSE is its Cancel.
constexpr vp::DialogItemTemplate kItems[] = {{"BUTTON", "OK", IDOK, WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 10, 10, 40, 14}};
const vp::DialogTemplate kDialog{WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 120, 60, "Closing", "MS Shell Dlg", 8,
                                 kItems, 1};
const vp::ResourceEntry kResources[] = {{vp::RES_DIALOG, 100, &kDialog}};

INT_PTR CALLBACK CancelProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM) {
    if (msg == WM_INITDIALOG) return TRUE;
    if (msg == WM_COMMAND && (LOWORD(wparam) == IDOK || LOWORD(wparam) == IDCANCEL)) {
        EndDialog(hwnd, LOWORD(wparam) == IDOK ? 1 : 2);
        return TRUE;
    }
    return FALSE;
}

class NonClientDialog : public vptest::PersonTest {};

TEST_F(NonClientDialog, AltF4ClosesTheDialogAsCancel) {
    HINSTANCE module = vp::RegisterModuleResources("nonclient.dll", kResources, 1);
    ASSERT_NE(module, nullptr);
    Act({[] {
        vp::InputKeyDown(VK_MENU);
        vp::InputKeyDown(VK_F4);
        vp::InputKeyUp(VK_F4);
        vp::InputKeyUp(VK_MENU);
    },
         // Still open, Enter would choose OK.
         [] { Press(VK_RETURN); }});
    EXPECT_EQ(DialogBoxParamA(module, MAKEINTRESOURCEA(100), nullptr, CancelProc, 0), 2) << "Cancel, not OK";
    EXPECT_EQ(StepsTaken(), 1u) << "closed by the keys";
    vp::UnregisterModuleResources(module);
}

}  // namespace
