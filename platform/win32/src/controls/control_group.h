// Groups of controls: a group begins at a control with WS_GROUP and runs,
// in the parent's child order, up to the next control with WS_GROUP.
#pragma once

#include <windows.h>

#include <vector>

namespace vp::impl {

// The controls of control's group, in child order, control among them.
std::vector<HWND> GroupOf(HWND control);

}  // namespace vp::impl
