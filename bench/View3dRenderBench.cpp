// The host's 3D view: one frame of its renderer at 1024 x 768 (the window's
// size) as a drag or a wheel asks for it, at several tilts and zooms, and
// opening the view's scene over Tokyo with its 409,600 hook calls (one hook
// registered, as the plug-in registers one). "of_goal" is the time of one
// frame against 50 ms, of one open against 500 ms.
#include "HostServices.h"
#include "View3d.h"
#include "View3dRender.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

namespace {

constexpr double kFrameGoalSeconds = 50e-3;
constexpr double kOpenGoalSeconds = 500e-3;
constexpr int kWidth = 1024;
constexpr int kHeight = 768;

long long g_hookCalls = 0;

LRESULT CALLBACK CountingHook(int code, WPARAM wparam, LPARAM) {
    if (code == HOOK3D_COLOUR) {
        ++g_hookCalls;
        reinterpret_cast<double*>(wparam)[0] *= 0.5;
    }
    return 0;
}

tagGEOPOS TokyoWgs84() {
    tagGEOPOS centre{MapView::DEFAULT_LAT, MapView::DEFAULT_LON};
    g_host.Map().ConvertDatum(centre, &centre, HPI_DATUM_TOKYO, HPI_DATUM_WGS84);
    return centre;
}

const Scene3d& TheScene() {
    static Scene3d scene = [] {
        Scene3d planned = PlanScene3d(TokyoWgs84(), VIEW3D_SCENE_BLOCKS);
        ColourScene3d(&planned, g_host.Registry());
        return planned;
    }();
    return scene;
}

using Clock = std::chrono::steady_clock;

void Judge(benchmark::State& state, Clock::time_point start, double goal) {
    double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    state.counters["of_goal"] = seconds / static_cast<double>(state.iterations()) / goal;
}

// Args: tilt in degrees, zoom in tenths.
void BM_View3dFrame1024x768(benchmark::State& state) {
    const Scene3d& scene = TheScene();
    Camera3d camera;
    camera.turn = 30;
    camera.tilt = static_cast<double>(state.range(0));
    camera.zoom = static_cast<double>(state.range(1)) / 10.0;
    std::vector<uint32_t> pixels(static_cast<size_t>(kWidth) * kHeight);
    Clock::time_point start = Clock::now();
    for (auto _ : state) {
        RenderScene3d(scene, camera, kWidth, kHeight, pixels.data());
        benchmark::ClobberMemory();
    }
    Judge(state, start, kFrameGoalSeconds);
}
BENCHMARK(BM_View3dFrame1024x768)
    ->Args({45, 10})
    ->Args({10, 10})
    ->Args({90, 10})
    ->Args({30, 40})
    ->Args({90, 160})
    ->Unit(benchmark::kMillisecond);

void BM_View3dOpenScene(benchmark::State& state) {
    tagHOOKENTRY entry{sizeof(tagHOOKENTRY), 1, CountingHook, 0};
    static bool added = g_host.Registry().AddHook(HPI_HOOK_VIEW3D, &entry) != 0;
    benchmark::DoNotOptimize(added);
    tagGEOPOS centre = TokyoWgs84();
    g_hookCalls = 0;
    Clock::time_point start = Clock::now();
    for (auto _ : state) {
        Scene3d scene = PlanScene3d(centre, VIEW3D_SCENE_BLOCKS);
        ColourScene3d(&scene, g_host.Registry());
        benchmark::DoNotOptimize(scene.shaded.data());
    }
    Judge(state, start, kOpenGoalSeconds);
    state.counters["hook_calls"] = static_cast<double>(g_hookCalls) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_View3dOpenScene)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
