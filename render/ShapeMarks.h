// The selection marks of a figure: the dotted frame, the eight handles and
// the vertex squares, in red for normal drawing and dark grey for drag
// feedback.
#pragma once

#include <windows.h>

constexpr COLORREF MARK_RED = 0x0000FF;
constexpr COLORREF MARK_GREY = 0x404040;
constexpr int MARK_HANDLE_SIZE = 6;
constexpr int MARK_INFLATE = 5;  // the frame of line-type figures lies this far out

inline COLORREF MarkColour(int grey) { return grey ? MARK_GREY : MARK_RED; }

// A 1-pixel dotted rectangle with a hollow brush.
void DrawSelectionFrame(HDC dc, const RECT& frame, COLORREF colour);
// Eight filled 6 x 6 squares centred on the corners of frame and on the edge
// midpoints (midX, midY).
void DrawHandles(HDC dc, const RECT& frame, int midX, int midY, COLORREF colour);
// A filled 6 x 6 square centred on (x, y).
void DrawFilledMark(HDC dc, int x, int y, COLORREF colour);
// A 6 x 6 square outline centred on (x, y).
void DrawVertexMark(HDC dc, int x, int y, COLORREF colour);
