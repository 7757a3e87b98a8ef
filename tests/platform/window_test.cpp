// Windows: creation, the tree, destruction, words, geometry and painting.
#include <gtest/gtest.h>
#include <vplatform/input.h>
#include <vplatform/observe.h>
#include <vplatform/screen.h>

#include <algorithm>

#include "recording_window.h"

using namespace vptest;

namespace {

// Exercises window calls against the recording window class: a test makes windows, performs one
// step, then compares return values, the message log and the state reported by `vp::` with what it
// expects. The log and the override are shared by the whole process, so the fixture resets both
// before a test body runs. A step's messages reach the recorder either during the call itself or,
// for posted messages, input and painting, once `vp::PumpMessages` runs. Tests therefore clear the
// log right before the step they measure and pump pending work away first where it would disturb a
// count.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterRecordingClasses();
        MessageLog().clear();
        SetOverride(nullptr);
    }
    // Overrides capture locals of the test body by reference, and those locals are gone by now, so
    // the override must be dropped before another message can call it.
    void TearDown() override { SetOverride(nullptr); }
};

// Looks the handle up in a fresh list from `vp::ListWindows`, which lets a test check the
// platform's own list apart from what `IsWindow` answers.
bool Listed(HWND hwnd) {
    auto windows = vp::ListWindows();
    return std::any_of(windows.begin(), windows.end(), [&](const vp::WindowInfo& w) { return w.hwnd == hwnd; });
}

TEST_F(WindowTest, CreateSendsNcCreateThenCreateWithTheCreateStruct) {
    HWND top = MakeWindow("Recorder", WS_VISIBLE, 10, 20, 300, 200);
    CREATESTRUCTA seen{};
    std::string seenName;
    // Used here as an observer: it returns false for every message, so creation goes on as if no
    // override were set.
    SetOverride([&](HWND, UINT msg, WPARAM, LPARAM lparam, LRESULT*) {
        if (msg == WM_CREATE) {
            // The structure behind `lparam` is only valid while the message is handled, so it is
            // copied. The name is copied separately, since the structure holds just a pointer to
            // it.
            seen = *reinterpret_cast<CREATESTRUCTA*>(lparam);
            seenName = seen.lpszName;
        }
        return false;
    });
    // Making `top` logged its own creation messages; clearing here leaves only the child's two to
    // be counted.
    MessageLog().clear();
    int param = 7;
    // For a `WS_CHILD` window the menu argument carries the control id, which is why 42 comes back
    // from `GetDlgCtrlID` and finds the child through `GetDlgItem`.
    HWND child = CreateWindowExA(0, "Recorder", "Child", WS_CHILD, 5, 6, 40, 30, top, reinterpret_cast<HMENU>(42),
                                 nullptr, &param);
    ASSERT_NE(child, nullptr);
    auto created = Logged({WM_NCCREATE, WM_CREATE});
    ASSERT_EQ(created.size(), 2u);
    EXPECT_EQ(created[0].msg, static_cast<UINT>(WM_NCCREATE));
    EXPECT_EQ(created[1].msg, static_cast<UINT>(WM_CREATE));
    EXPECT_EQ(seen.lpCreateParams, &param);
    EXPECT_EQ(seen.hwndParent, top);
    EXPECT_EQ(seen.x, 5);
    EXPECT_EQ(seen.cy, 30);
    EXPECT_EQ(seenName, "Child");

    char text[16];
    // The returned length leaves out the terminating null: 5 for "Child", and 8 for "Recorder"
    // below.
    EXPECT_EQ(GetWindowTextA(child, text, sizeof text), 5);
    EXPECT_STREQ(text, "Child");
    EXPECT_EQ(GetClassNameA(child, text, sizeof text), 8);
    EXPECT_STREQ(text, "Recorder");
    EXPECT_EQ(GetDlgCtrlID(child), 42);
    EXPECT_EQ(GetDlgItem(top, 42), child);
    EXPECT_EQ(GetParent(child), top);
    EXPECT_EQ(GetParent(top), nullptr);
}

// Each creation message has its own way to refuse: `WM_NCCREATE` answers FALSE, `WM_CREATE`
// answers -1. In both cases the caller gets null, the window count is as before and the half-made
// window still receives one `WM_NCDESTROY`, so a procedure can release there what it set up
// earlier.
TEST_F(WindowTest, CreateRefusedByTheProcedureReturnsNullAndLeavesNoWindow) {
    struct Case {
        UINT refusedAt;
        LRESULT answer;
    } cases[] = {{WM_NCCREATE, FALSE}, {WM_CREATE, -1}};
    for (const Case& c : cases) {
        SetOverride([&](HWND, UINT msg, WPARAM, LPARAM, LRESULT* result) {
            // Only the message under test is answered; the rest must reach the default handling,
            // or creation could fail at a different point than the case means.
            if (msg != c.refusedAt) return false;
            *result = c.answer;
            return true;
        });
        MessageLog().clear();
        size_t before = vp::ListWindows().size();
        EXPECT_EQ(MakeWindow("Recorder", WS_VISIBLE, 0, 0, 10, 10), nullptr) << c.refusedAt;
        EXPECT_EQ(vp::ListWindows().size(), before);
        EXPECT_EQ(Logged({WM_NCDESTROY}).size(), 1u);
    }
}

TEST_F(WindowTest, CreateFailsForUnknownClassOrChildWithoutParent) {
    EXPECT_EQ(CreateWindowExA(0, "NoSuchClass", "", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr), nullptr);
    EXPECT_EQ(MakeWindow("Recorder", WS_CHILD, 0, 0, 1, 1, nullptr), nullptr);
    // No class name: a plain window with the default procedure.
    HWND plain = CreateWindowExA(0, nullptr, "plain", 0, 0, 0, 5, 5, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(plain, nullptr);
    char text[8];
    GetWindowTextA(plain, text, sizeof text);
    EXPECT_STREQ(text, "plain");
}

// `WM_DESTROY` reaches a parent while its children still exist, and `WM_NCDESTROY` reaches it
// after they have had theirs. For three levels that gives parent, child, grandchild, then
// grandchild, child, parent.
TEST_F(WindowTest, DestroySendsDestroyTopDownAndNcDestroyBottomUp) {
    HWND parent = MakeWindow("Recorder", 0, 0, 0, 100, 100);
    HWND child = MakeWindow("Recorder", WS_CHILD, 0, 0, 50, 50, parent, 1);
    HWND grandchild = MakeWindow("Recorder", WS_CHILD, 0, 0, 10, 10, child, 2);
    MessageLog().clear();
    ASSERT_TRUE(DestroyWindow(parent));
    auto order = Logged({WM_DESTROY, WM_NCDESTROY});
    std::vector<std::pair<UINT, HWND>> got;
    // Reduced to message and handle, because the expected sequence says nothing about the
    // parameters.
    for (auto& m : order) got.push_back({m.msg, m.hwnd});
    std::vector<std::pair<UINT, HWND>> expected{{WM_DESTROY, parent},        {WM_DESTROY, child},
                                                {WM_DESTROY, grandchild},    {WM_NCDESTROY, grandchild},
                                                {WM_NCDESTROY, child},       {WM_NCDESTROY, parent}};
    EXPECT_EQ(got, expected);
    for (HWND dead : {parent, child, grandchild}) {
        EXPECT_FALSE(IsWindow(dead));
        EXPECT_FALSE(Listed(dead));
    }
}

// Runs the same calls on a handle that was once valid and on a number that did not come from a
// creation call. Each must report failure through its return value: FALSE, 0 or null, depending on
// the function.
TEST_F(WindowTest, CallsOnDestroyedWindowFailSafely) {
    HWND hwnd = MakeWindow("Recorder", WS_VISIBLE, 0, 0, 10, 10);
    DestroyWindow(hwnd);
    HWND garbage = reinterpret_cast<HWND>(0x1234);
    for (HWND dead : {hwnd, garbage}) {
        char text[4] = "x";
        RECT rect{};
        POINT point{};
        EXPECT_FALSE(DestroyWindow(dead));
        EXPECT_FALSE(SetWindowTextA(dead, "a"));
        EXPECT_EQ(GetWindowTextA(dead, text, sizeof text), 0);
        EXPECT_EQ(SendMessageA(dead, WM_USER, 0, 0), 0);
        EXPECT_FALSE(PostMessageA(dead, WM_USER, 0, 0));
        EXPECT_FALSE(GetClientRect(dead, &rect));
        EXPECT_FALSE(ClientToScreen(dead, &point));
        EXPECT_FALSE(ShowWindow(dead, SW_SHOW));
        EXPECT_FALSE(InvalidateRect(dead, nullptr, TRUE));
        EXPECT_EQ(SetWindowLongPtrA(dead, GWLP_USERDATA, 5), 0);
        EXPECT_EQ(GetParent(dead), nullptr);
        EXPECT_EQ(SetFocus(dead), nullptr);
        EXPECT_EQ(SetCapture(dead), nullptr);
    }
}

TEST_F(WindowTest, DestroyReleasesCaptureAndFocusHeldByChildren) {
    HWND parent = MakeWindow("Recorder", WS_VISIBLE, 0, 0, 100, 100);
    HWND child = MakeWindow("Recorder", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, parent, 1);
    // Capture and focus are given to the child separately, since destroying it has to undo both:
    // capture ends with no holder, while focus passes to the parent.
    SetCapture(child);
    SetFocus(child);
    // `SetFocus` may itself send `WM_KILLFOCUS` to the window that had the focus before, so the
    // log is cleared after it. The two entries counted below then stem from the destruction alone.
    MessageLog().clear();
    DestroyWindow(child);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(GetFocus(), parent);
    auto lost = Logged({WM_CAPTURECHANGED, WM_KILLFOCUS});
    ASSERT_EQ(lost.size(), 2u);
    EXPECT_EQ(lost[0].hwnd, child);
    EXPECT_EQ(lost[1].hwnd, child);
}

TEST_F(WindowTest, OwnedWindowsAreDestroyedWithTheirOwner) {
    HWND owner = MakeWindow("Recorder", 0, 0, 0, 100, 100);
    // With `WS_POPUP` instead of `WS_CHILD`, the parent argument names an owner. `GetParent` still
    // answers it, but the popup is not among the owner's children, so its destruction has to be
    // handled through the ownership link.
    HWND owned = MakeWindow("Recorder", WS_POPUP, 0, 0, 10, 10, owner);
    EXPECT_EQ(GetParent(owned), owner);
    DestroyWindow(owner);
    EXPECT_FALSE(IsWindow(owned));
}

TEST_F(WindowTest, TreeIsWalkedInCreationOrderAndSearchedByClassAndName) {
    HWND parent = MakeWindow("Recorder", 0, 0, 0, 100, 100);
    HWND a = CreateWindowExA(0, "Recorder", "a", WS_CHILD, 0, 0, 1, 1, parent, nullptr, nullptr, nullptr);
    HWND b = CreateWindowExA(0, "RecorderDbl", "b", WS_CHILD, 0, 0, 1, 1, parent, nullptr, nullptr, nullptr);
    HWND c = CreateWindowExA(0, "Recorder", "c", WS_CHILD, 0, 0, 1, 1, parent, nullptr, nullptr, nullptr);
    EXPECT_EQ(GetWindow(parent, GW_CHILD), a);
    EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), b);
    EXPECT_EQ(GetWindow(b, GW_HWNDNEXT), c);
    EXPECT_EQ(GetWindow(c, GW_HWNDNEXT), nullptr);

    EXPECT_EQ(FindWindowExA(parent, nullptr, "recorder", nullptr), a);  // class names ignore case
    // The search starts after `a` in sibling order. It passes `b`, whose class is "RecorderDbl",
    // and stops at `c`.
    EXPECT_EQ(FindWindowExA(parent, a, "Recorder", nullptr), c);
    EXPECT_EQ(FindWindowExA(parent, nullptr, nullptr, "b"), b);
    // Class and name must both match the same window: `b` has the name but not the class.
    EXPECT_EQ(FindWindowExA(parent, nullptr, "Recorder", "b"), nullptr);
    SetWindowTextA(parent, "TopLevelName");
    // A null parent searches the top-level windows.
    EXPECT_EQ(FindWindowExA(nullptr, nullptr, nullptr, "TopLevelName"), parent);

    HWND other = MakeWindow("Recorder", 0, 0, 0, 10, 10);
    // `SetParent` answers the former parent. The move must also unlink `b` from its old siblings,
    // so the next window after `a` becomes `c`.
    EXPECT_EQ(SetParent(b, other), parent);
    EXPECT_EQ(GetParent(b), other);
    EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), c);
    // `b` is a child of `other` by now, so this move would close a loop in the tree. It is refused
    // with null.
    EXPECT_EQ(SetParent(other, b), nullptr) << "a window cannot move below itself";
}

TEST_F(WindowTest, WindowWordsAndSubclassing) {
    HWND hwnd = MakeWindow("Recorder", WS_CHILD, 0, 0, 10, 10, MakeWindow("Recorder", 0, 0, 0, 50, 50), 3);
    // The setter answers the previous value, which is 0 for a new window's user data.
    EXPECT_EQ(SetWindowLongPtrA(hwnd, GWLP_USERDATA, 1234), 0);
    EXPECT_EQ(GetWindowLongPtrA(hwnd, GWLP_USERDATA), 1234);
    EXPECT_EQ(GetWindowLongA(hwnd, GWLP_ID), 3);
    SetWindowLongA(hwnd, GWLP_ID, 9);
    EXPECT_EQ(GetDlgCtrlID(hwnd), 9);
    EXPECT_TRUE(GetWindowLongA(hwnd, GWL_STYLE) & WS_CHILD);
    // The enabled state lives in the style bit, so writing `WS_DISABLED` directly has the same
    // effect on `IsWindowEnabled` as a call to `EnableWindow`.
    SetWindowLongA(hwnd, GWL_STYLE, GetWindowLongA(hwnd, GWL_STYLE) | WS_DISABLED);
    EXPECT_FALSE(IsWindowEnabled(hwnd));

    // A window procedure is a plain function pointer, so the lambda below cannot capture anything
    // and reaches these through static storage. The counter is set to 0 explicitly because a
    // static keeps its value if the test runs again in the same process.
    static WNDPROC s_previous;
    static int s_intercepted;
    s_intercepted = 0;
    s_previous = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(
        hwnd, GWLP_WNDPROC, reinterpret_cast<intptr_t>(+[](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
            if (m == WM_SETTEXT) ++s_intercepted;
            // Passing the message on keeps the old behaviour: without it the recorder would not
            // log `WM_SETTEXT` and the text would not be stored.
            return CallWindowProcA(s_previous, h, m, w, l);
        })));
    ASSERT_NE(s_previous, nullptr);
    MessageLog().clear();
    SetWindowTextA(hwnd, "sub");
    EXPECT_EQ(s_intercepted, 1);
    EXPECT_EQ(Logged({WM_SETTEXT}).size(), 1u) << "the old procedure still sees it";
    char text[8];
    GetWindowTextA(hwnd, text, sizeof text);
    EXPECT_STREQ(text, "sub");
}

// Positions add up along the parents: `inner` lies at 100 + 10 + 5 = 115 across and 50 + 20 + 5 =
// 75 down. The sums hold because the client area of these windows starts at the window's own
// corner, with no frame in between.
TEST_F(WindowTest, ChildCoordinatesCountFromTheParentClientArea) {
    HWND top = MakeWindow("Recorder", WS_VISIBLE, 100, 50, 400, 300);
    HWND child = MakeWindow("Recorder", WS_CHILD | WS_VISIBLE, 10, 20, 100, 80, top, 1);
    HWND inner = MakeWindow("Recorder", WS_CHILD | WS_VISIBLE, 5, 5, 20, 20, child, 2);
    RECT rect;
    GetWindowRect(inner, &rect);
    EXPECT_EQ(rect.left, 115);
    EXPECT_EQ(rect.top, 75);
    EXPECT_EQ(rect.right, 135);
    GetClientRect(child, &rect);
    EXPECT_EQ(rect.right, 100);
    EXPECT_EQ(rect.bottom, 80);
    POINT point{0, 0};
    ClientToScreen(child, &point);
    EXPECT_EQ(point.x, 110);
    EXPECT_EQ(point.y, 70);
    // `point` still holds the child's origin on the screen, (110, 70). Seen from `inner`, whose
    // origin is (115, 75), that is -5 across.
    ScreenToClient(inner, &point);
    EXPECT_EQ(point.x, -5);

    // The deepest visible window wins. On the screen `inner` spans 115 to 135 across and `child`
    // 110 to 210, so x = 118 hits the first and x = 150 only the second.
    EXPECT_EQ(WindowFromPoint(POINT{118, 78}), inner);
    EXPECT_EQ(WindowFromPoint(POINT{150, 78}), child);
    EXPECT_EQ(WindowFromPoint(POINT{450, 300}), top);
    ShowWindow(inner, SW_HIDE);
    EXPECT_EQ(WindowFromPoint(POINT{118, 78}), child) << "hidden windows are not hit";
    EXPECT_EQ(WindowFromPoint(POINT{5, 5}), GetDesktopWindow());
}

// A window that answers HTTRANSPARENT hands the point to the siblings
// beneath it, and to its parent when none lies there; the pointer's
// messages follow the same search.
TEST_F(WindowTest, ATransparentWindowLetsThePointerThroughToWhatLiesBeneath) {
    HWND top = MakeWindow("Recorder", WS_VISIBLE, 100, 50, 400, 300);
    // Made first, so it lies above the others.
    HWND frame = MakeWindow("Recorder", WS_CHILD | WS_VISIBLE, 10, 10, 200, 100, top, 1);
    HWND beneath = MakeWindow("Recorder", WS_CHILD | WS_VISIBLE, 20, 20, 50, 30, top, 2);
    HWND framed = MakeWindow("Recorder", WS_CHILD | WS_VISIBLE, 5, 40, 50, 30, frame, 3);
    // Only the frame's hit test is answered. Its child `framed` keeps the default answer, so it
    // can still be hit although its parent is transparent.
    SetOverride([&](HWND hwnd, UINT msg, WPARAM, LPARAM, LRESULT* result) {
        if (msg != WM_NCHITTEST || hwnd != frame) return false;
        *result = HTTRANSPARENT;
        return true;
    });
    // In screen coordinates the frame covers (110, 60) to (310, 160), `beneath` (120, 70) to (170,
    // 100) and `framed` (115, 100) to (165, 130). So (125, 75) lies in the frame and `beneath`,
    // (250, 120) in the frame alone, and (120, 105) in `framed`.
    struct Case {
        const char* where;
        POINT point;
        HWND hit;
    } const cases[] = {
        {"on the sibling beneath the frame", {125, 75}, beneath},
        {"inside the frame with nothing beneath", {250, 120}, top},
        {"on a child of the frame itself", {120, 105}, framed},
        {"outside the frame", {450, 300}, top},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        EXPECT_EQ(WindowFromPoint(c.point), c.hit);
        // The pointer is moved and its messages are pumped before the log is cleared, so that the
        // button press is the only thing left to look for.
        vp::InputPointerMove(c.point.x, c.point.y);
        vp::PumpMessages();
        MessageLog().clear();
        vp::InputButtonDown(vp::MouseButton::Left);
        vp::InputButtonUp(vp::MouseButton::Left);
        vp::PumpMessages();
        auto presses = Logged({WM_LBUTTONDOWN});
        ASSERT_EQ(presses.size(), 1u);
        EXPECT_EQ(presses[0].hwnd, c.hit) << "the press goes where the search ends";
    }
    SetOverride(nullptr);
    EXPECT_EQ(WindowFromPoint(POINT{125, 75}), frame) << "an opaque frame takes the point";
}

TEST_F(WindowTest, MoveWindowSendsMoveAndSizeForWhatChanged) {
    HWND top = MakeWindow("Recorder", 0, 0, 0, 100, 100);
    // The cases build on each other, as each starts from the rectangle the last one left. The
    // third repeats the second's numbers and must send nothing; the fourth changes position and
    // size and must send both messages.
    struct Case {
        int x, y, w, h;
        size_t moves, sizes;
    } cases[] = {{10, 20, 100, 100, 1, 0}, {10, 20, 60, 70, 0, 1}, {10, 20, 60, 70, 0, 0}, {1, 2, 3, 4, 1, 1}};
    for (const Case& c : cases) {
        MessageLog().clear();
        MoveWindow(top, c.x, c.y, c.w, c.h, TRUE);
        auto moves = Logged({WM_MOVE});
        auto sizes = Logged({WM_SIZE});
        EXPECT_EQ(moves.size(), c.moves);
        EXPECT_EQ(sizes.size(), c.sizes);
        if (!moves.empty()) {
            EXPECT_EQ(moves[0].lparam, MAKELPARAM(c.x, c.y));
        }
        if (!sizes.empty()) {
            EXPECT_EQ(sizes[0].lparam, MAKELPARAM(c.w, c.h));
        }
    }
    // `SWP_NOMOVE` makes the two zeros count for nothing, so the left edge stays at 1 from the
    // last case while the width becomes 33.
    SetWindowPos(top, nullptr, 0, 0, 33, 44, SWP_NOMOVE | SWP_NOZORDER);
    RECT rect;
    GetWindowRect(top, &rect);
    EXPECT_EQ(rect.left, 1);
    EXPECT_EQ(rect.right - rect.left, 33);
}

TEST_F(WindowTest, VisibilityFollowsAncestorsAndShowWindowAnswersThePreviousState) {
    HWND top = MakeWindow("Recorder", 0, 0, 0, 100, 100);
    HWND child = MakeWindow("Recorder", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, top, 1);
    // The child has `WS_VISIBLE` itself, but a window only counts as visible if its ancestors are
    // too.
    EXPECT_FALSE(IsWindowVisible(child));
    MessageLog().clear();
    // The answer says whether the window was visible before, not whether the call worked: FALSE
    // the first time, TRUE when it is shown again.
    EXPECT_FALSE(ShowWindow(top, SW_SHOW));
    EXPECT_TRUE(ShowWindow(top, SW_SHOW));
    EXPECT_EQ(Logged({WM_SHOWWINDOW}).size(), 1u) << "only a change is announced";
    EXPECT_TRUE(IsWindowVisible(child));
    EXPECT_TRUE(ShowWindow(top, SW_HIDE));
    EXPECT_FALSE(IsWindowVisible(child));

    // `EnableWindow` answers whether the window was disabled before the call, so disabling an
    // enabled window gives FALSE and enabling it again gives TRUE.
    EXPECT_FALSE(EnableWindow(child, FALSE));
    EXPECT_FALSE(IsWindowEnabled(child));
    EXPECT_TRUE(EnableWindow(child, TRUE));
    EXPECT_TRUE(IsWindowEnabled(child));
}

TEST_F(WindowTest, PaintComesAfterPostedMessagesAndOnlyWhileInvalid) {
    HWND hwnd = MakeWindow("Recorder", WS_VISIBLE, 0, 0, 100, 100);
    // A new visible window has painting of its own pending; pumping it away first keeps it out of
    // the counts below.
    vp::PumpMessages();
    MessageLog().clear();
    RECT first{10, 10, 20, 20};
    RECT second{50, 5, 60, 15};
    InvalidateRect(hwnd, &first, TRUE);
    InvalidateRect(hwnd, &second, TRUE);
    RECT update;
    // Two invalid areas are reported as their bounding box: left is the smaller of 10 and 50, top
    // the smaller of 10 and 5, right 60 and bottom 20.
    ASSERT_TRUE(GetUpdateRect(hwnd, &update, FALSE));
    EXPECT_EQ(update.left, 10);
    EXPECT_EQ(update.top, 5);
    EXPECT_EQ(update.right, 60);
    EXPECT_EQ(update.bottom, 20);
    PostMessageA(hwnd, WM_USER, 0, 0);
    // The pump answers how many messages it handled: the posted one and the paint. The paint comes
    // second although the window was invalidated before the post.
    EXPECT_EQ(vp::PumpMessages(), 2);
    auto seen = Logged({WM_USER, WM_PAINT});
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].msg, static_cast<UINT>(WM_USER));
    EXPECT_EQ(seen[1].msg, static_cast<UINT>(WM_PAINT));
    EXPECT_FALSE(GetUpdateRect(hwnd, &update, FALSE)) << "default painting validates";
    EXPECT_EQ(vp::PumpMessages(), 0);

    InvalidateRect(hwnd, nullptr, FALSE);
    MessageLog().clear();
    UpdateWindow(hwnd);
    EXPECT_EQ(Logged({WM_PAINT}).size(), 1u) << "UpdateWindow paints at once";
}

// The override claims `WM_PAINT` as handled without calling `BeginPaint`, so the area stays
// invalid. A pump that ran until nothing was pending would not return; this one delivers the paint
// once, answers 1 and leaves the area invalid.
TEST_F(WindowTest, PumpEndsWhenPaintNeverValidates) {
    HWND hwnd = MakeWindow("Recorder", WS_VISIBLE, 0, 0, 10, 10);
    SetOverride([&](HWND h, UINT msg, WPARAM, LPARAM, LRESULT* result) {
        *result = 0;
        return h == hwnd && msg == WM_PAINT;
    });
    vp::PumpMessages();
    MessageLog().clear();
    InvalidateRect(hwnd, nullptr, TRUE);
    EXPECT_EQ(vp::PumpMessages(), 1);
    // A null rectangle only asks whether anything is waiting to be painted.
    EXPECT_TRUE(GetUpdateRect(hwnd, nullptr, FALSE));
}

// The window is invalidated while hidden and gets no paint from the pump. Once it has been shown,
// the next pump delivers exactly one.
TEST_F(WindowTest, HiddenWindowsAreNotPainted) {
    HWND hwnd = MakeWindow("Recorder", 0, 0, 0, 10, 10);
    InvalidateRect(hwnd, nullptr, TRUE);
    MessageLog().clear();
    vp::PumpMessages();
    EXPECT_TRUE(Logged({WM_PAINT}).empty());
    ShowWindow(hwnd, SW_SHOW);
    vp::PumpMessages();
    EXPECT_EQ(Logged({WM_PAINT}).size(), 1u);
}

// A parent that does not clip its children paints over them: invalidating it
// invalidates the children under the area, and only those.
TEST_F(WindowTest, InvalidatingAParentInvalidatesTheChildrenItWouldPaintOver) {
    for (DWORD clip : {DWORD{0}, static_cast<DWORD>(WS_CLIPCHILDREN)}) {
        SCOPED_TRACE(clip ? "WS_CLIPCHILDREN" : "no clipping");
        HWND parent = MakeWindow("Recorder", WS_VISIBLE | clip, 0, 0, 100, 100);
        HWND under = MakeWindow("Recorder", WS_CHILD | WS_VISIBLE, 10, 10, 20, 20, parent, 1);
        HWND beside = MakeWindow("Recorder", WS_CHILD | WS_VISIBLE, 60, 60, 20, 20, parent, 2);
        // Without this the first paint of `beside` would still be pending, and the check that it
        // stays valid would fail.
        vp::PumpMessages();
        RECT area{0, 0, 40, 40};
        InvalidateRect(parent, &area, TRUE);
        RECT update;
        // `under` covers 10 to 30 in the parent and so lies wholly within the 40 by 40 area. Its
        // update area is therefore its full client area, 0 to 20 in its own coordinates. With
        // `WS_CLIPCHILDREN` it stays valid, and `update` is not read.
        EXPECT_EQ(GetUpdateRect(under, &update, FALSE) != FALSE, clip == 0);
        if (clip == 0) {
            EXPECT_EQ(update.left, 0);
            EXPECT_EQ(update.top, 0);
            EXPECT_EQ(update.right, 20);
            EXPECT_EQ(update.bottom, 20);
        }
        EXPECT_FALSE(GetUpdateRect(beside, nullptr, FALSE)) << "outside the area";
        DestroyWindow(parent);
        vp::PumpMessages();
    }
}

// A window painted after a top-level window above it was painted does not
// leave its pixels on that window: the one above paints its part again.
TEST_F(WindowTest, PaintingUnderATopLevelWindowLeavesThatWindowOnTop) {
    HWND lower = MakeWindow("Recorder", WS_VISIBLE, 0, 0, 200, 100);
    // Among top-level windows the later one lies on top, so `upper` covers the lower window from
    // (50, 20) to (150, 100).
    HWND upper = MakeWindow("Recorder", WS_VISIBLE, 50, 20, 100, 100);
    SetOverride([&](HWND hwnd, UINT msg, WPARAM, LPARAM, LRESULT* result) {
        if (msg != WM_PAINT || (hwnd != lower && hwnd != upper)) return false;
        PAINTSTRUCT paint;
        // `BeginPaint` validates the window, which lets the pump come to an end, and supplies the
        // area to fill.
        HDC dc = BeginPaint(hwnd, &paint);
        HBRUSH brush = CreateSolidBrush(hwnd == lower ? RGB(255, 0, 0) : RGB(0, 0, 255));
        FillRect(dc, &paint.rcPaint, brush);
        DeleteObject(brush);
        EndPaint(hwnd, &paint);
        *result = 0;
        return true;
    });
    vp::PumpMessages();
    // The order is the point here: `upper` is painted at once, then `lower` afterwards. Plain
    // drawing in that order would leave red in the overlap.
    InvalidateRect(upper, nullptr, TRUE);
    UpdateWindow(upper);
    InvalidateRect(lower, nullptr, TRUE);
    vp::PumpMessages();
    EXPECT_EQ(vp::GetScreenPixel(100, 50), RGB(0, 0, 255)) << "the window above shows where they overlap";
    EXPECT_EQ(vp::GetScreenPixel(20, 50), RGB(255, 0, 0)) << "the window below elsewhere";
    // Painting the upper window again must not invalidate the lower one in turn, or the two would
    // keep each other busy.
    EXPECT_EQ(vp::PumpMessages(), 0) << "and nothing is left to paint";
    SetOverride(nullptr);
    DestroyWindow(upper);
    DestroyWindow(lower);
    vp::PumpMessages();
}

}  // namespace

// A drag begun on a window's frame: DefWindowProcA's loop makes the window
// follow the pointer's travel until the button comes up; ESC puts it back.
TEST_F(WindowTest, SysCommandMoveAndSizeFollowThePointerUntilTheButtonComesUp) {
    HWND parent = MakeWindow("Recorder", WS_VISIBLE, 0, 0, 400, 300);
    HWND child = MakeWindow("Recorder", WS_CHILD | WS_VISIBLE, 20, 30, 100, 80, parent, 1);
    // The child starts at (20, 30) to (120, 110). A move shifts all four edges, a size only the
    // ones named in the low bits of the command. Dragging the left edge by 200 would put it at
    // 220, past the right edge at 120; it stops at 112, leaving a width of 8.
    struct Case {
        const char* name;
        WPARAM command;
        int dx, dy;
        bool escape;
        RECT expected;  // in the parent's client area
    } const cases[] = {
        {"move", SC_MOVE | HTCAPTION, 15, -10, false, {35, 20, 135, 100}},
        {"size by the bottom-right corner", SC_SIZE | WMSZ_BOTTOMRIGHT, 15, 10, false, {20, 30, 135, 120}},
        {"size by the left edge, past the right", SC_SIZE | WMSZ_LEFT, 200, 0, false, {112, 30, 120, 110}},
        {"move given up with ESC", SC_MOVE | HTCAPTION, 50, 50, true, {20, 30, 120, 110}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MoveWindow(child, 20, 30, 100, 80, TRUE);
        // ESC goes to the window with the focus, so the child needs it for the last case.
        SetFocus(child);
        vp::InputPointerMove(60, 60);
        vp::PumpMessages();
        MessageLog().clear();
        // What the user does after pressing on the frame, queued before the
        // loop starts as a headless run has it.
        vp::InputPointerMove(60 + c.dx / 2, 60 + c.dy / 2);
        // Two moves show that travel is measured from the start point and not added up: with `dx`
        // 15 the pointer passes 67 and ends at 75, and the left edge must be 20 + 15 = 35, not 42.
        vp::InputPointerMove(60 + c.dx, 60 + c.dy);
        if (c.escape) {
            vp::InputKeyDown(VK_ESCAPE);
        } else {
            vp::InputButtonUp(vp::MouseButton::Left);
        }
        // This call runs the whole drag loop and returns only after it ends, so the button release
        // or ESC has to be in the queue already. The last argument is the point where the drag
        // starts, matching the pointer position set above.
        SendMessageA(child, WM_SYSCOMMAND, c.command, MAKELPARAM(60, 60));
        RECT rect;
        // The parent sits at (0, 0) on the screen, so this screen rectangle can be compared
        // directly with one given in the parent's client area.
        GetWindowRect(child, &rect);
        EXPECT_EQ(rect.left, c.expected.left);
        EXPECT_EQ(rect.top, c.expected.top);
        EXPECT_EQ(rect.right, c.expected.right);
        EXPECT_EQ(rect.bottom, c.expected.bottom);
        // The pair is sent once for each drag, including the one given up with ESC.
        auto bracket = Logged({WM_ENTERSIZEMOVE, WM_EXITSIZEMOVE});
        ASSERT_EQ(bracket.size(), 2u);
        EXPECT_EQ(bracket[0].msg, static_cast<UINT>(WM_ENTERSIZEMOVE));
        EXPECT_EQ(bracket[1].msg, static_cast<UINT>(WM_EXITSIZEMOVE));
        EXPECT_EQ(GetCapture(), nullptr);
        // Releases the key again so that it does not count as held down afterwards.
        if (c.escape) vp::InputKeyUp(VK_ESCAPE);
        vp::PumpMessages();
    }
}
