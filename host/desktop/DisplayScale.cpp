/*
 * Picks the window scale: a request within range wins, otherwise the display's density decides.
 */
#include "DisplayScale.h"

#include <algorithm>
#include <cmath>

#include "HostOptions.h"

int ScaleForDpi(float dpi) {
    if (!(dpi > DESKTOP_HIDPI_ABOVE)) return 1;
    // 125 / 96 rounds to 1, which the clamp lifts to 2.
    return std::clamp(static_cast<int>(std::lround(dpi / DESKTOP_BASE_DPI)), 2, HOST_SCALE_MAX);
}

int ChooseScale(int asked, float dpi) {
    if (asked >= HOST_SCALE_MIN && asked <= HOST_SCALE_MAX) return asked;
    return ScaleForDpi(dpi);
}
