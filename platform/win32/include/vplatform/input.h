// Input enters the system only here. The interactive front end and the
// tests use the same calls; the platform turns them into WM_ messages for
// the window under the pointer, or the window with the capture, and queues
// them. Positions are screen pixels.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

namespace vp {

enum class MouseButton { Left, Right, Middle };

void InputPointerMove(int x, int y);
void InputButtonDown(MouseButton button);
void InputButtonUp(MouseButton button);
// A second press within the double-click time: a double-click message for
// windows whose class has CS_DBLCLKS, else a plain press.
void InputDoubleClick(MouseButton button);
// WM_MOUSEWHEEL as Windows sends it: the delta in the high word of wparam,
// the pointer in SCREEN coordinates in lparam; to the capture or the window
// under the pointer.
void InputWheel(int delta);
void InputKeyDown(UINT virtualKey);
void InputKeyUp(UINT virtualKey);
// A typed character of code page 932: a byte, or a double-byte character
// with its lead byte in bits 8..15, which the focused window receives as one
// WM_CHAR holding both bytes, as an input method gives it.
void InputChar(UINT code);
// Code page 932 text typed a character at a time through InputChar, the
// queue pumped after each, as a person types it.
void InputText(const std::string& cp932);

// Dispatches queued messages until the queue is empty; returns how many
// were dispatched. A WM_QUIT in the queue stops the pump and is kept.
// Like a standard message loop it translates keys (WM_KEYDOWN → WM_CHAR).
// A window whose WM_PAINT leaves it invalid is not painted again in the
// same pump, so a procedure that never validates cannot hang it.
int PumpMessages();

// What GetMessageA calls when the queue is empty: an interactive front end
// waits for its next event there and feeds it through the input calls;
// returning false means no more will come, and GetMessageA answers WM_QUIT.
// Without one (headless) GetMessageA answers WM_QUIT at once.
void SetIdleWait(std::function<bool()> wait);
// True when a WM_QUIT has been posted (and not yet taken by GetMessageA).
bool QuitPosted(int* exitCode);

// What the program's loop does with each message before translating and
// dispatching it, as a loop calls IsDialogMessageA for its modeless
// dialogs: a filter answering true has dealt with the message, and
// PumpMessages neither translates nor dispatches it. Null: none.
void SetMessageFilter(std::function<bool(MSG*)> filter);

}  // namespace vp
