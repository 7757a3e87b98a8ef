// The window classes the system provides to every module.
#pragma once

namespace vp::impl {

// Registers every system control class once; later calls do nothing.
void RegisterSystemControlClasses();

// One function a class; each does nothing when its class is registered.
void RegisterButtonClass();
void RegisterStaticClass();

}  // namespace vp::impl
