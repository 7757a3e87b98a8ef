/*
 * Sizes one character, judging lead bytes by the system's ANSI code page.
 */
#include "model/TextCharacters.h"

int CharacterLengthAt(const char* text, int at, int length) {
    return IsDBCSLeadByte(static_cast<BYTE>(text[at])) && at + 1 < length ? 2 : 1;
}
