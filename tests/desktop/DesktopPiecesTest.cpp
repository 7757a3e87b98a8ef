// The front end's pieces that need no display: SDL keys as virtual keys,
// typed text as code page 932 characters, the double-click rule, the
// display's scale, and SDL
// events reaching platform windows as the messages a person's input makes.
#include <gtest/gtest.h>
#include <vplatform/input.h>
#include <vplatform/system.h>

#include <string>
#include <vector>

#include "CursorShape.h"
#include "DesktopInput.h"
#include "DisplayScale.h"
#include "DoubleClick.h"
#include "KeyMap.h"
#include "TextInput.h"
#include "recording_window.h"

namespace {

// Runs the conversion functions and rules over tables of input and expected result, then feeds
// hand-made SDL events to a DesktopInput and compares the messages a recording window logged. The
// table tests need no window. The fixture tests share process-wide state (screen size, focus,
// message log, SDL's modifier state), which SetUp puts back before each test. Every event is
// followed by a message pump, so its messages are logged before the next event goes in.
TEST(KeyMap, SdlKeysBecomeTheirVirtualKeys) {
    struct Case {
        SDL_Keycode key;
        // 0 stands for no virtual key, as for Caps Lock and slash. Left and right modifiers give
        // the same code, and so do Return and the keypad's Enter.
        UINT virtualKey;
    } cases[] = {
        {SDLK_a, 'A'},          {SDLK_m, 'M'},          {SDLK_z, 'Z'},           {SDLK_0, '0'},
        {SDLK_9, '9'},          {SDLK_F1, VK_F1},       {SDLK_F4, VK_F4},        {SDLK_F12, VK_F12},
        {SDLK_LEFT, VK_LEFT},   {SDLK_RIGHT, VK_RIGHT}, {SDLK_UP, VK_UP},        {SDLK_DOWN, VK_DOWN},
        {SDLK_HOME, VK_HOME},   {SDLK_END, VK_END},     {SDLK_PAGEUP, VK_PRIOR}, {SDLK_PAGEDOWN, VK_NEXT},
        {SDLK_DELETE, VK_DELETE}, {SDLK_BACKSPACE, VK_BACK}, {SDLK_TAB, VK_TAB}, {SDLK_RETURN, VK_RETURN},
        {SDLK_KP_ENTER, VK_RETURN}, {SDLK_ESCAPE, VK_ESCAPE}, {SDLK_SPACE, VK_SPACE},
        {SDLK_LSHIFT, VK_SHIFT}, {SDLK_RSHIFT, VK_SHIFT}, {SDLK_LCTRL, VK_CONTROL}, {SDLK_RCTRL, VK_CONTROL},
        {SDLK_LALT, VK_MENU},   {SDLK_RALT, VK_MENU},   {SDLK_CAPSLOCK, 0},      {SDLK_SLASH, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(VirtualKeyFromSdl(c.key), c.virtualKey) << SDL_GetKeyName(c.key);
}

TEST(KeyMap, OnlyPrintableKeysWithoutCtrlOrAltAreLeftToText) {
    struct Case {
        SDL_Keycode key;
        Uint16 modifiers;
        // True leaves the character to SDL's text event. Space is false although it is printable:
        // its key-down already yields a character.
        bool text;
    } cases[] = {
        {SDLK_a, KMOD_NONE, true},    {SDLK_a, KMOD_LSHIFT, true},  {SDLK_1, KMOD_RSHIFT, true},
        {SDLK_SLASH, KMOD_NONE, true}, {SDLK_s, KMOD_LCTRL, false}, {SDLK_f, KMOD_LALT, false},
        {SDLK_SPACE, KMOD_NONE, false}, {SDLK_RETURN, KMOD_NONE, false}, {SDLK_F1, KMOD_NONE, false},
        {SDLK_LEFT, KMOD_NONE, false},
    };
    for (const Case& c : cases) EXPECT_EQ(KeyTypesText(c.key, c.modifiers), c.text) << SDL_GetKeyName(c.key);
    // The counterpart of KeyTypesText: true marks text whose key-down has already produced the
    // character, so that it must not be typed again. The ideographic space is not the ASCII one,
    // so it is kept.
    EXPECT_TRUE(TextCameWithKey(" ", KMOD_NONE));
    EXPECT_TRUE(TextCameWithKey("s", KMOD_LCTRL));
    EXPECT_FALSE(TextCameWithKey("a", KMOD_LSHIFT));
    EXPECT_FALSE(TextCameWithKey("\xe3\x80\x80", KMOD_NONE));  // an ideographic space from an input method
}

TEST(TextInput, Utf8BecomesCodePage932CharactersOneCodeEach) {
    struct Case {
        const char* name;
        std::string utf8;
        // A double-byte character is one code with its lead byte high: bytes 93 8C give 0x938C.
        // The literals below are split before "b" because b is a hex digit and would otherwise
        // join the \x escape.
        std::vector<UINT> codes;
    } cases[] = {
        {"ascii", "aZ1!", {0x61, 0x5A, 0x31, 0x21}},
        {"kanji", "\xe6\x9d\xb1\xe4\xba\xac", {0x938C, 0x8B9E}},           // 東京
        {"hiragana and ascii", "\xe3\x81\x82x", {0x82A0, 0x78}},           // あx
        {"half-width katakana", "\xef\xbd\xb1", {0xB1}},                   // ｱ
        {"not in the code page", "a\xf0\x9f\x98\x80" "b", {0x61, 0x62}},   // an emoji between
        {"broken UTF-8", "a\xe6\x9d" "b", {0x61}},
        {"stray byte", "\x80q", {0x71}},
    };
    // Characters the code page lacks and stray bytes vanish without a substitute. A sequence cut
    // short takes the byte after it along: in "broken UTF-8" the b is lost too.
    for (const Case& c : cases) EXPECT_EQ(Cp932CharCodes(c.utf8), c.codes) << c.name;
}

TEST(DoubleClick, FollowsTheSystemsTimeAndRectangle) {
    // The limits come from the platform, so the cases sit exactly on either side of them whatever
    // their values.
    const DWORD time = GetDoubleClickTime();
    // The rectangle is centred on the first press, so half its width counts each way: with a width
    // of 4, x = 102 still pairs with 100 and x = 103 does not.
    const int halfX = GetSystemMetrics(SM_CXDOUBLECLK) / 2;
    const int halfY = GetSystemMetrics(SM_CYDOUBLECLK) / 2;
    ASSERT_GT(time, 0u);
    struct Case {
        const char* name;
        vp::MouseButton secondButton;
        POINT second;
        DWORD after;
        bool isDouble;
    } cases[] = {
        {"same place at once", vp::MouseButton::Left, {100, 100}, 1, true},
        {"at the time's end", vp::MouseButton::Left, {100, 100}, time, true},
        {"too late", vp::MouseButton::Left, {100, 100}, time + 1, false},
        {"at the rectangle's corner", vp::MouseButton::Left, {100 + halfX, 100 - halfY}, 10, true},
        {"too far right", vp::MouseButton::Left, {100 + halfX + 1, 100}, 10, false},
        {"too far down", vp::MouseButton::Left, {100, 100 + halfY + 1}, 10, false},
        {"other button", vp::MouseButton::Right, {100, 100}, 10, false},
    };
    for (const Case& c : cases) {
        // The rule remembers the previous press, so each case needs a new one.
        DoubleClickRule rule;
        EXPECT_FALSE(rule.Press(vp::MouseButton::Left, POINT{100, 100}, 5000)) << c.name;
        EXPECT_EQ(rule.Press(c.secondButton, c.second, 5000 + c.after), c.isDouble) << c.name;
    }
    // A third press starts again; a fourth completes the next double-click.
    DoubleClickRule rule;
    EXPECT_FALSE(rule.Press(vp::MouseButton::Left, POINT{5, 5}, 0));
    EXPECT_TRUE(rule.Press(vp::MouseButton::Left, POINT{5, 5}, 50));
    // Only 50 ms after the second press and at the same place: it is refused because the pair
    // before it is complete, not because of time or distance.
    EXPECT_FALSE(rule.Press(vp::MouseButton::Left, POINT{5, 5}, 100));
    EXPECT_TRUE(rule.Press(vp::MouseButton::Left, POINT{5, 5}, 150));
}

TEST(CursorShape, SystemCursorsBecomeSdlsAndOthersTheArrow) {
    struct Case {
        LPCSTR name;
        SDL_SystemCursor sdl;
    } cases[] = {{IDC_ARROW, SDL_SYSTEM_CURSOR_ARROW},     {IDC_IBEAM, SDL_SYSTEM_CURSOR_IBEAM},
                 {IDC_WAIT, SDL_SYSTEM_CURSOR_WAIT},       {IDC_CROSS, SDL_SYSTEM_CURSOR_CROSSHAIR},
                 {IDC_SIZEALL, SDL_SYSTEM_CURSOR_SIZEALL}, {IDC_HAND, SDL_SYSTEM_CURSOR_HAND}};
    // The IDC_ names are small numbers in pointer form. Streamed as strings they would be read as
    // addresses, hence the cast.
    for (const Case& c : cases)
        EXPECT_EQ(SdlCursorFor(LoadCursorA(nullptr, c.name)), c.sdl) << reinterpret_cast<uintptr_t>(c.name);
    EXPECT_EQ(SdlCursorFor(nullptr), SDL_SYSTEM_CURSOR_ARROW);
}

TEST(DisplayScale, DenseDisplaysShowTheScreenAtAWholeScale) {
    struct Case {
        // 1 to 4 is taken as asked, whatever the display. Values outside that, such as 0, 5 and
        // -1, leave the choice to the dpi.
        int asked;
        float dpi;
        // Chosen by dpi against 96: 120 (1.25 times) stays at 1, 120.5 goes to 2, 240 (2.5 times)
        // goes to 3, and 960 stops at 4. An unknown dpi of 0 gives 1.
        int scale;
    } cases[] = {
        {0, 0, 1},   {0, 96, 1},  {0, 120, 1},  {0, 120.5f, 2}, {0, 144, 2}, {0, 192, 2},
        {0, 240, 3}, {0, 288, 3}, {0, 384, 4},  {0, 960, 4},    {3, 96, 3},  {1, 288, 1},
        {4, 0, 4},   {5, 96, 1},  {-1, 192, 2},
    };
    for (const Case& c : cases) EXPECT_EQ(ChooseScale(c.asked, c.dpi), c.scale) << c.asked << " " << c.dpi;
}

// SDL events handed to DesktopInput, one at a time, as the front end
// does, reach a platform window.
class DesktopInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        vp::SetScreenSize(400, 300);
        vptest::RegisterRecordingClasses();
        vptest::SetOverride(nullptr);
        m_window = vptest::MakeWindow("RecorderDbl", WS_VISIBLE, 0, 0, 400, 300);
        // Key messages go to the window with the focus; without this the recorder would log none.
        SetFocus(m_window);
        vp::PumpMessages();
        // Creating and focusing the window sends messages of its own; they are pumped out first
        // and then forgotten.
        vptest::MessageLog().clear();
        // SDL keeps this state for the whole process, and a test below leaves Ctrl set in it.
        SDL_SetModState(KMOD_NONE);
    }
    void Feed(const SDL_Event& event) {
        m_input.Handle(event);
        vp::PumpMessages();
    }
    // The modifiers travel in the event only. A hand-made event does not change what
    // SDL_GetModState reports.
    void Key(Uint32 type, SDL_Keycode key, Uint16 modifiers) {
        SDL_Event event{};
        event.type = type;
        event.key.keysym.sym = key;
        event.key.keysym.mod = modifiers;
        Feed(event);
    }
    void Text(const char* utf8) {
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        SDL_strlcpy(event.text.text, utf8, sizeof event.text.text);
        Feed(event);
    }
    // Takes window points, not screen pixels. The time is the event's own stamp, so tests can let
    // a double-click expire without waiting.
    void Press(Uint32 type, int x, int y, Uint32 time) {
        SDL_Event event{};
        event.type = type;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = x;
        event.button.y = y;
        event.button.timestamp = time;
        Feed(event);
    }
    // Keeps the logged order and leaves out other messages, such as those for the mouse.
    static std::vector<std::pair<UINT, WPARAM>> Keys() {
        std::vector<std::pair<UINT, WPARAM>> keys;
        for (const vptest::LoggedMessage& m : vptest::Logged({WM_KEYDOWN, WM_KEYUP, WM_CHAR}))
            keys.emplace_back(m.msg, m.wparam);
        return keys;
    }

    HWND m_window = nullptr;
    DesktopInput m_input;
};

TEST_F(DesktopInputTest, TypedLetterArrivesAsOneCharacterNotTwo) {
    // What SDL sends for Shift+a: the Shift key, the key, its text, the releases.
    Key(SDL_KEYDOWN, SDLK_LSHIFT, KMOD_LSHIFT);
    Key(SDL_KEYDOWN, SDLK_a, KMOD_LSHIFT);
    Text("A");
    Key(SDL_KEYUP, SDLK_a, KMOD_LSHIFT);
    Key(SDL_KEYUP, SDLK_LSHIFT, KMOD_NONE);
    // The letter itself has neither WM_KEYDOWN nor WM_KEYUP. A key-down for it would be translated
    // into a second character.
    std::vector<std::pair<UINT, WPARAM>> expected = {
        {WM_KEYDOWN, VK_SHIFT}, {WM_CHAR, 'A'}, {WM_KEYUP, VK_SHIFT}};
    EXPECT_EQ(Keys(), expected);
}

TEST_F(DesktopInputTest, ShiftedDigitTypesWhatTheLayoutGives) {
    // No Shift key event is fed, only the modifier on the digit, so no VK_SHIFT is expected.
    Key(SDL_KEYDOWN, SDLK_1, KMOD_LSHIFT);
    Text("!");
    std::vector<std::pair<UINT, WPARAM>> expected = {{WM_CHAR, '!'}};
    EXPECT_EQ(Keys(), expected);
}

TEST_F(DesktopInputTest, CtrlLetterIsAKeyDownAndItsTextIsDropped) {
    Key(SDL_KEYDOWN, SDLK_LCTRL, KMOD_LCTRL);
    Key(SDL_KEYDOWN, SDLK_s, KMOD_LCTRL);
    // A text event carries no modifiers, so Ctrl has to be visible in SDL's own state.
    SDL_SetModState(KMOD_LCTRL);
    Text("s");
    // Ctrl keeps the low five bits of the letter: S is 0x53, which gives 0x13. A second WM_CHAR
    // would mean the text had got through.
    std::vector<std::pair<UINT, WPARAM>> expected = {
        {WM_KEYDOWN, VK_CONTROL}, {WM_KEYDOWN, 'S'}, {WM_CHAR, 0x13}};  // the loop's control character
    EXPECT_EQ(Keys(), expected);
}

TEST_F(DesktopInputTest, SpaceIsAKeyDownWithOneCharacter) {
    Key(SDL_KEYDOWN, SDLK_SPACE, KMOD_NONE);
    Text(" ");
    std::vector<std::pair<UINT, WPARAM>> expected = {{WM_KEYDOWN, VK_SPACE}, {WM_CHAR, ' '}};
    EXPECT_EQ(Keys(), expected);
}

TEST_F(DesktopInputTest, InputMethodTextArrivesAsDoubleByteCharacters) {
    Text("\xe6\x9d\xb1\xe4\xba\xac");  // 東京, committed by an input method
    std::vector<std::pair<UINT, WPARAM>> expected = {{WM_CHAR, 0x938C}, {WM_CHAR, 0x8B9E}};
    EXPECT_EQ(Keys(), expected);
}

TEST_F(DesktopInputTest, HeldModifierRepeatsOnceAndIsReleasedWhenFocusGoes) {
    Key(SDL_KEYDOWN, SDLK_LCTRL, KMOD_LCTRL);
    Key(SDL_KEYDOWN, SDLK_LCTRL, KMOD_LCTRL);  // auto-repeat
    EXPECT_LT(GetKeyState(VK_CONTROL), 0);
    // No SDL_KEYUP is fed: the WM_KEYUP expected below comes from this call alone.
    m_input.ReleaseHeldKeys();
    // GetKeyState follows the messages taken from the queue, so the release shows only after
    // pumping.
    vp::PumpMessages();
    EXPECT_GE(GetKeyState(VK_CONTROL), 0);
    std::vector<std::pair<UINT, WPARAM>> expected = {{WM_KEYDOWN, VK_CONTROL}, {WM_KEYUP, VK_CONTROL}};
    EXPECT_EQ(Keys(), expected);
}

TEST_F(DesktopInputTest, SecondQuickPressIsADoubleClickAtThePointer) {
    Press(SDL_MOUSEBUTTONDOWN, 50, 60, 1000);
    Press(SDL_MOUSEBUTTONUP, 50, 60, 1040);
    // One pixel away and 100 ms after the first press. The double-click message replaces the
    // second WM_LBUTTONDOWN instead of following it.
    Press(SDL_MOUSEBUTTONDOWN, 51, 61, 1100);
    Press(SDL_MOUSEBUTTONUP, 51, 61, 1140);
    // Long after: a plain press again.
    Press(SDL_MOUSEBUTTONDOWN, 51, 61, 1100 + GetDoubleClickTime() + 500);
    std::vector<vptest::LoggedMessage> presses = vptest::Logged({WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK});
    std::vector<UINT> kinds;
    for (const vptest::LoggedMessage& m : presses) kinds.push_back(m.msg);
    std::vector<UINT> expected = {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP, WM_LBUTTONDOWN};
    EXPECT_EQ(kinds, expected);
    ASSERT_EQ(presses.size(), 5u);
    // The double-click carries its own point, not that of the first press.
    EXPECT_EQ(presses[2].lparam, MAKELPARAM(51, 61));
}

TEST_F(DesktopInputTest, AtAScaleTheWindowPointIsTheScreenPixelItShows) {
    m_input.SetScale(3);
    struct Case {
        int window;
        int screen;
    } cases[] = {{0, 0}, {2, 0}, {3, 1}, {151, 50}, {-1, -1}, {-3, -1}, {-4, -2}};
    // Division rounds down, not towards zero: at scale 3, -1 gives -1 and -4 gives -2. Otherwise
    // points just left of the window would count as pixel 0.
    for (const Case& c : cases) EXPECT_EQ(m_input.ToScreen(c.window), c.screen) << c.window;

    // Two presses within one screen pixel's square are one place: a double-click there.
    m_input.SetScale(2);
    // At scale 2, (101, 120) and the later (100, 121) both halve to (50, 60).
    Press(SDL_MOUSEBUTTONDOWN, 101, 120, 1000);
    Press(SDL_MOUSEBUTTONUP, 101, 120, 1040);
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 201;
    motion.motion.y = 161;
    // The pointer leaves for (100, 80) between the presses. That does not break the double-click,
    // which compares presses only.
    Feed(motion);
    Press(SDL_MOUSEBUTTONDOWN, 100, 121, 1100);
    std::vector<vptest::LoggedMessage> presses = vptest::Logged({WM_LBUTTONDOWN, WM_LBUTTONDBLCLK});
    ASSERT_EQ(presses.size(), 2u);
    EXPECT_EQ(presses[0].msg, static_cast<UINT>(WM_LBUTTONDOWN));
    EXPECT_EQ(presses[0].lparam, MAKELPARAM(50, 60));
    EXPECT_EQ(presses[1].msg, static_cast<UINT>(WM_LBUTTONDBLCLK));
    EXPECT_EQ(presses[1].lparam, MAKELPARAM(50, 60));
    // Other moves may be logged as well, so one match among them is enough.
    bool movedTo100By80 = false;
    for (const vptest::LoggedMessage& m : vptest::Logged({WM_MOUSEMOVE}))
        movedTo100By80 |= m.lparam == MAKELPARAM(100, 80);
    EXPECT_TRUE(movedTo100By80);
}

TEST_F(DesktopInputTest, WheelNotchesBecomeWheelDeltas) {
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.y = -2;
    event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    Feed(event);
    event.wheel.y = 1;
    // Flipped reverses the sign: 1 becomes -120, while the normal -2 above is two notches of 120,
    // so -240.
    event.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    Feed(event);
    std::vector<int> deltas;
    for (const vptest::LoggedMessage& m : vptest::Logged({WM_MOUSEWHEEL}))
        deltas.push_back(GET_WHEEL_DELTA_WPARAM(m.wparam));
    EXPECT_EQ(deltas, (std::vector<int>{-240, -120}));
}

}  // namespace
