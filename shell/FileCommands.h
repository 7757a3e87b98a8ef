// The file commands of the host's menus: Open, Add from file, New, Save,
// Save as. They tie the drawing file to the profile key "DataFile".
#pragma once

#include <PluginIf.h>
#include <afxwin.h>

LRESULT CALLBACK FileOpenCallback(int code, WPARAM wparam, LPARAM lparam);
LRESULT CALLBACK FileAddCallback(int code, WPARAM wparam, LPARAM lparam);
LRESULT CALLBACK FileNewCallback(int code, WPARAM wparam, LPARAM lparam);
LRESULT CALLBACK FileSaveCallback(int code, WPARAM wparam, LPARAM lparam);
LRESULT CALLBACK FileSaveAsCallback(int code, WPARAM wparam, LPARAM lparam);

// The profile key "DataFile": the file the drawing belongs to, "" for none.
CString DataFile();
void SetDataFile(LPCSTR path);

// The Save command: to "DataFile", or through the save dialog when there
// is none. 1 when the drawing was written.
int SaveCurrentDrawing();
