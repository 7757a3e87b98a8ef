// The window classes the system provides to every module.
#pragma once

namespace vp::impl {

// Registers every system control class; a class already there is kept.
void RegisterSystemControlClasses();

void RegisterScrollBarClass();
void RegisterToolTipClass();

}  // namespace vp::impl
