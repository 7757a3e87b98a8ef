// SDL's mouse, wheel, key and text events fed into the platform's input
// calls, exactly as the script verbs feed them. Window coordinates are
// screen pixels: the window shows the screen from its top-left corner.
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

private:
    void Key(const SDL_KeyboardEvent& key);
    void Button(const SDL_MouseButtonEvent& button);

    DoubleClickRule m_doubleClick;
    bool m_shift = false;
    bool m_control = false;
    bool m_alt = false;
};
