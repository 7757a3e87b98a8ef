// The system's clock runs by itself: letting time pass is waiting for it,
// with the queue pumped whenever something arrives, so timers due on the way
// fire at their own time.
#include <vplatform/clock.h>
#include <vplatform/input.h>

namespace vp {

void AdvanceClock(DWORD milliseconds) {
    DWORD start = GetTickCount();
    for (;;) {
        PumpMessages();
        DWORD passed = GetTickCount() - start;
        if (passed >= milliseconds) break;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, milliseconds - passed, QS_ALLINPUT);
    }
    PumpMessages();
}

void PassTime(DWORD milliseconds) { Sleep(milliseconds); }

}  // namespace vp
