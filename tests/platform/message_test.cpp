// Messages: sent versus posted, the queue, WM_QUIT, translation, defaults.
#include <gtest/gtest.h>
#include <vplatform/input.h>
#include <vplatform/observe.h>

#include <string>

#include "recording_window.h"

using namespace vptest;

namespace {

// Checks how messages travel: sent ones run the window procedure at once, while posted ones wait
// in a queue until they are pumped, peeked or fetched. The recording window logs what reaches it,
// and SetOverride lets a test answer chosen messages in its place. The later tests cover the quit
// message, idle waiting, key translation, the default procedure and the hooks that see messages as
// they are taken. The queue, override, idle wait and hooks are shared state outside the fixture,
// so whatever a test installs must be taken out again.
class MessageTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterRecordingClasses();
        m_window = MakeWindow("Recorder", WS_VISIBLE, 0, 0, 50, 50);
        vp::PumpMessages();
        MessageLog().clear();
        SetOverride(nullptr);
    }
    // An override may capture a test's locals by reference, so it must not remain once the test
    // body has ended.
    void TearDown() override { SetOverride(nullptr); }

    // Returns offsets from WM_USER in order of arrival and leaves system messages out. It doesn't
    // clear the log, so later calls also repeat earlier messages.
    std::vector<UINT> UserMessages() {
        std::vector<UINT> out;
        for (auto& m : MessageLog())
            if (m.msg >= WM_USER) out.push_back(m.msg - WM_USER);
        return out;
    }

    HWND m_window = nullptr;
};

TEST_F(MessageTest, SendRunsAtOnceWhilePostedMessagesWaitInOrder) {
    PostMessageA(m_window, WM_USER + 1, 0, 0);
    PostMessageA(m_window, WM_USER + 2, 0, 0);
    SetOverride([](HWND, UINT msg, WPARAM, LPARAM, LRESULT* result) {
        *result = 99;
        // The return value decides whether the override answers. For other messages it is false
        // and the window handles them itself, although the result was written.
        return msg == WM_USER + 3;
    });
    EXPECT_EQ(SendMessageA(m_window, WM_USER + 3, 0, 0), 99);
    EXPECT_EQ(UserMessages(), (std::vector<UINT>{3}));
    EXPECT_EQ(vp::PumpMessages(), 2);
    EXPECT_EQ(UserMessages(), (std::vector<UINT>{3, 1, 2}));
}

TEST_F(MessageTest, PeekFiltersByWindowAndRangeAndKeepsWithoutRemove) {
    HWND other = MakeWindow("Recorder", 0, 0, 0, 5, 5);
    PostMessageA(other, WM_USER + 1, 0, 0);
    PostMessageA(m_window, WM_USER + 2, 0, 0);
    MSG msg{};
    // The message for the other window was posted first, but the window filter passes over it.
    ASSERT_TRUE(PeekMessageA(&msg, m_window, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER + 2));
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_USER + 1, WM_USER + 1, PM_REMOVE));
    EXPECT_EQ(msg.hwnd, other);
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, WM_USER + 1, WM_USER + 1, PM_REMOVE));
    // Still there, because the first look used PM_NOREMOVE.
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER + 2));
}

TEST_F(MessageTest, MessagesForADestroyedWindowAreDropped) {
    HWND doomed = MakeWindow("Recorder", 0, 0, 0, 5, 5);
    ASSERT_TRUE(PostMessageA(doomed, WM_USER + 1, 0, 0));
    DestroyWindow(doomed);
    MessageLog().clear();
    EXPECT_EQ(vp::PumpMessages(), 0);
    // Posting to a destroyed window fails at once, while the earlier post had succeeded and was
    // dropped later.
    EXPECT_FALSE(PostMessageA(doomed, WM_USER + 1, 0, 0));
    EXPECT_TRUE(UserMessages().empty());
}

TEST_F(MessageTest, GetMessageWithNothingQueuedAnswersQuitInsteadOfBlocking) {
    MSG msg{};
    // The queue is empty and no idle wait is set, so nothing could ever wake a blocked call.
    EXPECT_FALSE(GetMessageA(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));

    PostMessageA(m_window, WM_USER + 1, 0, 0);
    PostQuitMessage(3);
    int code = 0;
    // Asking about the quit doesn't use it up; the GetMessageA call that returns it further down
    // does.
    EXPECT_TRUE(vp::QuitPosted(&code));
    EXPECT_EQ(code, 3);
    ASSERT_TRUE(GetMessageA(&msg, nullptr, 0, 0)) << "posted messages come before the quit";
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER + 1));
    EXPECT_FALSE(GetMessageA(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.wParam, 3u);
    EXPECT_FALSE(vp::QuitPosted(nullptr));
}

TEST_F(MessageTest, IdleWaitFeedsGetMessageUntilItGivesUp) {
    int calls = 0;
    // Called when GetMessageA finds the queue empty: true means look again, false means give up.
    // The first call posts a message and the second gives up, which ends the last GetMessageA
    // below with false.
    vp::SetIdleWait([&] {
        if (++calls > 1) return false;
        PostMessageA(m_window, WM_USER + 5, 0, 0);
        return true;
    });
    MSG msg{};
    EXPECT_TRUE(GetMessageA(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER + 5));
    EXPECT_FALSE(GetMessageA(&msg, nullptr, 0, 0));
    // The callback refers to the local counter, and TearDown resets just the override, so it has
    // to be removed here.
    vp::SetIdleWait(nullptr);
}

TEST_F(MessageTest, PumpStopsAtAQueuedQuitAndKeepsIt) {
    PostMessageA(m_window, WM_USER + 1, 0, 0);
    // Posted as an ordinary message, the quit keeps its place between the other two.
    // PostQuitMessage would let both of them go first.
    PostMessageA(nullptr, WM_QUIT, 4, 0);
    PostMessageA(m_window, WM_USER + 2, 0, 0);
    // One message is dispatched before the quit stops the pump, and the one behind it is not
    // delivered.
    EXPECT_EQ(vp::PumpMessages(), 1);
    EXPECT_EQ(UserMessages(), (std::vector<UINT>{1}));
    int code = 0;
    EXPECT_TRUE(vp::QuitPosted(&code));
    EXPECT_EQ(code, 4);
}

TEST_F(MessageTest, TranslateMessageTurnsCharacterKeysIntoChars) {
    struct Case {
        UINT key;
        bool shift;
        UINT expected;  // 0: no WM_CHAR
    } cases[] = {{'A', false, 'a'}, {'A', true, 'A'}, {'7', false, '7'}, {VK_RETURN, false, '\r'},
                 {VK_ESCAPE, false, 0x1B}, {VK_LEFT, false, 0}, {VK_SHIFT, false, 0}};
    for (const Case& c : cases) {
        // The key message itself says nothing about Shift, so the state has to come from simulated
        // input.
        if (c.shift) vp::InputKeyDown(VK_SHIFT);
        MSG key{};
        key.hwnd = m_window;
        key.message = WM_KEYDOWN;
        key.wParam = c.key;
        EXPECT_EQ(TranslateMessage(&key) != FALSE, c.expected != 0) << c.key;
        MSG msg{};
        // The WM_CHAR filter is needed because the Shift input can leave key messages of its own
        // in the queue.
        bool posted = PeekMessageA(&msg, m_window, WM_CHAR, WM_CHAR, PM_REMOVE);
        EXPECT_EQ(posted, c.expected != 0);
        if (posted) {
            EXPECT_EQ(msg.wParam, c.expected);
        }
        if (c.shift) vp::InputKeyUp(VK_SHIFT);
    }
}

TEST_F(MessageTest, DefaultProcedureKeepsTextAndDestroysOnClose) {
    EXPECT_TRUE(SendMessageA(m_window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("abcdef")));
    EXPECT_EQ(SendMessageA(m_window, WM_GETTEXTLENGTH, 0, 0), 6);
    char small[4];
    // The size includes the terminator, so a buffer of 4 holds three characters and the answer is
    // 3.
    EXPECT_EQ(SendMessageA(m_window, WM_GETTEXT, sizeof small, reinterpret_cast<LPARAM>(small)), 3);
    EXPECT_STREQ(small, "abc");
    SendMessageA(m_window, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(m_window));
}

TEST_F(MessageTest, TextIsCutBeforeADoubleByteCharacterNotInsideIt) {
    // "a" then 新 (90 56): a 3-byte buffer holds "a" only.
    SetWindowTextA(m_window, "a\x90\x56");
    char buffer[3];
    // Two bytes are free beside the terminator, but the second would be the lead byte 0x90 without
    // its trail byte 0x56, so the copy stops after one.
    EXPECT_EQ(GetWindowTextA(m_window, buffer, sizeof buffer), 1);
    EXPECT_STREQ(buffer, "a");
}

TEST_F(MessageTest, SetCursorAsksTheParentFirstThenUsesTheClassCursor) {
    HWND child = MakeWindow("Recorder", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, m_window, 1);
    HCURSOR cross = LoadCursorA(nullptr, IDC_CROSS);
    struct Case {
        bool parentHandles;
        const char* expected;
    } cases[] = {{true, "cross"}, {false, "arrow"}};
    for (const Case& c : cases) {
        // Set afresh each round so that the outcome shows who acted: a parent that handles the
        // message leaves the cross, otherwise the class cursor replaces it with the arrow.
        SetCursor(cross);
        SetOverride([&](HWND h, UINT msg, WPARAM, LPARAM, LRESULT* result) {
            *result = TRUE;
            return c.parentHandles && h == m_window && msg == WM_SETCURSOR;
        });
        LRESULT handled = SendMessageA(child, WM_SETCURSOR, reinterpret_cast<WPARAM>(child),
                                       MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        EXPECT_TRUE(handled);
        EXPECT_EQ(vp::DescribeCursor(GetCursor()), c.expected);
    }
}

}  // namespace

namespace {

// A hook is a plain function pointer and can't capture anything, so the call record and the hook
// handles live at namespace scope.
std::vector<std::string> g_hookCalls;
HHOOK g_older = nullptr, g_newer = nullptr;

LRESULT CALLBACK OlderHook(int code, WPARAM wparam, LPARAM lparam) {
    g_hookCalls.push_back("older");
    return CallNextHookEx(g_older, code, wparam, lparam);
}

// Drops WM_USER + 1 and passes the rest on.
LRESULT CALLBACK NewerHook(int code, WPARAM wparam, LPARAM lparam) {
    auto* msg = reinterpret_cast<MSG*>(lparam);
    // Noted before the message is changed below, so the record shows the number that was posted.
    g_hookCalls.push_back("newer " + std::to_string(msg->message - WM_USER));
    EXPECT_EQ(code, HC_ACTION);
    EXPECT_EQ(wparam, static_cast<WPARAM>(PM_REMOVE));
    // The hook gets a pointer to the message being taken, so this change is what the taker sees.
    // The message isn't removed but becomes harmless.
    if (msg->message == WM_USER + 1) msg->message = WM_NULL;
    // Passing the hook's own handle leads on to the one installed before it. Without this call the
    // older hook would not run.
    return CallNextHookEx(g_newer, code, wparam, lparam);
}

}  // namespace

TEST_F(MessageTest, GetMessageHooksSeeTakenMessagesNewestFirstAndMayDropThem) {
    // The order of installation matters, since the hook set last is called first.
    g_older = SetWindowsHookExA(WH_GETMESSAGE, OlderHook, nullptr, GetCurrentThreadId());
    g_newer = SetWindowsHookExA(WH_GETMESSAGE, NewerHook, nullptr, GetCurrentThreadId());
    ASSERT_NE(g_older, nullptr);
    ASSERT_NE(g_newer, nullptr);
    EXPECT_EQ(SetWindowsHookExA(WH_GETMESSAGE + 1, OlderHook, nullptr, 0), nullptr) << "only WH_GETMESSAGE";

    PostMessageA(m_window, WM_USER + 1, 0, 0);
    PostMessageA(m_window, WM_USER + 2, 0, 0);
    MSG peeked{};
    ASSERT_TRUE(PeekMessageA(&peeked, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_TRUE(g_hookCalls.empty()) << "a look without taking runs no hook";
    vp::PumpMessages();
    EXPECT_EQ(g_hookCalls, (std::vector<std::string>{"newer 1", "older", "newer 2", "older"}));
    // WM_NULL lies below WM_USER, so UserMessages leaves it out.
    EXPECT_EQ(UserMessages(), (std::vector<UINT>{2})) << "the dropped message reaches the window as WM_NULL";

    g_hookCalls.clear();
    EXPECT_TRUE(UnhookWindowsHookEx(g_newer));
    EXPECT_FALSE(UnhookWindowsHookEx(g_newer));
    PostMessageA(m_window, WM_USER + 3, 0, 0);
    MSG taken{};
    // Taking a message with PeekMessageA runs the hooks just as pumping does, now without the
    // newer one.
    ASSERT_TRUE(PeekMessageA(&taken, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(g_hookCalls, (std::vector<std::string>{"older"}));
    // A hook left in place would go on recording in later tests.
    EXPECT_TRUE(UnhookWindowsHookEx(g_older));
}
