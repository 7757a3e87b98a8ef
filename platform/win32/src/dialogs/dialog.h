// Dialogs built from templates.
#pragma once

#include <windows.h>

namespace vp::impl {

// The system's dialog class.
constexpr const char* kDialogClassName = "#32770";
void RegisterDialogClass();

// The font a template names: `points` points of `face` (null: the best
// match fontconfig gives); 0 points means the system font, which is not
// made and must not be deleted (answered as null).
HFONT CreateTemplateFont(LPCSTR face, int points);
// Pixel values of dialog units for a font (null: the system font), as
// Windows measures them: baseX is the average width of "A".."Z" "a".."z"
// rounded, baseY the font's cell height (tmHeight).
void DialogBaseUnits(HFONT font, int* baseX, int* baseY);

// Whether the dialog procedure itself took the last WM_COMMAND (answered
// TRUE). The dialog's SendMessage result cannot say: handled commands
// answer DWLP_MSGRESULT.
bool DialogProcedureTookLastCommand(HWND dialog);

}  // namespace vp::impl
