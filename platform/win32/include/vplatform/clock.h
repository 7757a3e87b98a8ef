// The platform's clock. Time passes only when told to: headless runs and
// tests let it pass with AdvanceClock, an interactive front end with the
// real time that went by. GetTickCount, GetMessageTime and the timers of
// SetTimer all read this clock.
#pragma once

#include <windows.h>

namespace vp {

// Lets the time pass as a running message loop would see it: every timer
// that comes due on the way fires at its own time (the queue is pumped
// there), and the queue is pumped once more at the end.
void AdvanceClock(DWORD milliseconds);

}  // namespace vp
