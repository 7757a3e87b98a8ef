// Hue, luminance and saturation as the colour dialog shows them: integers
// on the dialog's scales, converted to and from red, green and blue with
// its integer rounding, so a colour typed in either form reads back as the
// system's dialog gives it.
#pragma once

#include <windows.h>

namespace vp::impl {

constexpr int kHlsMax = 240;  // hue, saturation and luminance run 0..240 (hue wraps at 240)
constexpr int kRgbMax = 255;
// The hue of a grey, which has none.
constexpr int kHueOfGrey = kHlsMax * 2 / 3;

struct Hls {
    int m_hue = kHueOfGrey;
    int m_sat = 0;
    int m_lum = 0;
};

Hls RgbToHls(COLORREF colour);
// `hls` in range: hue 0..239, saturation and luminance 0..240.
COLORREF HlsToRgb(const Hls& hls);

}  // namespace vp::impl
