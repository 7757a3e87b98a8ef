// Reading a script command's arguments.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "ScriptRunner.h"

// A whole integer ("12abc" and "" are not).
bool ParseInt(const std::string& text, int* value);
// A finite number written in full ("1e400", "nan" and "12abc" are not).
bool ParseNumber(const std::string& text, double* value);
// True when the command has exactly count arguments, else the usage in *error.
bool ExpectArgs(const ScriptCommand& command, size_t count, const char* usage, std::string* error);
// The virtual key of a key name (ESC, RETURN, DELETE, LEFT, RIGHT, UP, DOWN,
// TAB, SPACE, HOME, END, BACK, F1 to F12, a letter or a digit).
bool KeyFromName(const std::string& name, UINT* key);

// A key with the modifiers held while it is pressed, in the order they go
// down.
struct KeyChord {
    UINT key = 0;
    std::vector<UINT> modifiers;
};
// A key name after any of "ctrl+", "shift+", "alt+" (in any case, each at
// most once): "ctrl+Z", "shift+TAB", "ctrl+shift+Z", "alt+F4".
bool KeyChordFromName(const std::string& name, KeyChord* chord);
