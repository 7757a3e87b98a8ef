// The drawing file's bytes written field by field through CArchive, as a
// reference for the writer that assembles them in memory.
#pragma once

#include <afxwin.h>

class CDrawDocument;

void WriteDrawingByFields(CFile& file, const CDrawDocument& document);
