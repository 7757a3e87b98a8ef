#include "render/ShapeMarks.h"

#include "render/GdiSelect.h"

void DrawSelectionFrame(HDC dc, const RECT& frame, COLORREF colour) {
    GdiObject<HPEN> pen(CreatePen(PS_DOT, 1, colour));
    ScopedSelect selectPen(dc, pen);
    ScopedSelect selectBrush(dc, GetStockObject(HOLLOW_BRUSH));
    Rectangle(dc, frame.left, frame.top, frame.right, frame.bottom);
}

void DrawFilledMark(HDC dc, int x, int y, COLORREF colour) {
    GdiObject<HBRUSH> brush(CreateSolidBrush(colour));
    RECT square = {x - MARK_HANDLE_SIZE / 2, y - MARK_HANDLE_SIZE / 2, x + MARK_HANDLE_SIZE / 2,
                   y + MARK_HANDLE_SIZE / 2};
    FillRect(dc, &square, brush);
}

void DrawHandles(HDC dc, const RECT& frame, int midX, int midY, COLORREF colour) {
    const POINT handles[8] = {{frame.left, frame.top},  {frame.right, frame.top}, {frame.left, frame.bottom},
                              {frame.right, frame.bottom}, {frame.left, midY},      {midX, frame.top},
                              {frame.right, midY},        {midX, frame.bottom}};
    for (const POINT& handle : handles) {
        DrawFilledMark(dc, handle.x, handle.y, colour);
    }
}

void DrawVertexMark(HDC dc, int x, int y, COLORREF colour) {
    GdiObject<HBRUSH> brush(CreateSolidBrush(colour));
    RECT square = {x - MARK_HANDLE_SIZE / 2, y - MARK_HANDLE_SIZE / 2, x + MARK_HANDLE_SIZE / 2,
                   y + MARK_HANDLE_SIZE / 2};
    FrameRect(dc, &square, brush);
}
