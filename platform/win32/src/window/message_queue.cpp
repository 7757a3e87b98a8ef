// The message queue: sent messages call the procedure at once; posted ones
// wait in FIFO order; WM_QUIT and WM_PAINT are made when nothing is waiting.
#include <vplatform/input.h>

#include <deque>
#include <set>

#include "system/clock.h"
#include "window/message_hooks.h"
#include "window/paint.h"
#include "window/timer.h"
#include "window/window.h"

namespace vp::impl {
namespace {

// A pump that keeps finding work (a procedure that posts to itself on every
// message) stops here instead of hanging its caller.
constexpr int kPumpLimit = 1000000;

// Posted messages wait in the deque, while a quit is a flag beside it. That is how FindMessage can
// hold the quit back until no matching post is left.
struct QueueState {
    std::deque<MSG> m_posted;
    bool m_quitPosted = false;
    int m_exitCode = 0;
    DWORD m_lastTime = 0;  // of the message last taken, for GetMessageTime
    std::function<bool()> m_idleWait;
    std::function<bool(MSG*)> m_filter;
};

QueueState g_queue;

// The bounds are inclusive, and only two zeros mean no filter: 0x100 to 0 matches nothing.
bool RangeMatches(UINT message, UINT filterMin, UINT filterMax) {
    return (filterMin == 0 && filterMax == 0) || (message >= filterMin && message <= filterMax);
}

// hwnd null: any message; (HWND)-1: only messages posted to no window;
// else the window and its descendants.
bool WindowMatches(HWND target, HWND filter) {
    if (!filter) {
        return true;
    }
    if (filter == reinterpret_cast<HWND>(-1)) {
        return target == nullptr;
    }
    return target && IsSelfOrDescendant(filter, target);
}

// Time and pointer are stamped here: at posting for queued messages, but at each find for WM_QUIT
// and WM_PAINT, so peeking at those twice can give two times.
MSG MakeMessage(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    MSG msg{};
    msg.hwnd = hwnd;
    msg.message = message;
    msg.wParam = wparam;
    msg.lParam = lparam;
    msg.time = static_cast<DWORD>(ClockNow());
    GetCursorPos(&msg.pt);
    return msg;
}

// Looks for posted messages, then the quit, then paint, then timers, and stops at the first match.
// With `remove` false a posted message or the quit stays for the next call. `paintSkip` names
// windows whose WM_PAINT is passed over.
bool FindMessage(MSG* out, HWND filter, UINT filterMin, UINT filterMax, bool remove,
                 const std::set<HWND>* paintSkip) {
    // Messages that do not match keep their places. The return right after erase matters, since
    // the iterator is no longer valid.
    for (auto it = g_queue.m_posted.begin(); it != g_queue.m_posted.end(); ++it) {
        if (WindowMatches(it->hwnd, filter) && RangeMatches(it->message, filterMin, filterMax)) {
            *out = *it;
            if (remove) {
                g_queue.m_posted.erase(it);
            }
            return true;
        }
    }
    // The window filter is not asked, so a loop reading for one window still gets the quit. A
    // range without WM_QUIT leaves it pending.
    if (g_queue.m_quitPosted && RangeMatches(WM_QUIT, filterMin, filterMax)) {
        *out = MakeMessage(nullptr, WM_QUIT, static_cast<WPARAM>(g_queue.m_exitCode), 0);
        if (remove) {
            g_queue.m_quitPosted = false;
        }
        return true;
    }
    if (RangeMatches(WM_PAINT, filterMin, filterMax) && filter != reinterpret_cast<HWND>(-1)) {
        // Taking WM_PAINT does not validate: painting does.
        if (HWND hwnd = NextWindowToPaint(filter, paintSkip)) {
            *out = MakeMessage(hwnd, WM_PAINT, 0, 0);
            return true;
        }
    }
    // Timers come last, so that a due timer never holds up input or paint.
    if (RangeMatches(WM_TIMER, filterMin, filterMax) && FindDueTimer(filter, remove, out)) {
        return true;
    }
    return false;
}

// TranslateMessage's WM_CHAR comes next, before anything queued later.
void PostMessageFirst(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    g_queue.m_posted.push_front(MakeMessage(hwnd, message, wparam, lparam));
}

}  // namespace

void DiscardMessagesFor(HWND hwnd) {
    auto& posted = g_queue.m_posted;
    for (auto it = posted.begin(); it != posted.end();) {
        // Erasing from a deque invalidates its iterators, so the walk goes on from the one erase
        // returns.
        it = it->hwnd == hwnd ? posted.erase(it) : it + 1;
    }
}

}  // namespace vp::impl

using namespace vp::impl;

// Runs the procedure on the caller's stack, past the queue, the hooks and the message time. A
// window without a record or a procedure answers 0.
LRESULT WINAPI SendMessageA(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    Window* window = FindWindowRecord(hwnd);
    if (!window || !window->m_proc) {
        return 0;
    }
    return window->m_proc(hwnd, msg, wparam, lparam);
}

LRESULT WINAPI CallWindowProcA(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    return proc ? proc(hwnd, msg, wparam, lparam) : 0;
}

BOOL WINAPI PostMessageA(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    // A null hwnd is accepted: such a message is found only with a null or (HWND)-1 filter.
    if (hwnd && !FindWindowRecord(hwnd)) {
        return FALSE;
    }
    g_queue.m_posted.push_back(MakeMessage(hwnd, msg, wparam, lparam));
    return TRUE;
}

// Calling this again before the quit is taken still gives one WM_QUIT, with the last code.
void WINAPI PostQuitMessage(int exitCode) {
    g_queue.m_quitPosted = true;
    g_queue.m_exitCode = exitCode;
}

BOOL WINAPI PeekMessageA(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT remove) {
    if (!msg) {
        return FALSE;
    }
    bool take = (remove & PM_REMOVE) != 0;
    if (!FindMessage(msg, hwnd, filterMin, filterMax, take, nullptr)) {
        return FALSE;
    }
    // Hooks and GetMessageTime follow taken messages only, so looking several times before taking
    // does not run the hooks again.
    if (take) {
        g_queue.m_lastTime = msg->time;
        RunGetMessageHooks(msg);
    }
    return TRUE;
}

BOOL WINAPI GetMessageA(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax) {
    if (!msg) {
        return FALSE;
    }
    // Each true from the idle wait leads to a new search. The WM_QUIT made when it answers false
    // has code 0, runs no hooks and leaves a pending quit flag alone.
    while (!FindMessage(msg, hwnd, filterMin, filterMax, true, nullptr)) {
        // Nothing can arrive in a headless run: answer WM_QUIT rather than block.
        if (!g_queue.m_idleWait || !g_queue.m_idleWait()) {
            *msg = MakeMessage(nullptr, WM_QUIT, 0, 0);
            return FALSE;
        }
    }
    g_queue.m_lastTime = msg->time;
    RunGetMessageHooks(msg);
    // Read after the hooks, which get the message by pointer and may have changed it.
    return msg->message == WM_QUIT ? FALSE : TRUE;
}

BOOL WINAPI TranslateMessage(const MSG* msg) {
    if (!msg || msg->message != WM_KEYDOWN) {
        return FALSE;
    }
    UINT key = static_cast<UINT>(msg->wParam);
    bool shift = GetKeyState(VK_SHIFT) < 0;
    bool control = GetKeyState(VK_CONTROL) < 0;
    UINT character = 0;
    if (key >= 'A' && key <= 'Z') {
        // Letter keys carry the capital's code. For C, control gives 3, shift gives 'C' and
        // neither gives 'c'; control wins over shift.
        character = control ? key - 'A' + 1 : (shift ? key : key - 'A' + 'a');
    } else if (key >= '0' && key <= '9' && !control) {
        character = key;
    } else if (key == VK_SPACE || key == VK_RETURN || key == VK_BACK || key == VK_TAB || key == VK_ESCAPE) {
        character = key;
    }
    if (character == 0) {
        return FALSE;
    }
    PostMessageFirst(msg->hwnd, WM_CHAR, character, msg->lParam);
    return TRUE;
}

LRESULT WINAPI DispatchMessageA(const MSG* msg) {
    if (!msg) {
        return 0;
    }
    // A timer made with a procedure calls it instead of the window's.
    if (msg->message == WM_TIMER && msg->lParam) {
        auto proc = reinterpret_cast<TIMERPROC>(msg->lParam);
        proc(msg->hwnd, WM_TIMER, msg->wParam, GetTickCount());
        return 0;
    }
    if (!msg->hwnd) {
        return 0;
    }
    if (msg->message == WM_PAINT) {
        DeliverPaint(msg->hwnd);
        return 0;
    }
    return SendMessageA(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

// Works through what is waiting without blocking. The count includes messages that the filter kept
// from being dispatched.
int vp::PumpMessages() {
    std::set<HWND> paintedStillInvalid;
    int dispatched = 0;
    MSG msg{};
    // Looks before taking, so that a WM_QUIT stays queued for QuitPosted or a later GetMessageA.
    while (dispatched < kPumpLimit && FindMessage(&msg, nullptr, 0, 0, false, &paintedStillInvalid)) {
        if (msg.message == WM_QUIT) {
            break;
        }
        FindMessage(&msg, nullptr, 0, 0, true, &paintedStillInvalid);
        g_queue.m_lastTime = msg.time;
        RunGetMessageHooks(&msg);
        if (!g_queue.m_filter || !g_queue.m_filter(&msg)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        ++dispatched;
        // A window still invalid after its WM_PAINT is skipped for the rest of this pump;
        // otherwise it would be found again until kPumpLimit.
        if (msg.message == WM_PAINT && NeedsPaint(msg.hwnd)) {
            paintedStillInvalid.insert(msg.hwnd);
        }
    }
    return dispatched;
}

// Looks without taking. A WM_QUIT in the deque gives its own code ahead of PostQuitMessage's, as
// FindMessage would deliver it first: 3 posted and 5 flagged answers 3.
bool vp::QuitPosted(int* exitCode) {
    bool queued = false;
    int code = g_queue.m_exitCode;
    for (const MSG& msg : g_queue.m_posted) {
        if (msg.message == WM_QUIT) {
            queued = true;
            code = static_cast<int>(msg.wParam);
            break;
        }
    }
    if ((queued || g_queue.m_quitPosted) && exitCode) {
        *exitCode = code;
    }
    return queued || g_queue.m_quitPosted;
}

LONG WINAPI GetMessageTime() { return static_cast<LONG>(g_queue.m_lastTime); }
// Only PumpMessages asks this filter; true means the message is neither translated nor dispatched.
void vp::SetMessageFilter(std::function<bool(MSG*)> filter) { g_queue.m_filter = std::move(filter); }

void vp::SetIdleWait(std::function<bool()> wait) { g_queue.m_idleWait = std::move(wait); }
