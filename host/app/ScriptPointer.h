// Clicks and list picks the script verbs make, through the platform's
// input calls as a person's mouse would.
#pragma once

#include <windows.h>
#include <vplatform/input.h>

#include <string>

#include "ScriptArgs.h"

// A click at a screen point, pumped step by step.
void ClickAt(POINT screen, vp::MouseButton button = vp::MouseButton::Left);
// The centre of a window on the screen.
POINT CentreOf(HWND window);
// A key pressed and released, pumped.
void PressKey(UINT key);
// The chord's modifiers pressed in order, its key pressed and released, the
// modifiers released in the reverse order; pumped after each.
void PressKeyChord(const KeyChord& chord);
// Opens a drop-down list with a click and clicks its item INDEX, scrolled
// into view first. False with a reason when the list does not open.
bool PickListItem(HWND combo, int index, std::string* error);
