// The screen surface, for screenshots, tests that read pixels and a front
// end that shows it.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace vp {

// One pixel of the screen (screen coordinates) as a COLORREF;
// CLR_INVALID outside it.
COLORREF GetScreenPixel(int x, int y);
// Writes the screen, or one window's client area when hwnd is given, as
// an RGB PNG file. False with a reason in *error.
bool WriteScreenshotPng(const std::string& path, HWND hwnd, std::string* error);

// The screen's pixels as they lie in memory, for a front end that shows
// them: rows top-down, pitch bytes apart, each pixel three bytes blue,
// green, red (bitsPerPixel 24). Valid until the screen size changes.
struct ScreenPixels {
    const BYTE* bits = nullptr;
    int width = 0;
    int height = 0;
    int pitch = 0;
    int bitsPerPixel = 0;
};
ScreenPixels GetScreenPixels();

// The parts of the screen painted since the last call, in screen
// coordinates: rectangles that do not overlap and cover every pixel written
// (rounded out to the platform's tiles of 32 x 32 pixels). A new or resized
// screen is wholly dirty. The record is cleared, so a second call with
// nothing painted between gives none.
std::vector<RECT> TakeScreenDirtyRects();

}  // namespace vp
