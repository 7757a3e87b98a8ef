/*
 * Translates SDL key codes and settles whether a character travels as a key event or as text.
 * KeyTypesText and TextCameWithKey must agree: with Ctrl or Alt held the first keeps the key event
 * and the second drops the text. A change to one needs the matching change in the other, or
 * characters double or vanish.
 */
#include "KeyMap.h"

namespace {

// Each KMOD constant covers the left and the right key, so one set bit is enough.
constexpr Uint16 CTRL_OR_ALT = KMOD_CTRL | KMOD_ALT;

}  // namespace

UINT VirtualKeyFromSdl(SDL_Keycode key) {
    // Letters: SDL's codes are the lower-case characters, virtual keys the upper-case ones.
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<UINT>('A' + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9) return static_cast<UINT>('0' + (key - SDLK_0));
    if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<UINT>(VK_F1 + (key - SDLK_F1));
    switch (key) {
        case SDLK_LEFT:
            return VK_LEFT;
        case SDLK_RIGHT:
            return VK_RIGHT;
        case SDLK_UP:
            return VK_UP;
        case SDLK_DOWN:
            return VK_DOWN;
        case SDLK_HOME:
            return VK_HOME;
        case SDLK_END:
            return VK_END;
        case SDLK_PAGEUP:
            return VK_PRIOR;
        case SDLK_PAGEDOWN:
            return VK_NEXT;
        case SDLK_INSERT:
            return VK_INSERT;
        case SDLK_DELETE:
            return VK_DELETE;
        case SDLK_BACKSPACE:
            return VK_BACK;
        case SDLK_TAB:
            return VK_TAB;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return VK_RETURN;
        case SDLK_ESCAPE:
            return VK_ESCAPE;
        case SDLK_SPACE:
            return VK_SPACE;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
            return VK_SHIFT;
        case SDLK_LCTRL:
        case SDLK_RCTRL:
            return VK_CONTROL;
        case SDLK_LALT:
        case SDLK_RALT:
            return VK_MENU;
        default:
            return 0;
    }
}

// Return, Tab, Escape and Backspace lie below Space, Delete is 0x7F, and arrows and F-keys lie far
// above, so they remain key events.
bool KeyTypesText(SDL_Keycode key, Uint16 modifiers) {
    if (modifiers & CTRL_OR_ALT) return false;
    // Printable ASCII but space: what SDL_TEXTINPUT will type.
    return key > SDLK_SPACE && key < 0x7F;
}

// Only a lone space is dropped; longer text containing one passes.
bool TextCameWithKey(const std::string& utf8, Uint16 modifiers) { return utf8 == " " || (modifiers & CTRL_OR_ALT); }
