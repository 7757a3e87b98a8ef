// DefWindowProcA's loop for WM_SYSCOMMAND SC_MOVE and SC_SIZE.
#pragma once

#include <windows.h>

namespace vp::impl {

// Moves or sizes hwnd with the pointer until the left button is released
// (or RETURN; ESC restores the start); WM_ENTERSIZEMOVE first,
// WM_EXITSIZEMOVE last. pressedAt: the screen point the drag began at
// (x low, y high), or 0 for the pointer's position.
void RunMoveSizeLoop(HWND hwnd, WPARAM command, LPARAM pressedAt);

}  // namespace vp::impl
