// The simulated machine's clock, in milliseconds since the platform started.
#pragma once

#include <cstdint>

namespace vp::impl {

uint64_t ClockNow();
// The clock never runs backwards: an earlier time is ignored.
void SetClockNow(uint64_t milliseconds);

}  // namespace vp::impl
