// Shapes, pens and brushes on a memory context, checked pixel by pixel.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <vector>

#include "raster_canvas.h"

using vptest::Canvas;

namespace {

// Draws shapes, lines and fills through GDI on small canvases and checks the pixels, either
// against a character picture or against a rule worked out for each pixel. The canvases start
// white except in the ROP2 line test, so a pixel that isn't white counts as painted in the
// coverage checks. kLegend maps the four colours to picture characters, and another colour shows
// as '?', so a blended or wrong colour fails the comparison. Drawing calls are bracketed by
// selecting pens and brushes and putting the old ones back, which has to happen before the tests
// delete them.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

const std::map<COLORREF, char> kLegend = {{kWhite, '.'}, {kBlack, '#'}, {kRed, 'r'}, {kBlue, 'b'}};

// Selects a pen and a brush for one drawing and puts the old ones back.
void WithPenAndBrush(HDC dc, HPEN pen, HBRUSH brush, const std::function<void()>& draw) {
    // The old objects are kept so that neither the pen nor the brush is still selected on return;
    // the callers delete theirs afterwards.
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    draw();
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
}

struct ShapeCase {
    const char* name;
    int penWidth;  // 0: null pen
    bool hollow;
    std::function<void(HDC)> draw;
    const char* picture;
    // Placed last with a default so that the table rows can leave it out; the inside-frame case is
    // the one that sets it.
    int penStyle = PS_SOLID;
};

TEST(RasterShapeTest, ShapesPaintExactlyTheirPixels) {
    const ShapeCase cases[] = {
        {"rectangle: pen on the box's own edges, right and bottom left out", 1, false,
         [](HDC dc) { Rectangle(dc, 1, 1, 6, 5); },
         "........\n"
         ".#####..\n"
         ".#rrr#..\n"
         ".#rrr#..\n"
         ".#####..\n"
         "........\n"},
        {"rectangle with its corners swapped", 1, false, [](HDC dc) { Rectangle(dc, 6, 5, 1, 1); },
         "........\n"
         ".#####..\n"
         ".#rrr#..\n"
         ".#rrr#..\n"
         ".#####..\n"
         "........\n"},
        {"rectangle, null pen: the fill alone, a pixel narrower and lower than the box", 0, false,
         [](HDC dc) { Rectangle(dc, 1, 1, 6, 5); },
         "........\n"
         ".rrrr...\n"
         ".rrrr...\n"
         ".rrrr...\n"
         "........\n"
         "........\n"},
        {"rectangle, wide pen: centred on the corners, an even width half a pixel up-left", 2, false,
         [](HDC dc) { Rectangle(dc, 1, 1, 6, 4); },
         "#######.\n"
         "#######.\n"
         "##rrr##.\n"
         "#######.\n"
         "#######.\n"
         "........\n"},
        {"rectangle, wide inside-frame pen: the band lies inside the box", 2, false,
         [](HDC dc) { Rectangle(dc, 0, 0, 7, 6); },
         "#######.\n"
         "#######.\n"
         "##rrr##.\n"
         "##rrr##.\n"
         "#######.\n"
         "#######.\n",
         PS_INSIDEFRAME},
        {"rectangle, hollow brush leaves the inside", 1, true, [](HDC dc) { Rectangle(dc, 1, 1, 5, 5); },
         "........\n"
         ".####...\n"
         ".#..#...\n"
         ".#..#...\n"
         ".####...\n"
         "........\n"},
        {"polygon square: fill up to, not including, right and bottom", 0, false,
         [](HDC dc) {
             // The corners span x 1 to 5 and y 1 to 4, and the fill takes columns 1 to 4 and rows
             // 1 to 3.
             const POINT square[] = {{1, 1}, {5, 1}, {5, 4}, {1, 4}};
             Polygon(dc, square, 4);
         },
         "........\n"
         ".rrrr...\n"
         ".rrrr...\n"
         ".rrrr...\n"
         "........\n"
         "........\n"},
        {"polygon square with a pen: the outline runs through the vertices", 1, false,
         [](HDC dc) {
             // The same corners as the case above. The pen's pixels lie on the corners themselves,
             // so column 5 and row 4 are painted now.
             const POINT square[] = {{1, 1}, {5, 1}, {5, 4}, {1, 4}};
             Polygon(dc, square, 4);
         },
         "........\n"
         ".#####..\n"
         ".#rrr#..\n"
         ".#rrr#..\n"
         ".#####..\n"
         "........\n"},
        {"polygon triangle: centres on the slanted right edge stay out", 0, false,
         [](HDC dc) {
             // The slanted edge crosses row y at x = 4 - y. On row 1 that is 3, so columns 0 to 2
             // are filled and the pixel exactly on the edge stays white.
             const POINT triangle[] = {{0, 0}, {4, 0}, {0, 4}};
             Polygon(dc, triangle, 3);
         },
         "rrrr....\n"
         "rrr.....\n"
         "rr......\n"
         "r.......\n"
         "........\n"
         "........\n"},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas canvas(8, 6, kWhite);
        HPEN pen =
            c.penWidth ? CreatePen(c.penStyle, c.penWidth, kBlack) : static_cast<HPEN>(GetStockObject(NULL_PEN));
        HBRUSH brush = c.hollow ? static_cast<HBRUSH>(GetStockObject(HOLLOW_BRUSH)) : CreateSolidBrush(kRed);
        // The lambda draws on the canvas made for this case, so no case sees the pixels of
        // another.
        WithPenAndBrush(canvas.Dc(), pen, brush, [&] { c.draw(canvas.Dc()); });
        EXPECT_EQ(canvas.Picture(kLegend), c.picture);
        // When the pen or brush is a stock object this does nothing, so the created ones can be
        // deleted without a check.
        DeleteObject(pen);
        DeleteObject(brush);
    }
}

struct Box {
    int left, top, right, bottom, penWidth;
    int penStyle = PS_SOLID;
};

// One-pixel pens, and wide ones made to stay inside the frame.
TEST(RasterShapeTest, EllipseFillsItsBoxSymmetricallyWithThePenOnTheRim) {
    const Box boxes[] = {
        {2, 3, 12, 9, 1}, {1, 1, 16, 16, 1}, {3, 2, 16, 13, 3, PS_INSIDEFRAME}, {0, 0, 7, 4, 1}};
    for (const Box& box : boxes) {
        SCOPED_TRACE(testing::Message() << box.left << "," << box.top << "," << box.right << "," << box.bottom
                                        << " pen " << box.penWidth);
        Canvas canvas(18, 18, kWhite);
        HPEN pen = CreatePen(box.penStyle, box.penWidth, kBlack);
        HBRUSH brush = CreateSolidBrush(kRed);
        WithPenAndBrush(canvas.Dc(), pen, brush,
                        [&] { Ellipse(canvas.Dc(), box.left, box.top, box.right, box.bottom); });
        // The starting values lie outside the 18 by 18 canvas, so the first painted pixel replaces
        // all four.
        int minX = 99, minY = 99, maxX = -1, maxY = -1;
        for (int y = 0; y < 18; ++y) {
            for (int x = 0; x < 18; ++x) {
                COLORREF c = canvas.Pixel(x, y);
                if (c == kWhite) {
                    continue;
                }
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
                // Mirror images across both axes of the box match.
                EXPECT_EQ(canvas.Pixel(box.left + box.right - 1 - x, y), c) << x << "," << y;
                EXPECT_EQ(canvas.Pixel(x, box.top + box.bottom - 1 - y), c) << x << "," << y;
                // A pixel on the shape's edge belongs to the pen.
                bool onRim = false;
                for (POINT n : {POINT{x - 1, y}, POINT{x + 1, y}, POINT{x, y - 1}, POINT{x, y + 1}}) {
                    COLORREF neighbour = canvas.Pixel(n.x, n.y);
                    // A neighbour off the canvas reads as CLR_INVALID and counts as outside. The
                    // box at (0, 0) needs this, as its rim touches the canvas edge.
                    onRim = onRim || neighbour == kWhite || neighbour == CLR_INVALID;
                }
                if (onRim) {
                    // Fill showing directly against the white would mean a gap between the brush's
                    // area and the pen's.
                    EXPECT_EQ(c, kBlack) << x << "," << y;
                }
            }
        }
        // The painted extent must reach all four sides of the box, with right and bottom left out.
        EXPECT_EQ(minX, box.left);
        EXPECT_EQ(maxX, box.right - 1);
        EXPECT_EQ(minY, box.top);
        EXPECT_EQ(maxY, box.bottom - 1);
        // Fill shows in the centre when the box is higher than two rims and one more row. The 7 by
        // 4 box with a one-pixel pen just qualifies, as 4 is more than 3.
        EXPECT_EQ(canvas.Pixel((box.left + box.right) / 2, (box.top + box.bottom) / 2),
                  box.bottom - box.top > 2 * box.penWidth + 1 ? kRed : kBlack);
        // The rim is as wide as the pen straight in from the middle of each side.
        int midY = (box.top + box.bottom) / 2;
        for (int i = 0; i < box.penWidth; ++i) {
            EXPECT_EQ(canvas.Pixel(box.left + i, midY), kBlack);
        }
        // One pixel further in, the rim must have ended, so a pen that is too wide fails here and
        // one that is too narrow in the loop above.
        EXPECT_NE(canvas.Pixel(box.left + box.penWidth, midY), kBlack);
        DeleteObject(pen);
        DeleteObject(brush);
    }
}

// Pens of the width tables below: made by CreatePen, or geometric with
// round caps and joins, solid or dashed.
HPEN MakeWidePen(int kind, int width, COLORREF colour) {
    // ExtCreatePen takes its colour from a LOGBRUSH, CreatePen as an argument; both get the same
    // one.
    LOGBRUSH solid{BS_SOLID, colour, 0};
    switch (kind) {
        case 0:
            return CreatePen(PS_SOLID, width, colour);
        case 1:
            return ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_ROUND | PS_JOIN_ROUND, width, &solid, 0, nullptr);
        default:
            return ExtCreatePen(PS_GEOMETRIC | PS_DASH | PS_ENDCAP_ROUND | PS_JOIN_ROUND, width, &solid, 0, nullptr);
    }
}

// A wide pen is centred on a rectangle's outline, exactly where Polyline on
// the same corners puts it, so a box looks the same size whatever its pen's
// style; the brush fills what the pen leaves of the box.
TEST(RasterShapeTest, WidePenOnARectangleIsCentredOnTheOutlineAsPolylineDrawsIt) {
    const int left = 4, top = 3, right = 15, bottom = 12;
    // Kinds 0 to 2 are the CreatePen pen, the solid geometric pen and the dashed geometric pen of
    // MakeWidePen.
    for (int kind : {0, 1, 2}) {
        for (int width : {2, 3, 4, 5}) {
            SCOPED_TRACE(testing::Message() << "pen " << kind << ", width " << width);
            // Two canvases of one size: the polyline's result serves as the expected outline for
            // the rectangle, so no picture has to be written for each width.
            Canvas box(20, 16, kWhite);
            Canvas line(20, 16, kWhite);
            HPEN pen = MakeWidePen(kind, width, kBlack);
            ASSERT_NE(pen, nullptr);
            HBRUSH brush = CreateSolidBrush(kRed);
            WithPenAndBrush(box.Dc(), pen, brush, [&] { Rectangle(box.Dc(), left, top, right, bottom); });
            // The first corner is repeated because Polyline doesn't close its path. Right and
            // bottom are used as they stand, without taking off a pixel, so the centre line runs
            // through them.
            const POINT corners[] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}, {left, top}};
            WithPenAndBrush(line.Dc(), pen, brush, [&] { Polyline(line.Dc(), corners, 5); });
            DeleteObject(pen);
            DeleteObject(brush);
            int outside = 0;
            for (int y = 0; y < 16; ++y) {
                for (int x = 0; x < 20; ++x) {
                    bool onLine = line.Pixel(x, y) == kBlack;
                    bool inBox = x >= left && x < right && y >= top && y < bottom;
                    // The pen wins wherever the polyline painted, the brush has the rest of the
                    // box, and outside both the canvas stays white. A dashed pen's gaps follow the
                    // same rule.
                    EXPECT_EQ(box.Pixel(x, y), onLine ? kBlack : inBox ? kRed : kWhite) << x << "," << y;
                    outside += onLine && !inBox;
                }
            }
            // Guards the comparison itself: two canvases with no outline outside the box would
            // also agree with each other.
            EXPECT_GT(outside, 0);  // half the band lies outside the box
        }
    }
}

// An ellipse's wide pen is centred on the ellipse through the middles of
// the box's sides: it reaches as far as the rectangle's on the same box.
TEST(RasterShapeTest, WidePenOnAnEllipseIsCentredOnTheOutline) {
    // Odd and even widths are mixed, and each box leaves room for its band. The widest, from 2 to
    // 17 with a width of 5, covers columns 0 to 19 of 22.
    const Box boxes[] = {{3, 3, 15, 13, 3}, {4, 3, 16, 12, 4}, {2, 2, 17, 16, 5}, {5, 4, 15, 14, 2}};
    for (int kind : {0, 1}) {
        for (const Box& box : boxes) {
            SCOPED_TRACE(testing::Message() << "pen " << kind << ", " << box.left << "," << box.top << ","
                                            << box.right << "," << box.bottom << " width " << box.penWidth);
            const int w = box.penWidth;
            Canvas canvas(22, 22, kWhite);
            HPEN pen = MakeWidePen(kind, w, kBlack);
            HBRUSH brush = CreateSolidBrush(kRed);
            WithPenAndBrush(canvas.Dc(), pen, brush,
                            [&] { Ellipse(canvas.Dc(), box.left, box.top, box.right, box.bottom); });
            DeleteObject(pen);
            DeleteObject(brush);
            int minX = 99, minY = 99, maxX = -1, maxY = -1;
            for (int y = 0; y < 22; ++y) {
                for (int x = 0; x < 22; ++x) {
                    if (canvas.Pixel(x, y) != kWhite) {
                        minX = std::min(minX, x);
                        maxX = std::max(maxX, x);
                        minY = std::min(minY, y);
                        maxY = std::max(maxY, y);
                    }
                }
            }
            // The band of a corner of Polyline: w / 2 out for an odd width,
            // one more pixel up-left than down-right for an even one.
            EXPECT_EQ(minX, box.left - w / 2);
            EXPECT_EQ(maxX, box.right + (w - 1) / 2);
            EXPECT_EQ(minY, box.top - w / 2);
            EXPECT_EQ(maxY, box.bottom + (w - 1) / 2);
            for (int y = minY; y <= maxY; ++y) {
                for (int x = minX; x <= maxX; ++x) {
                    // Mirrored about the painted extent, not the box, because an even width shifts
                    // the whole band half a pixel up and left.
                    EXPECT_EQ(canvas.Pixel(minX + maxX - x, y), canvas.Pixel(x, y)) << x << "," << y;
                    EXPECT_EQ(canvas.Pixel(x, minY + maxY - y), canvas.Pixel(x, y)) << x << "," << y;
                }
            }
            // Across the middle row: the pen's width of rim, then the brush.
            int midY = (minY + maxY) / 2;
            for (int i = 0; i < w; ++i) {
                EXPECT_EQ(canvas.Pixel(minX + i, midY), kBlack) << i;
            }
            // The first pixel past the band has to be fill, so this catches a rim that is too wide
            // as well as a gap between rim and fill.
            EXPECT_EQ(canvas.Pixel(minX + w, midY), kRed);
        }
    }
}

// PS_INSIDEFRAME keeps a wide pen inside the box, whichever way it is made.
TEST(RasterShapeTest, InsideFramePenKeepsAWideBandInsideTheBox) {
    const int left = 4, top = 3, right = 15, bottom = 12, width = 3;
    LOGBRUSH solid{BS_SOLID, kBlack, 0};
    for (bool extended : {false, true}) {
        for (bool ellipse : {false, true}) {
            SCOPED_TRACE(testing::Message() << (extended ? "ExtCreatePen" : "CreatePen") << ", "
                                            << (ellipse ? "ellipse" : "rectangle"));
            Canvas canvas(20, 16, kWhite);
            // An extended pen needs PS_GEOMETRIC to have a width above 1, while CreatePen takes
            // the style and width directly.
            HPEN pen = extended ? ExtCreatePen(PS_GEOMETRIC | PS_INSIDEFRAME, width, &solid, 0, nullptr)
                                : CreatePen(PS_INSIDEFRAME, width, kBlack);
            ASSERT_NE(pen, nullptr);
            HBRUSH brush = CreateSolidBrush(kRed);
            WithPenAndBrush(canvas.Dc(), pen, brush, [&] {
                if (ellipse) {
                    Ellipse(canvas.Dc(), left, top, right, bottom);
                } else {
                    Rectangle(canvas.Dc(), left, top, right, bottom);
                }
            });
            DeleteObject(pen);
            DeleteObject(brush);
            for (int y = 0; y < 16; ++y) {
                for (int x = 0; x < 20; ++x) {
                    bool inBox = x >= left && x < right && y >= top && y < bottom;
                    // Pixels inside the box aren't checked here, since an ellipse rightly leaves
                    // the corners of its box white.
                    if (!inBox) {
                        EXPECT_EQ(canvas.Pixel(x, y), kWhite) << x << "," << y;
                    }
                }
            }
            // Row 7 is the middle row for both shapes: columns 4 to 6 are the three pixels of pen,
            // and column 7 must be fill.
            int midY = (top + bottom) / 2;
            for (int i = 0; i < width; ++i) {
                EXPECT_EQ(canvas.Pixel(left + i, midY), kBlack) << i;
            }
            EXPECT_EQ(canvas.Pixel(left + width, midY), kRed);
        }
    }
}

TEST(RasterShapeTest, LineToLeavesTheEndPointAndMovesThePosition) {
    struct LineCase {
        POINT from, to;
        // The pixels expected for the line, with the start included and the end left out.
        std::vector<POINT> painted;
    };
    // Covers level, upright and both diagonal directions, and a line from a point to itself, which
    // paints nothing.
    const LineCase cases[] = {
        {{1, 1}, {5, 1}, {{1, 1}, {2, 1}, {3, 1}, {4, 1}}},
        {{5, 4}, {5, 1}, {{5, 4}, {5, 3}, {5, 2}}},
        {{0, 0}, {3, 3}, {{0, 0}, {1, 1}, {2, 2}}},
        {{6, 0}, {4, 2}, {{6, 0}, {5, 1}}},
        {{2, 2}, {2, 2}, {}},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from.x << "," << c.from.y << " -> " << c.to.x << "," << c.to.y);
        Canvas canvas(8, 6, kWhite);
        MoveToEx(canvas.Dc(), c.from.x, c.from.y, nullptr);
        EXPECT_TRUE(LineTo(canvas.Dc(), c.to.x, c.to.y));
        POINT at{};
        GetCurrentPositionEx(canvas.Dc(), &at);
        // The position has to move to the end even though that pixel isn't painted, so that the
        // next LineTo begins with it.
        EXPECT_EQ(at.x, c.to.x);
        EXPECT_EQ(at.y, c.to.y);
        int blackPixels = 0;
        for (int y = 0; y < 6; ++y) {
            for (int x = 0; x < 8; ++x) {
                blackPixels += canvas.Pixel(x, y) == kBlack;
            }
        }
        // The count and the listed pixels together pin down the exact set: an extra pixel breaks
        // the count, a misplaced one the check below.
        EXPECT_EQ(blackPixels, static_cast<int>(c.painted.size()));
        for (const POINT& p : c.painted) {
            EXPECT_EQ(canvas.Pixel(p.x, p.y), kBlack) << p.x << "," << p.y;
        }
    }
}

double DistanceToSegment(double px, double py, double ax, double ay, double bx, double by) {
    double dx = bx - ax, dy = by - ay;
    // Projects the point on the line as a fraction of the segment's length, so the two ends must
    // differ or the division is by zero.
    double t = ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy);
    // Limiting the fraction to 0..1 measures points beyond an end from the end itself, which is
    // what makes the caps round.
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

TEST(RasterShapeTest, WidePenCoversPixelsWithinHalfItsWidthRoundCapsIncluded) {
    struct WideCase {
        int width;
        POINT a, b;
    };
    // The widths are odd, so the band is centred on the line and a plain distance describes it; an
    // even width lies half a pixel up and left.
    const WideCase cases[] = {
        {5, {6, 8}, {14, 8}}, {5, {5, 4}, {15, 11}}, {7, {10, 3}, {10, 12}}, {3, {3, 13}, {17, 2}}};
    for (const WideCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "width " << c.width << " from " << c.a.x << "," << c.a.y);
        Canvas canvas(22, 16, kWhite);
        HPEN pen = CreatePen(PS_SOLID, c.width, kBlue);
        HGDIOBJ old = SelectObject(canvas.Dc(), pen);
        MoveToEx(canvas.Dc(), c.a.x, c.a.y, nullptr);
        LineTo(canvas.Dc(), c.b.x, c.b.y);
        SelectObject(canvas.Dc(), old);
        DeleteObject(pen);
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 22; ++x) {
                // For the first case the reach is 2.5. Pixel (4, 8) is 2 from the end at (6, 8)
                // and is painted, and (3, 8) is 3 away and stays white.
                bool within = DistanceToSegment(x, y, c.a.x, c.a.y, c.b.x, c.b.y) <= c.width / 2.0;
                EXPECT_EQ(canvas.Pixel(x, y), within ? kBlue : kWhite) << x << "," << y;
            }
        }
    }
}

// The painted columns of row y, as a string of '#' and '.'.
std::string Row(const Canvas& canvas, int y) {
    std::string row;
    for (int x = 0; x < canvas.Width(); ++x) {
        // Any colour other than white counts as painted, so this shows coverage and not which
        // colour was used.
        row += canvas.Pixel(x, y) == kWhite ? '.' : '#';
    }
    return row;
}

TEST(RasterShapeTest, CapsAndDashesOfGeometricPens) {
    struct CapCase {
        DWORD style;
        int width;
        const char* row;  // the middle row of a line from (6, 4) to (14, 4)
    };
    // The flat cap paints columns 6 to 13 and stops before the end at 14. Square and round caps
    // add half the width, 2.5, at each end, which brings in columns 4 to 16.
    const CapCase cases[] = {
        {PS_ENDCAP_FLAT, 5, "......########......"},  {PS_ENDCAP_SQUARE, 5, "....#############..."},
        {PS_ENDCAP_ROUND, 5, "....#############..."}, {PS_DASH | PS_ENDCAP_FLAT, 1, "....###..###..##...."},
        {PS_NULL, 5, "...................."},
    };
    for (const CapCase& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.style);
        Canvas canvas(20, 9, kWhite);
        LOGBRUSH colour{BS_SOLID, kBlack, 0};
        HPEN pen = ExtCreatePen(PS_GEOMETRIC | c.style, c.width, &colour, 0, nullptr);
        ASSERT_NE(pen, nullptr);
        HGDIOBJ old = SelectObject(canvas.Dc(), pen);
        // The dashes' phase runs on from one LineTo to the next.
        MoveToEx(canvas.Dc(), c.style & PS_DASH ? 4 : 6, 4, nullptr);
        if (c.style & PS_DASH) {
            // A short line of two pixels ends inside the first dash of three. The next line goes
            // on with the third pixel, then the gap of two; a phase begun again at column 6 would
            // paint 6 to 8.
            LineTo(canvas.Dc(), 6, 4);
            LineTo(canvas.Dc(), 16, 4);
        } else {
            LineTo(canvas.Dc(), 14, 4);
        }
        SelectObject(canvas.Dc(), old);
        DeleteObject(pen);
        EXPECT_EQ(Row(canvas, 4), c.row);
    }
}

TEST(RasterShapeTest, EvenWidthPenIsExactlyThatManyPixelsAcross) {
    Canvas canvas(20, 12, kWhite);
    HPEN pen = CreatePen(PS_SOLID, 4, kBlack);
    HGDIOBJ old = SelectObject(canvas.Dc(), pen);
    MoveToEx(canvas.Dc(), 2, 6, nullptr);
    LineTo(canvas.Dc(), 17, 6);
    SelectObject(canvas.Dc(), old);
    DeleteObject(pen);
    int across = 0;
    for (int y = 0; y < 12; ++y) {
        // Column 10 is well away from the ends at 2 and 17, so caps don't affect the count. The
        // test fixes how many rows are painted, not which ones.
        across += canvas.Pixel(10, y) == kBlack;
    }
    EXPECT_EQ(across, 4);
}

TEST(RasterShapeTest, DottedPenAlternatesAndItsPhaseRunsOnUntilMoveToEx) {
    Canvas canvas(12, 8, kWhite);
    HPEN pen = CreatePen(PS_DOT, 1, kBlack);
    HGDIOBJ old = SelectObject(canvas.Dc(), pen);
    MoveToEx(canvas.Dc(), 0, 0, nullptr);
    LineTo(canvas.Dc(), 9, 0);  // pixels 0..8 of the path
    // The first line used path pixels 0 to 8, so this one starts on the unpainted pixel 9 at row
    // 0. Pixels 10 and 12 fall on rows 1 and 3.
    LineTo(canvas.Dc(), 9, 5);  // pixels 9..13
    // Starting a new position sets the phase back, so columns 0, 2 and 4 of row 3 are painted.
    MoveToEx(canvas.Dc(), 0, 3, nullptr);
    LineTo(canvas.Dc(), 6, 3);
    // Polyline begins a phase of its own and carries it round the corner: pixel 3 at (3, 6) is a
    // gap and pixel 4 at (3, 7) is painted. The last point isn't drawn.
    const POINT path[] = {{0, 6}, {3, 6}, {3, 8}};
    Polyline(canvas.Dc(), path, 3);
    SelectObject(canvas.Dc(), old);
    DeleteObject(pen);
    EXPECT_EQ(canvas.Picture(kLegend),
              "#.#.#.#.#...\n"
              ".........#..\n"
              "............\n"
              "#.#.#....#..\n"
              "............\n"
              "............\n"
              "#.#.........\n"
              "...#........\n");
}

// The background mode applies to the styled pens of CreatePen: opaque
// fills their gaps with the background colour. ExtCreatePen's pens leave
// the gaps alone in either mode.
TEST(RasterShapeTest, GapsOfAStyledPenTakeTheBackgroundColourOnlyForCreatePenInTheOpaqueMode) {
    const LOGBRUSH black = {BS_SOLID, kBlack, 0};
    // The width of 30 holds a dash of 18, a gap of 6 and the first 6 pixels of the next dash, so
    // one row shows the whole rhythm.
    const struct {
        const char* name;
        bool extended;
        int mode;
        const char* picture;
    } cases[] = {
        {"CreatePen, opaque", false, OPAQUE, "##################bbbbbb######\n"},
        {"CreatePen, transparent", false, TRANSPARENT, "##################......######\n"},
        {"ExtCreatePen, opaque", true, OPAQUE, "##################......######\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas canvas(30, 1, kWhite);
        HPEN pen = c.extended ? ExtCreatePen(PS_COSMETIC | PS_DASH, 1, &black, 0, nullptr) : CreatePen(PS_DASH, 1, kBlack);
        ASSERT_NE(pen, nullptr);
        // Blue differs from both the pen and the white canvas, so a gap filled with the background
        // colour can be told from one left alone.
        SetBkColor(canvas.Dc(), kBlue);
        SetBkMode(canvas.Dc(), c.mode);
        WithPenAndBrush(canvas.Dc(), pen, static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)), [&] {
            MoveToEx(canvas.Dc(), 0, 0, nullptr);
            LineTo(canvas.Dc(), 30, 0);
        });
        DeleteObject(pen);
        EXPECT_EQ(canvas.Picture(kLegend), c.picture);
    }
}

TEST(RasterShapeTest, DottedRectangleOutlineKeepsTheRhythmRoundTheCorners) {
    // The outline has 2 * (7 + 5) - 4 = 20 pixels. An even number lets the alternation close at
    // the starting corner without two equal neighbours.
    Canvas canvas(7, 5, kWhite);
    HPEN pen = CreatePen(PS_DOT, 1, kBlack);
    WithPenAndBrush(canvas.Dc(), pen, static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)),
                    [&] { Rectangle(canvas.Dc(), 0, 0, 7, 5); });
    DeleteObject(pen);
    // 20 outline pixels from the top-left corner clockwise, every other one painted.
    EXPECT_EQ(canvas.Picture(kLegend),
              "#.#.#.#\n"
              ".......\n"
              "#.....#\n"
              ".......\n"
              "#.#.#.#\n");
}

TEST(RasterShapeTest, LineRop2ModesCombineWithTheDestination) {
    struct RopCase {
        int mode;
        std::function<COLORREF(COLORREF pen, COLORREF dest)> expected;
    };
    // The expected values are masked because inverting sets the high byte, which a colour read
    // back from the canvas doesn't have.
    const RopCase cases[] = {
        {R2_COPYPEN, [](COLORREF p, COLORREF) { return p; }},
        {R2_XORPEN, [](COLORREF p, COLORREF d) { return (p ^ d) & 0xFFFFFF; }},
        {R2_NOTXORPEN, [](COLORREF p, COLORREF d) { return ~(p ^ d) & 0xFFFFFF; }},
        {R2_NOT, [](COLORREF, COLORREF d) { return ~d & 0xFFFFFF; }},
    };
    // With these two colours XOR gives 0x69, 0xAA and 0xFF for red, green and blue, so the result
    // differs from both inputs in each channel.
    const COLORREF penColour = RGB(0x3C, 0xA5, 0x0F);
    const COLORREF background = RGB(0x55, 0x0F, 0xF0);
    for (const RopCase& c : cases) {
        SCOPED_TRACE(c.mode);
        Canvas canvas(4, 1, background);
        HPEN pen = CreatePen(PS_SOLID, 1, penColour);
        HGDIOBJ old = SelectObject(canvas.Dc(), pen);
        // SetROP2 returns the mode it replaces, which also shows that the new context started with
        // R2_COPYPEN.
        EXPECT_EQ(SetROP2(canvas.Dc(), c.mode), R2_COPYPEN);
        MoveToEx(canvas.Dc(), 0, 0, nullptr);
        LineTo(canvas.Dc(), 3, 0);
        EXPECT_EQ(canvas.Pixel(1, 0), c.expected(penColour, background));
        // The end point lies outside the line, so it keeps the background under each mode.
        EXPECT_EQ(canvas.Pixel(3, 0), background);
        SelectObject(canvas.Dc(), old);
        DeleteObject(pen);
    }
}

TEST(RasterShapeTest, XorPolylinePaintsSharedPixelsOnce) {
    // A wide pen's joins overlap the segments; XOR twice would leave holes.
    Canvas canvas(20, 20, kWhite);
    // White XORed into white gives black, and a second time gives white again, so a pixel painted
    // twice looks as if it had never been touched.
    HPEN pen = CreatePen(PS_SOLID, 5, kWhite);
    HGDIOBJ old = SelectObject(canvas.Dc(), pen);
    SetROP2(canvas.Dc(), R2_XORPEN);
    const POINT path[] = {{3, 3}, {15, 3}, {15, 15}};
    Polyline(canvas.Dc(), path, 3);
    SelectObject(canvas.Dc(), old);
    DeleteObject(pen);
    EXPECT_EQ(canvas.Pixel(15, 3), kBlack);
    // This pixel belongs to both segments: the level one covers rows 1 to 5 and the upright one
    // columns 13 to 17. It stays black only if the whole path is painted in one go.
    EXPECT_EQ(canvas.Pixel(14, 4), kBlack);
    EXPECT_EQ(canvas.Pixel(9, 3), kBlack);
    // Lies in the open side of the angle, away from both segments, and must not be filled.
    EXPECT_EQ(canvas.Pixel(9, 9), kWhite);
}

// The background mode is for text, hatches and styled pens: a monochrome
// pattern's 1 bits take the background colour in either mode.
TEST(RasterShapeTest, PatternBrushFollowsTheOriginAndPaintsOneBitsInTheBackgroundColourInEitherMode) {
    // An asymmetric pattern: a diagonal and the right-hand column set.
    BYTE bits[16] = {};
    for (int y = 0; y < 8; ++y) {
        // Rows of a monochrome bitmap are padded to two bytes, so the second byte stays zero. The
        // highest bit is the leftmost pixel: row 0 is 0x81, its first and last pixels set.
        bits[y * 2] = static_cast<BYTE>((0x80 >> y) | 0x01);
    }
    HBITMAP patternBitmap = CreateBitmap(8, 8, 1, 1, bits);
    HBRUSH brush = CreatePatternBrush(patternBitmap);
    ASSERT_NE(brush, nullptr);
    // The brush keeps its own copy of the pattern.
    EXPECT_TRUE(DeleteObject(patternBitmap));
    for (int mode : {OPAQUE, TRANSPARENT}) {
        SCOPED_TRACE(mode);
        Canvas canvas(19, 13, kWhite);
        SetTextColor(canvas.Dc(), kRed);
        SetBkColor(canvas.Dc(), kBlue);
        SetBkMode(canvas.Dc(), mode);
        POINT previous{};
        SetBrushOrgEx(canvas.Dc(), 3, 2, &previous);
        EXPECT_EQ(previous.x, 0);
        POINT origin{};
        GetBrushOrgEx(canvas.Dc(), &origin);
        EXPECT_EQ(origin.x, 3);
        EXPECT_EQ(origin.y, 2);
        // One pixel short of the canvas on each side, so that the border shows whether the fill
        // kept to its rectangle.
        RECT area{1, 1, 18, 12};
        FillRect(canvas.Dc(), &area, brush);
        for (int y = 0; y < 13; ++y) {
            for (int x = 0; x < 19; ++x) {
                COLORREF expected = kWhite;
                if (x >= 1 && x < 18 && y >= 1 && y < 12) {
                    // The second modulo brings positions left of the origin back into 0..7: for x
                    // = 1, (1 - 3) % 8 is -2, and adding 8 gives pattern column 6.
                    int bx = ((x - 3) % 8 + 8) % 8;
                    int by = ((y - 2) % 8 + 8) % 8;
                    bool one = bits[by * 2] & (0x80 >> bx);
                    // The same for both modes: a 1 bit takes the background colour and a 0 bit the
                    // text colour.
                    expected = one ? kBlue : kRed;
                }
                EXPECT_EQ(canvas.Pixel(x, y), expected) << x << "," << y;
            }
        }
    }
    DeleteObject(brush);
}

std::vector<POINT> Pentagram() {
    std::vector<POINT> points;
    for (int i = 0; i < 5; ++i) {
        // Each step turns 144 degrees, two fifths of the circle, so the path skips a corner each
        // time and its edges cross. It begins at the top, at (20, 2), because y grows downwards.
        double angle = -M_PI / 2 + i * 4 * M_PI / 5;
        points.push_back(POINT{static_cast<LONG>(std::lround(20 + 18 * std::cos(angle))),
                               static_cast<LONG>(std::lround(20 + 18 * std::sin(angle)))});
    }
    return points;
}

// Corners at the edges of int's range (figures of a drawing file can put
// them there): the edges' slopes are worked out without wrapping. The
// triangle's long edge runs from far left above the surface to far right
// below it, about 21 million pixels a row, so every row but the first is
// filled; a fill of a box wholly below the clip touches no row.
TEST(RasterShapeTest, PolygonWithCornersAtTheEdgesOfIntFillsWhatLiesInside) {
    Canvas canvas(16, 16, kWhite);
    // The long edge crosses row 0 at about -0.5, just left of the surface, and row 1 some 21
    // million pixels further right. That is why the check at the end starts with row 1.
    POINT corners[] = {{INT_MIN, -100}, {INT_MAX, 100}, {INT_MIN, 100}};
    HBRUSH brush = CreateSolidBrush(kRed);
    WithPenAndBrush(canvas.Dc(), static_cast<HPEN>(GetStockObject(NULL_PEN)), brush,
                    [&] { Polygon(canvas.Dc(), corners, 3); });
    // The rows from 40 to 50 lie below the 16 rows of the canvas. The fill must return without
    // disturbing the polygon, which is checked afterwards.
    RECT below = {0, 40, 16, 50};
    FillRect(canvas.Dc(), &below, brush);
    // An ellipse three billion pixels across under a centred wide pen: its
    // outline's steps are counted without leaving int's range.
    Canvas wideEllipse(16, 16, kWhite);
    HPEN wide = CreatePen(PS_SOLID, 5, kBlue);
    WithPenAndBrush(wideEllipse.Dc(), wide, brush,
                    [&] { EXPECT_TRUE(Ellipse(wideEllipse.Dc(), -1500000000, -20, 1500000000, 1500000000)); });
    DeleteObject(wide);
    DeleteObject(brush);
    for (int y = 1; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            ASSERT_EQ(canvas.Pixel(x, y), kRed) << x << "," << y;
        }
    }
}

TEST(RasterShapeTest, SelfIntersectingStarLeavesItsCentreUnderAlternateAndFillsItUnderWinding) {
    Canvas alternate(41, 41, kWhite);
    Canvas winding(41, 41, kWhite);
    std::vector<POINT> star = Pentagram();
    HBRUSH brush = CreateSolidBrush(kRed);
    for (Canvas* canvas : {&alternate, &winding}) {
        if (canvas == &winding) {
            // SetPolyFillMode returns the previous mode, which confirms that the other canvas,
            // left as created, is using ALTERNATE.
            EXPECT_EQ(SetPolyFillMode(canvas->Dc(), WINDING), ALTERNATE);
        }
        WithPenAndBrush(canvas->Dc(), static_cast<HPEN>(GetStockObject(NULL_PEN)), brush,
                        [&] { Polygon(canvas->Dc(), star.data(), static_cast<int>(star.size())); });
    }
    DeleteObject(brush);
    // The star's outline goes round the centre twice. Two is even, so ALTERNATE leaves it out, and
    // not zero, so WINDING fills it.
    EXPECT_EQ(alternate.Pixel(20, 20), kWhite);
    EXPECT_EQ(winding.Pixel(20, 20), kRed);
    // The five points are filled either way: just inside the top one.
    EXPECT_EQ(alternate.Pixel(20, 6), kRed);
    EXPECT_EQ(winding.Pixel(20, 6), kRed);
    int onlyWinding = 0;
    for (int y = 0; y < 41; ++y) {
        for (int x = 0; x < 41; ++x) {
            if (alternate.Pixel(x, y) == kRed) {
                // Whatever has an odd number of crossings also has a winding number other than
                // zero, so the WINDING result must contain the ALTERNATE one.
                EXPECT_EQ(winding.Pixel(x, y), kRed) << x << "," << y;
            } else if (winding.Pixel(x, y) == kRed) {
                ++onlyWinding;
                // The difference is the inner pentagon, well inside the star.
                EXPECT_LT(std::hypot(x - 20, y - 20), 8.0) << x << "," << y;
            }
        }
    }
    // Makes sure the inner pentagon is really filled and not just a stray pixel or two at the
    // centre.
    EXPECT_GT(onlyWinding, 40);
}

TEST(RasterShapeTest, ClippingStopsEveryKindOfDrawing) {
    Canvas canvas(10, 10, kWhite);
    // The clip covers columns 2 to 6 and rows 3 to 7, and SIMPLEREGION says that it is a single
    // rectangle.
    EXPECT_EQ(IntersectClipRect(canvas.Dc(), 2, 3, 7, 8), SIMPLEREGION);
    RECT box{};
    EXPECT_EQ(GetClipBox(canvas.Dc(), &box), SIMPLEREGION);
    EXPECT_EQ(box.left, 2);
    EXPECT_EQ(box.bottom, 8);
    HBRUSH brush = CreateSolidBrush(kRed);
    // The rectangle, the ellipse and the line all reach beyond the clip, so each would leave marks
    // outside if it ignored it.
    RECT all{0, 0, 10, 10};
    FillRect(canvas.Dc(), &all, brush);
    WithPenAndBrush(canvas.Dc(), static_cast<HPEN>(GetStockObject(BLACK_PEN)), brush,
                    [&] { Ellipse(canvas.Dc(), -5, -5, 15, 15); });
    MoveToEx(canvas.Dc(), 0, 0, nullptr);
    LineTo(canvas.Dc(), 10, 10);
    // Outside the clip both SetPixel and GetPixel report CLR_INVALID. The call at (2, 3) shows
    // that the clip's top left pixel itself is inside.
    EXPECT_EQ(SetPixel(canvas.Dc(), 0, 0, kBlue), CLR_INVALID);
    EXPECT_EQ(GetPixel(canvas.Dc(), 9, 9), CLR_INVALID);
    EXPECT_EQ(SetPixel(canvas.Dc(), 2, 3, kBlue), kBlue);
    DeleteObject(brush);
    // Intersecting can only shrink a clip, so a rectangle that doesn't meet the old one leaves it
    // empty.
    IntersectClipRect(canvas.Dc(), 20, 20, 30, 30);
    EXPECT_EQ(GetClipBox(canvas.Dc(), &box), NULLREGION);
    // GetPixel sees nothing through an empty clip: read the DIB's bytes.
    int painted = 0;
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) {
            // The DIB is stored bottom row first, hence 9 - y. A row of ten 3-byte pixels takes 30
            // bytes and is padded to 32, a multiple of four.
            const BYTE* pixel = canvas.Bits() + (9 - y) * 32 + x * 3;
            bool white = pixel[0] == 255 && pixel[1] == 255 && pixel[2] == 255;
            bool inside = x >= 2 && x < 7 && y >= 3 && y < 8;
            EXPECT_EQ(!white, inside) << x << "," << y;
            painted += !white;
        }
    }
    // The clip is 5 by 5, and the red fill alone should have reached each of its 25 pixels.
    EXPECT_EQ(painted, 25);
}

}  // namespace
