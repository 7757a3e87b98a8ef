// The blend done a row at a time against the formula pixel by pixel, on
// random surfaces, fills, weights and areas.
#include "render/OffscreenSurface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

// The blend as one pixel at a time: black keeps the background, an odd
// blue copies the fill, anything else mixes each channel with the weight.
void BlendPixelByPixel(std::vector<BYTE>& back, const std::vector<BYTE>& over, int stride, int height,
                       const RECT& area, int weight) {
    for (int y = area.top; y < area.bottom; ++y) {
        size_t row = static_cast<size_t>(height - 1 - y) * stride;
        for (int x = area.left; x < area.right; ++x) {
            size_t at = row + static_cast<size_t>(x) * 3;
            BYTE b = over[at], g = over[at + 1], r = over[at + 2];
            if (b == 0 && g == 0 && r == 0) {
                continue;
            }
            for (int c = 0; c < 3; ++c) {
                back[at + c] = (b & 1) ? over[at + c]
                                       : static_cast<BYTE>((back[at + c] * (255 - weight) + weight * over[at + c]) / 255);
            }
        }
    }
}

TEST(BlendRowsTest, RowBlendGivesThePixelsOfThePerPixelFormula) {
    std::mt19937 random(9);
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        int width = 1 + static_cast<int>(random() % 90), height = 1 + static_cast<int>(random() % 40);
        OffscreenSurface background, fill;
        ASSERT_TRUE(background.Create(nullptr, 0, 0, width, height, 24));
        ASSERT_TRUE(fill.Create(nullptr, 0, 0, width, height, 24));
        size_t bytes = static_cast<size_t>(background.Stride()) * height;
        BYTE* back = const_cast<BYTE*>(background.Pixels());
        BYTE* over = const_cast<BYTE*>(fill.Pixels());
        for (size_t i = 0; i < bytes; ++i) {
            back[i] = static_cast<BYTE>(random());
            // Plenty of black (unpainted) pixels and of both blue parities.
            over[i] = random() % 3 == 0 ? 0 : static_cast<BYTE>(random());
        }
        std::vector<BYTE> expected(back, back + bytes);
        int weight = random() % 2 ? 127 : static_cast<int>(random() % 256);
        RECT area{static_cast<LONG>(random() % width) - 3, static_cast<LONG>(random() % height) - 3, 0, 0};
        area.right = area.left + static_cast<LONG>(random() % (width + 6));
        area.bottom = area.top + static_cast<LONG>(random() % (height + 6));
        RECT clipped{std::max<LONG>(area.left, 0), std::max<LONG>(area.top, 0), std::min(area.right, static_cast<LONG>(width)),
                     std::min(area.bottom, static_cast<LONG>(height))};
        BlendPixelByPixel(expected, std::vector<BYTE>(over, over + bytes), background.Stride(), height, clipped, weight);
        background.BlendFrom(fill, weight, &area);
        ASSERT_EQ(std::vector<BYTE>(back, back + bytes), expected) << "weight " << weight;
    }
}

}  // namespace
