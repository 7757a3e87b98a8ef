// The rasterizer's primitives beside cairo's aliased equivalents, on
// surfaces of 1920 x 1080 in the same run: opaque rectangle fills, 50 %
// fills (the plug-in's way: painted into the fill surface and blended at
// 127/255), polygons, and 1 to 3 pixel lines. Each benchmark's time is
// ours; cairo_ms is cairo's for the same work and vs_cairo the ratio.
#include "render/OffscreenSurface.h"

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <chrono>
#include <random>
#include <vector>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kShapes = 200;

using Clock = std::chrono::steady_clock;

// Both sides draw on surfaces of the same size, and the state set on the DC or the cairo context
// lasts from one benchmark to the next. Code that selects an object into the DC must therefore put
// the previous one back.
struct Surfaces {
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    OffscreenSurface background;
    OffscreenSurface fill;
    cairo_surface_t* cairoSurface = nullptr;
    cairo_t* cairo = nullptr;

    Surfaces() {
        BITMAPINFO info = {};
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), kWidth, kHeight, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
        void* bits = nullptr;
        bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        dc = CreateCompatibleDC(nullptr);
        SelectObject(dc, bitmap);
        // Both helper surfaces cover the full screen area, so a shape's coordinates apply to them
        // without an offset.
        background.Create(nullptr, 0, 0, kWidth, kHeight, 24);
        fill.Create(nullptr, 0, 0, kWidth, kHeight, 24);
        // Cairo's RGB24 keeps each pixel in 32 bits, while our surfaces use 24, so cairo writes
        // four bytes where we write three.
        cairoSurface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
        cairo = cairo_create(cairoSurface);
        // Without antialiasing cairo sets whole pixels, as GDI does; with it, edge pixels would be
        // blended and the work would not be alike.
        cairo_set_antialias(cairo, CAIRO_ANTIALIAS_NONE);
    }
};

Surfaces& TheSurfaces() {
    static Surfaces surfaces;
    return surfaces;
}

struct Shape {
    RECT box;
    COLORREF colour;
    std::vector<POINT> points;
};

// The same random shapes for every benchmark: boxes up to 400 x 300 and
// polygons of 8 corners within them.
const std::vector<Shape>& Shapes() {
    // Built once, on the first call, and then shared; the fixed seed makes the shapes the same in
    // every run.
    static std::vector<Shape> shapes = [] {
        std::mt19937 random(3);
        std::vector<Shape> made;
        for (int i = 0; i < kShapes; ++i) {
            Shape shape;
            // w is 20 to 399 and h 20 to 299. The position is drawn from what remains, so the
            // right edge is at most 1919 and the bottom at most 1079, and nothing needs clipping.
            int w = 20 + static_cast<int>(random() % 380), h = 20 + static_cast<int>(random() % 280);
            int x = static_cast<int>(random() % (kWidth - w)), y = static_cast<int>(random() % (kHeight - h));
            shape.box = RECT{x, y, x + w, y + h};
            shape.colour = random() & 0xFFFFFF;
            // The corners come in random order, so the polygon usually crosses itself and its
            // filled area depends on the fill rule.
            for (int k = 0; k < 8; ++k) {
                shape.points.push_back(POINT{x + static_cast<int>(random() % w), y + static_cast<int>(random() % h)});
            }
            made.push_back(shape);
        }
        return made;
    }();
    return shapes;
}

// A COLORREF holds red in its lowest byte and blue in its third, and cairo wants fractions:
// 0x0000FF becomes 1, 0, 0.
void CairoColour(cairo_t* cairo, COLORREF colour, double alpha) {
    cairo_set_source_rgba(cairo, GetRValue(colour) / 255.0, GetGValue(colour) / 255.0, GetBValue(colour) / 255.0,
                          alpha);
}

// Runs ours and cairo's once an iteration, timing each; the benchmark's
// time is ours.
template <class Ours, class Theirs>
void Compare(benchmark::State& state, Ours ours, Theirs theirs) {
    // Each callback draws the whole set of kShapes shapes, so the times are for 200 shapes and not
    // for one.
    Surfaces& surfaces = TheSurfaces();
    double oursTotal = 0, theirsTotal = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        ours(surfaces);
        auto middle = Clock::now();
        theirs(surfaces);
        // The flush finishes any drawing cairo still has pending, so that its cost falls within
        // cairo's time.
        cairo_surface_flush(surfaces.cairoSurface);
        auto end = Clock::now();
        double oursSeconds = std::chrono::duration<double>(middle - start).count();
        oursTotal += oursSeconds;
        theirsTotal += std::chrono::duration<double>(end - middle).count();
        state.SetIterationTime(oursSeconds);
    }
    state.counters["cairo_ms"] = theirsTotal * 1000.0 / static_cast<double>(state.iterations());
    // Below 1 ours is the faster: 2 ms against cairo's 4 ms gives 0.5. The guard avoids a division
    // by zero.
    state.counters["vs_cairo"] = theirsTotal > 0 ? oursTotal / theirsTotal : 0;
}

void BM_OpaqueRectangleFill(benchmark::State& state) {
    Compare(
        state,
        [](Surfaces& s) {
            for (const Shape& shape : Shapes()) {
                HBRUSH brush = CreateSolidBrush(shape.colour);
                // FillRect leaves out the right and bottom edges, so a box from 10 to 30 fills 20
                // columns, the same as cairo's rectangle of width right - left.
                FillRect(s.dc, &shape.box, brush);
                DeleteObject(brush);
            }
        },
        [](Surfaces& s) {
            for (const Shape& shape : Shapes()) {
                CairoColour(s.cairo, shape.colour, 1.0);
                cairo_rectangle(s.cairo, shape.box.left, shape.box.top, shape.box.right - shape.box.left,
                                shape.box.bottom - shape.box.top);
                cairo_fill(s.cairo);
            }
        });
}
BENCHMARK(BM_OpaqueRectangleFill)->UseManualTime()->Unit(benchmark::kMillisecond);

// The plug-in's semi-transparent fill: the rectangle into the cleared fill
// surface in its colour with the lowest blue bit clear, the screen's pixels
// under it copied, blended and copied back.
void BM_HalfTransparentRectangleFill(benchmark::State& state) {
    Compare(
        state,
        [](Surfaces& s) {
            // The fill surface stays selected for the whole set and is released by the Deselect
            // after the loop; fillDc is used only between the two.
            HDC fillDc = s.fill.Select();
            for (const Shape& shape : Shapes()) {
                const RECT& r = shape.box;
                int w = r.right - r.left, h = r.bottom - r.top;
                s.fill.ClearArea(r, 0);
                // Clearing bit 16 and setting bit 17 keeps blue at 2 or more, so even black,
                // painted as 0x020000, differs from the 0 of the cleared area.
                HBRUSH brush = CreateSolidBrush((shape.colour & 0xFEFFFF) | 0x020000);
                FillRect(fillDc, &r, brush);
                DeleteObject(brush);
                // The screen's pixels are fetched anew for each shape because boxes overlap: a
                // later box must blend with the result of the earlier ones. The order of copy,
                // blend and copy back is therefore fixed.
                s.background.CopyFrom(s.dc, r.left, r.top, r.left, r.top, w, h);
                s.background.BlendFrom(s.fill, 127, &r);
                s.background.CopyTo(s.dc, r.left, r.top, r.left, r.top, w, h);
            }
            s.fill.Deselect();
        },
        [](Surfaces& s) {
            for (const Shape& shape : Shapes()) {
                // 0.5 is the nearest plain equivalent of our 127/255, which is about 0.498.
                CairoColour(s.cairo, shape.colour, 0.5);
                cairo_rectangle(s.cairo, shape.box.left, shape.box.top, shape.box.right - shape.box.left,
                                shape.box.bottom - shape.box.top);
                cairo_fill(s.cairo);
            }
        });
}
BENCHMARK(BM_HalfTransparentRectangleFill)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_Polygons(benchmark::State& state) {
    Compare(
        state,
        [](Surfaces& s) {
            // With the null pen Polygon only fills; another pen would add an outline that cairo's
            // side does not draw.
            HGDIOBJ pen = SelectObject(s.dc, GetStockObject(NULL_PEN));
            for (const Shape& shape : Shapes()) {
                HBRUSH brush = CreateSolidBrush(shape.colour);
                HGDIOBJ previous = SelectObject(s.dc, brush);
                Polygon(s.dc, shape.points.data(), static_cast<int>(shape.points.size()));
                // The brush has to leave the DC before it is deleted, as GDI does not allow
                // deleting a selected object.
                SelectObject(s.dc, previous);
                DeleteObject(brush);
            }
            SelectObject(s.dc, pen);
        },
        [](Surfaces& s) {
            // Matches GDI's default polygon mode, alternate. Cairo's own default is the winding
            // rule, which would also fill areas that the crossing outline encloses twice in the
            // same direction. The rule stays set on the context, but plain rectangles fill the
            // same under either.
            cairo_set_fill_rule(s.cairo, CAIRO_FILL_RULE_EVEN_ODD);
            for (const Shape& shape : Shapes()) {
                CairoColour(s.cairo, shape.colour, 1.0);
                cairo_move_to(s.cairo, shape.points[0].x, shape.points[0].y);
                for (size_t k = 1; k < shape.points.size(); ++k) {
                    cairo_line_to(s.cairo, shape.points[k].x, shape.points[k].y);
                }
                cairo_close_path(s.cairo);
                // The fill also empties the current path, so the next shape starts afresh.
                cairo_fill(s.cairo);
            }
        });
}
BENCHMARK(BM_Polygons)->UseManualTime()->Unit(benchmark::kMillisecond);

// Polylines through the polygons' corners with a pen of 1, 2 or 3 pixels.
void BM_Lines(benchmark::State& state) {
    int width = static_cast<int>(state.range(0));
    Compare(
        state,
        [width](Surfaces& s) {
            for (const Shape& shape : Shapes()) {
                HPEN pen = CreatePen(PS_SOLID, width, shape.colour);
                HGDIOBJ previous = SelectObject(s.dc, pen);
                // Polyline does not join the last point to the first: 8 points give 7 segments.
                // The cairo side likewise leaves its path open.
                Polyline(s.dc, shape.points.data(), static_cast<int>(shape.points.size()));
                SelectObject(s.dc, previous);
                DeleteObject(pen);
            }
        },
        [width](Surfaces& s) {
            cairo_set_line_width(s.cairo, width);
            // GDI's solid pens wider than a pixel have round ends and joins, while cairo defaults
            // to butt caps and mitred joins, so both are set to match.
            cairo_set_line_cap(s.cairo, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_join(s.cairo, CAIRO_LINE_JOIN_ROUND);
            for (const Shape& shape : Shapes()) {
                CairoColour(s.cairo, shape.colour, 1.0);
                // Through pixel centres, as the rasterizer's pens run.
                cairo_move_to(s.cairo, shape.points[0].x + 0.5, shape.points[0].y + 0.5);
                for (size_t k = 1; k < shape.points.size(); ++k) {
                    cairo_line_to(s.cairo, shape.points[k].x + 0.5, shape.points[k].y + 0.5);
                }
                cairo_stroke(s.cairo);
            }
        });
}
// The argument is the pen width in pixels, handed to both sides through the lambdas' captures.
BENCHMARK(BM_Lines)->Arg(1)->Arg(2)->Arg(3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
