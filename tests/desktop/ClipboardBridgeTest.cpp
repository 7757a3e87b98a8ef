// The clipboard bridge: its text conversions, and text going both ways
// between an edit of the platform and the desktop's clipboard through the
// whole front end under SDL's dummy video driver (whose clipboard is SDL's
// own). The literals are bytes: UTF-8 for the desktop, code page 932 for
// the platform.
#include <gtest/gtest.h>
#include <vplatform/input.h>

#include <cstdlib>
#include <sstream>
#include <string>

#include "ClipboardBridge.h"
#include "DesktopFrontEnd.h"
#include "HostServices.h"
#include "HostTestSupport.h"

namespace {

// 新宿 駅① in both encodings.
constexpr char kUtf8Name[] = "\xE6\x96\xB0\xE5\xAE\xBF \xE9\xA7\x85\xE2\x91\xA0";
constexpr char kCp932Name[] = "\x90\x56\x8F\x68 \x89\x77\x87\x40";

TEST(ClipboardBridgeText, DesktopTextBecomesCfTextAndBack) {
    struct Case {
        const char* name;
        std::string desktop;  // UTF-8 as the desktop holds it
        std::string platform; // CF_TEXT
        std::string back;     // the platform's text given to the desktop again
    };
    const Case cases[] = {
        {"ascii", "Tokyo 1", "Tokyo 1", "Tokyo 1"},
        {"japanese", kUtf8Name, kCp932Name, kUtf8Name},
        {"lineBreaks", "a\nb\r\nc\rd", "a\r\nb\r\nc\r\nd", "a\nb\nc\nd"},
        // ソ's trail byte is a backslash, 表's too.
        {"trailBackslash", "\xE3\x82\xBD\xE8\xA1\xA8", "\x83\x5C\x95\x5C", "\xE3\x82\xBD\xE8\xA1\xA8"},
        // An emoji code page 932 does not have, and a byte that is no UTF-8.
        {"notInTheCodePage", "a\xF0\x9F\x98\x80" "b\xFF", "a?b?", "a?b?"},
        {"empty", "", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ClipboardTextFromDesktop(c.desktop), c.platform) << c.name;
        EXPECT_EQ(DesktopTextFromClipboard(c.platform), c.back) << c.name;
    }
    // Bytes that are no code page 932 reach the desktop as U+FFFD.
    EXPECT_EQ(DesktopTextFromClipboard("a\x85\x40"), "a\xEF\xBF\xBD@");
}

TEST(ClipboardBridgeText, CtrlVAndShiftInsertPaste) {
    struct Case {
        SDL_Keycode sym;
        Uint16 mod;
        bool pastes;
    };
    const Case cases[] = {
        {SDLK_v, KMOD_LCTRL, true},      {SDLK_v, KMOD_RCTRL | KMOD_SHIFT, true}, {SDLK_v, KMOD_NONE, false},
        {SDLK_INSERT, KMOD_LSHIFT, true}, {SDLK_INSERT, KMOD_CTRL, false},        {SDLK_c, KMOD_CTRL, false},
    };
    for (const Case& c : cases) {
        SDL_Keysym key{};
        key.sym = c.sym;
        key.mod = c.mod;
        EXPECT_EQ(KeyPastes(key), c.pastes) << c.sym << " " << c.mod;
    }
}

class ClipboardBridgeOnTheDesktop : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        WriteText(m_dir.File("testplugin.ini"), "[testplugin]\n");
        std::string error;
        ASSERT_TRUE(m_frontEnd.Open(&error)) << error;
        HostOptions options;
        options.pluginPath = TestPluginPath();
        options.profilePath = m_dir.File("testplugin.ini");
        ASSERT_EQ(m_frontEnd.StartSession(options), HOST_EXIT_OK) << m_errors.str();
        m_window = CreateWindowExA(0, "EDIT", "", WS_POPUP | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, 40, 40, 300,
                                   24, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(m_window, nullptr);
        SetFocus(m_window);
        vp::PumpMessages();
    }
    void TearDown() override {
        if (IsWindow(m_window)) DestroyWindow(m_window);
    }
    static void PushKey(Uint32 type, SDL_Keycode sym, Uint16 mod) {
        SDL_Event event{};
        event.type = type;
        event.key.keysym.sym = sym;
        event.key.keysym.mod = mod;
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }
    // Ctrl and a letter, as SDL reports them.
    void Control(SDL_Keycode letter) {
        PushKey(SDL_KEYDOWN, SDLK_LCTRL, KMOD_LCTRL);
        PushKey(SDL_KEYDOWN, letter, KMOD_LCTRL);
        PushKey(SDL_KEYUP, letter, KMOD_LCTRL);
        PushKey(SDL_KEYUP, SDLK_LCTRL, KMOD_NONE);
        // A key event ends a turn's batch: enough turns to take all four.
        for (int turn = 0; turn < 8 && SDL_HasEvents(SDL_KEYDOWN, SDL_KEYUP); ++turn) m_frontEnd.Turn(0);
        m_frontEnd.Turn(0);
    }
    std::string Text() const {
        char text[256];
        GetWindowTextA(m_window, text, sizeof text);
        return text;
    }
    static std::string Desktop() {
        char* text = SDL_GetClipboardText();
        std::string copy = text ? text : "";
        SDL_free(text);
        return copy;
    }

    TempDir m_dir;
    std::ostringstream m_errors;
    HostSession m_session{g_host, m_errors};
    DesktopFrontEnd m_frontEnd{m_session};
    HWND m_window = nullptr;
};

TEST_F(ClipboardBridgeOnTheDesktop, ANameCopiedInAnotherProgramPastesIntoAnEditAndBack) {
    ASSERT_EQ(SDL_SetClipboardText((std::string(kUtf8Name) + "\nsecond line").c_str()), 0) << SDL_GetError();
    Control(SDLK_v);
    // A single-line edit takes the first line.
    EXPECT_EQ(Text(), kCp932Name);

    // Another program copies again: the next paste takes the new text.
    ASSERT_EQ(SDL_SetClipboardText("Ueno"), 0);
    Control(SDLK_a);
    Control(SDLK_v);
    EXPECT_EQ(Text(), "Ueno");

    SetWindowTextA(m_window, kCp932Name);
    Control(SDLK_a);
    Control(SDLK_c);
    EXPECT_EQ(Desktop(), kUtf8Name);
    // What the platform copied is not fetched back over itself.
    Control(SDLK_v);
    EXPECT_EQ(Text(), kCp932Name);
    EXPECT_EQ(Desktop(), kUtf8Name);
}

}  // namespace
