// The window classes of the system's standard controls.
#pragma once

namespace vp::impl {

// Registers every standard control class once; later calls do nothing.
void RegisterSystemControlClasses();

// One per control class, each registering its class (and any helper
// class it needs) unless it is already there.
void RegisterComboBoxClass();

}  // namespace vp::impl
