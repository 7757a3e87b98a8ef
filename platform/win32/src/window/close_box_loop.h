// DefWindowProcA's tracking of a press on the close box.
#pragma once

#include <windows.h>

namespace vp::impl {

// Holds the mouse until the left button comes up; released over the close
// box still, the window gets WM_SYSCOMMAND SC_CLOSE, as a button's click.
void RunCloseBoxLoop(HWND hwnd);

}  // namespace vp::impl
