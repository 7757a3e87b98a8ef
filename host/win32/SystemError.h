// The system's own words for an error code, for the host's messages.
#pragma once

#include <windows.h>

#include <string>

// FormatMessage's text without its line end; "system error N" when the
// system has none.
std::string SystemErrorText(DWORD code);
