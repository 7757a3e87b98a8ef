// The message box as a window a person answers.
#pragma once

#include <windows.h>

#include <string>

#include "dialogs/modal_windows.h"

namespace vp::impl {

// Shows the box over its owner and runs it until a button is pressed;
// answers that button's IDxxx value (the dismissal value when no more
// input comes). Texts are code page 932.
int RunMessageBoxWindow(HWND owner, const std::string& text, const std::string& caption, UINT flags);

}  // namespace vp::impl
