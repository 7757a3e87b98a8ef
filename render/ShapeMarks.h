// The selection marks of a figure: the dotted frame, the eight handles and
// the vertex squares, in red for normal drawing and dark grey for drag
// feedback.
#pragma once

#include "model/Shape.h"

#include <windows.h>

constexpr COLORREF MARK_RED = 0x0000FF;
constexpr COLORREF MARK_GREY = 0x404040;
constexpr int MARK_HANDLE_SIZE = 6;
constexpr int MARK_INFLATE = 5;  // the frame of line-type figures lies this far out

inline COLORREF MarkColour(int grey) { return grey ? MARK_GREY : MARK_RED; }

// Where handle `handle` of a frame stands, numbered as ShapeHandle numbers
// them: 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right corner, then
// the middle of the 4 left, 5 top, 6 right and 7 bottom edge. The edge
// handles stand at midX on the top and bottom edges and at midY on the left
// and right ones; anything but a handle number gives (midX, midY).
POINT HandlePoint(const RECT& frame, int midX, int midY, int handle);
// The same with the frame's own midpoints, (left + right) / 2 and
// (top + bottom) / 2.
POINT HandlePoint(const RECT& frame, int handle);

// A 1-pixel dotted rectangle with a hollow brush.
void DrawSelectionFrame(HDC dc, const RECT& frame, COLORREF colour);
// Eight filled 6 x 6 squares centred on the handle points of frame, with the
// edge handles at midX and midY.
void DrawHandles(HDC dc, const RECT& frame, int midX, int midY, COLORREF colour);
// A filled 6 x 6 square centred on (x, y).
void DrawFilledMark(HDC dc, int x, int y, COLORREF colour);
// A 6 x 6 square outline centred on (x, y).
void DrawVertexMark(HDC dc, int x, int y, COLORREF colour);
