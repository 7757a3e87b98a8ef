// The host's base map at 1920 x 1080, as every map paint asks for it: cold
// (a view the map has not shown), warm (the view shown last) and after a
// small scroll. "of_goal" is the time of one render against 10 ms.
#include "BaseMap.h"
#include "HostServices.h"
#include "TerrainBaseMap.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

namespace {

constexpr double kBaseMapGoalSeconds = 10e-3;

struct MapScene {
    std::vector<BYTE> bits;
    DatumConverter datums;

    MapScene() {
        g_host.CreateWindows();
        g_host.Map().SetViewSize(1920, 1080);
        SIZE size = g_host.Map().View().ViewSize();
        int stride = ((size.cx * 3 + 3) / 4) * 4;
        bits.resize(static_cast<size_t>(stride) * static_cast<size_t>(size.cy));
    }
};

MapScene& TheMapScene() {
    static MapScene scene;
    return scene;
}

using Clock = std::chrono::steady_clock;

// The wall time of one render against the goal.
void Judge(benchmark::State& state, Clock::time_point start) {
    double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    state.counters["of_goal"] = seconds / static_cast<double>(state.iterations()) / kBaseMapGoalSeconds;
}

void BM_BaseMap1920x1080Cold(benchmark::State& state) {
    MapScene& scene = TheMapScene();
    const MapView& view = g_host.Map().View();
    Clock::time_point start = Clock::now();
    for (auto _ : state) {
        TerrainBaseMap map;  // nothing rendered before
        map.Render(view, HPI_DATUM_TOKYO, scene.datums, scene.bits.data());
        benchmark::ClobberMemory();
    }
    Judge(state, start);
}
BENCHMARK(BM_BaseMap1920x1080Cold)->Unit(benchmark::kMillisecond);

// Cold at other zooms: the whole globe and more (5), a region (9), a few
// streets (17). The finer the zoom, the fewer octaves of the terrain are
// cut into many lattice cells across a view.
void BM_BaseMap1920x1080ColdAtZoom(benchmark::State& state) {
    MapScene& scene = TheMapScene();
    MapView view = g_host.Map().View();
    view.SetZoom(static_cast<double>(state.range(0)));
    Clock::time_point start = Clock::now();
    for (auto _ : state) {
        TerrainBaseMap map;
        map.Render(view, HPI_DATUM_TOKYO, scene.datums, scene.bits.data());
        benchmark::ClobberMemory();
    }
    Judge(state, start);
}
BENCHMARK(BM_BaseMap1920x1080ColdAtZoom)->Arg(5)->Arg(9)->Arg(17)->Unit(benchmark::kMillisecond);

void BM_BaseMap1920x1080Warm(benchmark::State& state) {
    MapScene& scene = TheMapScene();
    const MapView& view = g_host.Map().View();
    TerrainBaseMap map;
    map.Render(view, HPI_DATUM_TOKYO, scene.datums, scene.bits.data());
    Clock::time_point start = Clock::now();
    for (auto _ : state) {
        map.Render(view, HPI_DATUM_TOKYO, scene.datums, scene.bits.data());
        benchmark::ClobberMemory();
    }
    Judge(state, start);
}
BENCHMARK(BM_BaseMap1920x1080Warm)->Unit(benchmark::kMillisecond);

// A drag of the map by a few pixels, back and forth: across and down in
// either datum, and only across in WGS 84. Both views are kept after the
// first two renders, so the rest find theirs whole; a drag that goes on is
// BM_BaseMap1920x1080Drag below.
void BM_BaseMap1920x1080AfterSmallScroll(benchmark::State& state) {
    MapScene& scene = TheMapScene();
    int datum = static_cast<int>(state.range(0));
    int down = static_cast<int>(state.range(1));
    MapView view = g_host.Map().View();
    TerrainBaseMap map;
    map.Render(view, datum, scene.datums, scene.bits.data());
    int step = 0;
    Clock::time_point start = Clock::now();
    for (auto _ : state) {
        int sign = step++ % 2 == 0 ? 1 : -1;
        view.Pan(sign * 6, sign * down);
        map.Render(view, datum, scene.datums, scene.bits.data());
        benchmark::ClobberMemory();
    }
    Judge(state, start);
    state.counters["scrolled"] = static_cast<double>(map.ScrolledRenders()) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BaseMap1920x1080AfterSmallScroll)
    ->Args({HPI_DATUM_TOKYO, 4})
    ->Args({HPI_DATUM_WGS84, 4})
    ->Args({HPI_DATUM_WGS84, 0})
    ->Unit(benchmark::kMillisecond);

// A drag of the map on and on in one direction, so that every render is of
// a view not shown before, next to the last: across or down, in either
// datum. "scrolled" is the share of renders that moved the last view's
// terrain and rendered only what the drag uncovered; the rest rendered the
// whole view (in the Tokyo datum, every render: each centre has its own
// datum shift, so no pixel samples the place it did before).
void BM_BaseMap1920x1080Drag(benchmark::State& state) {
    MapScene& scene = TheMapScene();
    int datum = static_cast<int>(state.range(0));
    int across = static_cast<int>(state.range(1));
    int down = static_cast<int>(state.range(2));
    MapView view = g_host.Map().View();
    TerrainBaseMap map;
    map.Render(view, datum, scene.datums, scene.bits.data());
    Clock::time_point start = Clock::now();
    for (auto _ : state) {
        view.Pan(across, down);
        map.Render(view, datum, scene.datums, scene.bits.data());
        benchmark::ClobberMemory();
    }
    Judge(state, start);
    state.counters["scrolled"] = static_cast<double>(map.ScrolledRenders()) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BaseMap1920x1080Drag)
    ->ArgNames({"datum", "across", "down"})
    ->Args({HPI_DATUM_WGS84, 6, 0})
    ->Args({HPI_DATUM_WGS84, 0, 4})
    ->Args({HPI_DATUM_WGS84, 6, 4})
    ->Args({HPI_DATUM_TOKYO, 6, 0})
    ->Args({HPI_DATUM_TOKYO, 0, 4})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
