// The WH_GETMESSAGE hooks, run on each message the loop takes.
#pragma once

#include <windows.h>

namespace vp::impl {

// Passes msg through the hook chain, newest hook first.
void RunGetMessageHooks(MSG* msg);

}  // namespace vp::impl
