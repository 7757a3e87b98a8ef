// What the clipboard hears of a window's end.
#pragma once

#include <windows.h>

namespace vp::impl {

// The clipboard's opener closes it, its owner leaves the data ownerless.
void ForgetClipboardWindow(HWND hwnd);

}  // namespace vp::impl
