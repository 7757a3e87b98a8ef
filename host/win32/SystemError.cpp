/*
 * Turns a Win32 error code into a single line that callers can append to their own messages.
 */
#include "SystemError.h"

std::string SystemErrorText(DWORD code) {
    char text[256] = {};
    // Inserts are ignored because no arguments are supplied for them.
    DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0, text,
                                  sizeof text, nullptr);
    while (length > 0 && (text[length - 1] == '\n' || text[length - 1] == '\r' || text[length - 1] == ' '))
        text[--length] = '\0';
    return length > 0 ? std::string(text) : "system error " + std::to_string(code);
}
