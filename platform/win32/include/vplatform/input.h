// Input enters the system only here. The interactive front end and the
// tests use the same calls; the platform turns them into WM_ messages for
// the window under the pointer, or the window with the capture, and queues
// them. Positions are screen pixels.
#pragma once

#include <windows.h>

namespace vp {

enum class MouseButton { Left, Right, Middle };

void InputPointerMove(int x, int y);
void InputButtonDown(MouseButton button);
void InputButtonUp(MouseButton button);
// A second press within the double-click time: a double-click message for
// windows whose class has CS_DBLCLKS, else a plain press.
void InputDoubleClick(MouseButton button);
void InputWheel(int delta);
void InputKeyDown(UINT virtualKey);
void InputKeyUp(UINT virtualKey);
void InputChar(UINT code);

// Dispatches queued messages until the queue is empty; returns how many
// were dispatched. A WM_QUIT in the queue stops the pump and is kept.
int PumpMessages();
// True when a WM_QUIT has been posted (and not yet taken by GetMessageA).
bool QuitPosted(int* exitCode);

}  // namespace vp
