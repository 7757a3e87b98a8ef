// Reading a script command's arguments.
#pragma once

#include <windows.h>

#include <string>

#include "ScriptRunner.h"

// A whole integer ("12abc" and "" are not).
bool ParseInt(const std::string& text, int* value);
// A finite number written in full ("1e400", "nan" and "12abc" are not).
bool ParseNumber(const std::string& text, double* value);
// True when the command has exactly count arguments, else the usage in *error.
bool ExpectArgs(const ScriptCommand& command, size_t count, const char* usage, std::string* error);
// The virtual key of a key name (ESC, RETURN, DELETE, LEFT, RIGHT, UP, DOWN,
// TAB, SPACE, HOME, END, BACK, a letter or a digit).
bool KeyFromName(const std::string& name, UINT* key);
