// The message box as a window a person answers.
#pragma once

#include <windows.h>

#include <string>

namespace vp::impl {

// What closing a box of these flags without choosing gives: Cancel where
// there is one, No for a yes/no box, Abort for abort/retry/ignore, else OK.
int MessageBoxDismissal(UINT flags);

// Shows the box over its owner and runs it until a button is pressed;
// answers that button's IDxxx value (the dismissal value when no more
// input comes). Texts are code page 932.
int RunMessageBoxWindow(HWND owner, const std::string& text, const std::string& caption, UINT flags);

}  // namespace vp::impl
