// The screen's dirty rectangles and raw rows, as a front end reads them to
// show only what was painted.
#include <gtest/gtest.h>
#include <vplatform/input.h>
#include <vplatform/screen.h>
#include <vplatform/system.h>

#include <vector>

#include "recording_window.h"

namespace {

constexpr int kWidth = 300;
constexpr int kHeight = 200;

bool Covers(const std::vector<RECT>& rects, int x, int y) {
    for (const RECT& r : rects)
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return true;
    return false;
}

class ScreenDirty : public ::testing::Test {
protected:
    void SetUp() override {
        vp::SetScreenSize(kWidth, kHeight);
        vptest::RegisterRecordingClasses();
        // An override or queued messages left by an earlier test could paint during this one, so
        // both are dealt with before the dirty list is emptied.
        vptest::SetOverride(nullptr);
        vp::PumpMessages();
        // Taking the rectangles also clears them, so a test sees only what it paints itself.
        vp::TakeScreenDirtyRects();
    }
};

TEST_F(ScreenDirty, ANewScreenIsWhollyDirtyAndThenClean) {
    vp::SetScreenSize(kWidth + 40, kHeight + 10);
    std::vector<RECT> rects = vp::TakeScreenDirtyRects();
    // Sampling every seventh pixel keeps the check quick, as Covers searches the whole list for
    // each point.
    for (int y = 0; y < kHeight + 10; y += 7)
        for (int x = 0; x < kWidth + 40; x += 7) ASSERT_TRUE(Covers(rects, x, y)) << x << "," << y;
    EXPECT_TRUE(vp::TakeScreenDirtyRects().empty());
}

TEST_F(ScreenDirty, RectanglesCoverWhatAWindowPaintedAndNoMore) {
    HWND window = vptest::MakeWindow("Recorder", WS_VISIBLE, 0, 0, kWidth, kHeight);
    vp::PumpMessages();
    // Discards whatever creating and showing the window painted, leaving only the two drawings
    // below.
    vp::TakeScreenDirtyRects();

    HDC dc = GetDC(window);
    HBRUSH brush = CreateSolidBrush(RGB(255, 0, 0));
    RECT painted{100, 70, 110, 75};
    FillRect(dc, &painted, brush);
    SetPixel(dc, 250, 180, RGB(0, 0, 255));
    DeleteObject(brush);
    ReleaseDC(window, dc);

    std::vector<RECT> rects = vp::TakeScreenDirtyRects();
    ASSERT_FALSE(rects.empty());
    for (int y = painted.top; y < painted.bottom; ++y)
        for (int x = painted.left; x < painted.right; ++x) ASSERT_TRUE(Covers(rects, x, y)) << x << "," << y;
    EXPECT_TRUE(Covers(rects, 250, 180));
    // Far from both, nothing was painted.
    EXPECT_FALSE(Covers(rects, 10, 10));
    EXPECT_FALSE(Covers(rects, 250, 20));
    int area = 0;
    for (const RECT& r : rects) area += (r.right - r.left) * (r.bottom - r.top);
    // Only 10 * 5 + 1 = 51 pixels were painted. The bound of 15000 leaves room for rectangles
    // rounded outwards, but fails if the whole screen is reported.
    EXPECT_LT(area, kWidth * kHeight / 4);
    EXPECT_TRUE(vp::TakeScreenDirtyRects().empty());
}

TEST_F(ScreenDirty, RectanglesDoNotOverlapAndStayOnTheScreen) {
    HDC dc = GetDC(nullptr);
    // Two overlapping strokes across tile edges, one reaching the screen's corner.
    PatBlt(dc, 20, 20, 90, 60, BLACKNESS);
    // Ends at 60 + 240 = 300 and 50 + 150 = 200, so the last pixel painted is (299, 199).
    PatBlt(dc, 60, 50, 240, 150, WHITENESS);
    ReleaseDC(nullptr, dc);
    std::vector<RECT> rects = vp::TakeScreenDirtyRects();
    ASSERT_FALSE(rects.empty());
    for (size_t i = 0; i < rects.size(); ++i) {
        EXPECT_GE(rects[i].left, 0);
        EXPECT_GE(rects[i].top, 0);
        EXPECT_LE(rects[i].right, kWidth);
        EXPECT_LE(rects[i].bottom, kHeight);
        for (size_t j = i + 1; j < rects.size(); ++j) {
            RECT overlap{};
            // IntersectRect returns false for an empty intersection, so rectangles may share an
            // edge. Starting j at i + 1 compares each pair once.
            EXPECT_FALSE(IntersectRect(&overlap, &rects[i], &rects[j])) << i << " and " << j;
        }
    }
    EXPECT_TRUE(Covers(rects, 299, 199));
    EXPECT_TRUE(Covers(rects, 20, 20));
    EXPECT_FALSE(Covers(rects, 5, 190));
}

TEST_F(ScreenDirty, RawRowsHoldThePixelsBlueGreenRed) {
    HDC dc = GetDC(nullptr);
    SetPixel(dc, 7, 5, RGB(10, 20, 30));
    ReleaseDC(nullptr, dc);
    vp::ScreenPixels pixels = vp::GetScreenPixels();
    ASSERT_NE(pixels.bits, nullptr);
    EXPECT_EQ(pixels.width, kWidth);
    EXPECT_EQ(pixels.height, kHeight);
    EXPECT_EQ(pixels.bitsPerPixel, 24);
    // Rows may be padded, so the pitch is only required to hold 300 * 3 = 900 bytes.
    EXPECT_GE(pixels.pitch, kWidth * 3);
    // Rows run from the top down, so (7, 5) starts five pitches and 21 bytes in. Stepping by width
    // * 3 instead would miss the pixel as soon as rows carry padding.
    const BYTE* pixel = pixels.bits + 5 * pixels.pitch + 7 * 3;
    EXPECT_EQ(pixel[0], 30);
    EXPECT_EQ(pixel[1], 20);
    EXPECT_EQ(pixel[2], 10);
}

}  // namespace
