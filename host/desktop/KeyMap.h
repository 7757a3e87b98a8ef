// SDL's keys as the platform's virtual keys, and which keys type text.
//
// Text comes one way only: through SDL_TEXTINPUT, which knows the keyboard
// layout, the Shift state and the input method. So the keys that type a
// character (letters, digits, punctuation) are not given to the platform as
// key-downs while neither Ctrl nor Alt is held: the platform's message loop
// would translate them into a second WM_CHAR, and by its own rule (Shift+1
// stays '1'). With Ctrl or Alt they are key-downs (Ctrl+S reaches the
// shortcuts; the loop makes the control character, as Windows does) and the
// text SDL may still send for them is dropped. Space is a key-down always,
// since buttons press on VK_SPACE, and its text " " is dropped because the
// loop makes that WM_CHAR. Keys that type nothing (arrows, F-keys, Return,
// Backspace, Tab, Escape, Delete...) are key-downs; the loop gives Return,
// Backspace, Tab and Escape their characters as Windows does.
#pragma once

#include <SDL_keycode.h>
#include <windows.h>

#include <string>

// 0 for a key the platform has no virtual key for.
UINT VirtualKeyFromSdl(SDL_Keycode key);
// True when the key is left to SDL_TEXTINPUT and not sent as a key-down
// (or key-up) with these modifiers.
bool KeyTypesText(SDL_Keycode key, Uint16 modifiers);
// True when text SDL_TEXTINPUT gave must be dropped because the key-down
// already made its character.
bool TextCameWithKey(const std::string& utf8, Uint16 modifiers);
