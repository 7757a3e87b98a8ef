/*
 * Turns the platform's current cursor into an SDL system cursor, which Follow sets as the pointer;
 * created cursors stay in m_cursors for reuse until the destructor frees them.
 */
#include "CursorShape.h"

SDL_SystemCursor SdlCursorFor(HCURSOR cursor) {
    struct Shape {
        LPCSTR name;
        SDL_SystemCursor sdl;
    };
    static const Shape SHAPES[] = {
        {IDC_IBEAM, SDL_SYSTEM_CURSOR_IBEAM},     {IDC_WAIT, SDL_SYSTEM_CURSOR_WAIT},
        {IDC_CROSS, SDL_SYSTEM_CURSOR_CROSSHAIR}, {IDC_SIZEALL, SDL_SYSTEM_CURSOR_SIZEALL},
        {IDC_HAND, SDL_SYSTEM_CURSOR_HAND},
    };
    if (cursor)
        for (const Shape& shape : SHAPES)
            if (LoadCursorA(nullptr, shape.name) == cursor) return shape.sdl;
    return SDL_SYSTEM_CURSOR_ARROW;
}

CursorShape::~CursorShape() {
    for (auto& [shape, cursor] : m_cursors) SDL_FreeCursor(cursor);
}

void CursorShape::Follow() {
    SDL_SystemCursor wanted = SdlCursorFor(GetCursor());
    // The m_shown test lets the first call through, as m_current already starts as the arrow.
    if (m_shown && wanted == m_current) return;
    SDL_Cursor*& cursor = m_cursors[wanted];
    if (!cursor) cursor = SDL_CreateSystemCursor(wanted);
    // m_current is left alone, so the next call tries again.
    if (!cursor) return;
    SDL_SetCursor(cursor);
    m_current = wanted;
    m_shown = true;
}
