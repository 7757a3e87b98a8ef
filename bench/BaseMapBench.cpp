// The host's base map: one full render of a 1000 x 800 view, as every map
// paint does.
#include "BaseMap.h"
#include "Host.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

void BM_RenderBaseMap1000x800(benchmark::State& state) {
    g_host.CreateWindows();
    g_host.SetViewSize(1000, 800);
    const MapView& view = g_host.View();
    RECT client;
    GetClientRect(HPI_GetHwnd(HPI_GetActiveView()), &client);
    int stride = ((client.right * 3 + 3) / 4) * 4;
    std::vector<BYTE> bits(static_cast<size_t>(stride) * static_cast<size_t>(client.bottom));
    DatumConverter datums;
    for (auto _ : state) {
        RenderBaseMap(view, HPI_DATUM_TOKYO, datums, bits.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RenderBaseMap1000x800)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
