// The message loop of a modal window a person operates: the platform's own
// message boxes, menus, dialogs and common dialogs run it until they end.
#pragma once

#include <windows.h>

#include <functional>

namespace vp::impl {

// Takes and dispatches messages (GetMessageA, so an interactive front end's
// idle wait feeds the input) until `ended` answers true. `filter`, when
// given, sees each message first and answers true when it has dealt with it
// (a dialog's keys through IsDialogMessageA); the rest are translated and
// dispatched. Clicks and the wheel aimed into a disabled window (the
// owner, and its controls) are dropped. Answers false when the loop stopped before the end: `window`
// went away, a quit was posted (it stays for the caller's loop) or no more
// input will come.
bool RunModalLoop(HWND window, const std::function<bool()>& ended,
                  const std::function<bool(MSG*)>& filter = nullptr);

// The next message of a loop that holds the mouse (moving, sizing, a press
// on the close box): false when no more will come, a real quit being put
// back for the program's own loop.
bool NextTrackingMessage(MSG* msg);

}  // namespace vp::impl
