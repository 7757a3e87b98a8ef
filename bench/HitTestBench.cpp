// The hit test that runs on every mouse move, over a layer of 10 to 100,000
// figures drawn onto a memory surface, with the pointer over a figure and
// over empty map; and the undo snapshot of a 10,000-figure drawing, taken
// before every edit. "of_goal" is the time of one move against 20 us.
#include "HostServices.h"
#include "interact/HitTracker.h"
#include "model/Document.h"
#include "model/Undo.h"
#include "render/CoordinateMapping.h"

#include <benchmark/benchmark.h>

#include <time.h>
#include <vector>

namespace {

constexpr double kHitGoalSeconds = 20e-6;
// A band down the middle of the view stays clear of figures, for the moves
// over empty map between them.
constexpr int kEmptyBand = 300;

struct Scene {
    UINT view = 0;
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    LayerDrawRecord record = {};
    CDrawLayer* layer = nullptr;
    int width = 0, height = 0;
    int figures = -1;
    std::vector<POINT> onFigures;  // pointers that hit a figure
    std::vector<POINT> onEmptyMap;  // pointers that hit nothing

    Scene() {
        g_host.CreateWindows();
        g_host.Map().SetViewSize(1920, 1080);
        view = HPI_GetActiveView();
        RECT client;
        GetClientRect(HPI_GetHwnd(view), &client);
        width = client.right;
        height = client.bottom;
        BITMAPINFO info = {};
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, height, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
        void* bits = nullptr;
        bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        dc = CreateCompatibleDC(nullptr);
        SelectObject(dc, bitmap);
        PixelToStoragePos(view, 0, 0, &record.northWest);
        PixelToStoragePos(view, width - 1, height - 1, &record.southEast);
        record.dc = dc;
        record.viewRect = client;
    }

    // Left of the empty band, or right of it.
    int Spread(int x) const {
        int middle = (width - kEmptyBand) / 2;
        return x < middle ? x : x + kEmptyBand;
    }

    // Lines, rectangles and text areas spread over the view but its middle band.
    void Build(int count) {
        if (count == figures) return;
        figures = count;
        g_document.ClearDocument();
        layer = g_document.GetCurrentLayer(1);
        int spread = width - kEmptyBand;
        for (int i = 0; i < count; ++i) {
            int x = Spread((i * 37) % spread), y = (i * 53) % height;
            tagGEOPOS a, b;
            PixelToStoragePos(view, x, y, &a);
            PixelToStoragePos(view, x + 12, y + 7, &b);
            CDrawShape shape(a.lat, a.lon, a.lat - b.lat, b.lon - a.lon);
            shape.m_kind = i % 3 == 0 ? SK_RECT : (i % 3 == 1 ? SK_TEXT : SK_LINE);
            if (shape.m_kind == SK_TEXT) {
                shape.m_auxLat = a.lat;
                shape.m_auxLon = a.lon;
                shape.m_textAttr.m_boxWidth = 20;
                shape.m_textAttr.m_boxHeight = 10;
            }
            if (shape.m_kind == SK_LINE) {
                shape.m_points.Add(CShapePoint(a.lat, a.lon));
                shape.m_points.Add(CShapePoint(b.lat, b.lon));
                shape.ComputePointBounds();
            }
            int index = layer->m_shapes.Add(shape);
            layer->m_shapes[index].m_index = index;
        }
        g_hitTracker.ResetRecords();
        g_hitTracker.SetRecordLayer(layer);
        g_hitRecords.SetAccepting(1);
        for (int i = 0; i < layer->m_shapes.GetSize(); ++i) layer->m_shapes[i].DrawOutline(view, record);

        // The first hit test after a drawing is the drawing's own.
        onFigures.clear();
        onEmptyMap.clear();
        for (int i = 0; i < count && onFigures.size() < 64; ++i) {
            POINT p = {Spread((i * 37) % spread), (i * 53) % height};
            MapMouseData pointer = {p.x, p.y, {0, 0}};
            if (g_hitTracker.HitTest(layer, view, pointer)) onFigures.push_back(p);
        }
        for (int i = 0; i < 64; ++i) {
            POINT p = {(width - kEmptyBand) / 2 + 40 + (i * 7) % (kEmptyBand - 60), (i * 131) % height};
            MapMouseData pointer = {p.x, p.y, {0, 0}};
            if (!g_hitTracker.HitTest(layer, view, pointer)) onEmptyMap.push_back(p);
        }
    }
};

// <chrono> does not build with the plug-in's code page for literals.
double WallSeconds() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

Scene& TheScene() {
    static Scene scene;
    return scene;
}

void RunMoves(benchmark::State& state, const std::vector<POINT>& pointers) {
    Scene& scene = TheScene();
    if (pointers.empty()) {
        state.SkipWithError("no pointer positions");
        return;
    }
    size_t step = 0;
    double start = WallSeconds();
    for (auto _ : state) {
        const POINT& p = pointers[step % pointers.size()];
        MapMouseData pointer = {p.x, p.y, {0, 0}};
        benchmark::DoNotOptimize(g_hitTracker.HitTest(scene.layer, scene.view, pointer));
        ++step;
    }
    state.counters["records"] = g_hitRecords.m_records.GetSize();
    double seconds = WallSeconds() - start;
    state.counters["of_goal"] = seconds / static_cast<double>(state.iterations()) / kHitGoalSeconds;
}

void BM_HitTestOverAFigure(benchmark::State& state) {
    TheScene().Build(static_cast<int>(state.range(0)));
    RunMoves(state, TheScene().onFigures);
}
BENCHMARK(BM_HitTestOverAFigure)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_HitTestOverEmptyMap(benchmark::State& state) {
    TheScene().Build(static_cast<int>(state.range(0)));
    RunMoves(state, TheScene().onEmptyMap);
}
BENCHMARK(BM_HitTestOverEmptyMap)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// The first test after a drawing, which buckets the drawing's records:
// part of the cost of every layer draw.
void BM_FirstHitTestAfterADrawing(benchmark::State& state) {
    Scene& scene = TheScene();
    scene.Build(static_cast<int>(state.range(0)));
    const POINT& p = scene.onFigures.front();
    MapMouseData pointer = {p.x, p.y, {0, 0}};
    for (auto _ : state) {
        ++g_hitRecords.m_serial;  // as if the records had been made again
        benchmark::DoNotOptimize(g_hitTracker.HitTest(scene.layer, scene.view, pointer));
    }
    state.counters["records"] = g_hitRecords.m_records.GetSize();
}
BENCHMARK(BM_FirstHitTestAfterADrawing)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_UndoSnapshotOf10000Figures(benchmark::State& state) {
    TheScene().Build(10000);
    for (auto _ : state) {
        PushUndo();
    }
}
BENCHMARK(BM_UndoSnapshotOf10000Figures)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
