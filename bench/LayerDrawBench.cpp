// The layer draw of 1,000 mixed figures over a 1920 x 1080 view: opaque,
// semi-transparent and patterned fills, dashed and wide lines, text areas
// and text lines, every one inside the view; then the same 1,000 among
// 9,000 more moved off the view, which the draw should pass over at next to no
// cost. The counter goal_ratio is the time of one draw over the 20 ms it
// should take; per_figure_us the time a figure in the view.
#include "HostServices.h"
#include "model/Document.h"
#include "render/CoordinateMapping.h"
#include "render/HitRecords.h"
#include "render/LineStyle.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <random>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr double kGoalMs = 20.0;
constexpr int kOffMargin = 300;

struct Scene {
    UINT view = 0;
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    BYTE* bits = nullptr;
    size_t bytes = 0;
    LayerDrawRecord record = {};
    CDrawLayer* layer = nullptr;

    Scene() {
        g_host.CreateWindows();
        g_host.Map().SetViewSize(kWidth, kHeight);
        view = HPI_GetActiveView();
        RECT client;
        GetClientRect(HPI_GetHwnd(view), &client);
        BITMAPINFO info = {};
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), client.right, client.bottom, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
        void* memory = nullptr;
        bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &memory, nullptr, 0);
        bits = static_cast<BYTE*>(memory);
        bytes = static_cast<size_t>((client.right * 3 + 3) / 4 * 4) * client.bottom;
        dc = CreateCompatibleDC(nullptr);
        SelectObject(dc, bitmap);
        PixelToStoragePos(view, 0, 0, &record.northWest);
        PixelToStoragePos(view, client.right - 1, client.bottom - 1, &record.southEast);
        record.dc = dc;
        record.viewRect = client;
    }

    tagGEOPOS At(int x, int y) const {
        tagGEOPOS pos;
        PixelToStoragePos(view, x, y, &pos);
        return pos;
    }

    // The position in the array is known only after the insertion, so m_index is written to the
    // stored copy and not to the argument.
    CDrawShape& Add(CDrawShape shape) {
        int index = layer->m_shapes.Add(shape);
        layer->m_shapes[index].m_index = index;
        return layer->m_shapes[index];
    }

    // figures figures, of which inView (spread evenly among them) lie in
    // the view; the others, drawn from a random sequence of their own, are
    // moved off it to one side, above or below by one to three view sizes
    // and margins.
    // The figures in the view are the same whatever the number off it.
    void Fill(int figures, int inView) {
        g_document.ClearDocument();
        layer = g_document.GetCurrentLayer(1);
        std::mt19937 inRandom(1), offRandom(2);
        int inCount = 0, offCount = 0;
        std::mt19937* random = &inRandom;
        auto pick = [&](int n) { return static_cast<int>((*random)() % static_cast<unsigned>(n)); };
        static const int kStyles[] = {LS_SOLID, LS_DASH, LS_LONG_DASH, LS_DOT, LS_DASH_DOT, LS_DASH_DOT_DOT, LS_DOUBLE};
        for (int figure = 0; figure < figures; ++figure) {
            bool off = static_cast<long long>(figure) * inView / figures ==
                       static_cast<long long>(figure + 1) * inView / figures;
            random = off ? &offRandom : &inRandom;
            int i = off ? offCount++ : inCount++;
            int w = 20 + pick(180), h = 20 + pick(120);
            int x = pick(kWidth - w), y = pick(kHeight - h);
            if (off) {
                // A text box is centred on its corner point: a margin keeps
                // it clear of the view too.
                int away = 1 + i % 3, side = (i / 3) % 4;
                int awayX = away * (kWidth + kOffMargin), awayY = away * (kHeight + kOffMargin);
                x += side == 0 ? -awayX : (side == 1 ? awayX : 0);
                y += side == 2 ? -awayY : (side == 3 ? awayY : 0);
            }
            tagGEOPOS a = At(x, y), b = At(x + w, y + h), c = At(x + w / 2, y + h / 2);
            LineFillAttr attr{static_cast<COLORREF>((*random)() & 0xFFFFFF), static_cast<COLORREF>((*random)() & 0xFFFFFF),
                              kStyles[pick(7)], 1 + pick(3) * pick(3), 0};
            switch (i % 7) {
                case 0:  // opaque, semi-transparent and patterned boxes
                case 1:
                case 2: {
                    CDrawShape shape(c.lat, c.lon, a.lat - b.lat, b.lon - a.lon);
                    shape.m_kind = i % 2 ? SK_RECT : SK_ELLIPSE;
                    attr.fillPattern = i % 7 == 0 ? 2 : (i % 7 == 1 ? 1 : 3 + pick(51));
                    shape.m_lineFill = attr;
                    Add(shape);
                    break;
                }
                case 3: {  // areas, filled one way or another
                    CDrawShape shape;
                    shape.m_kind = SK_AREA;
                    int corners = 3 + pick(5);
                    for (int k = 0; k < corners; ++k) {
                        tagGEOPOS p = At(x + pick(w), y + pick(h));
                        CShapePoint point(p.lat, p.lon);
                        point.m_index = k;
                        shape.m_points.Add(point);
                    }
                    shape.ComputePointBounds();
                    attr.fillPattern = pick(3) == 0 ? 2 : (pick(2) ? 1 : 3 + pick(51));
                    shape.m_lineFill = attr;
                    Add(shape);
                    break;
                }
                case 4: {  // dashed and wide lines
                    CDrawShape shape;
                    shape.m_kind = SK_LINE;
                    for (int k = 0; k < 4; ++k) {
                        tagGEOPOS p = At(x + pick(w), y + pick(h));
                        CShapePoint point(p.lat, p.lon);
                        point.m_index = k;
                        shape.m_points.Add(point);
                    }
                    shape.ComputePointBounds();
                    attr.lineWidth = pick(2) ? 1 : 2 + pick(8);
                    shape.m_lineFill = attr;
                    Add(shape);
                    break;
                }
                case 5: {  // text areas with a leader and a frame
                    CDrawShape shape(c.lat, c.lon, a.lat, a.lon);
                    shape.m_kind = SK_TEXT;
                    shape.m_textAttr.m_text = "Velmora map note";
                    shape.m_textAttr.m_boxWidth = w;
                    shape.m_textAttr.m_boxHeight = h / 2 + 10;
                    shape.m_textAttr.m_showFrame = 1;
                    shape.m_textAttr.m_showLeader = 1;
                    attr.fillPattern = pick(2) ? 1 : 0;
                    shape.m_lineFill = attr;
                    Add(shape);
                    break;
                }
                default: {  // text lines
                    CDrawShape shape;
                    shape.m_kind = SK_TEXTLINE;
                    tagGEOPOS p = At(x, y + h / 2), q = At(x + w, y + h / 2 - pick(h / 2));
                    shape.m_points.Add(CShapePoint(p.lat, p.lon));
                    shape.m_points.Add(CShapePoint(q.lat, q.lon));
                    shape.m_points[1].m_index = 1;
                    shape.ComputePointBounds();
                    shape.m_textAttr.m_text = "Riverside path";
                    shape.m_lineFill = attr;
                    Add(shape);
                    break;
                }
            }
        }
    }
};

Scene& TheScene() {
    static Scene scene;
    return scene;
}

void BM_LayerDraw(benchmark::State& state) {
    Scene& scene = TheScene();
    int figures = static_cast<int>(state.range(0));
    int inView = static_cast<int>(state.range(1));
    scene.Fill(figures, inView);
    double total = 0;
    for (auto _ : state) {
        std::memset(scene.bits, 0xE0, scene.bytes);
        g_hitRecords.RemoveAll();
        g_hitRecords.SetAccepting(1);
        auto start = std::chrono::steady_clock::now();
        scene.layer->Draw(scene.view, scene.record);
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        total += seconds;
        state.SetIterationTime(seconds);
    }
    double perDraw = total / static_cast<double>(state.iterations());
    state.counters["goal_ratio"] = perDraw * 1000.0 / kGoalMs;
    // Per figure in the view: the ones off it should cost next to nothing.
    state.counters["per_figure_us"] = perDraw * 1e6 / inView;
    // What the last draw left, to tell a faster draw that paints the same
    // pixels from one that does not.
    uint32_t hash = 2166136261u;
    for (size_t i = 0; i < scene.bytes; ++i) {
        hash = (hash ^ scene.bits[i]) * 16777619u;
    }
    state.counters["pixel_hash"] = hash;
}
BENCHMARK(BM_LayerDraw)
    ->Args({1000, 1000})
    ->Args({10000, 1000})
    ->ArgNames({"figures", "in_view"})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
