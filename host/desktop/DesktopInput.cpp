/*
 * Turns SDL events into the platform's input calls, dividing window coordinates by the scale on
 * the way. Handle picks the route by event type: Button moves the pointer before it reports a
 * press or release, and Key either sends a key call or leaves the character to the later text
 * event. The modifier flags are shared by Key and ReleaseHeldKeys, so each change of a held
 * modifier reaches the platform once.
 */
#include "DesktopInput.h"

#include <vplatform/input.h>

#include "KeyMap.h"
#include "TextInput.h"

namespace {

constexpr int WHEEL_NOTCH = 120;

// On false, *button stays unwritten, so the caller must return before reading it.
bool ButtonOf(Uint8 sdlButton, vp::MouseButton* button) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            *button = vp::MouseButton::Left;
            return true;
        case SDL_BUTTON_RIGHT:
            *button = vp::MouseButton::Right;
            return true;
        case SDL_BUTTON_MIDDLE:
            *button = vp::MouseButton::Middle;
            return true;
        default:
            return false;
    }
}

}  // namespace

int DesktopInput::ToScreen(int windowCoordinate) const {
    // Rounds towards minus infinity, so that -1 is left of pixel 0.
    int quotient = windowCoordinate / m_scale;
    // Division truncates towards zero, so a negative remainder needs one less: at scale 2, -1
    // gives 0 remainder -1 and becomes -1, while -2 divides evenly and stays -1.
    return windowCoordinate % m_scale < 0 ? quotient - 1 : quotient;
}

bool DesktopInput::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEMOTION:
            vp::InputPointerMove(ToScreen(event.motion.x), ToScreen(event.motion.y));
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            Button(event.button);
            return true;
        case SDL_MOUSEWHEEL: {
            // A flipped wheel reports the opposite sign, so it is negated back; a purely sideways
            // scroll has y 0 and sends nothing.
            int notches = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
            if (notches != 0) vp::InputWheel(notches * WHEEL_NOTCH);
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            Key(event.key);
            return true;
        case SDL_TEXTINPUT: {
            std::string text = event.text.text;
            // The text event carries no modifiers, so the current state is asked for. Dropped text
            // still counts as handled.
            if (TextCameWithKey(text, static_cast<Uint16>(SDL_GetModState()))) return true;
            for (UINT code : Cp932CharCodes(text)) vp::InputChar(code);
            return true;
        }
        default:
            return false;
    }
}

void DesktopInput::Button(const SDL_MouseButtonEvent& event) {
    vp::MouseButton button;
    if (!ButtonOf(event.button, &button)) return;
    // The press goes where the pointer is, even when no motion came first.
    POINT at{ToScreen(event.x), ToScreen(event.y)};
    vp::InputPointerMove(at.x, at.y);
    if (event.type == SDL_MOUSEBUTTONUP) {
        vp::InputButtonUp(button);
        return;
    }
    // The second press goes out as a double-click in place of a button-down; its release still
    // arrives as an ordinary button-up.
    if (m_doubleClick.Press(button, at, event.timestamp))
        vp::InputDoubleClick(button);
    else
        vp::InputButtonDown(button);
}

void DesktopInput::Key(const SDL_KeyboardEvent& event) {
    bool down = event.type == SDL_KEYDOWN;
    UINT key = VirtualKeyFromSdl(event.keysym.sym);
    if (key == 0) return;
    bool* modifier = key == VK_SHIFT ? &m_shift : key == VK_CONTROL ? &m_control : key == VK_MENU ? &m_alt : nullptr;
    if (modifier) {
        // Held modifiers repeat; the platform needs to hear of them once.
        if (*modifier == down) return;
        *modifier = down;
    } else if (KeyTypesText(event.keysym.sym, event.keysym.mod)) {
        return;
    }
    if (down)
        vp::InputKeyDown(key);
    else
        vp::InputKeyUp(key);
}

void DesktopInput::ReleaseHeldKeys() {
    for (auto [held, key] : {std::pair{&m_shift, VK_SHIFT}, std::pair{&m_control, VK_CONTROL},
                             std::pair{&m_alt, VK_MENU}}) {
        // Clearing the flag as well makes Key ignore a key-up that SDL delivers afterwards, so the
        // platform hears one release.
        if (!*held) continue;
        *held = false;
        vp::InputKeyUp(static_cast<UINT>(key));
    }
}
