// The integer conversions between red, green, blue and hue, luminance,
// saturation: each division rounds by adding half the divisor first, except
// a grey's channels, which truncate.
#include "dialogs/colour_hls.h"

#include <algorithm>

namespace vp::impl {
namespace {

// One channel's value on the luminance scale from the two magic numbers
// and the channel's hue, which may lie a third of a turn outside the range.
int HueToChannel(int low, int high, int hue) {
    if (hue < 0) {
        hue += kHlsMax;
    }
    if (hue > kHlsMax) {
        hue -= kHlsMax;
    }
    if (hue < kHlsMax / 6) {
        return low + ((high - low) * hue + kHlsMax / 12) / (kHlsMax / 6);
    }
    if (hue < kHlsMax / 2) {
        return high;
    }
    if (hue < kHlsMax * 2 / 3) {
        return low + ((high - low) * (kHlsMax * 2 / 3 - hue) + kHlsMax / 12) / (kHlsMax / 6);
    }
    return low;
}

int ToRgbScale(int value) { return (value * kRgbMax + kHlsMax / 2) / kHlsMax; }

}  // namespace

Hls RgbToHls(COLORREF colour) {
    int red = GetRValue(colour);
    int green = GetGValue(colour);
    int blue = GetBValue(colour);
    int high = std::max({red, green, blue});
    int low = std::min({red, green, blue});
    Hls hls;
    hls.m_lum = ((high + low) * kHlsMax + kRgbMax) / (2 * kRgbMax);
    if (high == low) {
        return hls;
    }
    int span = high - low;
    int sum = high + low;
    if (hls.m_lum <= kHlsMax / 2) {
        hls.m_sat = (span * kHlsMax + sum / 2) / sum;
    } else {
        int rest = 2 * kRgbMax - sum;
        hls.m_sat = (span * kHlsMax + rest / 2) / rest;
    }
    // How far each channel falls short of the largest, in sixths of the hue circle.
    int redDelta = ((high - red) * (kHlsMax / 6) + span / 2) / span;
    int greenDelta = ((high - green) * (kHlsMax / 6) + span / 2) / span;
    int blueDelta = ((high - blue) * (kHlsMax / 6) + span / 2) / span;
    if (red == high) {
        hls.m_hue = blueDelta - greenDelta;
    } else if (green == high) {
        hls.m_hue = kHlsMax / 3 + redDelta - blueDelta;
    } else {
        hls.m_hue = kHlsMax * 2 / 3 + greenDelta - redDelta;
    }
    // Only a red hue can fall below 0; none reaches 240.
    if (hls.m_hue < 0) {
        hls.m_hue += kHlsMax;
    }
    return hls;
}

COLORREF HlsToRgb(const Hls& hls) {
    if (hls.m_sat == 0) {
        auto grey = static_cast<BYTE>(hls.m_lum * kRgbMax / kHlsMax);
        return RGB(grey, grey, grey);
    }
    int high = hls.m_lum <= kHlsMax / 2 ? (hls.m_lum * (kHlsMax + hls.m_sat) + kHlsMax / 2) / kHlsMax
                                        : hls.m_lum + hls.m_sat - (hls.m_lum * hls.m_sat + kHlsMax / 2) / kHlsMax;
    int low = 2 * hls.m_lum - high;
    // With hue, saturation and luminance in range, every channel lands in 0..255.
    auto channel = [&](int hue) { return static_cast<BYTE>(ToRgbScale(HueToChannel(low, high, hue))); };
    return RGB(channel(hls.m_hue + kHlsMax / 3), channel(hls.m_hue), channel(hls.m_hue - kHlsMax / 3));
}

}  // namespace vp::impl
