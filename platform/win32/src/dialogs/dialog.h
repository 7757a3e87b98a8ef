// Dialogs built from templates.
#pragma once

#include <windows.h>

namespace vp::impl {

// The system's dialog class.
constexpr const char* kDialogClassName = "#32770";
void RegisterDialogClass();

// Pixel values of dialog units for a template font of `points` points
// (0: the system font). Without measured fonts the rule is fixed:
// baseY = round(points * 96 / 72) + 4, baseX = baseY / 2.
void DialogBaseUnits(int points, int* baseX, int* baseY);

// Whether the dialog procedure itself took the last WM_COMMAND (answered
// TRUE). The dialog's SendMessage result cannot say: handled commands
// answer DWLP_MSGRESULT.
bool DialogProcedureTookLastCommand(HWND dialog);

}  // namespace vp::impl
