// Typed text (UTF-8, as SDL_TEXTINPUT gives it, from the keyboard or an
// input method) as the platform's characters.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// One code per character for vp::InputChar: a single byte, or a double-byte
// character with its lead byte in bits 8..15. Characters code page 932 does
// not have, and bytes that are not UTF-8, are left out.
std::vector<UINT> Cp932CharCodes(const std::string& utf8);
