// The screen surface, for screenshots and for tests that read pixels.
#pragma once

#include <windows.h>

#include <string>

namespace vp {

// One pixel of the screen (screen coordinates) as a COLORREF;
// CLR_INVALID outside it.
COLORREF GetScreenPixel(int x, int y);
// Writes the screen, or one window's client area when hwnd is given, as
// an RGB PNG file. False with a reason in *error.
bool WriteScreenshotPng(const std::string& path, HWND hwnd, std::string* error);

}  // namespace vp
