// Characters of the code page 932 texts that figures carry: a lead byte
// and the byte after it make one character.
#pragma once

#include <windows.h>

// Bytes (1 or 2) of the character that begins at byte `at` of a text of
// `length` bytes; a lead byte that ends the text is a character of its own.
int CharacterLengthAt(const char* text, int at, int length);
