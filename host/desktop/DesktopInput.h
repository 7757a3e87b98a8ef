// SDL's mouse, wheel, key and text events fed into the platform's input
// calls, exactly as the script verbs feed them. The window shows the screen
// from its top-left corner, a screen pixel a square of scale x scale window
// pixels: a window point is the screen pixel that square belongs to.
#pragma once

#include <SDL_events.h>

#include "DoubleClick.h"

class DesktopInput {
public:
    // True when the event was input (and went to the platform).
    bool Handle(const SDL_Event& event);
    // The window lost the keyboard: keys it holds down are let go, so no
    // Ctrl stays held for the platform after an Alt+Tab.
    void ReleaseHeldKeys();
    // Window pixels along a side of a screen pixel, as the presenter shows it.
    void SetScale(int scale) { m_scale = scale > 0 ? scale : 1; }
    // The screen pixel under a window coordinate, also left of or above the
    // window (a drag the window captured).
    int ToScreen(int windowCoordinate) const;

private:
    void Key(const SDL_KeyboardEvent& key);
    void Button(const SDL_MouseButtonEvent& button);

    DoubleClickRule m_doubleClick;
    int m_scale = 1;
    bool m_shift = false;
    bool m_control = false;
    bool m_alt = false;
};
