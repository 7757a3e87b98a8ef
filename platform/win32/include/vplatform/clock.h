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

// Lets the time pass without pumping: what an interactive front end does
// while a message loop (its own or a modal one) waits for the person. The
// timers that came due are taken by that loop's next GetMessageA or pump.
void PassTime(DWORD milliseconds);

}  // namespace vp
