// The window classes of the system's standard controls. Each control
// registers its own class; RegisterSystemControlClasses registers them all.
#pragma once

#include <windows.h>

namespace vp::impl {

void RegisterSystemControlClasses();

// "EDIT": the single-line edit control.
void RegisterEditClass();

}  // namespace vp::impl
