// The platform's cursor shown as the window's pointer: the system's shapes
// (arrow, I-beam, wait, cross, four-headed arrow, hand) become SDL's; a
// cursor of a program's own (a resource) is shown as the arrow.
#pragma once

#include <SDL_mouse.h>
#include <windows.h>

#include <map>

// Which of SDL's system cursors stands for the platform's cursor.
SDL_SystemCursor SdlCursorFor(HCURSOR cursor);

class CursorShape {
public:
    ~CursorShape();
    // Sets the window's pointer to what the platform's cursor is now, when
    // it changed.
    void Follow();

private:
    std::map<SDL_SystemCursor, SDL_Cursor*> m_cursors;
    bool m_shown = false;
    SDL_SystemCursor m_current = SDL_SYSTEM_CURSOR_ARROW;
};
