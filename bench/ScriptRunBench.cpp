// alveron --script from start to quit: open a drawing of N figures, take a
// screenshot of the map, quit; beside the same run on an empty drawing.
// The counter "over_empty_ms" is what the figures add.
#include <benchmark/benchmark.h>

#include "model/Document.h"
#include "model/DrawingFile.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr double kLat = 35.681, kLon = 139.767;

std::filesystem::path Folder() {
    static std::filesystem::path folder = [] {
        std::filesystem::path made = std::filesystem::temp_directory_path() / "velmora-script-bench";
        std::filesystem::create_directories(made);
        return made;
    }();
    return folder;
}

// Rectangles and two-point lines spread over the view, every one inside it.
std::filesystem::path DrawingOf(int figures) {
    std::filesystem::path path = Folder() / ("figures-" + std::to_string(figures) + ".gdt");
    // Files outlive the run and are found again by figure count alone, so after changing the
    // figures made below, delete the old ones.
    if (std::filesystem::exists(path)) return path;
    g_document.ClearDocument();
    CDrawLayer& layer = *g_document.GetCurrentLayer(1);
    for (int i = 0; i < figures; ++i) {
        // 37 and 53 share no factor with 200, so 200 figures take 200 different offsets and then
        // the places repeat: 10,000 figures lie 50 deep. For i = 1 the steps are -63 and -47, or
        // -0.00252 and -0.00329 degrees.
        double dLat = ((i * 37) % 200 - 100) * 0.00004, dLon = ((i * 53) % 200 - 100) * 0.00007;
        CDrawShape shape(kLat + dLat, kLon + dLon, 0.0004, 0.0006);
        shape.m_kind = i % 2 ? SK_RECT : SK_LINE;
        if (shape.m_kind == SK_LINE) {
            shape.m_points.Add(CShapePoint(kLat + dLat, kLon + dLon));
            shape.m_points.Add(CShapePoint(kLat + dLat + 0.0003, kLon + dLon + 0.0005));
            shape.ComputePointBounds();
        }
        shape.m_lineFill.fillPattern = i % 3;
        shape.m_index = layer.m_shapes.Add(shape);
    }
    WriteDrawing(path.string().c_str());
    return path;
}

double RunSeconds(const std::filesystem::path& drawing) {
    std::filesystem::path script = Folder() / "run.txt";
    // The unnamed stream closes at the end of this statement, so the script is complete on disk
    // before alveron reads it.
    std::ofstream(script) << "view 1920 1080\ncenter 35.681 139.767\nzoom 15\nanswer file " << drawing.string()
                          << "\nmenu 16 1\nscreenshot map " << (Folder() / "map.png").string() << "\nquit\n";
    const char* bin = std::getenv("VELMORA_BIN");
    std::string command = std::string(bin ? bin : "build/release/bin") + "/alveron --profile " +
                          (Folder() / "profile.ini").string() + " --script " + script.string() + " >/dev/null 2>&1";
    // Each run starts without the profile an earlier one may have left.
    std::filesystem::remove(Folder() / "profile.ini");
    // The clock starts here so that writing the script is not counted, only the process from start
    // to exit.
    auto start = std::chrono::steady_clock::now();
    int status = std::system(command.c_str());
    auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return status == 0 ? seconds : -1;
}

void BM_ScriptRun(benchmark::State& state) {
    std::filesystem::path empty = DrawingOf(0), full = DrawingOf(static_cast<int>(state.range(0)));
    double over = 0;
    int runs = 0;
    for (auto _ : state) {
        double withFigures = RunSeconds(full);
        state.PauseTiming();
        // The empty run is the baseline, taken right after the full one with the clock stopped, so
        // the benchmark's own time counts only the full run.
        double withNone = RunSeconds(empty);
        state.ResumeTiming();
        if (withFigures < 0 || withNone < 0) {
            state.SkipWithError("alveron failed (set VELMORA_BIN to the folder of a Release alveron)");
            return;
        }
        over += withFigures - withNone;
        ++runs;
    }
    // The mean in milliseconds: differences of 0.5, 0.6 and 0.7 s give 1000 * 1.8 / 3 = 600.
    state.counters["over_empty_ms"] = runs ? 1000 * over / runs : 0;
}
// Fixed at three passes, since each one starts the program twice.
BENCHMARK(BM_ScriptRun)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
