// The colour dialog: answered headless by the modal driver, which records
// what the dialog opened with; and shown to a person, who picks a swatch
// with the pointer and confirms or cancels with the keys, and in the full
// part types the colour's fields, points at the hue–saturation field and
// the luminance bar, and adds to the custom colours.
#include <gtest/gtest.h>
#include <vplatform/input.h>
#include <vplatform/modal_driver.h>
#include <vplatform/screen.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "dialogs/colour_chooser.h"
#include "dialogs/colour_mixer.h"

namespace {

// Red, green and blue all differ, so a swapped order would show. In decimal they are 171, 205 and
// 239.
constexpr COLORREF kInitial = RGB(0xAB, 0xCD, 0xEF);

// Prepares the call structure and resets the modal driver, which is one object shared by all
// tests: an answer, request or failure left by one would otherwise show up in the next.
class ColourDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        Driver().ClearAnswers();
        Driver().ClearRequests();
        Driver().ClearFailure();
        Driver().SetCallback(nullptr);
        Driver().SetInteractive(false);
        // Every slot gets its own colour, slot 2 for example RGB(2, 0, 0), so a test can tell
        // which slot was written and which were left alone.
        for (int i = 0; i < 16; ++i) m_custom[i] = RGB(i, 0, 0);
        m_cc.lStructSize = sizeof m_cc;
        m_cc.rgbResult = kInitial;
        // The dialog works on this array itself, so tests can read added colours from it even
        // while the dialog is open.
        m_cc.lpCustColors = m_custom;
        m_cc.Flags = CC_RGBINIT | CC_FULLOPEN;
    }
    void TearDown() override {
        Driver().SetInteractive(false);
        // The idle wait set by Act holds a pointer to the fixture, so it must be removed before
        // the fixture is destroyed.
        vp::SetIdleWait(nullptr);
    }
    static vp::ModalDriver& Driver() { return vp::GetModalDriver(); }
    // The word says what kind of answer it is; the colour matters only to an answer that carries
    // one.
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
    // ChooseColorA returns FALSE for a cancel and for an error alike; the extended error is what
    // separates them.
    EXPECT_EQ(CommDlgExtendedError(), 0u) << "cancelling is no error";
    EXPECT_FALSE(Driver().HasFailure());
}

TEST_F(ColourDialogTest, RequestShowsTheInitialColourFlagsAndCustomColours) {
    // Changed after SetUp, so the request must show the array as it stands when the dialog is
    // asked for.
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
    EXPECT_EQ(Driver().Requests()[1].text, "000000");
    EXPECT_EQ(Driver().Requests()[1].flags, static_cast<unsigned>(CC_FULLOPEN));
}

TEST_F(ColourDialogTest, AnswerThatIsNoColourIsAFailure) {
    Queue("ok");
    EXPECT_FALSE(ChooseColorA(&m_cc));
    EXPECT_EQ(m_cc.rgbResult, kInitial);
    EXPECT_EQ(Driver().Failure(), "colour dialog \"ABCDEF\": answer \"ok\" does not fit");
    EXPECT_EQ(Driver().PendingAnswers(), 1u) << "the answer stays for the question it fits";

    // The unfitting answer is still queued and the failure still recorded. Both are cleared so
    // that the next call meets an empty queue and its own message can be seen.
    Driver().ClearAnswers();
    Driver().ClearFailure();
    EXPECT_FALSE(ChooseColorA(&m_cc));
    EXPECT_EQ(Driver().Failure(), "colour dialog \"ABCDEF\" has no answer");
}

TEST_F(ColourDialogTest, MissingCustomColoursOrWrongSizeFailBeforeAsking) {
    m_cc.lpCustColors = nullptr;
    EXPECT_FALSE(ChooseColorA(&m_cc));
    EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(CDERR_INITIALIZATION));
    // The array is put back first, so that the structure's size is the only thing wrong in the
    // second call.
    m_cc.lpCustColors = m_custom;
    m_cc.lStructSize = 12;
    EXPECT_FALSE(ChooseColorA(&m_cc));
    EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(CDERR_STRUCTSIZE));
    // Both calls were refused on their arguments, before the driver recorded any question.
    EXPECT_TRUE(Driver().Requests().empty());
}

// A person at the interactive dialog: each idle wait of its message loop
// runs the next step; without steps no more input comes.
class PersonAtTheDialog : public ColourDialogTest {
protected:
    // Only stores the steps; they run later, inside ChooseColorA, one for each idle wait. Input
    // made by one step is therefore handled before the next step starts, which is why tests read a
    // result in the step after the one that caused it. Variables the steps capture by reference
    // must live until ChooseColorA returns.
    void Act(std::vector<std::function<void()>> steps) {
        m_steps = std::move(steps);
        m_next = 0;
        Driver().SetInteractive(true);
        vp::SetIdleWait([this] {
            // False tells the message loop that no more input will come.
            if (m_next >= m_steps.size()) return false;
            // The index moves on before the step runs, so a wait nested inside a step would go on
            // to the next one and not repeat it.
            m_steps[m_next++]();
            return true;
        });
    }
    // The chooser's window and the screen points in it that show `colour`.
    static std::vector<POINT> PointsShowing(COLORREF colour) {
        std::vector<POINT> points;
        HWND chooser = GetActiveWindow();
        RECT rect{};
        GetWindowRect(chooser, &rect);
        // Goes row by row from the top and wants an exact match. In the resulting list the middle
        // entry of a solid swatch lies about halfway down it, away from its edges.
        for (int y = rect.top; y < rect.bottom; ++y)
            for (int x = rect.left; x < rect.right; ++x)
                if (vp::GetScreenPixel(x, y) == colour) points.push_back(POINT{x, y});
        return points;
    }
    static void Press(UINT key) {
        vp::InputKeyDown(key);
        vp::InputKeyUp(key);
    }
    static void ClickAt(POINT point) {
        vp::InputPointerMove(point.x, point.y);
        vp::InputButtonDown(vp::MouseButton::Left);
        vp::InputButtonUp(vp::MouseButton::Left);
    }

    // The point is passed by value and converted in place, from the client coordinates of the
    // active window, which is the dialog while a step runs.
    static POINT ScreenPoint(POINT client) {
        ClientToScreen(GetActiveWindow(), &client);
        return client;
    }
    static std::string FieldText(int id) {
        char text[16] = "";
        GetDlgItemTextA(GetActiveWindow(), id, text, sizeof text);
        return text;
    }
    // The order is hue, saturation, luminance, each on a scale from 0 to 240. Pure red reads 0,
    // 240, 120.
    static std::vector<std::string> HlsFields() {
        return {FieldText(vp::impl::kChooserHueId), FieldText(vp::impl::kChooserSatId),
                FieldText(vp::impl::kChooserLumId)};
    }
    static std::vector<std::string> RgbFields() {
        return {FieldText(vp::impl::kChooserRedId), FieldText(vp::impl::kChooserGreenId),
                FieldText(vp::impl::kChooserBlueId)};
    }
    static POINT CentreOf(HWND control) {
        RECT rect{};
        GetWindowRect(control, &rect);
        return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    }
    static void ClickControl(int id) { ClickAt(CentreOf(GetDlgItem(GetActiveWindow(), id))); }
    // A key reaches the window that has the focus when it is pressed, so
    // clicking into a field and typing there are two steps.
    static void RubOutAndType(const char* digits) {
        // End puts the caret behind the last digit, and three rubouts clear a value of up to three
        // digits. Extra ones on a shorter value find nothing to remove.
        Press(VK_END);
        for (int i = 0; i < 3; ++i) Press(VK_BACK);
        for (const char* at = digits; *at; ++at) vp::InputChar(static_cast<unsigned char>(*at));
    }
    // A drag's press is taken, and the pointer captured, before it moves on.
    static void PressAt(POINT point) {
        vp::InputPointerMove(point.x, point.y);
        vp::InputButtonDown(vp::MouseButton::Left);
    }
    static void ReleaseAt(POINT point) {
        // The move comes before the release, so the drag ends at this point and not where the
        // press was.
        vp::InputPointerMove(point.x, point.y);
        vp::InputButtonUp(vp::MouseButton::Left);
    }
    static bool Shown(int id) { return IsWindowVisible(GetDlgItem(GetActiveWindow(), id)) != FALSE; }

    std::vector<std::function<void()>> m_steps;
    // Also the number of steps that have run, which a test can check to know the dialog was really
    // shown.
    size_t m_next = 0;
};

TEST_F(PersonAtTheDialog, ClickingACustomColourAndEnterChooseIt) {
    constexpr COLORREF kMine = RGB(7, 130, 200);
    m_custom[5] = kMine;
    size_t before = 0;
    size_t after = 0;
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
    // The swatch still shows the colour and the preview is added to it. The preview is much larger
    // than a swatch, so a mere change at the swatch's edge would not pass.
    EXPECT_GT(after, before * 4);
    ASSERT_EQ(Driver().Requests().size(), 1u);
    EXPECT_EQ(Driver().Requests()[0].kind, "colour");
    // Looks among the top-level windows for the chooser's class.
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
    EXPECT_GT(shown, 1000u) << "the preview fills with the colour the dialog opened on";
}

TEST_F(PersonAtTheDialog, DoubleClickOnABasicColourConfirmsIt) {
    Act({[&] {
        // The swatch, left of the full part's field, which shows red too.
        std::vector<POINT> red = PointsShowing(RGB(255, 0, 0));
        ASSERT_FALSE(red.empty());
        // The leftmost red point belongs to the swatch.
        POINT swatch = *std::min_element(red.begin(), red.end(), [](POINT a, POINT b) { return a.x < b.x; });
        vp::InputPointerMove(swatch.x, swatch.y);
        vp::InputButtonDown(vp::MouseButton::Left);
        vp::InputButtonUp(vp::MouseButton::Left);
        // The second press of a pair arrives as a double click, so the whole sequence is down, up,
        // double click, up.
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
    // One step ran, so the queued colour did not answer in the person's place.
    EXPECT_EQ(m_next, 1u) << "the dialog was shown to the person";
    EXPECT_EQ(Driver().PendingAnswers(), 1u);
}

using Fields = std::vector<std::string>;
using vp::impl::kChooserBlueId;
using vp::impl::kChooserGreenId;
using vp::impl::kChooserHueId;
using vp::impl::kChooserLumId;
using vp::impl::kChooserRedId;
using vp::impl::kChooserSatId;

// Types into both groups of fields and reads the other group after each change. Each reading is
// taken at the start of the following step, when the typed keys have been handled.
TEST_F(PersonAtTheDialog, TypedFieldsFollowEachOtherAndTheSampleShowsTheColour) {
    Fields opened, fromRgb, fromLum, fromHue, tooLarge;
    size_t sampled = 0;
    Act({[&] {
             opened = HlsFields();
             ClickControl(kChooserRedId);
         },
         [] { RubOutAndType("255"); }, [] { ClickControl(kChooserGreenId); }, [] { RubOutAndType("0"); },
         [] { ClickControl(kChooserBlueId); }, [] { RubOutAndType("0"); },
         [&] {
             // Red 255 with green and blue 0 is hue 0, full saturation 240 and luminance 120, the
             // middle of its scale.
             fromRgb = HlsFields();
             ClickControl(kChooserLumId);
         },
         [] { RubOutAndType("60"); },
         [&] {
             // Luminance 60 is a quarter of the scale. At full saturation the strongest component
             // is then half of 255, which rounds to 128, and the others are 0.
             fromLum = RgbFields();
             ClickControl(kChooserHueId);
         },
         [] { RubOutAndType("80"); },
         [&] {
             // Hue 80 is a third of the way round the 240 scale, from red to green, so the 128
             // moves from the red field to the green one.
             fromHue = RgbFields();
             sampled = PointsShowing(RGB(0, 128, 0)).size();
             ClickControl(kChooserSatId);
         },
         [] { RubOutAndType("999"); },
         [&] {
             tooLarge = HlsFields();
             Press(VK_RETURN);
         }});
    EXPECT_TRUE(ChooseColorA(&m_cc));
    // From 171, 205, 239: the largest and smallest add up to 410 of 510, which is luminance 193.
    // Their difference of 68 over the remaining 100 is saturation 163. Blue is largest and green
    // lies halfway between the other two, which gives hue 140.
    EXPECT_EQ(opened, (Fields{"140", "163", "193"})) << "the fields open on the initial colour";
    EXPECT_EQ(fromRgb, (Fields{"0", "240", "120"}));
    EXPECT_EQ(fromLum, (Fields{"128", "0", "0"}));
    EXPECT_EQ(fromHue, (Fields{"0", "128", "0"}));
    EXPECT_GT(sampled, 1000u) << "the sample shows the typed colour";
    EXPECT_EQ(tooLarge, (Fields{"80", "240", "60"})) << "a value past the scale is taken as its end";
    // Saturation was already 240, so 999 taken as 240 ends on the same green.
    EXPECT_EQ(m_cc.rgbResult, RGB(0, 128, 0));
}

TEST_F(PersonAtTheDialog, FieldAndLuminanceBarSetTheColourByPointer) {
    // Both rectangles are in the dialog's client coordinates, so every point goes through
    // ScreenPoint before the pointer moves there.
    const RECT field = vp::impl::kMixerField;
    const RECT bar = vp::impl::kMixerLumBar;
    int barX = (bar.left + bar.right) / 2;
    Fields fromField, fromBarTop, fromBarBottom;
    Act({[&] { PressAt(ScreenPoint(POINT{(field.left + field.right) / 2, (field.top + field.bottom) / 2})); },
         // Dragged past the field's top left corner: the reddest, most saturated hue.
         [&] { ReleaseAt(ScreenPoint(POINT{field.left - 20, field.top - 20})); },
         [&] {
             fromField = HlsFields();
             // A rectangle's bottom is exclusive, so the last row of the bar is one above it.
             PressAt(ScreenPoint(POINT{barX, bar.bottom - 1}));
         },
         [&] { ReleaseAt(ScreenPoint(POINT{barX, bar.top - 30})); },
         [&] {
             fromBarTop = RgbFields();
             ClickAt(ScreenPoint(POINT{barX, bar.bottom - 1}));
         },
         [&] {
             fromBarBottom = RgbFields();
             Press(VK_ESCAPE);
         }});
    EXPECT_FALSE(ChooseColorA(&m_cc));
    // 193 is the luminance of the initial colour; the field sets only hue and saturation.
    EXPECT_EQ(fromField, (Fields{"0", "240", "193"})) << "the luminance stays as it was";
    EXPECT_EQ(fromBarTop, (Fields{"255", "255", "255"}));
    // The lowest row must give exactly luminance 0, which is black for any hue.
    EXPECT_EQ(fromBarBottom, (Fields{"0", "0", "0"}));
}

// Adds three colours. The first two fill slots 0 and 1 in turn; the third goes to slot 5, because
// that slot's colour was picked just before.
TEST_F(PersonAtTheDialog, AddedColoursGoIntoTheCustomColoursInTurn) {
    constexpr COLORREF kMine = RGB(7, 130, 200);
    m_custom[5] = kMine;
    std::vector<COLORREF> whileOpen;
    Act({[] { ClickControl(kChooserRedId); }, [] { RubOutAndType("10"); },
         [] { ClickControl(vp::impl::kChooserAddId); }, [] { ClickControl(kChooserRedId); },
         [] { RubOutAndType("20"); }, [] { ClickControl(vp::impl::kChooserAddId); },
         [&] {
             // Copied while the dialog is open, to show that an added colour is written to the
             // caller's array at once and not on closing.
             whileOpen.assign(m_custom, m_custom + 16);
             // A custom colour picked is the one the next added replaces.
             std::vector<POINT> swatch = PointsShowing(kMine);
             ASSERT_FALSE(swatch.empty());
             // Picking the swatch also makes its colour the current one, so setting blue to 0
             // below turns 7, 130, 200 into 7, 130, 0.
             ClickAt(*std::min_element(swatch.begin(), swatch.end(), [](POINT a, POINT b) { return a.x < b.x; }));
         },
         [] { ClickControl(kChooserBlueId); }, [] { RubOutAndType("0"); },
         [] { ClickControl(vp::impl::kChooserAddId); }, [] { Press(VK_ESCAPE); }});
    EXPECT_FALSE(ChooseColorA(&m_cc));
    // Only red was typed; green and blue are still those of the initial colour.
    EXPECT_EQ(whileOpen[0], RGB(10, 0xCD, 0xEF));
    EXPECT_EQ(whileOpen[1], RGB(20, 0xCD, 0xEF));
    EXPECT_EQ(whileOpen[2], RGB(2, 0, 0)) << "the rest stay";
    EXPECT_EQ(m_custom[5], RGB(7, 130, 0));
    EXPECT_EQ(m_custom[0], RGB(10, 0xCD, 0xEF)) << "added colours stay, whether or not the dialog is confirmed";
    // The slot after the replaced one must not be touched.
    EXPECT_EQ(m_custom[6], RGB(6, 0, 0));
    // Cancelling keeps the result colour although the custom colours have changed.
    EXPECT_EQ(m_cc.rgbResult, kInitial);
}

TEST_F(PersonAtTheDialog, DefineCustomColoursOpensTheFullPart) {
    m_cc.Flags = CC_RGBINIT;
    // These start at values the checks below reject, so a step that never ran fails the test.
    bool shownBefore = true;
    bool shownAfter = false;
    bool buttonEnabledAfter = true;
    LONG widthBefore = 0;
    LONG widthAfter = 0;
    auto clientWidth = [] {
        RECT client{};
        GetClientRect(GetActiveWindow(), &client);
        // A client rectangle starts at 0, so its right edge is its width.
        return client.right;
    };
    Act({[&] {
             // Joined by "or", so that either control showing early is caught; the check after the
             // click uses "and", since all of them must appear.
             shownBefore = Shown(vp::impl::kChooserHueId) || Shown(vp::impl::kChooserAddId);
             widthBefore = clientWidth();
             ClickControl(vp::impl::kChooserDefineId);
         },
         [&] {
             shownAfter = Shown(vp::impl::kChooserHueId) && Shown(vp::impl::kChooserBlueId) &&
                          Shown(vp::impl::kChooserAddId);
             widthAfter = clientWidth();
             buttonEnabledAfter = IsWindowEnabled(GetDlgItem(GetActiveWindow(), vp::impl::kChooserDefineId));
             ClickControl(kChooserHueId);
         },
         [] { RubOutAndType("0"); }, [] { ClickControl(kChooserSatId); }, [] { RubOutAndType("240"); },
         [] { ClickControl(kChooserLumId); }, [] { RubOutAndType("120"); },
         [] { Press(VK_RETURN); }});
    EXPECT_TRUE(ChooseColorA(&m_cc));
    EXPECT_FALSE(shownBefore) << "without CC_FULLOPEN the dialog opens without its full part";
    EXPECT_TRUE(shownAfter);
    // The window itself has to grow to make room, not just show the controls.
    EXPECT_GT(widthAfter, widthBefore + 200);
    EXPECT_FALSE(buttonEnabledAfter) << "the part, once open, stays open";
    // Hue 0, saturation 240 and luminance 120 were typed, which is pure red, so the newly opened
    // fields do set the colour.
    EXPECT_EQ(m_cc.rgbResult, RGB(255, 0, 0));
}

TEST_F(PersonAtTheDialog, PreventFullOpenDisablesDefineCustomColours) {
    m_cc.Flags = CC_RGBINIT | CC_PREVENTFULLOPEN;
    // Both start as true, the opposite of what is expected, so they pass only if the steps really
    // ran.
    bool enabled = true;
    bool shown = true;
    Act({[&] {
             enabled = IsWindowEnabled(GetDlgItem(GetActiveWindow(), vp::impl::kChooserDefineId));
             // The button is clicked although it is disabled; the next step checks that this
             // opened nothing.
             ClickControl(vp::impl::kChooserDefineId);
         },
         [&] {
             shown = Shown(vp::impl::kChooserHueId);
             Press(VK_ESCAPE);
         }});
    EXPECT_FALSE(ChooseColorA(&m_cc));
    EXPECT_FALSE(enabled);
    EXPECT_FALSE(shown);
}

}  // namespace
