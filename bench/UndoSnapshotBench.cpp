// The undo snapshot taken before every edit, at drawings of 10 to 100,000
// figures, with a full history behind it: each case prints its time per
// snapshot and its ratio to the 10-figure drawing (a flat cost keeps the
// ratio near 1). A snapshot looks only at the figures written since the
// last one and copies the list of 256-figure chunks of a layer it changes,
// so an unchanged drawing costs the same at any size, and one edited
// figure adds its copy, one chunk and the chunk list (N / 256 pointers).
#include "model/Document.h"
#include "model/Undo.h"

#include <benchmark/benchmark.h>

#include <time.h>

namespace {

// <chrono> does not build with the plug-in's code page 932 literals.
double Seconds() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// One layer of rectangles, text areas and lines spread over a degree.
void BuildDrawing(int figures) {
    g_document.ClearDocument();
    g_undo.m_snapshots.RemoveAll();
    g_undo.m_position = 0;
    CDrawLayer* layer = g_document.GetCurrentLayer(1);
    for (int i = 0; i < figures; ++i) {
        double lat = 35.0 + (i % 997) * 0.001, lon = 139.0 + (i % 991) * 0.001;
        CDrawShape shape(lat, lon, 0.002, 0.003);
        shape.m_kind = i % 3 == 0 ? SK_RECT : (i % 3 == 1 ? SK_TEXT : SK_LINE);
        shape.m_name.Format("図形 %d", i);
        if (shape.m_kind == SK_TEXT) {
            shape.m_textAttr.m_text = "テキスト";
        }
        if (shape.m_kind == SK_LINE) {
            for (int k = 0; k < 3; ++k) {
                CShapePoint point(lat + k * 0.001, lon - k * 0.001);
                point.m_index = k;
                shape.m_points.Add(point);
            }
            shape.ComputePointBounds();
        }
        int index = layer->m_shapes.Add(shape);
        layer->m_shapes[index].m_index = index;
    }
    // A full history, as after a working session.
    for (int i = 0; i < UNDO_MAX_SNAPSHOTS; ++i) {
        PushUndo();
    }
}

// Seconds per snapshot of the 10-figure case of each benchmark.
double g_baseNoEdit = 0.0;
double g_baseOneEdit = 0.0;

void Report(benchmark::State& state, double seconds, double& base) {
    double per = seconds / static_cast<double>(state.iterations());
    if (state.range(0) == 10) {
        base = per;
    }
    state.counters["us_per_snapshot"] = per * 1e6;
    state.counters["ratio_to_10"] = base > 0.0 ? per / base : 0.0;
}

// Snapshots of an unchanged drawing.
void BM_PushUndo(benchmark::State& state) {
    BuildDrawing(static_cast<int>(state.range(0)));
    double start = Seconds();
    for (auto _ : state) {
        PushUndo();
    }
    Report(state, Seconds() - start, g_baseNoEdit);
}
BENCHMARK(BM_PushUndo)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// An edit as the editing code makes it: snapshot, then one figure moved.
void BM_PushUndoThenMoveOneFigure(benchmark::State& state) {
    int figures = static_cast<int>(state.range(0));
    BuildDrawing(figures);
    CDrawLayer& layer = g_document.m_layers[0];
    int next = 0;
    double start = Seconds();
    for (auto _ : state) {
        PushUndo();
        CDrawShape& shape = layer.m_shapes[next];
        shape.m_centerLat += 0.0001;
        shape.ComputeBoxBounds();
        next = (next + 7919) % figures;
    }
    Report(state, Seconds() - start, g_baseOneEdit);
}
BENCHMARK(BM_PushUndoThenMoveOneFigure)
    ->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
