// The colour dialog's hue, saturation and luminance against red, green and
// blue: the values the system's dialog shows for a table of colours, and
// the colours it makes from them.
#include <gtest/gtest.h>

#include "dialogs/colour_hls.h"

namespace {

using vp::impl::Hls;
using vp::impl::HlsToRgb;
using vp::impl::RgbToHls;

struct Case {
    const char* m_name;
    COLORREF m_rgb;
    Hls m_hls;
};

// Colours whose fields read back as the same colour.
constexpr Case kExact[] = {
    {"red", RGB(255, 0, 0), {0, 240, 120}},
    {"yellow", RGB(255, 255, 0), {40, 240, 120}},
    {"green", RGB(0, 255, 0), {80, 240, 120}},
    {"cyan", RGB(0, 255, 255), {120, 240, 120}},
    {"blue", RGB(0, 0, 255), {160, 240, 120}},
    {"magenta", RGB(255, 0, 255), {200, 240, 120}},
    {"white", RGB(255, 255, 255), {160, 0, 240}},
    {"black", RGB(0, 0, 0), {160, 0, 0}},
    {"silver", RGB(192, 192, 192), {160, 0, 181}},
    {"maroon", RGB(128, 0, 0), {0, 240, 60}},
    {"dark green", RGB(0, 128, 0), {80, 240, 60}},
    {"pink", RGB(255, 128, 128), {0, 240, 180}},
    {"light blue", RGB(171, 205, 239), {140, 163, 193}},
};

TEST(ColourHls, TableOfColoursConvertsBothWays) {
    for (const Case& c : kExact) {
        Hls hls = RgbToHls(c.m_rgb);
        EXPECT_EQ(hls.m_hue, c.m_hls.m_hue) << c.m_name;
        EXPECT_EQ(hls.m_sat, c.m_hls.m_sat) << c.m_name;
        EXPECT_EQ(hls.m_lum, c.m_hls.m_lum) << c.m_name;
        EXPECT_EQ(HlsToRgb(c.m_hls), c.m_rgb) << c.m_name;
    }
}

// Where the integer scales do not meet: a grey's channels truncate, a hue
// just below red wraps to the top of the scale, and the 240 steps cannot
// tell every neighbouring red, green and blue apart.
TEST(ColourHls, GreysTruncateAndEdgeHuesWrap) {
    const Case kOneWay[] = {
        {"middle grey", RGB(128, 128, 128), {160, 0, 120}},
        {"red leaning to blue", RGB(255, 0, 4), {239, 240, 120}},
        {"red leaning to yellow", RGB(255, 4, 0), {1, 240, 120}},
        {"near black", RGB(1, 0, 0), {0, 240, 0}},
        {"steel blue", RGB(0, 128, 192), {133, 240, 90}},
    };
    for (const Case& c : kOneWay) {
        Hls hls = RgbToHls(c.m_rgb);
        EXPECT_EQ(hls.m_hue, c.m_hls.m_hue) << c.m_name;
        EXPECT_EQ(hls.m_sat, c.m_hls.m_sat) << c.m_name;
        EXPECT_EQ(hls.m_lum, c.m_hls.m_lum) << c.m_name;
    }
    EXPECT_EQ(HlsToRgb(Hls{160, 0, 120}), RGB(127, 127, 127)) << "the middle luminance is not 128";
    EXPECT_EQ(HlsToRgb(Hls{239, 240, 120}), RGB(255, 0, 6));
    EXPECT_EQ(HlsToRgb(Hls{133, 240, 90}), RGB(0, 130, 191));
    EXPECT_EQ(HlsToRgb(Hls{42, 0, 240}), RGB(255, 255, 255)) << "without saturation the hue does not count";
}

TEST(ColourHls, EveryHueOfTheFieldRoundTripsAtFullSaturation) {
    for (int hue = 0; hue < vp::impl::kHlsMax; ++hue) {
        for (int lum : {60, 120}) {
            Hls back = RgbToHls(HlsToRgb(Hls{hue, 240, lum}));
            EXPECT_EQ(back.m_hue, hue) << "lum " << lum;
            EXPECT_EQ(back.m_sat, 240) << "hue " << hue << " lum " << lum;
            EXPECT_EQ(back.m_lum, lum) << "hue " << hue;
        }
    }
}

TEST(ColourHls, EveryGreyKeepsNoSaturationAndTheHueOfGrey) {
    for (int level = 0; level <= 255; ++level) {
        Hls hls = RgbToHls(RGB(level, level, level));
        EXPECT_EQ(hls.m_sat, 0) << level;
        EXPECT_EQ(hls.m_hue, vp::impl::kHueOfGrey) << level;
        COLORREF back = HlsToRgb(hls);
        EXPECT_EQ(GetRValue(back), GetGValue(back));
        EXPECT_EQ(GetGValue(back), GetBValue(back));
        EXPECT_LE(std::abs(GetRValue(back) - level), 1) << level;
    }
}

}  // namespace
