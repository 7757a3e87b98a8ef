// Draws a rubber-band tool's band over the map view without repainting the
// map: the view's pixels are saved when the tool starts, and each new band
// first puts back the saved pixels under the previous one.
#pragma once

#include <windows.h>

#include "Tools.h"

class RubberBandPainter {
public:
    RubberBandPainter() = default;
    ~RubberBandPainter() { Release(); }
    RubberBandPainter(const RubberBandPainter&) = delete;
    RubberBandPainter& operator=(const RubberBandPainter&) = delete;

    // Saves the window's client pixels as they are now (no band on them).
    // False when no copy could be made; the band is then not drawn.
    bool Save(HWND window);
    // Erases the previous band and draws the one the state describes.
    void Draw(HWND window, const ToolState& state);
    // Puts the saved pixels back under the band, so the map shows as saved.
    void Erase(HWND window);
    // Forgets the saved pixels; what is on screen stays.
    void Release();

private:
    // Copies the saved pixels back over rect.
    void Restore(HDC dc, const RECT& rect);

    HDC m_memory = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_previousBitmap = nullptr;
    RECT m_drawn{};  // what the last band covers, view pixels; empty for none
};
