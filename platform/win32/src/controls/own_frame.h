// The edit, the list box and the combo box draw their border and scroll bar
// inside their own window: for them the whole window is the client area.
#pragma once

#include <windows.h>

namespace vp::impl {

// Answers WM_NCCALCSIZE, WM_NCHITTEST and WM_NCPAINT for such a control;
// false for every other message.
bool AnswerOwnFrame(HWND hwnd, UINT msg, LPARAM lparam, LRESULT* result);

}  // namespace vp::impl
