// The temporary files a drawing's save writes beside it, and those that
// saves killed while writing left behind.
#pragma once

#include <afxwin.h>

// A name for a new temporary file beside path: "~gdt", eight hex digits of
// the file's name, eight random ones, ".tmp". Short, so that a file whose
// name fills the file system's limit still has one beside it; random, so
// that one try finds a free name whatever lies in the folder.
CString TemporaryNameBeside(LPCSTR path);

// Removes the temporary files beside path that saves of path left: a
// regular file of such a name (or of the "~gdtNNNN.tmp" of earlier
// versions, which named no drawing) that starts as a drawing does. Any
// other file stays, whatever its name.
void RemoveLeftoversBeside(LPCSTR path);
