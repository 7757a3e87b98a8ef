// Dialogs built from templates.
#pragma once

#include <vplatform/resources.h>
#include <windows.h>

#include "dialogs/modal_windows.h"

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
// Where a popup dialog of this size centred on area goes: moved, as a
// dialog is repositioned, so that as much of it as fits lies on the screen
// (its top-left corner last), caption and buttons within reach.
POINT CentredOnScreen(const RECT& area, int width, int height);

// DialogProcedureTookLastCommand (modal_windows.h): whether it answered TRUE
// to the last WM_COMMAND. The dialog's SendMessage result cannot say:
// handled commands answer DWLP_MSGRESULT.

// A dialog template of a module by name (MAKEINTRESOURCE id); null if none.
const vp::DialogTemplate* FindDialogTemplate(HINSTANCE instance, LPCSTR templateName);
// The template's size in pixels, in the base units of its own font.
SIZE TemplatePixelSize(const vp::DialogTemplate& tmpl);
// Creates the dialog and its controls and sends WM_INITDIALOG; not shown.
HWND CreateDialogFromTemplate(HINSTANCE instance, const vp::DialogTemplate& tmpl, HWND parent, DLGPROC proc,
                              LPARAM param);
// Runs a dialog modally, its owner disabled, and destroys it: the person
// operates it through its own message loop (interactive), or else the modal
// driver answers it. leftOpen (may be null) is called when the dialog is
// left open (by the driver, or when no more input comes); the result is
// then what EndDialog was given.
INT_PTR RunModalDialog(HINSTANCE instance, const vp::DialogTemplate& tmpl, HWND parent, DLGPROC proc, LPARAM param,
                       void (*leftOpen)(HWND dialog));

}  // namespace vp::impl
