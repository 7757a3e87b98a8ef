// The dash plotter, pixel by pixel, on a white memory surface.
#include "raster_canvas.h"
#include "render/DashPlotter.h"
#include "render/LineStyle.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <cstdlib>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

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

// The plotter as its rules read, walking every pixel of every segment with
// wide counters: what the plotter, which skips what lies outside the clip,
// must paint pixel for pixel.
class ReferencePlotter {
public:
    ReferencePlotter(HDC dc, int width, int style, RECT client) : m_dc(dc), m_width(width), m_style(style) {
        m_left = client.left - (width - 1LL);
        m_top = client.top - (width - 1LL);
        m_right = client.right + (width - 1LL);
        m_bottom = client.bottom + (width - 1LL);
    }
    void MoveTo(long long x, long long y) {
        m_x = x, m_y = y;
        m_fresh = true;
    }
    void LineTo(long long x, long long y) {
        if (m_width <= 0) {
            m_x = x, m_y = y;
            m_fresh = false;
            return;
        }
        if (x == m_x && y == m_y) {
            if (m_fresh && m_style != LS_DOUBLE && DashRuleHolds(m_style, m_width, m_counter)) Dot(x, y, false);
            m_fresh = false;
            return;
        }
        long long dx = std::llabs(x - m_x), dy = std::llabs(y - m_y);
        bool xMajor = dx > dy;
        long long d = xMajor ? dx : dy, m = xMajor ? dy : dx;
        long long stepX = m_x > x ? 1 : -1, stepY = m_y > y ? 1 : -1;
        long long px = x, py = y, n = m_counter + d, error = 2 * m - d;
        for (;;) {
            bool inside = px >= m_left && px < m_right && py >= m_top && py < m_bottom;
            if (inside && DashRuleHolds(m_style, m_width, n)) Dot(px, py, xMajor);
            --n;
            if ((xMajor ? px : py) == (xMajor ? m_x : m_y)) break;
            if (error >= 0) {
                (xMajor ? py : px) += xMajor ? stepY : stepX;
                error += 2 * (m - d);
            } else {
                error += 2 * m;
            }
            (xMajor ? px : py) += xMajor ? stepX : stepY;
        }
        m_counter += d - 1;
        m_x = x, m_y = y;
        m_fresh = false;
    }
    long long Counter() const { return m_counter; }

private:
    void Dot(long long px, long long py, bool xMajor) {
        long long w = m_width, left = px - (w / 2 - 1), top = py - w / 2;
        auto square = [&](long long l, long long t) {
            FillSolidRect(m_dc, RECT{static_cast<LONG>(l), static_cast<LONG>(t), static_cast<LONG>(l + w),
                                     static_cast<LONG>(t + w)},
                          kInk);
        };
        if (m_style == LS_DOUBLE) {
            square(xMajor ? left : left - w, xMajor ? top - w : top);
            square(xMajor ? left : left + w, xMajor ? top + w : top);
        } else if (w <= 1) {
            SetPixelV(m_dc, static_cast<int>(px), static_cast<int>(py), kInk);
        } else {
            square(left, top);
        }
    }

    HDC m_dc;
    int m_width, m_style;
    long long m_left, m_top, m_right, m_bottom;
    long long m_x = 0, m_y = 0, m_counter = 0;
    bool m_fresh = false;
};

// Where two surfaces of one size differ, as "x,y" of the first pixel; empty when equal.
std::string FirstDifference(const vptest::Canvas& a, const vptest::Canvas& b) {
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.Pixel(x, y) != b.Pixel(x, y)) return std::to_string(x) + "," + std::to_string(y);
    return "";
}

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

// Random polylines, partly or wholly off the client rectangle, in every
// style and several widths: skipping what lies outside the clip changes no
// pixel and no counter value.
TEST(DashPlotterClipping, SkippingOffScreenPixelsPaintsWhatTheFullWalkPaints) {
    const RECT client = {16, 16, 80, 80};
    const int styles[] = {LS_SOLID, LS_DASH, LS_LONG_DASH, LS_DOT, LS_DASH_DOT, LS_DASH_DOT_DOT, LS_DOUBLE, 99};
    const int widths[] = {0, 1, 2, 3, 4, 5, 7};
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> coordinate(-150, 250);
    std::uniform_int_distribution<int> pointCount(1, 6);
    int compared = 0;
    for (int style : styles) {
        for (int width : widths) {
            for (int round = 0; round < 12; ++round) {
                vptest::Canvas clipped(96, 96, kWhite), full(96, 96, kWhite);
                DashPlotter plotter;
                plotter.Start(clipped.Dc(), kInk, width, style, client);
                ReferencePlotter reference(full.Dc(), width, style, client);
                std::vector<POINT> points;
                int count = pointCount(random);
                for (int i = 0; i <= count; ++i) {
                    POINT p = {coordinate(random), coordinate(random)};
                    // Now and then a repeated point or a fresh start.
                    if (i > 0 && random() % 8 == 0) p = points.back();
                    points.push_back(p);
                    if (i == 0 || random() % 10 == 0) {
                        plotter.MoveTo(p.x, p.y);
                        reference.MoveTo(p.x, p.y);
                    } else {
                        plotter.LineTo(p.x, p.y);
                        reference.LineTo(p.x, p.y);
                    }
                }
                std::string where;
                for (const POINT& p : points) where += " (" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
                ASSERT_EQ(FirstDifference(clipped, full), "") << "style " << style << " width " << width << where;
                ASSERT_EQ(plotter.Counter(), reference.Counter()) << where;
                ++compared;
            }
        }
    }
    EXPECT_EQ(compared, 8 * 7 * 12);
}

// Ends at the edges of int's range: the walk finishes, its lengths and the
// counter need more than int, and the on-screen pixels are those whose
// counter value the rule accepts (a pixel's value is the old counter, here
// 0, plus its distance from the segment's start along the major axis).
TEST_F(DashPlotterTest, SegmentWithEndsNearTheEdgesOfIntDrawsItsOnScreenPart) {
    struct Case {
        const char* name;
        POINT from, to;
        int style;
        bool xMajor;
    } cases[] = {
        {"horizontal", {INT_MIN, 20}, {INT_MAX, 20}, LS_DOT, true},
        {"vertical upward", {30, INT_MAX}, {30, INT_MIN}, LS_DASH, false},
        {"diagonal", {INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}, LS_DASH_DOT, false},
        {"diagonal back", {INT_MAX, INT_MAX}, {INT_MIN, INT_MIN}, LS_DASH_DOT_DOT, false},
    };
    for (const Case& c : cases) {
        m_surface.Fill(kWhite);
        Start(1, c.style);
        m_plotter.MoveTo(c.from.x, c.from.y);
        m_plotter.LineTo(c.to.x, c.to.y);
        long long length = c.xMajor ? std::llabs(static_cast<long long>(c.to.x) - c.from.x)
                                    : std::llabs(static_cast<long long>(c.to.y) - c.from.y);
        EXPECT_EQ(m_plotter.Counter(), length - 1) << c.name;
        std::set<std::pair<int, int>> expected;
        for (int t = 0; t < kSize; ++t) {
            // The on-screen pixels of the path and their distances from its start.
            int px = c.from.x == c.to.x ? c.from.x : t;
            int py = c.from.y == c.to.y ? c.from.y : t;
            if (px >= kSize || py >= kSize) continue;
            long long distance = c.xMajor ? std::llabs(static_cast<long long>(px) - c.from.x)
                                          : std::llabs(static_cast<long long>(py) - c.from.y);
            if (DashRuleHolds(c.style, 1, distance)) expected.insert({px, py});
        }
        EXPECT_FALSE(expected.empty()) << c.name;
        EXPECT_EQ(Painted(), expected) << c.name;
    }
}

// A steep segment forty million pixels long that crosses the surface: the
// same pixels as the full walk, wide dots clamped at no cost to what shows.
TEST(DashPlotterClipping, LongSteepSegmentMatchesTheFullWalk) {
    const RECT client = {0, 0, 64, 64};
    for (int style : {LS_DASH, LS_DOUBLE}) {
        vptest::Canvas clipped(64, 64, kWhite), full(64, 64, kWhite);
        DashPlotter plotter;
        plotter.Start(clipped.Dc(), kInk, 3, style, client);
        ReferencePlotter reference(full.Dc(), 3, style, client);
        plotter.MoveTo(-13'000'017, -40'000'000);
        reference.MoveTo(-13'000'017, -40'000'000);
        plotter.LineTo(50, 40);
        reference.LineTo(50, 40);
        plotter.LineTo(20, 30);
        reference.LineTo(20, 30);
        EXPECT_EQ(FirstDifference(clipped, full), "") << style;
        EXPECT_EQ(plotter.Counter(), reference.Counter());
        vptest::Canvas blank(64, 64, kWhite);
        EXPECT_NE(FirstDifference(clipped, blank), "") << "something shows";
    }
}

// Random polylines through a context clipped to a small rectangle, in every
// style and several widths: the plotter fills a walk's dots in rectangles
// joined along the walk; the pixels, and the background colour the context
// is left with (a square's fill sets it, a pixel leaves it), are those of
// the reference, which fills every dot on its own.
TEST(DashPlotterClipping, JoinedDotsPaintAndLeaveTheContextAsSingleDots) {
    const RECT client = {0, 0, 96, 96};
    const int styles[] = {LS_SOLID, LS_DASH, LS_LONG_DASH, LS_DOT, LS_DASH_DOT, LS_DASH_DOT_DOT, LS_DOUBLE};
    const int widths[] = {1, 2, 3, 6, 9};
    constexpr COLORREF kBackground = 0x123456;
    std::mt19937 random(7);
    std::uniform_int_distribution<int> coordinate(-20, 115);
    int compared = 0;
    for (int style : styles) {
        for (int width : widths) {
            for (int round = 0; round < 10; ++round) {
                vptest::Canvas joined(96, 96, kWhite), single(96, 96, kWhite);
                RECT clip = {coordinate(random) / 2, coordinate(random) / 2, 0, 0};
                clip.right = clip.left + 20 + static_cast<int>(random() % 60);
                clip.bottom = clip.top + 20 + static_cast<int>(random() % 60);
                for (HDC dc : {joined.Dc(), single.Dc()}) {
                    IntersectClipRect(dc, clip.left, clip.top, clip.right, clip.bottom);
                    SetBkColor(dc, kBackground);
                }
                // Only the low three bytes of a colour are a colour.
                const COLORREF colour = 0x02000000 | kInk;
                DashPlotter plotter;
                plotter.Start(joined.Dc(), colour, width, style, client);
                ReferencePlotter reference(single.Dc(), width, style, client);
                std::string where;
                for (int i = 0; i < 6; ++i) {
                    // Straight runs, steep and shallow ones, and repeated points.
                    POINT p = {coordinate(random), coordinate(random)};
                    if (i > 0 && random() % 3 == 0) p.y = static_cast<int>(random() % 2) ? p.y : p.x;
                    where += " (" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
                    if (i == 0) {
                        plotter.MoveTo(p.x, p.y);
                        reference.MoveTo(p.x, p.y);
                    } else {
                        plotter.LineTo(p.x, p.y);
                        reference.LineTo(p.x, p.y);
                    }
                }
                // Read from the memory: the clipped context reads nothing outside the clip.
                size_t bytes = static_cast<size_t>((96 * 3 + 3) / 4 * 4) * 96;
                ASSERT_EQ(std::memcmp(joined.Bits(), single.Bits(), bytes), 0)
                    << "style " << style << " width " << width << where;
                // A square sets it when any of it shows, so when anything was painted.
                bool pixelDots = width <= 1 && style != LS_DOUBLE;
                vptest::Canvas blank(96, 96, kWhite);
                bool painted = std::memcmp(single.Bits(), blank.Bits(), bytes) != 0;
                COLORREF background = painted && !pixelDots ? kInk : kBackground;
                ASSERT_EQ(GetBkColor(joined.Dc()), background) << "style " << style << " width " << width << where;
                ++compared;
            }
        }
    }
    EXPECT_EQ(compared, 7 * 5 * 10);
}

// Random polylines of wide dots through a context clipped to a random
// rectangle: the plotter passes over the steps that would fill what the
// step before filled (dots far off the clip box, or covering it, and the
// off runs of a dash), and paints every pixel the full walk paints.
TEST(DashPlotterClipping, PassingOverLikeStepsPaintsWhatTheFullWalkPaints) {
    const RECT client = {0, 0, 96, 96};
    const int styles[] = {LS_SOLID, LS_DASH, LS_LONG_DASH, LS_DOT, LS_DASH_DOT, LS_DASH_DOT_DOT, LS_DOUBLE, 99};
    const int widths[] = {1, 2, 8, 21, 64, 150, 401};
    std::mt19937 random(16);
    std::uniform_int_distribution<int> coordinate(-900, 1000);
    int compared = 0;
    for (int style : styles) {
        for (int width : widths) {
            for (int round = 0; round < 8; ++round) {
                vptest::Canvas skipping(96, 96, kWhite), full(96, 96, kWhite);
                RECT clip = {static_cast<int>(random() % 60), static_cast<int>(random() % 60), 0, 0};
                clip.right = clip.left + 1 + static_cast<int>(random() % 40);
                clip.bottom = clip.top + 1 + static_cast<int>(random() % 40);
                for (HDC dc : {skipping.Dc(), full.Dc()}) {
                    IntersectClipRect(dc, clip.left, clip.top, clip.right, clip.bottom);
                }
                DashPlotter plotter;
                plotter.Start(skipping.Dc(), kInk, width, style, client);
                ReferencePlotter reference(full.Dc(), width, style, client);
                std::string where;
                for (int i = 0; i < 5; ++i) {
                    // Now and then a run straight along an axis.
                    POINT p = {coordinate(random), coordinate(random)};
                    if (i > 0 && random() % 3 == 0) p.y = p.x;
                    where += " (" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
                    if (i == 0) {
                        plotter.MoveTo(p.x, p.y);
                        reference.MoveTo(p.x, p.y);
                    } else {
                        plotter.LineTo(p.x, p.y);
                        reference.LineTo(p.x, p.y);
                    }
                }
                size_t bytes = static_cast<size_t>((96 * 3 + 3) / 4 * 4) * 96;
                ASSERT_EQ(std::memcmp(skipping.Bits(), full.Bits(), bytes), 0)
                    << "style " << style << " width " << width << where;
                ASSERT_EQ(plotter.Counter(), reference.Counter()) << where;
                ++compared;
            }
        }
    }
    EXPECT_EQ(compared, 8 * 7 * 8);
}

// A line as wide as a drawing file can make it (the width of a figure
// that once hung the layer draw), four billion pixels long across the
// surface: the walk ends. The dash's first unit is on, and its dots there
// cover the whole surface; a double line's dots lie a width to either side
// of the path, none of them on it.
TEST_F(DashPlotterTest, LineWiderThanHalfOfIntAcrossTheSurfaceEnds) {
    struct Case {
        int style;
        size_t painted;
    } cases[] = {
        {LS_DASH_DOT, kSize * kSize},
        {LS_DOT, kSize * kSize},
        {LS_SOLID, kSize * kSize},
        {LS_DOUBLE, 0},
    };
    const int kWidth = 2130706434;
    for (const Case& c : cases) {
        m_surface.Fill(kWhite);
        Start(kWidth, c.style);
        m_plotter.MoveTo(-2'000'000'000, 20);
        m_plotter.LineTo(2'000'000'000, 20);
        EXPECT_EQ(Painted().size(), c.painted) << c.style;
        EXPECT_EQ(m_plotter.Counter(), 4'000'000'000LL - 1) << c.style;
    }
}
