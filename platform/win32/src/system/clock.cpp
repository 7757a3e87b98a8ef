// The clock behind GetTickCount; window/timer.cpp moves it forward.
#include "system/clock.h"

#include <vplatform/clock.h>
#include <windows.h>

namespace vp::impl {
namespace {

uint64_t g_clockNow = 0;

}  // namespace

uint64_t ClockNow() { return g_clockNow; }

void SetClockNow(uint64_t milliseconds) {
    if (milliseconds > g_clockNow) {
        g_clockNow = milliseconds;
    }
}

}  // namespace vp::impl

// Wraps after 49.7 days, as on Windows.
DWORD WINAPI GetTickCount() { return static_cast<DWORD>(vp::impl::ClockNow()); }

void vp::PassTime(DWORD milliseconds) { vp::impl::SetClockNow(vp::impl::ClockNow() + milliseconds); }
