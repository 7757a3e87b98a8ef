// Settings of the simulated system that a real machine would have fixed:
// screen size, which system modules exist, whether a visual style is active.
#pragma once

#include <windows.h>

namespace vp {

void SetScreenSize(int width, int height);

// Whether LoadLibraryA finds "UxTheme.dll" (default: yes).
void SetUxThemeAvailable(bool available);
// Whether OpenThemeData yields theme data (default: yes). With a classic
// desktop the library loads but every OpenThemeData answers null.
void SetVisualStyleActive(bool active);

}  // namespace vp
