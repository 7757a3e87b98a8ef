// Timers of SetTimer: WM_TIMER is made by the queue when one is due and
// nothing else waits, as Windows does.
#pragma once

#include <windows.h>

#include <cstdint>

namespace vp::impl {

// The first due timer for the filter (as the queue's window filter: null
// any, else the window or its descendants). With take, the timer starts
// its next period from now.
bool FindDueTimer(HWND filter, bool take, MSG* out);
// When the next timer comes due; false without timers.
bool NextTimerDue(uint64_t* when);
void ForgetTimersOf(HWND hwnd);

}  // namespace vp::impl
