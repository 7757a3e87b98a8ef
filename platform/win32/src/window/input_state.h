// What the platform's own modal loops do with the input state.
#pragma once

namespace vp::impl {

// A menu's loop takes the release of the button that opened it: the
// buttons held are up afterwards, and no window gets a button-up message.
void ForgetHeldButtons();

}  // namespace vp::impl
