// The open and save dialogs as a window a person operates.
#pragma once

#include <windows.h>

#include <string>

namespace vp::impl {

// Shows the folder the record names (lpstrInitialDir, else the folder part
// of lpstrFile, else the working folder) with its folders and the files
// that match the file type chosen (from nFilterIndex), and runs the dialog
// until a name is confirmed or the dialog cancelled. True with the path
// (code page 932, the default extension added to a name typed without one)
// and the file type then chosen (1-based, as nFilterIndex) when confirmed.
bool RunFileDialogWindow(const OPENFILENAMEA& ofn, bool save, std::string* path, DWORD* filterIndex);

}  // namespace vp::impl
