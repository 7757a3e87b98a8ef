// Writing the drawing to a ".gdt" file and reading it back.
#pragma once

#include <afxwin.h>

#include <vector>

// 1 = written and the modified flag cleared. 0 = failed: the write message
// was shown, the file that was at the path is untouched, the flag is
// unchanged. The file is written beside the target and renamed over it
// only when complete.
int WriteDrawing(LPCSTR path);

// What ReadDrawing answers.
enum {
    // Read, or nothing attempted because there is no file at the path.
    DRAWING_READ = 1,
    // The file is no drawing or failed part-way: the read message was shown
    // and what was read completely before the failure stays.
    DRAWING_READ_DAMAGED = 0,
    // The system would not open or read the file: the read message was
    // shown and the drawing is as it was.
    DRAWING_READ_REFUSED = -1,
};

// add 0: replaces the drawing; add 1: appends the file's figures to the
// current layer. One of the answers above.
int ReadDrawing(LPCSTR path, int add);
// The same from a file open for reading, from where it stands to its
// length; the file is left aborted (closed without errors).
int ReadDrawingFrom(CFile& file, int add);

class CDrawDocument;

// The bytes of a drawing as the file holds them, put together in memory
// (bytes is replaced).
void AssembleDrawing(const CDrawDocument& document, std::vector<BYTE>& bytes);
// The bytes of the drawing, written to file a block at a time.
void WriteDrawingBytes(CFile& file);
