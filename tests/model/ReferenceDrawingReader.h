// The drawing file read field by field through CArchive, as a reference
// for the reader: the same results, messages and drawing for any bytes.
#pragma once

#include <afxwin.h>

// As ReadDrawing.
int ReadDrawingByFields(LPCSTR path, int add);
