#include "gdi_cases.h"

#include <cstdio>
#include <cstring>
#include <iterator>

#include "render/OffscreenSurface.h"

namespace gdicases {

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kPen = RGB(0x20, 0x40, 0xC0);
constexpr COLORREF kFill = RGB(0xF0, 0xA0, 0x30);

// Selects an object for the rest of a case and deletes it afterwards (the
// system keeps stock objects whatever DeleteObject is asked).
class Using {
public:
    Using(HDC dc, HGDIOBJ object) : m_dc(dc), m_object(object), m_previous(SelectObject(dc, object)) {}
    ~Using() {
        SelectObject(m_dc, m_previous);
        DeleteObject(m_object);
    }
    Using(const Using&) = delete;
    Using& operator=(const Using&) = delete;

private:
    HDC m_dc;
    HGDIOBJ m_object;
    HGDIOBJ m_previous;
};

HPEN GeometricPen(DWORD style, DWORD width, COLORREF colour) {
    LOGBRUSH brush = {BS_SOLID, colour, 0};
    return ExtCreatePen(PS_GEOMETRIC | style, width, &brush, 0, nullptr);
}

void Fill(HDC dc, const RECT& rect, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

// Eight upright bars of colour, so that ROP2 modes and blits show what they
// do to each kind of destination.
void Stripes(HDC dc) {
    const COLORREF colours[] = {RGB(0, 0, 0),   RGB(255, 0, 0),   RGB(0, 255, 0),   RGB(0, 0, 255),
                                RGB(255, 255, 0), RGB(0, 255, 255), RGB(255, 0, 255), RGB(0x80, 0x80, 0x80)};
    for (int i = 0; i < 8; ++i) {
        Fill(dc, RECT{i * 8, 0, i * 8 + 8, kCanvasSize}, colours[i]);
    }
}

// An 8 x 8 monochrome pattern with no symmetry, so that a shifted origin
// shows; rows of a monochrome bitmap are padded to 16 bits.
HBITMAP PatternBitmap() {
    static const BYTE kRows[16] = {0xF1, 0, 0x80, 0, 0x40, 0, 0x27, 0, 0x10, 0, 0x08, 0, 0x3C, 0, 0x02, 0};
    return CreateBitmap(8, 8, 1, 1, kRows);
}

HBRUSH PatternBrush() {
    HBITMAP bitmap = PatternBitmap();
    HBRUSH brush = CreatePatternBrush(bitmap);
    // The brush holds its own copy.
    DeleteObject(bitmap);
    return brush;
}

// Lines out of a centre to points all round, at angles that are no
// multiple of 45 degrees as well as those that are.
void Star(HDC dc, int cx, int cy, int radius) {
    const POINT ends[] = {{radius, 0},  {radius, 3},      {radius, radius / 2}, {radius, radius}, {radius / 3, radius},
                          {0, radius},  {-radius / 4, radius}, {-radius, radius}, {-radius, 5},   {-radius, 0},
                          {-radius, -radius / 3}, {-radius / 2, -radius}, {0, -radius}, {3, -radius}, {radius, -radius + 2}};
    for (const POINT& end : ends) {
        MoveToEx(dc, cx, cy, nullptr);
        LineTo(dc, cx + end.x, cy + end.y);
    }
}

// A path with a sharp turn, a right angle, a shallow one and a closing run,
// for joins and for the phase of styled pens along a path.
void Zigzag(HDC dc, int x, int y) {
    const POINT points[] = {{x, y},           {x + 40, y + 6},  {x + 8, y + 14}, {x + 8, y + 30},
                            {x + 30, y + 30}, {x + 50, y + 40}, {x + 2, y + 44}};
    Polyline(dc, points, static_cast<int>(std::size(points)));
}

// Straight, steep and shallow runs and a box: where the dashes of a styled
// pen fall, along one path and from call to call.
void StyledLines(HDC dc) {
    MoveToEx(dc, 2, 3, nullptr);
    LineTo(dc, 62, 3);
    MoveToEx(dc, 3, 6, nullptr);
    LineTo(dc, 3, 60);
    MoveToEx(dc, 8, 8, nullptr);
    LineTo(dc, 60, 30);
    LineTo(dc, 20, 58);
    const POINT points[] = {{30, 40}, {60, 40}, {60, 60}, {30, 60}, {30, 40}};
    Polyline(dc, points, static_cast<int>(std::size(points)));
}

// The blit's source: a 40 x 40 32-bit DIB section of four coloured
// quarters crossed by lines, in a memory context of its own.
class BlitSource {
public:
    BlitSource() {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = 40;
        info.bmiHeader.biHeight = -40;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        m_bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        m_dc = CreateCompatibleDC(nullptr);
        m_previous = SelectObject(m_dc, m_bitmap);
        Fill(m_dc, RECT{0, 0, 20, 20}, RGB(255, 255, 255));
        Fill(m_dc, RECT{20, 0, 40, 20}, RGB(0x12, 0x34, 0x56));
        Fill(m_dc, RECT{0, 20, 20, 40}, RGB(0xC0, 0xC0, 0x00));
        Fill(m_dc, RECT{20, 20, 40, 40}, RGB(0, 0, 0));
        Using pen(m_dc, CreatePen(PS_SOLID, 1, RGB(0xFF, 0x80, 0x00)));
        Star(m_dc, 20, 20, 18);
    }
    ~BlitSource() {
        SelectObject(m_dc, m_previous);
        DeleteDC(m_dc);
        DeleteObject(m_bitmap);
    }
    BlitSource(const BlitSource&) = delete;
    BlitSource& operator=(const BlitSource&) = delete;

    HDC Dc() const { return m_dc; }

private:
    HBITMAP m_bitmap = nullptr;
    HDC m_dc = nullptr;
    HGDIOBJ m_previous = nullptr;
};

// A blit of the source onto stripes, whole and running off the left edge,
// with the pattern brush selected for the operations that read it.
void Blit(HDC dc, DWORD rop) {
    Stripes(dc);
    BlitSource source;
    SetTextColor(dc, kPen);
    SetBkColor(dc, kFill);
    Using brush(dc, PatternBrush());
    BitBlt(dc, 10, 4, 40, 40, source.Dc(), 0, 0, rop);
    BitBlt(dc, -6, 46, 30, 16, source.Dc(), 10, 12, rop);
}

// Shapes of one pen and brush, over stripes, in a ROP2 mode: lines, a
// rectangle, a triangle, and a wide path whose joins overlap its segments
// (each pixel is to be combined once).
void Rop2(HDC dc, int mode) {
    Stripes(dc);
    SetROP2(dc, mode);
    {
        Using pen(dc, CreatePen(PS_SOLID, 1, kPen));
        Using brush(dc, CreateSolidBrush(kFill));
        Rectangle(dc, 4, 4, 60, 20);
        const POINT triangle[] = {{6, 24}, {58, 28}, {30, 40}};
        Polygon(dc, triangle, 3);
        MoveToEx(dc, 2, 22, nullptr);
        LineTo(dc, 61, 41);
    }
    Using wide(dc, GeometricPen(PS_ENDCAP_ROUND | PS_JOIN_ROUND | PS_SOLID, 5, RGB(0x90, 0x20, 0x50)));
    const POINT path[] = {{6, 46}, {56, 48}, {14, 56}, {58, 60}};
    Polyline(dc, path, 4);
}

const RECT kBoxes[] = {{2, 2, 3, 3},     {5, 2, 7, 4},     {9, 2, 12, 5},    {14, 2, 18, 6},   {20, 2, 25, 7},
                       {27, 2, 33, 8},   {35, 2, 42, 9},   {44, 2, 60, 3},   {44, 5, 45, 20},  {2, 12, 14, 20},
                       {16, 12, 27, 23}, {30, 12, 41, 22}, {54, 40, 47, 12}, {20, 26, 20, 40}, {2, 26, 32, 56},
                       {34, 42, 62, 63}};

// Boxes far enough apart for a wide pen.
const RECT kWideBoxes[] = {{4, 4, 20, 18}, {28, 5, 41, 19}, {48, 6, 50, 20}, {6, 28, 30, 58}, {38, 30, 58, 31},
                           {40, 40, 59, 59}};

void Boxes(HDC dc, HGDIOBJ pen, HGDIOBJ brush, BOOL(WINAPI* shape)(HDC, int, int, int, int), bool wide) {
    Using usePen(dc, pen);
    Using useBrush(dc, brush);
    if (wide) {
        for (const RECT& box : kWideBoxes) {
            shape(dc, box.left, box.top, box.right, box.bottom);
        }
        return;
    }
    for (const RECT& box : kBoxes) {
        shape(dc, box.left, box.top, box.right, box.bottom);
    }
}

// A pentagram (it crosses itself), a square wound twice the same way (its
// middle is inside by winding and outside by alternation) and a sliver.
void Polygons(HDC dc, int fillMode, HGDIOBJ pen) {
    SetPolyFillMode(dc, fillMode);
    Using usePen(dc, pen);
    Using brush(dc, CreateSolidBrush(kFill));
    const POINT star[] = {{16, 1}, {26, 30}, {1, 11}, {31, 11}, {6, 30}};
    Polygon(dc, star, 5);
    const POINT loops[] = {{34, 2}, {62, 2}, {62, 30}, {34, 30}, {34, 2}, {42, 10}, {54, 10}, {54, 22}, {42, 22}, {42, 10}};
    Polygon(dc, loops, 10);
    const POINT sliver[] = {{2, 62}, {62, 40}, {3, 58}};
    Polygon(dc, sliver, 3);
    const POINT concave[] = {{4, 34}, {40, 34}, {40, 54}, {24, 40}, {8, 54}};
    Polygon(dc, concave, 5);
}

// A pattern brush painting a rectangle, a rectangle by FillRect, a triangle
// and an ellipse, without a pen.
void PatternShapes(HDC dc) {
    Using pen(dc, GetStockObject(NULL_PEN));
    Using brush(dc, PatternBrush());
    Rectangle(dc, 3, 3, 40, 30);
    RECT fill = {42, 5, 61, 60};
    FillRect(dc, &fill, static_cast<HBRUSH>(GetCurrentObject(dc, OBJ_BRUSH)));
    const POINT triangle[] = {{5, 34}, {38, 36}, {12, 62}};
    Polygon(dc, triangle, 3);
    Ellipse(dc, 20, 40, 41, 61);
}

// The compositor's semi-transparent fill: the map pixels copied into a
// 24-bit surface, a fill drawn into another one cleared to black (a
// patterned polygon in an even blue, blended; a solid one in an odd blue,
// copied), the two blended and the result copied back.
void Blend(HDC dc) {
    Stripes(dc);
    Using pen(dc, CreatePen(PS_SOLID, 1, kBlack));
    Star(dc, 32, 32, 30);
    OffscreenSurface background, fill;
    if (!background.Create(nullptr, 0, 0, kCanvasSize, kCanvasSize, 24) ||
        !fill.Create(nullptr, 0, 0, kCanvasSize, kCanvasSize, 24)) {
        return;
    }
    fill.Clear(0);
    HDC fillDc = fill.Select();
    SetBrushOrgEx(fillDc, 0, 0, nullptr);
    {
        Using noPen(fillDc, GetStockObject(NULL_PEN));
        SetTextColor(fillDc, RGB(0x30, 0xC0, 0x40) | 0x10000u);
        SetBkColor(fillDc, 0);
        SetBkMode(fillDc, TRANSPARENT);
        SetBrushOrgEx(fillDc, 5, 7, nullptr);
        Using pattern(fillDc, PatternBrush());
        const POINT shape[] = {{5, 7}, {58, 12}, {40, 58}, {8, 44}};
        Polygon(fillDc, shape, 4);
    }
    {
        Using noPen(fillDc, GetStockObject(NULL_PEN));
        Using solid(fillDc, CreateSolidBrush(RGB(0xE0, 0x20, 0x10) & ~0x10000u));
        Ellipse(fillDc, 30, 30, 62, 50);
    }
    {
        Using solid(fillDc, CreateSolidBrush(RGB(0x20, 0x60, 0xF0) | 0x10000u));
        Using noPen(fillDc, GetStockObject(NULL_PEN));
        Rectangle(fillDc, 2, 40, 30, 62);
    }
    fill.Deselect();
    RECT area = {0, 0, kCanvasSize, kCanvasSize};
    background.CopyFrom(dc, 0, 0, 0, 0, kCanvasSize, kCanvasSize);
    background.BlendFrom(fill, 127, &area);
    background.CopyTo(dc, 0, 0, 0, 0, kCanvasSize, kCanvasSize);
}

struct Named {
    const char* m_name;
    int m_value;
};

const Named kCosmeticStyles[] = {{"dash", PS_DASH}, {"dot", PS_DOT}, {"dashdot", PS_DASHDOT}, {"dashdotdot", PS_DASHDOTDOT}};
const Named kCaps[] = {{"round", PS_ENDCAP_ROUND}, {"square", PS_ENDCAP_SQUARE}, {"flat", PS_ENDCAP_FLAT}};
const Named kJoins[] = {{"round", PS_JOIN_ROUND}, {"bevel", PS_JOIN_BEVEL}, {"miter", PS_JOIN_MITER}};
const Named kRop2[] = {{"black", R2_BLACK},     {"notmergepen", R2_NOTMERGEPEN}, {"masknotpen", R2_MASKNOTPEN},
                       {"notcopypen", R2_NOTCOPYPEN}, {"maskpennot", R2_MASKPENNOT}, {"not", R2_NOT},
                       {"xorpen", R2_XORPEN},   {"notmaskpen", R2_NOTMASKPEN}, {"maskpen", R2_MASKPEN},
                       {"notxorpen", R2_NOTXORPEN}, {"nop", R2_NOP},        {"mergenotpen", R2_MERGENOTPEN},
                       {"copypen", R2_COPYPEN}, {"mergepennot", R2_MERGEPENNOT}, {"mergepen", R2_MERGEPEN},
                       {"white", R2_WHITE}};
const Named kBlits[] = {{"srccopy", static_cast<int>(SRCCOPY)},     {"srcand", static_cast<int>(SRCAND)},
                        {"srcpaint", static_cast<int>(SRCPAINT)},   {"srcinvert", static_cast<int>(SRCINVERT)},
                        {"patcopy", static_cast<int>(PATCOPY)},     {"patinvert", static_cast<int>(PATINVERT)},
                        {"dstinvert", static_cast<int>(DSTINVERT)}, {"notsrccopy", static_cast<int>(NOTSRCCOPY)},
                        {"srcerase", static_cast<int>(SRCERASE)},   {"mergecopy", static_cast<int>(MERGECOPY)}};

std::vector<GdiCase> MakeCases() {
    std::vector<GdiCase> cases;
    auto add = [&cases](std::string name, std::function<void(HDC)> draw) {
        cases.push_back(GdiCase{std::move(name), std::move(draw)});
    };

    // Cosmetic pens.
    add("cosmetic_star", [](HDC dc) {
        Using pen(dc, CreatePen(PS_SOLID, 1, kBlack));
        Star(dc, 32, 32, 30);
    });
    add("cosmetic_width0_zigzag", [](HDC dc) {
        Using pen(dc, CreatePen(PS_SOLID, 0, kPen));
        Zigzag(dc, 4, 4);
        Zigzag(dc, 10, 16);
    });
    add("cosmetic_zero_length", [](HDC dc) {
        Using pen(dc, CreatePen(PS_SOLID, 1, kBlack));
        MoveToEx(dc, 5, 5, nullptr);
        LineTo(dc, 5, 5);
        const POINT repeated[] = {{10, 10}, {10, 10}, {30, 10}, {30, 10}, {30, 30}, {30, 30}};
        Polyline(dc, repeated, 6);
        const POINT single[] = {{40, 40}, {40, 40}};
        Polyline(dc, single, 2);
    });
    for (const Named& style : kCosmeticStyles) {
        add(std::string("cosmetic_") + style.m_name + "_opaque", [style](HDC dc) {
            Using pen(dc, CreatePen(style.m_value, 1, kBlack));
            SetBkColor(dc, kRed);
            SetBkMode(dc, OPAQUE);
            StyledLines(dc);
        });
        add(std::string("cosmetic_") + style.m_name + "_transparent", [style](HDC dc) {
            Stripes(dc);
            Using pen(dc, CreatePen(style.m_value, 1, RGB(255, 255, 255)));
            SetBkMode(dc, TRANSPARENT);
            StyledLines(dc);
        });
    }
    // The selection frame of the marks: a dotted pen round a hollow box.
    add("cosmetic_dot_frame", [](HDC dc) {
        Using pen(dc, CreatePen(PS_DOT, 1, kBlack));
        Using brush(dc, GetStockObject(NULL_BRUSH));
        SetBkMode(dc, TRANSPARENT);
        Rectangle(dc, 4, 4, 33, 20);
        Rectangle(dc, 10, 30, 60, 61);
    });

    // Wide pens of CreatePen: geometric, round ends and joins.
    for (int width : {2, 3, 6}) {
        add("createpen_solid_w" + std::to_string(width), [width](HDC dc) {
            Using pen(dc, CreatePen(PS_SOLID, width, kPen));
            Using brush(dc, GetStockObject(NULL_BRUSH));
            Zigzag(dc, 4, 4);
            Rectangle(dc, 44, 4, 60, 20);
        });
    }
    add("createpen_dash_w3", [](HDC dc) {
        Using pen(dc, CreatePen(PS_DASH, 3, kPen));
        StyledLines(dc);
    });

    // The figures' pens: geometric, of every width, caps and joins.
    for (int width : {1, 2, 3, 4, 5, 8}) {
        add("geometric_round_w" + std::to_string(width), [width](HDC dc) {
            Using pen(dc, GeometricPen(PS_ENDCAP_ROUND | PS_JOIN_ROUND | PS_SOLID, static_cast<DWORD>(width), kPen));
            Zigzag(dc, 6, 6);
            MoveToEx(dc, 50, 4, nullptr);
            LineTo(dc, 61, 13);
        });
    }
    for (const Named& cap : kCaps) {
        for (const Named& join : kJoins) {
            add(std::string("geometric_") + cap.m_name + "_" + join.m_name + "_w6", [cap, join](HDC dc) {
                Using pen(dc, GeometricPen(static_cast<DWORD>(cap.m_value | join.m_value) | PS_SOLID, 6, kPen));
                Zigzag(dc, 6, 6);
                MoveToEx(dc, 50, 6, nullptr);
                LineTo(dc, 58, 18);
            });
        }
    }
    for (const Named& cap : kCaps) {
        add(std::string("geometric_zero_length_") + cap.m_name + "_w5", [cap](HDC dc) {
            Using pen(dc, GeometricPen(static_cast<DWORD>(cap.m_value) | PS_JOIN_ROUND | PS_SOLID, 5, kPen));
            MoveToEx(dc, 20, 20, nullptr);
            LineTo(dc, 20, 20);
            const POINT repeated[] = {{40, 40}, {40, 40}, {50, 44}};
            Polyline(dc, repeated, 3);
        });
    }
    for (const Named& style : kCosmeticStyles) {
        for (int width : {1, 3}) {
            add(std::string("geometric_") + style.m_name + "_w" + std::to_string(width), [style, width](HDC dc) {
                Using pen(dc, GeometricPen(static_cast<DWORD>(style.m_value), static_cast<DWORD>(width), kPen));
                StyledLines(dc);
            });
        }
    }
    add("geometric_null_pen", [](HDC dc) {
        Using pen(dc, GeometricPen(PS_NULL, 0, kPen));
        Using brush(dc, CreateSolidBrush(kFill));
        Rectangle(dc, 4, 4, 30, 30);
        Ellipse(dc, 34, 4, 60, 30);
        const POINT triangle[] = {{4, 36}, {60, 40}, {20, 60}};
        Polygon(dc, triangle, 3);
    });

    // Rectangles and ellipses of even and odd sizes.
    const std::pair<const char*, BOOL(WINAPI*)(HDC, int, int, int, int)> shapes[] = {{"rectangle", Rectangle},
                                                                                     {"ellipse", Ellipse}};
    for (const auto& shape : shapes) {
        auto draw = shape.second;
        add(std::string(shape.first) + "_pen_brush", [draw](HDC dc) {
            Boxes(dc, CreatePen(PS_SOLID, 1, kBlack), CreateSolidBrush(kFill), draw, false);
        });
        add(std::string(shape.first) + "_null_pen", [draw](HDC dc) {
            Boxes(dc, GetStockObject(NULL_PEN), CreateSolidBrush(kFill), draw, false);
        });
        add(std::string(shape.first) + "_null_brush", [draw](HDC dc) {
            Boxes(dc, CreatePen(PS_SOLID, 1, kBlack), GetStockObject(NULL_BRUSH), draw, false);
        });
        add(std::string(shape.first) + "_wide_pen", [draw](HDC dc) {
            Boxes(dc, GeometricPen(PS_ENDCAP_ROUND | PS_JOIN_ROUND | PS_SOLID, 4, kPen), CreateSolidBrush(kFill), draw,
                  true);
        });
        add(std::string(shape.first) + "_odd_wide_pen", [draw](HDC dc) {
            Boxes(dc, GeometricPen(PS_ENDCAP_ROUND | PS_JOIN_ROUND | PS_SOLID, 3, kPen),
                  GetStockObject(NULL_BRUSH), draw, true);
        });
    }

    // Polygons by both fill modes, with a pen and without.
    const Named fillModes[] = {{"alternate", ALTERNATE}, {"winding", WINDING}};
    for (const Named& mode : fillModes) {
        add(std::string("polygon_") + mode.m_name + "_pen", [mode](HDC dc) {
            Polygons(dc, mode.m_value, CreatePen(PS_SOLID, 1, kBlack));
        });
        add(std::string("polygon_") + mode.m_name + "_null_pen", [mode](HDC dc) {
            Polygons(dc, mode.m_value, GetStockObject(NULL_PEN));
        });
    }

    // Rectangles by brush alone.
    add("fillrect_framerect", [](HDC dc) {
        Fill(dc, RECT{2, 2, 30, 20}, kFill);
        Fill(dc, RECT{40, 2, 34, 20}, kRed);  // right of left: nothing
        Fill(dc, RECT{34, 4, 35, 5}, kPen);
        HBRUSH brush = CreateSolidBrush(kPen);
        const RECT frames[] = {{2, 24, 30, 40}, {34, 24, 35, 25}, {38, 24, 40, 26}, {44, 24, 47, 27},
                               {50, 24, 60, 25}, {2, 44, 3, 60},  {8, 44, 60, 60}};
        for (const RECT& frame : frames) {
            FrameRect(dc, &frame, brush);
        }
        DeleteObject(brush);
    });

    // Monochrome pattern brushes: ones take the background colour, zeros
    // the text colour, aligned to the brush origin.
    add("pattern_origin_0", [](HDC dc) {
        SetTextColor(dc, kPen);
        SetBkColor(dc, kFill);
        PatternShapes(dc);
    });
    add("pattern_origin_3_5", [](HDC dc) {
        SetTextColor(dc, kPen);
        SetBkColor(dc, kFill);
        SetBrushOrgEx(dc, 3, 5, nullptr);
        PatternShapes(dc);
    });
    add("pattern_origin_negative", [](HDC dc) {
        SetTextColor(dc, kPen);
        SetBkColor(dc, kFill);
        SetBrushOrgEx(dc, -3, -11, nullptr);
        PatternShapes(dc);
    });
    add("pattern_transparent_mode", [](HDC dc) {
        Stripes(dc);
        SetTextColor(dc, RGB(255, 255, 255));
        SetBkColor(dc, kBlack);
        SetBkMode(dc, TRANSPARENT);
        SetBrushOrgEx(dc, 13, 7, nullptr);
        PatternShapes(dc);
    });
    // A figure's box: its wide pen and its pattern anchored at its corner.
    add("pattern_box_with_pen", [](HDC dc) {
        SetTextColor(dc, kPen);
        SetBkColor(dc, kBlack);
        SetBkMode(dc, TRANSPARENT);
        Using pen(dc, GeometricPen(PS_ENDCAP_ROUND | PS_JOIN_ROUND | PS_SOLID, 3, kRed));
        Using brush(dc, PatternBrush());
        SetBrushOrgEx(dc, 5, 6, nullptr);
        Rectangle(dc, 5, 6, 35, 28);
        SetBrushOrgEx(dc, 9, 33, nullptr);
        Ellipse(dc, 9, 33, 59, 60);
    });

    for (const Named& mode : kRop2) {
        add(std::string("rop2_") + mode.m_name, [mode](HDC dc) { Rop2(dc, mode.m_value); });
    }

    for (const Named& rop : kBlits) {
        add(std::string("bitblt_") + rop.m_name, [rop](HDC dc) { Blit(dc, static_cast<DWORD>(rop.m_value)); });
    }
    // The save-under and compositor copies: a 24-bit bottom-up DIB section
    // and back, shifted.
    add("bitblt_through_24_bit", [](HDC dc) {
        Stripes(dc);
        {
            Using pen(dc, CreatePen(PS_SOLID, 1, kFill));
            Star(dc, 32, 32, 30);
        }
        OffscreenSurface copy;
        if (copy.Create(nullptr, 0, 0, 40, 30, 24)) {
            copy.CopyFrom(dc, 10, 20, 0, 0, 40, 30);
            copy.CopyTo(dc, 0, 0, 20, 2, 40, 30);
        }
    });
    add("patblt_invertrect", [](HDC dc) {
        Stripes(dc);
        SetTextColor(dc, kPen);
        SetBkColor(dc, kFill);
        Using brush(dc, PatternBrush());
        PatBlt(dc, 2, 2, 30, 20, PATCOPY);
        PatBlt(dc, 34, 2, 28, 20, PATINVERT);
        PatBlt(dc, 2, 24, 30, 16, DSTINVERT);
        PatBlt(dc, 60, 60, -20, -16, PATCOPY);
        RECT invert = {34, 24, 62, 40};
        InvertRect(dc, &invert);
    });

    // Clipping.
    add("clip_shapes", [](HDC dc) {
        IntersectClipRect(dc, 10, 12, 50, 47);
        Fill(dc, RECT{0, 0, kCanvasSize, kCanvasSize}, RGB(0xD0, 0xE0, 0xF0));
        Using pen(dc, GeometricPen(PS_ENDCAP_ROUND | PS_JOIN_ROUND | PS_SOLID, 3, kPen));
        Using brush(dc, CreateSolidBrush(kFill));
        Ellipse(dc, 2, 2, 62, 62);
        Star(dc, 32, 32, 30);
    });
    add("clip_nested_blit_and_pattern", [](HDC dc) {
        IntersectClipRect(dc, 4, 4, 50, 56);
        IntersectClipRect(dc, 12, 8, 60, 60);
        BlitSource source;
        BitBlt(dc, 0, 0, 40, 40, source.Dc(), 0, 0, SRCCOPY);
        SetTextColor(dc, kPen);
        SetBkColor(dc, kFill);
        Using pen(dc, CreatePen(PS_DOT, 1, kBlack));
        Using brush(dc, PatternBrush());
        Rectangle(dc, 20, 30, 63, 63);
    });

    add("blend_compositor", Blend);
    return cases;
}

}  // namespace

const std::vector<GdiCase>& Cases() {
    static const std::vector<GdiCase> cases = MakeCases();
    return cases;
}

std::vector<uint32_t> Draw(const GdiCase& gdiCase) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = kCanvasSize;
    info.bmiHeader.biHeight = -kCanvasSize;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC dc = CreateCompatibleDC(nullptr);
    std::vector<uint32_t> pixels(static_cast<size_t>(kCanvasSize) * kCanvasSize, 0);
    if (!bitmap || !dc || !bits) {
        return pixels;
    }
    HGDIOBJ previous = SelectObject(dc, bitmap);
    std::memset(bits, 0xFF, pixels.size() * 4);
    gdiCase.m_draw(dc);
#ifdef _WIN32
    // The system may still hold drawing back.
    GdiFlush();
#endif
    const uint32_t* read = static_cast<const uint32_t*>(bits);
    for (size_t i = 0; i < pixels.size(); ++i) {
        pixels[i] = read[i] & 0x00FFFFFFu;
    }
    SelectObject(dc, previous);
    DeleteDC(dc);
    DeleteObject(bitmap);
    return pixels;
}

bool WritePpm(const std::string& path, const std::vector<uint32_t>& pixels) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        return false;
    }
    std::fprintf(file, "P6\n%d %d\n255\n", kCanvasSize, kCanvasSize);
    for (uint32_t pixel : pixels) {
        const unsigned char rgb[3] = {static_cast<unsigned char>(pixel >> 16), static_cast<unsigned char>(pixel >> 8),
                                      static_cast<unsigned char>(pixel)};
        std::fwrite(rgb, 1, 3, file);
    }
    return std::fclose(file) == 0;
}

bool ReadPpm(const std::string& path, std::vector<uint32_t>* pixels) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        return false;
    }
    int width = 0, height = 0, maximum = 0;
    bool read = std::fscanf(file, "P6 %d %d %d", &width, &height, &maximum) == 3 && std::fgetc(file) == '\n' &&
                width == kCanvasSize && height == kCanvasSize && maximum == 255;
    pixels->assign(static_cast<size_t>(kCanvasSize) * kCanvasSize, 0);
    for (size_t i = 0; read && i < pixels->size(); ++i) {
        unsigned char rgb[3];
        read = std::fread(rgb, 1, 3, file) == 3;
        (*pixels)[i] = static_cast<uint32_t>(rgb[0]) << 16 | static_cast<uint32_t>(rgb[1]) << 8 | rgb[2];
    }
    std::fclose(file);
    return read;
}

}  // namespace gdicases
