// SetTimer, KillTimer and the passing of time.
#include "window/timer.h"

#include <vplatform/clock.h>
#include <vplatform/input.h>

#include <algorithm>
#include <vector>

#include "system/clock.h"
#include "window/window.h"

namespace vp::impl {
namespace {

// Windows raises shorter elapses to this.
constexpr UINT kMinimumElapse = 10;
// Thread timers (no window) get ids from here up, as Windows hands them out.
constexpr UINT_PTR kFirstThreadTimerId = 1;

struct Timer {
    HWND m_hwnd = nullptr;
    UINT_PTR m_id = 0;
    UINT m_elapse = 0;
    uint64_t m_due = 0;
    TIMERPROC m_proc = nullptr;
};

struct TimerState {
    std::vector<Timer> m_timers;  // in the order they were set
    UINT_PTR m_nextThreadId = kFirstThreadTimerId;
};

TimerState g_timers;

Timer* FindTimer(HWND hwnd, UINT_PTR id) {
    for (Timer& timer : g_timers.m_timers) {
        if (timer.m_hwnd == hwnd && timer.m_id == id) {
            return &timer;
        }
    }
    return nullptr;
}

// The queue's window filter: null any, (HWND)-1 only timers of no window.
bool Matches(const Timer& timer, HWND filter) {
    if (filter == reinterpret_cast<HWND>(-1)) {
        return timer.m_hwnd == nullptr;
    }
    return !filter || (timer.m_hwnd && IsSelfOrDescendant(filter, timer.m_hwnd));
}

}  // namespace

bool FindDueTimer(HWND filter, bool take, MSG* out) {
    uint64_t now = ClockNow();
    Timer* due = nullptr;
    for (Timer& timer : g_timers.m_timers) {
        // Among due timers the one most overdue goes first.
        if (timer.m_due <= now && Matches(timer, filter) && (!due || timer.m_due < due->m_due)) {
            due = &timer;
        }
    }
    if (!due) {
        return false;
    }
    *out = MSG{};
    out->hwnd = due->m_hwnd;
    out->message = WM_TIMER;
    out->wParam = due->m_id;
    out->lParam = reinterpret_cast<LPARAM>(due->m_proc);
    out->time = static_cast<DWORD>(now);
    GetCursorPos(&out->pt);
    if (take) {
        // Periods missed while nobody looked are not made up: one WM_TIMER.
        due->m_due = now + due->m_elapse;
    }
    return true;
}

bool NextTimerDue(uint64_t* when) {
    if (g_timers.m_timers.empty()) {
        return false;
    }
    uint64_t first = g_timers.m_timers.front().m_due;
    for (const Timer& timer : g_timers.m_timers) {
        first = std::min(first, timer.m_due);
    }
    *when = first;
    return true;
}

void ForgetTimersOf(HWND hwnd) {
    auto& timers = g_timers.m_timers;
    timers.erase(std::remove_if(timers.begin(), timers.end(), [hwnd](const Timer& t) { return t.m_hwnd == hwnd; }),
                 timers.end());
}

}  // namespace vp::impl

using namespace vp::impl;

UINT_PTR WINAPI SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc) {
    if (hwnd && !FindWindowRecord(hwnd)) {
        return 0;
    }
    elapse = std::max(elapse, kMinimumElapse);
    uint64_t due = ClockNow() + elapse;
    if (!hwnd) {
        // A thread timer with a known id is reset; otherwise it gets a new one.
        Timer* existing = id ? FindTimer(nullptr, id) : nullptr;
        if (!existing) {
            id = g_timers.m_nextThreadId++;
        }
    }
    if (Timer* existing = FindTimer(hwnd, id)) {
        existing->m_elapse = elapse;
        existing->m_due = due;
        existing->m_proc = proc;
        return hwnd ? 1 : id;
    }
    g_timers.m_timers.push_back(Timer{hwnd, id, elapse, due, proc});
    return hwnd ? 1 : id;
}

BOOL WINAPI KillTimer(HWND hwnd, UINT_PTR id) {
    auto& timers = g_timers.m_timers;
    auto it = std::find_if(timers.begin(), timers.end(),
                           [&](const Timer& t) { return t.m_hwnd == hwnd && t.m_id == id; });
    if (it == timers.end()) {
        return FALSE;
    }
    timers.erase(it);
    return TRUE;
}

void vp::AdvanceClock(DWORD milliseconds) {
    uint64_t target = ClockNow() + milliseconds;
    PumpMessages();
    uint64_t due = 0;
    while (NextTimerDue(&due) && due <= target) {
        SetClockNow(due);
        PumpMessages();
        // A pump that stopped at its limit left the timer due: go no further.
        uint64_t next = 0;
        if (NextTimerDue(&next) && next <= ClockNow()) {
            break;
        }
    }
    SetClockNow(target);
    PumpMessages();
}
