// The pixels under something drawn straight onto a window for a moment (the
// feedback of a drag, the hover popup): saved before it is drawn and put
// back to erase it, so that the window is never repainted meanwhile.
#pragma once

#include <windows.h>

class CSaveUnder {
public:
    CSaveUnder() = default;
    virtual ~CSaveUnder() { Discard(); }
    CSaveUnder(const CSaveUnder&) = delete;
    CSaveUnder& operator=(const CSaveUnder&) = delete;

    // Keeps a copy of the w x h pixels of dc at (x, y); holds none when the
    // copy cannot be made.
    void Save(HDC dc, int x, int y, int w, int h);
    void Save(HDC dc, const RECT& area) {
        Save(dc, area.left, area.top, area.right - area.left, area.bottom - area.top);
    }
    // Puts the copy back where it came from and drops it.
    void Restore(HDC dc);
    // Drops the copy without putting it back: what it covered was repainted.
    void Discard();

    HBITMAP m_bitmap = nullptr;
    RECT m_rect = {0, 0, 0, 0};
};
