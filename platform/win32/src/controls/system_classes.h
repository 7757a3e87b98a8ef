// The window classes of the system's standard controls, which the system
// provides to every module.
#pragma once

namespace vp::impl {

// Registers every standard control class; a class already there is kept.
void RegisterSystemControlClasses();

// One per control class, each registering its class (and any helper class
// it needs) unless it is already there.
void RegisterComboBoxClass();
void RegisterScrollBarClass();
void RegisterToolTipClass();
void RegisterEditClass();
void RegisterButtonClass();
void RegisterStaticClass();
void RegisterTabControlClass();
void RegisterListBoxClass();

}  // namespace vp::impl
