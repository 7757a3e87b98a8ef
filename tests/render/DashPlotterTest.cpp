// The dash plotter, pixel by pixel, on a white memory surface.
#include "raster_canvas.h"
#include "render/DashPlotter.h"
#include "render/LineStyle.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace {

constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kInk = 0x0000FF;

class DashPlotterTest : public ::testing::Test {
protected:
    // The painted pixels of the surface.
    std::set<std::pair<int, int>> Painted() const {
        std::set<std::pair<int, int>> painted;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x)
                if (GetPixel(m_dc, x, y) != kWhite) painted.insert({x, y});
        return painted;
    }
    void Start(int width, int style, RECT client = {0, 0, kSize, kSize}) {
        m_plotter.Start(m_dc, kInk, width, style, client);
    }

    static constexpr int kSize = 48;
    vptest::Canvas m_surface{kSize, kSize, 0xFFFFFF};
    HDC m_dc = m_surface.Dc();
    DashPlotter m_plotter;
};

}  // namespace

TEST_F(DashPlotterTest, DottedWidthOnePaintsEveryOtherCounter) {
    Start(1, LS_DOT);
    m_plotter.MoveTo(0, 0);
    m_plotter.LineTo(10, 0);
    std::set<std::pair<int, int>> expected = {{0, 0}, {2, 0}, {4, 0}, {6, 0}, {8, 0}, {10, 0}};
    EXPECT_EQ(Painted(), expected);
    EXPECT_EQ(GetPixel(m_dc, 4, 0), kInk);
}

TEST_F(DashPlotterTest, DashOfWidthThreeIsNineOnSixOffInThreeByThreeSquares) {
    Start(3, LS_DASH);
    m_plotter.MoveTo(0, 20);
    m_plotter.LineTo(40, 20);
    // Pixel x carries counter x; dots cover (x, 19) to (x + 2, 21).
    for (int column = 0; column < 44; ++column) {
        bool on = false;
        for (int x = column - 2; x <= column; ++x) on |= x >= 0 && x <= 40 && x % 15 < 9;
        for (int y = 18; y <= 22; ++y) {
            bool want = on && y >= 19 && y <= 21;
            EXPECT_EQ(GetPixel(m_dc, column, y) == kInk, want) << column << "," << y;
        }
    }
}

TEST_F(DashPlotterTest, LineToTheCurrentPointPaintsOneDotOnlyOnce) {
    Start(1, LS_SOLID);
    m_plotter.MoveTo(7, 7);
    m_plotter.LineTo(7, 7);
    EXPECT_EQ(Painted(), (std::set<std::pair<int, int>>{{7, 7}}));
    m_plotter.MoveTo(9, 9);
    m_plotter.LineTo(9, 9);
    m_plotter.LineTo(9, 9);
    EXPECT_EQ(Painted().count({9, 9}), 1u);
    EXPECT_EQ(Painted().size(), 2u);
}

TEST_F(DashPlotterTest, CounterRunsOnFromSegmentToSegment) {
    Start(1, LS_DOT);
    m_plotter.MoveTo(0, 0);
    m_plotter.LineTo(5, 0);   // counters 5 .. 0 at x = 5 .. 0
    EXPECT_EQ(m_plotter.Counter(), 4);
    m_plotter.LineTo(5, 5);   // counters 9 .. 4 at y = 5 .. 0
    std::set<std::pair<int, int>> expected = {{0, 0}, {2, 0}, {4, 0}, {5, 0}, {5, 2}, {5, 4}};
    EXPECT_EQ(Painted(), expected);
}

TEST_F(DashPlotterTest, PixelsOutsideTheClipAdvanceTheCounter) {
    Start(1, LS_DOT, RECT{0, 0, 5, kSize});
    m_plotter.MoveTo(0, 3);
    m_plotter.LineTo(12, 3);
    std::set<std::pair<int, int>> expected = {{0, 3}, {2, 3}, {4, 3}};
    EXPECT_EQ(Painted(), expected);
}

TEST_F(DashPlotterTest, SegmentIsWalkedFromItsEndBackToItsStart) {
    Start(1, LS_SOLID);
    m_plotter.MoveTo(10, 5);
    m_plotter.LineTo(0, 0);
    // The walk from (0, 0) toward (10, 5): x-major, error 2m - d = 0 at first.
    std::set<std::pair<int, int>> walk;
    int y = 0, error = 0;
    for (int x = 0; x <= 10; ++x) {
        walk.insert({x, y});
        if (error >= 0) {
            ++y;
            error += 2 * (5 - 10);
        } else {
            error += 2 * 5;
        }
    }
    EXPECT_EQ(Painted(), walk);
    EXPECT_EQ(walk.size(), 11u);
}

TEST_F(DashPlotterTest, WidthZeroPaintsNothing) {
    Start(0, LS_DASH);
    m_plotter.MoveTo(0, 0);
    m_plotter.LineTo(30, 30);
    m_plotter.LineTo(30, 30);
    EXPECT_TRUE(Painted().empty());
}

TEST_F(DashPlotterTest, DoubleStylePaintsBesideThePath) {
    Start(1, LS_DOUBLE);
    m_plotter.MoveTo(10, 10);
    m_plotter.LineTo(14, 10);
    // Width 1: offset x is trunc(1 / 2) - 1 = -1, so the dots sit one
    // pixel right of the path, one width above and below it.
    for (int x = 11; x <= 15; ++x) {
        EXPECT_EQ(GetPixel(m_dc, x, 9), kInk) << x;
        EXPECT_EQ(GetPixel(m_dc, x, 11), kInk) << x;
        EXPECT_EQ(GetPixel(m_dc, x, 10), kWhite) << x;
    }
    EXPECT_EQ(Painted().size(), 10u);
}

TEST(LineStyle, DashRulesOfTheCodes) {
    struct Case {
        int style, unit;
        const char* pattern;  // one character per counter value: # on, . off
    } cases[] = {
        {LS_SOLID, 1, "##########"},
        {LS_DASH, 1, "###..###.."},
        {LS_DASH, 2, "######....######"},
        {LS_LONG_DASH, 1, "#####.....#####"},
        {LS_DOT, 1, "#.#.#.#."},
        {LS_DOT, 2, "##..##.."},
        {LS_DASH_DOT, 1, "#..####..#..####.."},
        {LS_DASH_DOT_DOT, 1, "#..#..#####..#..#..#####.."},
        {99, 1, "....."},
    };
    for (const Case& c : cases) {
        for (int n = 0; c.pattern[n]; ++n) {
            EXPECT_EQ(DashRuleHolds(c.style, c.unit, n), c.pattern[n] == '#') << c.style << " n=" << n;
        }
    }
    EXPECT_EQ(GdiPenStyle(LS_LONG_DASH), -1);
    EXPECT_EQ(GdiPenStyle(LS_DASH_DOT), PS_DASHDOT);
}
