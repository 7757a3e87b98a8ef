// How many window pixels along a side show one pixel of the platform's
// screen. Always a whole number, and shown nearest-neighbour, so that
// every pixel GDI painted stays one sharp square on a dense display.
#pragma once

// Displays up to this density show the screen as it is.
constexpr float DESKTOP_HIDPI_ABOVE = 120;
// The density one screen pixel a window pixel is made for.
constexpr float DESKTOP_BASE_DPI = 96;

// The scale for a display's density: 1 up to DESKTOP_HIDPI_ABOVE (or an
// unknown density, 0), above it the nearest whole multiple of
// DESKTOP_BASE_DPI, at least 2 and at most HOST_SCALE_MAX.
int ScaleForDpi(float dpi);
// The scale asked for on the command line (1 to HOST_SCALE_MAX), or with
// 0 the one the density asks for.
int ChooseScale(int asked, float dpi);
