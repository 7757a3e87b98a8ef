// The coordinate edit control over a placeholder static of a host window,
// driven with typed characters, arrow keys and clicks on its "#" button,
// the notation menu answered by the modal driver.
#include "ui/LatLonEdit.h"

#include "HostServices.h"
#include "model/PluginIds.h"
#include "res/resource.h"

#include <PluginIf.h>
#include <gtest/gtest.h>
#include <vplatform/input.h>
#include <vplatform/modal_driver.h>
#include <vplatform/screen.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// Drives the coordinate edit control the way a user would and checks what it shows, stores and
// paints. The fixture opens a fresh profile and a visible host window, Make puts a control over a
// placeholder there, and the input helpers send characters, keys and clicks, pumping messages
// after each event so that its effects are in place before the next. Results are read back from
// the child windows' text, focus and selection, from the profile, from screen pixels and from the
// requests the modal driver recorded. The driver and the profile host are shared by the whole
// process, so state has to be cleared between tests, and an answer has to be queued before the
// click that opens the menu.
constexpr int kPlaceholderId = 23310;
constexpr UINT kPluginId = 7;
// Same form as Asked returns for a message box: flags, a colon, then the text. 48 is 0x30,
// MB_ICONWARNING with the plain OK button.
const char kInvalid[] = "48:数値が不正です.";  // MB_ICONWARNING

class LatLonEditTest : public ::testing::Test {
protected:
    // The profile is open before any control exists, because a control takes its notation from
    // there. A failed ASSERT here makes gtest skip the test body, but TearDown still runs.
    void SetUp() override {
        g_pluginId = kPluginId;
        // mkdtemp overwrites the six X's in place, so the string must be writable and is copied to
        // m_folder only after the call.
        std::string pattern = (std::filesystem::temp_directory_path() / "velmora-latlon-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
        std::string error;
        ASSERT_TRUE(g_host.Profiles().OpenProfile(kPluginId, "Draw.hpl", ProfilePath().string(), &error)) << error;
        // The driver outlives each test; requests or answers left by an earlier one would be
        // counted or consumed here.
        vp::GetModalDriver().ClearRequests();
        vp::GetModalDriver().ClearAnswers();
        ASSERT_TRUE(m_parent.CreateEx(0, nullptr, "host", WS_POPUP | WS_VISIBLE, RECT{40, 60, 440, 160}, nullptr, 0));
    }

    void TearDown() override {
        // The control goes first, while its host window and the profile's folder are still there
        // for anything it does on the way out.
        m_edit.reset();
        m_parent.DestroyWindow();
        std::error_code ignored;
        // With an error_code the removal reports failure instead of throwing out of TearDown.
        std::filesystem::remove_all(m_folder, ignored);
    }

    std::filesystem::path ProfilePath() const { return m_folder / "draw.ini"; }

    // A fresh control over a fresh placeholder; notation -1 leaves the
    // profile as it is.
    CLatLonEdit& Make(bool isLat, int notation = -1) {
        // The old control must be gone before the profile is written, or the notation it stores
        // could replace the one set below. It also frees the placeholder's id, which the control
        // takes over, for the new static.
        m_edit.reset();
        if (notation >= 0) {
            // Latitude and longitude have a key each. Writing before the constructor runs means
            // the new control finds this notation.
            HPI_WriteProfileInt(kPluginId, isLat ? "LatLonEditLat" : "LatLonEditLon", notation);
        }
        ::CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 10, 10, 300, 40, m_parent.m_hWnd,
                          reinterpret_cast<HMENU>(static_cast<uintptr_t>(kPlaceholderId)), nullptr, nullptr);
        m_edit = std::make_unique<CLatLonEdit>(isLat);
        // EXPECT, not ASSERT, since ASSERT can only be used in a function returning void. The
        // reference returned stays valid until the next Make or m_edit.reset().
        EXPECT_TRUE(m_edit->AttachPlaceholder(kPlaceholderId, &m_parent));
        EXPECT_EQ(m_edit->GetDlgCtrlID(), kPlaceholderId);
        vp::PumpMessages();
        return *m_edit;
    }

    // Relies on the edit fields having consecutive ids from IDC_LATLON_DEG. Index 0 is the
    // degrees, and the meaning of the later ones depends on the notation.
    HWND Field(int index) const { return ::GetDlgItem(m_edit->m_hWnd, IDC_LATLON_DEG + index); }
    std::string Text(int index) const {
        char text[64] = {};
        ::GetWindowTextA(Field(index), text, sizeof text);
        return text;
    }
    // The texts of the fields the notation shows, in order.
    std::vector<std::string> ShownFields() const {
        std::vector<std::string> texts;
        for (int i = 0; i < LATLON_FIELD_COUNT; ++i) {
            // IsWindowVisible is true only when all ancestors are visible too, which is why the
            // host window is created with WS_VISIBLE.
            if (::IsWindowVisible(Field(i))) texts.push_back(Text(i));
        }
        return texts;
    }
    std::pair<DWORD, DWORD> Selection(int index) const {
        // 99 is beyond any text typed here, so a message that filled in nothing would show up in
        // the comparison.
        DWORD start = 99;
        DWORD end = 99;
        ::SendMessageA(Field(index), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        return {start, end};
    }
    int FocusedField() const {
        for (int i = 0; i < LATLON_FIELD_COUNT; ++i) {
            if (::GetFocus() == Field(i)) return i;
        }
        // The focus is outside the edit fields, for instance on the "#" button.
        return -1;
    }

    // Messages are pumped after each character because one character can move the focus, and the
    // next must then land in the new field: "9030" in a latitude fills the degrees and then the
    // minutes.
    static void Type(const std::string& text) {
        for (char c : text) {
            // Through unsigned char, so that a byte above 0x7F does not turn negative.
            vp::InputChar(static_cast<unsigned char>(c));
            vp::PumpMessages();
        }
    }
    static void Press(UINT key) {
        vp::InputKeyDown(key);
        vp::PumpMessages();
        vp::InputKeyUp(key);
        vp::PumpMessages();
    }
    // Clicks the centre of the window in screen coordinates. Press and release are pumped
    // separately, so the press is fully handled, focus change included, before the release
    // arrives.
    static void ClickOn(HWND window) {
        RECT rect{};
        ::GetWindowRect(window, &rect);
        vp::InputPointerMove((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
        vp::InputButtonDown(vp::MouseButton::Left);
        vp::PumpMessages();
        vp::InputButtonUp(vp::MouseButton::Left);
        vp::PumpMessages();
    }
    // Clicks "#" and answers the menu with the notation's command.
    void ChooseNotation(int notation) {
        // Queued before the click because the menu is modal: it takes its answer while ClickOn is
        // still pumping. Commands run in notation order, so with the first at 23564, notation 2 is
        // answered with 23566.
        vp::GetModalDriver().QueueAnswer(vp::ModalAnswer{"command", "", 0, static_cast<UINT>(ID_LATLON_NOTATION_FIRST + notation)});
        ClickOn(::GetDlgItem(m_edit->m_hWnd, IDC_LATLON_MENU));
        // Nothing pending proves that the menu really opened and took the answer, which would
        // otherwise wait for a later question.
        EXPECT_EQ(vp::GetModalDriver().PendingAnswers(), 0u);
    }
    // The recorded requests of one kind, oldest first. Menus give their text alone; other kinds
    // are prefixed with their flags, as in kInvalid.
    static std::vector<std::string> Asked(const char* kind) {
        std::vector<std::string> asked;
        for (const vp::ModalRequest& request : vp::GetModalDriver().Requests()) {
            if (request.kind != kind) continue;
            asked.push_back(request.kind == "menu" ? request.text : std::to_string(request.flags) + ":" + request.text);
        }
        return asked;
    }
    static std::string ProfileText(const std::filesystem::path& path) {
        std::ifstream in(path);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    std::filesystem::path m_folder;
    CWnd m_parent;
    std::unique_ptr<CLatLonEdit> m_edit;
};

// The control's cell width c and row height h, measured as its rule says:
// the 62 letters and digits averaged to the nearest pixel, plus one; the
// height of "8" plus two.
void CellOfTheControlFont(int* c, int* h) {
    // A failed ASSERT leaves only this function, with the caller's c and h untouched. As a worked
    // size, a sample 434 pixels wide averages 7 per character and gives a cell of 8.
    CFont font;
    // CreatePointFont counts in tenths of a point, so 100 is a 10 point font.
    ASSERT_TRUE(font.CreatePointFont(100, "ＭＳ ゴシック"));
    HDC dc = ::GetDC(nullptr);
    HGDIOBJ previous = ::SelectObject(dc, static_cast<HFONT>(font));
    SIZE sample{};
    ::GetTextExtentPoint32A(dc, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", 62, &sample);
    SIZE eight{};
    ::GetTextExtentPoint32A(dc, "8", 1, &eight);
    ::SelectObject(dc, previous);
    ::ReleaseDC(nullptr, dc);
    *c = static_cast<int>(std::lround(sample.cx / 62.0)) + 1;
    *h = eight.cy + 2;
}

TEST_F(LatLonEditTest, SetValueFillsTheNotationsFieldsAndReadsBack) {
    struct Case {
        int notation;
        double value;
        std::vector<std::string> shown;
        double read;
    };
    // Notation 0 shows degrees, minutes, seconds and hundredths; 1 shows degrees, minutes and
    // ten-thousandths of a minute; 2 shows degrees and millionths. For 12.3456, 0.3456 * 60 =
    // 20.736 minutes and 0.736 * 60 = 44.16 seconds. 0.999999 is 3599.9964 seconds, which rounds
    // to 3600.00 and so to a whole degree. The sign lives in the degrees' text, hence "-0" for
    // -0.5.
    const Case cases[] = {
        {0, 35.5, {"35", "30", "00", "00"}, 35.5},
        {1, 35.5, {"35", "30", "0000"}, 35.5},
        {2, 35.5, {"35", "500000"}, 35.5},
        {0, -0.5, {"-0", "30", "00", "00"}, -0.5},
        {2, -0.5, {"-0", "500000"}, -0.5},
        // Rounded to the nearest hundredth of a second first.
        {2, 0.999999, {"1", "000000"}, 1.0},
        {0, 12.3456, {"12", "20", "44", "16"}, 12 + 20 / 60.0 + 44.16 / 3600},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(std::to_string(item.notation) + " " + std::to_string(item.value));
        CLatLonEdit& edit = Make(true, item.notation);
        edit.SetValue(item.value);
        EXPECT_EQ(ShownFields(), item.shown);
        // SetValue leaves the focus on the degrees; the other tests count on that when they type
        // or press arrows straight after it.
        EXPECT_EQ(FocusedField(), 0);
        double read = 99;
        ASSERT_TRUE(edit.GetValue(&read));
        EXPECT_NEAR(read, item.read, 1e-9);
    }
    EXPECT_TRUE(Asked("messagebox").empty());
}

TEST_F(LatLonEditTest, TypedFieldsAreCheckedAndRead) {
    struct Case {
        const char* name;
        bool isLat;
        int notation;
        int field;  // reached with Right arrows from the degrees
        const char* typed;
        bool ok;
        double read;
    };
    // A short fraction is padded on the right: "5" reads as 500000 millionths, 0.5 degrees, or as
    // 5000 ten-thousandths, half a minute. "9030" moves on after "90" and gives 90 + 30 / 60 =
    // 90.5, so the limit of 90 applies to the degrees field, not to the sum.
    const Case cases[] = {
        {"short millionths are padded", true, 2, 1, "5", true, 0.5},
        {"short ten-thousandths are padded", true, 1, 2, "5", true, 0.5 / 60},
        {"90 degrees 30 minutes passes", true, 0, 0, "9030", true, 90.5},
        {"latitude 91", true, 0, 0, "91", false, 0},
        {"longitude 181", false, 0, 0, "181", false, 0},
        {"longitude -180", false, 0, 0, "-180", true, -180},
        {"60 minutes", true, 1, 1, "60", false, 0},
        {"letters end the number", true, 0, 0, "3x", true, 3},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.name);
        // Requests pile up in the driver, so each case starts from none and sees only its own
        // message boxes.
        vp::GetModalDriver().ClearRequests();
        CLatLonEdit& edit = Make(item.isLat, item.notation);
        edit.SetValue(0);
        // One press per field is enough, because a field that gains the focus has all its text
        // selected, and Right leaves it from there. The selection also means that the typed text
        // replaces the old.
        for (int i = 0; i < item.field; ++i) Press(VK_RIGHT);
        ASSERT_EQ(FocusedField(), item.field);
        Type(item.typed);
        double read = 99;
        EXPECT_EQ(edit.GetValue(&read), item.ok);
        if (item.ok) {
            EXPECT_NEAR(read, item.read, 1e-9);
            EXPECT_TRUE(Asked("messagebox").empty());
        } else {
            // On failure GetValue leaves the caller's variable alone.
            EXPECT_EQ(read, 99);
            EXPECT_EQ(Asked("messagebox"), std::vector<std::string>{kInvalid});
            // The fields stay as typed.
            EXPECT_EQ(Text(item.field), item.typed);
        }
    }
}

// 0.999999 degrees is 59 minutes and 59.9964 seconds. The hundredths round up to 100 and carry
// into the seconds, giving "60" and "00", but the carry stops there and the minutes stay "59".
// SetValue differs: it rounds the whole value first and shows 1 degree.
TEST_F(LatLonEditTest, SwitchingToSecondsCarriesHundredthsIntoTheSecondsOnly) {
    CLatLonEdit& edit = Make(true, 2);
    edit.SetValue(0);
    // The button is made the default one, as a dialog does with a focused push button, to check
    // below that it is a plain push button again after the menu.
    HWND button = ::GetDlgItem(edit.m_hWnd, IDC_LATLON_MENU);
    ::SendMessageA(button, BM_SETSTYLE, BS_DEFPUSHBUTTON, 0);
    Press(VK_RIGHT);
    Type("999999");
    ChooseNotation(0);
    EXPECT_EQ(ShownFields(), (std::vector<std::string>{"0", "59", "60", "00"}));
    // Writing its own fields moves no focus: the button keeps it.
    EXPECT_EQ(::GetFocus(), button);
    // One line per item, the command id and then the label. The star marks the notation in force
    // when the menu opened, here still the millionths.
    EXPECT_EQ(Asked("menu"),
              std::vector<std::string>{"23564 dddﾟmm'ss.ss\"\n23565 dddﾟmm.mmmm'\n23566 *ddd.ddddddﾟ"});
    EXPECT_EQ(::GetWindowLongA(button, GWL_STYLE) & BS_TYPEMASK, BS_PUSHBUTTON);
    EXPECT_TRUE(Asked("messagebox").empty());
}

// The fields are read in the old notation before anything changes. 75 minutes fails that check, so
// the warning appears and both notation and text stay, although the menu's command was taken.
TEST_F(LatLonEditTest, SwitchingWithAFieldOutOfRangeKeepsTheNotation) {
    Make(true, 0).SetValue(0);
    Press(VK_RIGHT);
    Type("75");
    ChooseNotation(2);
    EXPECT_EQ(Asked("messagebox"), std::vector<std::string>{kInvalid});
    EXPECT_EQ(ShownFields(), (std::vector<std::string>{"0", "75", "00", "00"}));
}

// 0.7525 degrees is 45.15 minutes, shown as "45" and "1500", and then 752500 millionths. Each
// switch starts from what the fields hold, so this also checks that nothing is lost on the way.
TEST_F(LatLonEditTest, SwitchingConvertsTheValueBetweenNotations) {
    CLatLonEdit& edit = Make(false, 0);
    edit.SetValue(-139.7525);  // 139 degrees 45 minutes 9 seconds
    ChooseNotation(1);
    EXPECT_EQ(ShownFields(), (std::vector<std::string>{"-139", "45", "1500"}));
    ChooseNotation(2);
    EXPECT_EQ(ShownFields(), (std::vector<std::string>{"-139", "752500"}));
    double read = 0;
    ASSERT_TRUE(edit.GetValue(&read));
    EXPECT_NEAR(read, -139.7525, 1e-9);
}

TEST_F(LatLonEditTest, TwoDegreeDigitsAdvanceOnlyInALatitude) {
    struct Case {
        bool isLat;
        int focusAfter;
    };
    // The longitude must come last: the typing after the loop carries on in its degrees field,
    // where "12" is waiting for a third digit.
    for (const Case& item : {Case{true, 1}, Case{false, 0}}) {
        SCOPED_TRACE(item.isLat ? "latitude" : "longitude");
        Make(item.isLat, 0).SetValue(0);
        Type("12");
        EXPECT_EQ(Text(0), "12");
        EXPECT_EQ(FocusedField(), item.focusAfter);
    }
    // Longitudes move on at three digits; minutes and seconds at two.
    Type("3");
    EXPECT_EQ(FocusedField(), 1);
    Type("45");
    EXPECT_EQ(FocusedField(), 2);
    Type("06");
    EXPECT_EQ(FocusedField(), 3);
    EXPECT_EQ(ShownFields(), (std::vector<std::string>{"123", "45", "06", "00"}));
}

// The edges are not symmetrical. In a two-character field Right already leaves from between the
// characters, while Left leaves only from before the first. A field just entered is wholly
// selected with the caret in front, so a single press of either key leaves it if there is a
// neighbour.
TEST_F(LatLonEditTest, ArrowsLeaveAFieldOnlyAtItsEdges) {
    Make(true, 0).SetValue(35.5);
    ASSERT_EQ(FocusedField(), 0);
    // All of "35" is selected with the caret before the "3": extending the
    // selection to the left keeps all of it.
    vp::InputKeyDown(VK_SHIFT);
    // EM_GETSEL gives the ends of the selection but not which one holds the caret. Shift+Left
    // tells: with the caret at the end the selection would shrink to (0, 1).
    Press(VK_LEFT);
    vp::InputKeyUp(VK_SHIFT);
    vp::PumpMessages();
    EXPECT_EQ(Selection(0), (std::pair<DWORD, DWORD>(0, 2)));
    Press(VK_HOME);
    Press(VK_RIGHT);  // caret between "3" and "5": at the last character's left edge now
    EXPECT_EQ(FocusedField(), 0);
    Press(VK_RIGHT);
    EXPECT_EQ(FocusedField(), 1);
    // The field that got the focus has all its text selected.
    EXPECT_EQ(Selection(1), (std::pair<DWORD, DWORD>(0, 2)));
    Press(VK_LEFT);
    EXPECT_EQ(FocusedField(), 0);
    Press(VK_LEFT);  // nothing before the degrees: the field takes the key
    EXPECT_EQ(FocusedField(), 0);
    Press(VK_RIGHT);  // the selection is gone and the caret at the first character
    EXPECT_EQ(FocusedField(), 0);
    for (int i = 0; i < 3; ++i) Press(VK_RIGHT);
    EXPECT_EQ(FocusedField(), 3);
    Press(VK_RIGHT);  // nothing after the last field
    EXPECT_EQ(FocusedField(), 3);
    Press(VK_END);
    Press(VK_LEFT);  // from the end to between "0" and "0"
    Press(VK_LEFT);  // to the left edge of the first character
    EXPECT_EQ(FocusedField(), 3);
    Press(VK_LEFT);
    EXPECT_EQ(FocusedField(), 2);
    EXPECT_EQ(ShownFields(), (std::vector<std::string>{"35", "30", "00", "00"}));
}

// A click that brings the focus selects the field as the keys do; a click in
// the field that has it places the caret.
TEST_F(LatLonEditTest, AClickThatFocusesAFieldSelectsAllOfIt) {
    Make(true, 0).SetValue(35.5);
    // The degrees have the focus after SetValue, so they cannot come first: each click here has to
    // bring the focus. They come last because the checks after the loop work on field 0.
    for (int field : {1, 3, 0}) {
        SCOPED_TRACE(field);
        ClickOn(Field(field));
        EXPECT_EQ(FocusedField(), field);
        EXPECT_EQ(Selection(field), (std::pair<DWORD, DWORD>(0, 2)));
        EXPECT_EQ(::GetCapture(), nullptr) << "the press started no drag";
    }
    // The caret is at the first character: extending to the left keeps it all.
    vp::InputKeyDown(VK_SHIFT);
    Press(VK_LEFT);
    vp::InputKeyUp(VK_SHIFT);
    vp::PumpMessages();
    EXPECT_EQ(Selection(0), (std::pair<DWORD, DWORD>(0, 2)));
    ClickOn(Field(0));
    std::pair<DWORD, DWORD> placed = Selection(0);
    EXPECT_EQ(placed.first, placed.second) << "a second click places the caret";
}

TEST_F(LatLonEditTest, EachKindKeepsItsNotationInTheProfile) {
    Make(true, 1);
    EXPECT_EQ(ShownFields().size(), 3u);
    ChooseNotation(2);
    m_edit.reset();
    // The default of -1 is no notation, so it stands for a missing key: the latitude's choice was
    // stored and the longitude's key never created.
    EXPECT_EQ(HPI_GetProfileInt(kPluginId, "LatLonEditLat", -1), 2);
    EXPECT_EQ(HPI_GetProfileInt(kPluginId, "LatLonEditLon", -1), -1);
    // Read from the file itself, to show that the value reached the disk and not just the open
    // profile.
    EXPECT_NE(ProfileText(ProfilePath()).find("LatLonEditLat=2"), std::string::npos);

    // No notation is passed, so the millionths shown can only come from what the previous control
    // stored.
    Make(true).SetValue(35.5);
    EXPECT_EQ(ShownFields(), (std::vector<std::string>{"35", "500000"}));
    Make(false).SetValue(35.5);  // no key yet: degrees, minutes, seconds
    EXPECT_EQ(ShownFields(), (std::vector<std::string>{"35", "30", "00", "00"}));
}

// A sheet makes the controls of every page it might show; those of a page
// never shown have no window and must not put back the notation they
// were made with over the one a shown control chose.
TEST_F(LatLonEditTest, OnlyAControlWithAWindowRemembersItsNotation) {
    // Made while the profile has no notation yet, so what it holds differs from the 2 chosen later
    // and would be noticed if it were written back.
    auto unshown = std::make_unique<CLatLonEdit>(true);
    Make(true, 1);
    ChooseNotation(2);
    ::DestroyWindow(m_edit->m_hWnd);
    EXPECT_EQ(HPI_GetProfileInt(kPluginId, "LatLonEditLat", -1), 2);
    // The window is already destroyed here, so neither this control nor the unshown one has a
    // window when its object goes; the stored 2 must survive both.
    m_edit.reset();
    unshown.reset();
    EXPECT_EQ(HPI_GetProfileInt(kPluginId, "LatLonEditLat", -1), 2);
}

TEST_F(LatLonEditTest, ChildrenSitInCharacterCells) {
    int c = 0;
    int h = 0;
    CellOfTheControlFont(&c, &h);
    // Catches a failed measurement, which would leave c at 0 and make the positions below
    // meaningless.
    ASSERT_GT(c, 1);
    CLatLonEdit& edit = Make(true, 1);
    struct Place {
        HWND window;
        int x;  // -1: hidden
        int width;
    };
    // Cells count from 2 pixels in, past the sunken edge: 4 for the degrees, 2 for the minutes, 4
    // for the ten-thousandths, 1 for each mark and 2 for the button. With c = 8 the minutes start
    // at 5 * 8 + 2 = 42. The second mark sits one pixel further right, at 7 * c + 3. Fields the
    // notation does not use still exist, but hidden.
    const Place places[] = {
        {Field(0), 2, 4 * c},
        {edit.m_unitLabel[0].m_hWnd, 4 * c + 2, c},
        {Field(1), 5 * c + 2, 2 * c},
        {edit.m_unitLabel[1].m_hWnd, 7 * c + 3, c},
        {Field(2), 8 * c + 2, 4 * c},
        {edit.m_unitLabel[2].m_hWnd, 12 * c + 2, c},
        {Field(3), -1, 0},
        {edit.m_unitLabel[3].m_hWnd, -1, 0},
        {::GetDlgItem(edit.m_hWnd, IDC_LATLON_MENU), 13 * c + 2, 2 * c},
    };
    RECT control{};
    ::GetWindowRect(edit.m_hWnd, &control);
    for (size_t i = 0; i < std::size(places); ++i) {
        SCOPED_TRACE(i);
        const Place& place = places[i];
        ASSERT_NE(place.window, nullptr);
        if (place.x < 0) {
            EXPECT_FALSE(::IsWindowVisible(place.window));
            continue;
        }
        RECT rect{};
        ::GetWindowRect(place.window, &rect);
        EXPECT_TRUE(::IsWindowVisible(place.window));
        // Both rectangles are in screen coordinates, so the difference is the offset from the
        // control's outer corner, edge included.
        EXPECT_EQ(rect.left - control.left, place.x);
        EXPECT_EQ(rect.right - rect.left, place.width);
        EXPECT_EQ(rect.top - control.top, 2);
        EXPECT_EQ(rect.bottom - rect.top, h);
    }
    // The marks, the degree mark being the half-width byte 0xDF.
    std::vector<std::string> marks;
    for (int i = 0; i < 3; ++i) {
        char text[8] = {};
        ::GetWindowTextA(edit.m_unitLabel[i].m_hWnd, text, sizeof text);
        marks.push_back(text);
    }
    EXPECT_EQ(marks, (std::vector<std::string>{"\xDF", ".", "'"}));
    // Edit fields without a border, right-aligned, tab stops.
    LONG style = ::GetWindowLongA(Field(0), GWL_STYLE);
    EXPECT_EQ(style & (WS_BORDER | ES_RIGHT | WS_TABSTOP), ES_RIGHT | WS_TABSTOP);
}

TEST_F(LatLonEditTest, PaintsASunkenWindowColouredField) {
    int c = 0;
    int h = 0;
    CellOfTheControlFont(&c, &h);
    CLatLonEdit& edit = Make(true, 0);
    edit.SetValue(35.5);
    // Painting happens in response to messages, so the pixels are valid only after this.
    vp::PumpMessages();
    RECT control{};
    ::GetWindowRect(edit.m_hWnd, &control);
    auto at = [&](int x, int y) { return vp::GetScreenPixel(control.left + x, control.top + y); };
    // Notation 0 takes 4 + 1 + 2 + 1 + 2 + 1 + 2 + 1 + 2 = 16 cells, plus the 2 pixel edge on
    // either side. The height is h + 4 by the same rule.
    int w = 16 * c + 4;
    struct Expected {
        const char* what;
        int x, y;
        int colour;
    };
    // The edge is two lines deep: outer at 0, w - 1 and h + 3, inner at 1, w - 2 and h + 2. The
    // minutes end just before 7 * c + 2 and their mark starts one pixel later, so that column
    // shows the control's own background.
    const Expected pixels[] = {
        {"outer top-left", 0, 0, COLOR_BTNSHADOW},
        {"outer left", 0, h, COLOR_BTNSHADOW},
        {"outer bottom", w / 2, h + 3, COLOR_BTNHIGHLIGHT},
        {"outer right", w - 1, h / 2, COLOR_BTNHIGHLIGHT},
        {"inner top", w / 2, 1, COLOR_WINDOWFRAME},
        {"inner left", 1, h / 2, COLOR_WINDOWFRAME},
        {"inner bottom", w / 2, h + 2, COLOR_BTNFACE},
        {"inner right", w - 2, h / 2, COLOR_BTNFACE},
        {"between minutes and their mark", 7 * c + 2, 2 + h / 2, COLOR_WINDOW},
        {"behind the last mark", 14 * c + 1, h + 1, COLOR_WINDOW},
        {"right of the field", w + 2, 3, COLOR_BTNFACE},
        {"below the field", 3, h + 5, COLOR_BTNFACE},
    };
    for (const Expected& pixel : pixels) {
        EXPECT_EQ(at(pixel.x, pixel.y), ::GetSysColor(pixel.colour)) << pixel.what;
    }
}

// Make is not used because Enable has to be called before the control has a window. The state must
// be remembered and applied when the fields are created.
TEST_F(LatLonEditTest, EnableReachesTheFieldsOnceTheyExist) {
    auto edit = std::make_unique<CLatLonEdit>(true);
    edit->Enable(false);
    ::CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 10, 10, 300, 40, m_parent.m_hWnd,
                      reinterpret_cast<HMENU>(static_cast<uintptr_t>(kPlaceholderId)), nullptr, nullptr);
    ASSERT_TRUE(edit->AttachPlaceholder(kPlaceholderId, &m_parent));
    // Handed to the fixture so that Field can find the children and TearDown destroys the control
    // before its host window.
    m_edit = std::move(edit);
    for (int i = 0; i < LATLON_FIELD_COUNT; ++i) EXPECT_FALSE(::IsWindowEnabled(Field(i)));
    m_edit->Enable(true);
    for (int i = 0; i < LATLON_FIELD_COUNT; ++i) EXPECT_TRUE(::IsWindowEnabled(Field(i)));
}

}  // namespace
