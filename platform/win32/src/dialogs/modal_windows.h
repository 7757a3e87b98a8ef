// What the modal driver needs to know of the windows it answers. The
// stand-in's dialog manager defines these; where the real system shows the
// windows, the library answering them there does.
#pragma once

#include <windows.h>

namespace vp::impl {

// What closing a box of these flags without choosing gives: Cancel where
// there is one, No for a yes/no box, Abort for abort/retry/ignore, else OK.
int MessageBoxDismissal(UINT flags);

// Whether the dialog procedure itself took the last WM_COMMAND (and so
// chose to keep the dialog open).
bool DialogProcedureTookLastCommand(HWND dialog);

#ifdef _WIN32
// Where the system runs the dialogs: watches what the property sheets of
// this thread tell their pages, which says when one has ended.
void WatchPropertySheetsOnThisThread();
#endif

}  // namespace vp::impl
