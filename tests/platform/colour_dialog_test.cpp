// The colour dialog: answered headless by the modal driver, which records
// what the dialog opened with; and shown to a person, who picks a swatch
// with the pointer and confirms or cancels with the keys.
#include <gtest/gtest.h>
#include <vplatform/input.h>
#include <vplatform/modal_driver.h>
#include <vplatform/screen.h>

#include <functional>
#include <vector>

namespace {

// Three different components, so a swap of red and blue cannot pass unseen: as a COLORREF this is
// 0x00EFCDAB, while the request text reads ABCDEF.
constexpr COLORREF kInitial = RGB(0xAB, 0xCD, 0xEF);

class ColourDialogTest : public ::testing::Test {
protected:
    // The driver is shared by all tests, so answers, requests and failures left by an earlier one
    // are dropped first. The structure is then filled so that ChooseColorA accepts it as it
    // stands; a test changes only the field it is about.
    void SetUp() override {
        Driver().ClearAnswers();
        Driver().ClearRequests();
        Driver().ClearFailure();
        Driver().SetCallback(nullptr);
        Driver().SetInteractive(false);
        // The dialog expects exactly 16 custom colours. Each gets its own shade of red, so a wrong
        // order or count shows when the request is compared.
        for (int i = 0; i < 16; ++i) m_custom[i] = RGB(i, 0, 0);
        m_cc.lStructSize = sizeof m_cc;
        m_cc.rgbResult = kInitial;
        m_cc.lpCustColors = m_custom;
        m_cc.Flags = CC_RGBINIT | CC_FULLOPEN;
    }
    void TearDown() override {
        Driver().SetInteractive(false);
        // The idle callback set by Act captures the fixture, so it must be removed before the
        // fixture is destroyed.
        vp::SetIdleWait(nullptr);
    }
    static vp::ModalDriver& Driver() { return vp::GetModalDriver(); }
    // Answers have to be queued before ChooseColorA is called, because the headless dialog takes
    // one during the call. The colour matters only for the word "colour"; "cancel" leaves it at 0.
    static void Queue(const char* word, COLORREF colour = 0) {
        Driver().QueueAnswer(vp::ModalAnswer{word, "", colour, 0});
    }

    COLORREF m_custom[16] = {};
    CHOOSECOLORA m_cc{};
};

TEST_F(ColourDialogTest, AnsweredColourIsTheResultAndCancelKeepsTheColour) {
    Queue("colour", RGB(0x12, 0x34, 0x56));
    EXPECT_TRUE(ChooseColorA(&m_cc));
    EXPECT_EQ(m_cc.rgbResult, RGB(0x12, 0x34, 0x56));

    Queue("cancel");
    EXPECT_FALSE(ChooseColorA(&m_cc));
    EXPECT_EQ(m_cc.rgbResult, RGB(0x12, 0x34, 0x56)) << "a cancelled dialog leaves the colour";
    // A cancel and a failure both return FALSE; only the zero here tells them apart.
    EXPECT_EQ(CommDlgExtendedError(), 0u) << "cancelling is no error";
    EXPECT_FALSE(Driver().HasFailure());
}

TEST_F(ColourDialogTest, RequestShowsTheInitialColourFlagsAndCustomColours) {
    // Makes the custom colours differ from what SetUp stored, so the request must have read the
    // array at the time of the call.
    m_custom[0] = kInitial;
    Queue("cancel");
    ChooseColorA(&m_cc);
    // Without CC_RGBINIT the dialog opens on black.
    m_cc.Flags = CC_FULLOPEN;
    Queue("cancel");
    ChooseColorA(&m_cc);

    ASSERT_EQ(Driver().Requests().size(), 2u);
    const vp::ModalRequest& first = Driver().Requests()[0];
    EXPECT_EQ(first.kind, "colour");
    EXPECT_EQ(first.text, "ABCDEF") << "red, green, blue as a script writes them";
    EXPECT_EQ(first.flags, static_cast<unsigned>(CC_RGBINIT | CC_FULLOPEN));
    EXPECT_EQ(first.colours, std::vector<COLORREF>(m_custom, m_custom + 16));
    // rgbResult still holds ABCDEF here, so the black comes from the missing CC_RGBINIT flag
    // alone.
    EXPECT_EQ(Driver().Requests()[1].text, "000000");
    EXPECT_EQ(Driver().Requests()[1].flags, static_cast<unsigned>(CC_FULLOPEN));
}

TEST_F(ColourDialogTest, AnswerThatIsNoColourIsAFailure) {
    Queue("ok");
    EXPECT_FALSE(ChooseColorA(&m_cc));
    EXPECT_EQ(m_cc.rgbResult, kInitial);
    EXPECT_EQ(Driver().Failure(), "colour dialog \"ABCDEF\": answer \"ok\" does not fit");
    EXPECT_EQ(Driver().PendingAnswers(), 1u) << "the answer stays for the question it fits";

    // The refused "ok" is still queued and the failure still recorded; both must go so that the
    // next call meets an empty queue.
    Driver().ClearAnswers();
    Driver().ClearFailure();
    EXPECT_FALSE(ChooseColorA(&m_cc));
    EXPECT_EQ(Driver().Failure(), "colour dialog \"ABCDEF\" has no answer");
}

TEST_F(ColourDialogTest, MissingCustomColoursOrWrongSizeFailBeforeAsking) {
    m_cc.lpCustColors = nullptr;
    EXPECT_FALSE(ChooseColorA(&m_cc));
    EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(CDERR_INITIALIZATION));
    // The first fault is repaired before the next is made, so the second error can come only from
    // the size.
    m_cc.lpCustColors = m_custom;
    m_cc.lStructSize = 12;
    EXPECT_FALSE(ChooseColorA(&m_cc));
    EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(CDERR_STRUCTSIZE));
    // Neither call reached the driver, so a faulty structure uses up no queued answer.
    EXPECT_TRUE(Driver().Requests().empty());
}

// A person at the interactive dialog: each idle wait of its message loop
// runs the next step; without steps no more input comes.
class PersonAtTheDialog : public ColourDialogTest {
protected:
    // Call this before ChooseColorA, which blocks until the dialog closes; the steps run from
    // inside that call. The callback returns false once the steps are used up, which tells the
    // waiting loop that no input will follow.
    void Act(std::vector<std::function<void()>> steps) {
        m_steps = std::move(steps);
        m_next = 0;
        Driver().SetInteractive(true);
        vp::SetIdleWait([this] {
            if (m_next >= m_steps.size()) return false;
            // m_next moves on before the step runs, so a step that leads to another idle wait does
            // not start itself again.
            m_steps[m_next++]();
            return true;
        });
    }
    // The chooser's window and the screen points in it that show `colour`.
    static std::vector<POINT> PointsShowing(COLORREF colour) {
        // Scans row by row, so the first point is the topmost and, in its row, the leftmost, and
        // the middle one lies in a middle row of a lone swatch. It relies on the chooser being the
        // active window, so it is useful only inside a step.
        std::vector<POINT> points;
        HWND chooser = GetActiveWindow();
        RECT rect{};
        GetWindowRect(chooser, &rect);
        for (int y = rect.top; y < rect.bottom; ++y)
            for (int x = rect.left; x < rect.right; ++x)
                if (vp::GetScreenPixel(x, y) == colour) points.push_back(POINT{x, y});
        return points;
    }
    // Only puts the input in; the dialog's own loop handles it after the step has returned.
    static void Press(UINT key) {
        vp::InputKeyDown(key);
        vp::InputKeyUp(key);
    }
    static void ClickAt(POINT point) {
        vp::InputPointerMove(point.x, point.y);
        vp::InputButtonDown(vp::MouseButton::Left);
        vp::InputButtonUp(vp::MouseButton::Left);
    }

    std::vector<std::function<void()>> m_steps;
    size_t m_next = 0;
};

TEST_F(PersonAtTheDialog, ClickingACustomColourAndEnterChooseIt) {
    constexpr COLORREF kMine = RGB(7, 130, 200);
    m_custom[5] = kMine;
    size_t before = 0;
    size_t after = 0;
    // Two steps are needed: the click is handled and the preview repainted only after the first
    // has returned, so the second count has to wait for the next idle moment.
    Act({[&] {
             std::vector<POINT> swatch = PointsShowing(kMine);
             before = swatch.size();
             ASSERT_FALSE(swatch.empty()) << "the custom colour is shown";
             ClickAt(swatch[swatch.size() / 2]);
         },
         [&] {
             // The preview now shows it too.
             after = PointsShowing(kMine).size();
             Press(VK_RETURN);
         }});
    EXPECT_TRUE(ChooseColorA(&m_cc));
    EXPECT_EQ(m_cc.rgbResult, kMine);
    // The swatch alone is counted before, swatch and preview together after. A swatch of 300
    // points would need more than 1200 in the second count.
    EXPECT_GT(after, before * 4);
    ASSERT_EQ(Driver().Requests().size(), 1u);
    EXPECT_EQ(Driver().Requests()[0].kind, "colour");
    EXPECT_EQ(FindWindowExA(nullptr, nullptr, "VpColourChooser", nullptr), nullptr) << "the dialog is gone";
}

TEST_F(PersonAtTheDialog, EscapeCancelsAndTheInitialColourIsPreviewed) {
    size_t shown = 0;
    Act({[&] {
        shown = PointsShowing(kInitial).size();
        Press(VK_ESCAPE);
    }});
    EXPECT_FALSE(ChooseColorA(&m_cc));
    EXPECT_EQ(m_cc.rgbResult, kInitial);
    // The initial colour is not among the custom colours here, so a count this large must come
    // from the preview.
    EXPECT_GT(shown, 1000u) << "the preview fills with the colour the dialog opened on";
}

TEST_F(PersonAtTheDialog, DoubleClickOnABasicColourConfirmsIt) {
    Act({[&] {
        std::vector<POINT> red = PointsShowing(RGB(255, 0, 0));
        ASSERT_FALSE(red.empty());
        vp::InputPointerMove(red[0].x, red[0].y);
        vp::InputButtonDown(vp::MouseButton::Left);
        vp::InputButtonUp(vp::MouseButton::Left);
        // The double-click takes the place of the second press, as in the Windows order of down,
        // up, double-click, up; a plain second press would only select again.
        vp::InputDoubleClick(vp::MouseButton::Left);
        vp::InputButtonUp(vp::MouseButton::Left);
    }});
    EXPECT_TRUE(ChooseColorA(&m_cc));
    EXPECT_EQ(m_cc.rgbResult, RGB(255, 0, 0));
}

TEST_F(PersonAtTheDialog, PersonAnswersEvenWithAnAnswerQueued) {
    // Interactive mode shows the dialog whatever is queued; the queued
    // answer is left for a later headless question.
    Act({[] { Press(VK_ESCAPE); }});
    Queue("colour", RGB(1, 1, 1));
    EXPECT_FALSE(ChooseColorA(&m_cc));
    EXPECT_EQ(m_cc.rgbResult, kInitial);
    // The single step ran, so Escape came from the person and not from the queue.
    EXPECT_EQ(m_next, 1u) << "the dialog was shown to the person";
    EXPECT_EQ(Driver().PendingAnswers(), 1u);
}

}  // namespace
