// Drawing that lies mostly outside the view: a dashed segment that runs far
// off the surface, and a text line of huge characters with the outline on,
// of which only a corner shows. Both should cost what is visible.
#include "model/Shape.h"
#include "render/DashPlotter.h"
#include "render/LineStyle.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;

struct Surface {
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;

    Surface() {
        BITMAPINFO info = {};
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), kWidth, kHeight, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
        void* bits = nullptr;
        bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        dc = CreateCompatibleDC(nullptr);
        SelectObject(dc, bitmap);
    }
};

Surface& TheSurface() {
    static Surface surface;
    return surface;
}

// A dashed line whose far end lies a hundred million pixels to the left.
void BM_DashedSegmentMostlyOffScreen(benchmark::State& state) {
    Surface& surface = TheSurface();
    const RECT client = {0, 0, kWidth, kHeight};
    for (auto _ : state) {
        DashPlotter plotter;
        plotter.Start(surface.dc, 0x0000FF, 3, LS_DASH, client);
        plotter.MoveTo(-100'000'000, 250);
        plotter.LineTo(400, 300);
        benchmark::DoNotOptimize(plotter.Counter());
    }
}
BENCHMARK(BM_DashedSegmentMostlyOffScreen)->Unit(benchmark::kMillisecond);

// 300 characters at 10,000 points, outlined, along a path that starts near
// the surface's bottom-right corner and runs off it.
void BM_HugeOutlinedTextLineMostlyOffScreen(benchmark::State& state) {
    Surface& surface = TheSurface();
    CFontAttr font;
    font.m_size = 100000;
    font.m_outline = 1;
    CString text;
    for (int i = 0; i < 300; ++i) {
        text += static_cast<char>('A' + i % 26);
    }
    const std::vector<POINT> path = {{kWidth - 100, kHeight - 50}, {kWidth + 500'000, kHeight - 50}};
    for (auto _ : state) {
        HFONT made = nullptr;
        if (!font.MakeFont(surface.dc, &made)) {
            state.SkipWithError("no font");
            break;
        }
        SetBkMode(surface.dc, TRANSPARENT);
        font.DrawTextAlongPath(surface.dc, made, text, path.data(), static_cast<int>(path.size()));
        DeleteObject(made);
    }
}
BENCHMARK(BM_HugeOutlinedTextLineMostlyOffScreen)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
