// The message box in interactive mode: a window the person answers with the
// pointer and the keys, never from scripted answers.
#include <vplatform/system.h>

#include "person_input.h"
#include "recording_window.h"

namespace {

// Answers message boxes as a person would, by clicks and keys, and checks the returned button, the
// look and place of the box, and the state of its owner. MessageBoxA doesn't return until the box
// is answered, so each test first hands its steps to Act, and these run while the box waits.
// Inside a step the box is the active window, and what the step sees is carried out through
// captured locals and checked after the call returns. Where QueueUntouchable is used, a scripted
// answer lies ready and must still be pending at the end.
class MessageBoxWindowTest : public vptest::PersonTest {
protected:
    void SetUp() override {
        PersonTest::SetUp();
        vptest::RegisterRecordingClasses();
        // The owner's centre is at (100 + 600 / 2, 80 + 400 / 2) = (400, 280), which the centring
        // test compares with.
        m_owner = vptest::MakeWindow("Recorder", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 80, 600, 400);
    }
    HWND m_owner = nullptr;
};

TEST_F(MessageBoxWindowTest, ClickOnYesAnswersYesWithTheOwnerDisabledMeanwhile) {
    QueueUntouchable();
    // Starts as true so that the check below fails if the step never runs.
    bool ownerEnabled = true;
    HWND box = nullptr;
    Act({[&] {
        box = GetActiveWindow();
        ownerEnabled = IsWindowEnabled(m_owner) != FALSE;
        HWND yes = GetDlgItem(box, IDYES);
        // A failed ASSERT leaves just this lambda, so the click is skipped and the test body goes
        // on.
        ASSERT_NE(yes, nullptr);
        char text[32] = "";
        GetWindowTextA(yes, text, sizeof text);
        EXPECT_STREQ(text, "はい(&Y)");
        ClickAt(CentreOf(yes));
    }});
    EXPECT_EQ(MessageBoxA(m_owner, "保存しますか?", "確認", MB_YESNOCANCEL | MB_ICONQUESTION), IDYES);
    EXPECT_NE(box, m_owner);
    EXPECT_FALSE(ownerEnabled);
    EXPECT_TRUE(IsWindowEnabled(m_owner));
    EXPECT_FALSE(IsWindow(box)) << "the box is gone";
    EXPECT_EQ(Driver().PendingAnswers(), 1u) << "no scripted answer was taken";
    // The box is still recorded as a request, although the person and not the script answered it.
    ASSERT_EQ(Driver().Requests().size(), 1u);
    EXPECT_EQ(Driver().Requests()[0].kind, "messagebox");
    EXPECT_EQ(Driver().Requests()[0].text, "保存しますか?");
}

// One box and the keys that answer it. The name becomes part of the test's name, so it must be
// unique and made of letters, digits or underscores.
struct KeyCase {
    const char* name;
    UINT flags;
    std::vector<UINT> keys;
    int expected;
};

class MessageBoxKeys : public MessageBoxWindowTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(MessageBoxKeys, KeysPressTheButtonTheyName) {
    QueueUntouchable();
    // One key per wait, as a person's keys come.
    std::vector<std::function<void()>> steps;
    // The key is captured by value because the step runs later, when the loop variable is gone.
    for (UINT key : GetParam().keys) steps.push_back([key] { Press(key); });
    Act(steps);
    EXPECT_EQ(MessageBoxA(m_owner, "一行目\n二行目", "題", GetParam().flags), GetParam().expected);
    // A smaller count would mean that the box closed before the last key.
    EXPECT_EQ(StepsTaken(), GetParam().keys.size()) << "the box waited for the person's keys";
    EXPECT_FALSE(Driver().HasFailure());
    EXPECT_EQ(Driver().PendingAnswers(), 1u);
}

// Escape answers Cancel where the box has such a button, and No in a plain yes/no box. In
// TabThenReturn the focus starts on Yes, two Tabs take it over No to Cancel, and Return presses
// that.
INSTANTIATE_TEST_SUITE_P(
    Cases, MessageBoxKeys,
    ::testing::Values(KeyCase{"EscapeCancels", MB_YESNOCANCEL, {VK_ESCAPE}, IDCANCEL},
                      KeyCase{"EscapeSaysNo", MB_YESNO | MB_ICONWARNING, {VK_ESCAPE}, IDNO},
                      KeyCase{"EscapeRetryCancel", MB_RETRYCANCEL, {VK_ESCAPE}, IDCANCEL},
                      KeyCase{"ReturnPressesTheFirst", MB_OKCANCEL, {VK_RETURN}, IDOK},
                      KeyCase{"ReturnPressesTheSecondDefault", MB_YESNOCANCEL | MB_DEFBUTTON2, {VK_RETURN}, IDNO},
                      KeyCase{"ReturnPressesTheThirdDefault", MB_YESNOCANCEL | MB_DEFBUTTON3, {VK_RETURN}, IDCANCEL},
                      KeyCase{"TabThenReturn", MB_YESNOCANCEL, {VK_TAB, VK_TAB, VK_RETURN}, IDCANCEL},
                      KeyCase{"ReturnOnOk", MB_OK | MB_ICONINFORMATION, {VK_RETURN}, IDOK},
                      KeyCase{"RetryByReturn", MB_RETRYCANCEL | MB_ICONERROR, {VK_RETURN}, IDRETRY}),
    [](const ::testing::TestParamInfo<KeyCase>& keyCase) { return std::string(keyCase.param.name); });

TEST_F(MessageBoxWindowTest, DefaultButtonWearsTheDarkRing) {
    // The colours expected below belong to the classic button edges, so visual styles are switched
    // off before the box is drawn.
    vp::SetVisualStyleActive(false);
    COLORREF yesEdge = 0, noEdge = 0;
    Act({[&] {
             HWND box = GetActiveWindow();
             RECT yes{}, no{};
             GetWindowRect(GetDlgItem(box, IDYES), &yes);
             GetWindowRect(GetDlgItem(box, IDNO), &no);
             int mid = (yes.top + yes.bottom) / 2;
             // Reads the outermost left column at half height, where the ring or the raised edge
             // is drawn.
             yesEdge = vp::GetScreenPixel(yes.left, mid);
             noEdge = vp::GetScreenPixel(no.left, mid);
         },
         [] {}});
    EXPECT_EQ(MessageBoxA(m_owner, "続けますか?", "題", MB_YESNO | MB_DEFBUTTON2), IDNO)
        << "no more input dismisses a yes/no box with No";
    EXPECT_EQ(noEdge, GetSysColor(COLOR_WINDOWFRAME)) << "the default button is ringed";
    EXPECT_EQ(yesEdge, GetSysColor(COLOR_3DLIGHT)) << "the other one starts with the raised edge's light line";
}

TEST_F(MessageBoxWindowTest, BoxFitsItsTextIsCentredOnTheOwnerAndShowsItsIcon) {
    RECT shortBox{}, longBox{};
    int red = 0;
    // The two steps serve two boxes in turn. Return in the first step closes the short box, so the
    // second step finds the long one active.
    Act({[&] {
             GetWindowRect(GetActiveWindow(), &shortBox);
             Press(VK_RETURN);
         },
         [&] {
             HWND box = GetActiveWindow();
             GetWindowRect(box, &longBox);
             // Counts the pixels of exactly this red over the whole box, so the test needn't know
             // where the icon is placed.
             for (int y = longBox.top; y < longBox.bottom; ++y)
                 for (int x = longBox.left; x < longBox.right; ++x)
                     if (vp::GetScreenPixel(x, y) == RGB(204, 0, 0)) ++red;
             Press(VK_RETURN);
         }});
    EXPECT_EQ(MessageBoxA(m_owner, "短い", "題", MB_OK), IDOK);
    EXPECT_EQ(MessageBoxA(m_owner, "ずっと長い文章の一行目です。\n二行目\n三行目", "題", MB_OK | MB_ICONERROR),
              IDOK);
    EXPECT_GT(longBox.right - longBox.left, shortBox.right - shortBox.left);
    EXPECT_GT(longBox.bottom - longBox.top, shortBox.bottom - shortBox.top) << "three lines need more height";
    // Halving an odd width or height rounds, so the centre may be one pixel off.
    EXPECT_NEAR((longBox.left + longBox.right) / 2, 400, 1) << "centred on the owner";
    EXPECT_NEAR((longBox.top + longBox.bottom) / 2, 280, 1);
    EXPECT_GT(red, 200) << "the error icon's red disc";
}

TEST_F(MessageBoxWindowTest, BoxNearTheScreenEdgeStaysOnTheScreen) {
    // The owner's centre is now at (-200, -100), so a box simply centred on it would start outside
    // the screen.
    SetWindowPos(m_owner, nullptr, -500, -300, 600, 400, SWP_NOZORDER);
    RECT box{};
    Act({[&] {
        GetWindowRect(GetActiveWindow(), &box);
        Press(VK_ESCAPE);
    }});
    EXPECT_EQ(MessageBoxA(m_owner, "端", "題", MB_OKCANCEL), IDCANCEL);
    EXPECT_EQ(StepsTaken(), 1u);
    EXPECT_GE(box.left, 0);
    EXPECT_GE(box.top, 0);
}

TEST_F(MessageBoxWindowTest, ControlsOfTheDisabledOwnerTakeNoClicks) {
    HWND child = vptest::MakeWindow("Recorder", WS_CHILD | WS_VISIBLE, 10, 10, 100, 60, m_owner);
    // Inside the control, below the owner's caption.
    POINT inside{20, 20};
    ClientToScreen(m_owner, &inside);
    ASSERT_EQ(WindowFromPoint(inside), child);
    Act({[inside] {
             vptest::MessageLog().clear();
             ClickAt(inside);
         },
         [] { Press(VK_ESCAPE); }});
    EXPECT_EQ(MessageBoxA(m_owner, "確認", "題", MB_OKCANCEL), IDCANCEL);
    for (const vptest::LoggedMessage& message : vptest::Logged({WM_LBUTTONDOWN, WM_LBUTTONUP})) {
        EXPECT_NE(message.hwnd, child) << "the box's owner waits, its controls too";
    }
    // Once the box is gone the control takes clicks again.
    vptest::MessageLog().clear();
    ClickAt(inside);
    vp::PumpMessages();
    EXPECT_EQ(vptest::Logged({WM_LBUTTONDOWN}).size(), 1u);
}

TEST_F(MessageBoxWindowTest, MnemonicLetterPressesItsButton) {
    // The bare letter is enough, without Alt held down.
    Act({[] { Press('N'); }});
    EXPECT_EQ(MessageBoxA(m_owner, "上書きしますか?", "題", MB_YESNOCANCEL), IDNO);
}

}  // namespace
