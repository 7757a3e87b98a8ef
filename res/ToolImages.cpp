// Bitmap 23509: the tool palette's button pictures, a strip of twelve 24 x 24
// images drawn on pure yellow, which the image list makes transparent.
//   0 map scroll, 1 line, 2 rectangle, 3 ellipse, 4 polygon,
//   5 horizontal text area, 6 vertical text area, 7 horizontal text line,
//   8 vertical text line, 9 undo, 10 redo, 11 lock.
// The pictures are drawn once, at compile time, by the small painter below.
#include "res/Resources.h"
#include "res/resource.h"

#include <array>
#include <cstdlib>

namespace {

constexpr int kSize = TOOL_IMAGE_SIZE;
constexpr int kWidth = kSize * TOOL_IMAGE_COUNT;

constexpr COLORREF kMask = TOOL_IMAGE_MASK_COLOUR;
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlue = RGB(0, 64, 192);
constexpr COLORREF kRed = RGB(200, 0, 0);
constexpr COLORREF kGreen = RGB(0, 128, 0);
constexpr COLORREF kGrey = RGB(96, 96, 96);
constexpr COLORREF kPaper = RGB(240, 240, 240);

using Strip = std::array<COLORREF, kWidth * kSize>;

constexpr int Abs(int v) { return v < 0 ? -v : v; }

// Draws into image `image` of the strip; coordinates are inside the image.
struct Painter {
    Strip& strip;
    int image;

    constexpr void Dot(int x, int y, COLORREF c) {
        if (x >= 0 && x < kSize && y >= 0 && y < kSize) {
            strip[static_cast<size_t>(y * kWidth + image * kSize + x)] = c;
        }
    }
    constexpr void Line(int x0, int y0, int x1, int y1, COLORREF c) {
        int dx = Abs(x1 - x0), dy = -Abs(y1 - y0);
        int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
        int err = dx + dy;
        for (;;) {
            Dot(x0, y0, c);
            if (x0 == x1 && y0 == y1) break;
            int e2 = 2 * err;
            if (e2 >= dy) { err += dy; x0 += sx; }
            if (e2 <= dx) { err += dx; y0 += sy; }
        }
    }
    constexpr void Thick(int x0, int y0, int x1, int y1, COLORREF c) {
        Line(x0, y0, x1, y1, c);
        Line(x0 + 1, y0, x1 + 1, y1, c);
        Line(x0, y0 + 1, x1, y1 + 1, c);
    }
    constexpr void Fill(int left, int top, int right, int bottom, COLORREF c) {
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x) Dot(x, y, c);
    }
    constexpr void Frame(int left, int top, int right, int bottom, COLORREF c) {
        Line(left, top, right - 1, top, c);
        Line(left, bottom - 1, right - 1, bottom - 1, c);
        Line(left, top, left, bottom - 1, c);
        Line(right - 1, top, right - 1, bottom - 1, c);
    }
    // The outline of the ellipse inscribed in the box, by its equation.
    constexpr void Ellipse(int cx, int cy, int rx, int ry, COLORREF c) {
        for (int y = -ry; y <= ry; ++y)
            for (int x = -rx; x <= rx; ++x) {
                long inner = (long)x * x * (ry - 1) * (ry - 1) + (long)y * y * (rx - 1) * (rx - 1);
                long outer = (long)x * x * ry * ry + (long)y * y * rx * rx;
                bool inside = outer <= (long)rx * rx * ry * ry;
                bool insideInner = inner <= (long)(rx - 1) * (rx - 1) * (ry - 1) * (ry - 1);
                if (inside && !insideInner) Dot(cx + x, cy + y, c);
            }
    }
    // A 5 x 7 capital A with its top-left corner at (x, y).
    constexpr void LetterA(int x, int y, COLORREF c) {
        const char* rows[7] = {"..#..", ".#.#.", "#...#", "#...#", "#####", "#...#", "#...#"};
        for (int r = 0; r < 7; ++r)
            for (int k = 0; k < 5; ++k)
                if (rows[r][k] == '#') Dot(x + k, y + r, c);
    }
    constexpr void ArrowHead(int x, int y, int dx, int dy, COLORREF c) {
        // A small filled triangle pointing along (dx, dy), tip at (x, y).
        for (int i = 0; i < 4; ++i)
            for (int j = -i; j <= i; ++j) Dot(x - dx * i + dy * j, y - dy * i + dx * j, c);
    }
};

constexpr Strip DrawStrip() {
    Strip strip{};
    for (auto& p : strip) p = kMask;

    {  // 0: map scroll, a four-headed arrow
        Painter p{strip, 0};
        p.Thick(4, 11, 19, 11, kBlack);
        p.Thick(11, 4, 11, 19, kBlack);
        p.ArrowHead(2, 11, -1, 0, kBlack);
        p.ArrowHead(21, 11, 1, 0, kBlack);
        p.ArrowHead(11, 2, 0, -1, kBlack);
        p.ArrowHead(11, 21, 0, 1, kBlack);
    }
    {  // 1: line
        Painter p{strip, 1};
        p.Thick(3, 19, 19, 3, kBlue);
        p.Fill(2, 18, 5, 21, kBlack);
        p.Fill(18, 2, 21, 5, kBlack);
    }
    {  // 2: rectangle
        Painter p{strip, 2};
        p.Fill(4, 6, 20, 18, kPaper);
        p.Frame(3, 5, 21, 19, kBlue);
        p.Frame(4, 6, 20, 18, kBlue);
    }
    {  // 3: ellipse
        Painter p{strip, 3};
        p.Ellipse(11, 11, 9, 6, kBlue);
        p.Ellipse(11, 11, 8, 5, kBlue);
    }
    {  // 4: polygon
        Painter p{strip, 4};
        p.Thick(3, 18, 8, 4, kGreen);
        p.Thick(8, 4, 20, 9, kGreen);
        p.Thick(20, 9, 16, 19, kGreen);
        p.Thick(16, 19, 3, 18, kGreen);
    }
    {  // 5: horizontal text area: a framed box with A and rows of text
        Painter p{strip, 5};
        p.Fill(3, 3, 21, 21, kWhite);
        p.Frame(2, 2, 22, 22, kBlack);
        p.LetterA(5, 5, kRed);
        p.Line(12, 7, 19, 7, kGrey);
        p.Line(5, 14, 19, 14, kGrey);
        p.Line(5, 18, 19, 18, kGrey);
    }
    {  // 6: vertical text area: a framed box with A and columns of text
        Painter p{strip, 6};
        p.Fill(3, 3, 21, 21, kWhite);
        p.Frame(2, 2, 22, 22, kBlack);
        p.LetterA(14, 5, kRed);
        p.Line(16, 13, 16, 19, kGrey);
        p.Line(10, 5, 10, 19, kGrey);
        p.Line(6, 5, 6, 19, kGrey);
    }
    {  // 7: horizontal text line: A A along a rightward arrow
        Painter p{strip, 7};
        p.LetterA(3, 6, kRed);
        p.LetterA(11, 6, kRed);
        p.Line(2, 17, 19, 17, kBlack);
        p.ArrowHead(21, 17, 1, 0, kBlack);
    }
    {  // 8: vertical text line: A A along a downward arrow
        Painter p{strip, 8};
        p.LetterA(9, 2, kRed);
        p.LetterA(9, 11, kRed);
        p.Line(5, 2, 5, 19, kBlack);
        p.ArrowHead(5, 21, 0, 1, kBlack);
    }
    {  // 9: undo: an arrow bending back to the left
        Painter p{strip, 9};
        p.Ellipse(13, 13, 7, 6, kBlue);
        p.Fill(3, 13, 13, 21, kMask);
        p.Fill(6, 7, 12, 10, kMask);
        p.ArrowHead(5, 8, -1, 0, kBlue);
        p.Thick(6, 7, 12, 7, kBlue);
    }
    {  // 10: redo: the mirror image of undo
        Painter p{strip, 10};
        p.Ellipse(10, 13, 7, 6, kBlue);
        p.Fill(10, 13, 20, 21, kMask);
        p.Fill(11, 7, 17, 10, kMask);
        p.ArrowHead(18, 8, 1, 0, kBlue);
        p.Thick(11, 7, 17, 7, kBlue);
    }
    {  // 11: lock: a padlock
        Painter p{strip, 11};
        p.Ellipse(11, 9, 5, 5, kGrey);
        p.Ellipse(11, 9, 4, 4, kGrey);
        p.Fill(5, 10, 19, 21, kGrey);
        p.Fill(6, 11, 18, 20, RGB(220, 180, 40));
        p.Fill(11, 13, 13, 18, kBlack);
    }
    return strip;
}

constexpr Strip kStrip = DrawStrip();

}  // namespace

const vp::BitmapResource g_toolImagesBitmap = {kWidth, kSize, 32, kStrip.data()};
