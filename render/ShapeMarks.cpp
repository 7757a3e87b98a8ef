/*
 * Computes where the handles of a selected figure stand and paints its selection marks with GDI.
 * DrawHandles asks HandlePoint for each position and passes it to DrawFilledMark, so a handle's
 * place is decided in one function. Nothing is kept between calls; pens and brushes are made anew
 * for each mark.
 */
#include "render/ShapeMarks.h"

#include "render/GdiSelect.h"

POINT HandlePoint(const RECT& frame, int midX, int midY, int handle) {
    switch (handle) {
        case HANDLE_TOPLEFT:
            return POINT{frame.left, frame.top};
        case HANDLE_TOPRIGHT:
            return POINT{frame.right, frame.top};
        case HANDLE_BOTTOMLEFT:
            return POINT{frame.left, frame.bottom};
        case HANDLE_BOTTOMRIGHT:
            return POINT{frame.right, frame.bottom};
        case HANDLE_LEFT:
            return POINT{frame.left, midY};
        case HANDLE_TOP:
            return POINT{midX, frame.top};
        case HANDLE_RIGHT:
            return POINT{frame.right, midY};
        case HANDLE_BOTTOM:
            return POINT{midX, frame.bottom};
        default:
            return POINT{midX, midY};
    }
}

POINT HandlePoint(const RECT& frame, int handle) {
    // Integer division drops the half: edges at 10 and 21 give a middle of 15.
    return HandlePoint(frame, (frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2, handle);
}

void DrawSelectionFrame(HDC dc, const RECT& frame, COLORREF colour) {
    // Declared before the selector, so it is destroyed after it and outlives its own selection.
    GdiObject<HPEN> pen(CreatePen(PS_DOT, 1, colour));
    ScopedSelect selectPen(dc, pen);
    ScopedSelect selectBrush(dc, GetStockObject(HOLLOW_BRUSH));
    Rectangle(dc, frame.left, frame.top, frame.right, frame.bottom);
}

void DrawFilledMark(HDC dc, int x, int y, COLORREF colour) {
    GdiObject<HBRUSH> brush(CreateSolidBrush(colour));
    // FillRect leaves out the right and bottom edges, so x = 10 gives 7 to 13 and paints columns 7
    // to 12.
    RECT square = {x - MARK_HANDLE_SIZE / 2, y - MARK_HANDLE_SIZE / 2, x + MARK_HANDLE_SIZE / 2,
                   y + MARK_HANDLE_SIZE / 2};
    FillRect(dc, &square, brush);
}

void DrawHandles(HDC dc, const RECT& frame, int midX, int midY, COLORREF colour) {
    for (int handle = 0; handle < HANDLE_COUNT; ++handle) {
        POINT point = HandlePoint(frame, midX, midY, handle);
        DrawFilledMark(dc, point.x, point.y, colour);
    }
}

void DrawVertexMark(HDC dc, int x, int y, COLORREF colour) {
    GdiObject<HBRUSH> brush(CreateSolidBrush(colour));
    RECT square = {x - MARK_HANDLE_SIZE / 2, y - MARK_HANDLE_SIZE / 2, x + MARK_HANDLE_SIZE / 2,
                   y + MARK_HANDLE_SIZE / 2};
    // FrameRect draws its one-unit border with a brush, so no pen is needed and the pixels inside
    // stay visible.
    FrameRect(dc, &square, brush);
}
