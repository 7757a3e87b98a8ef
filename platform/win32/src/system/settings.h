// The simulated machine's fixed settings.
#pragma once

namespace vp::impl {

int ScreenWidth();
int ScreenHeight();

}  // namespace vp::impl
