// The largest drawings a user can make, each through alveron --script:
// open, draw the map (a screenshot), save as, quit. Drawings: 10^6
// figures; one figure of 10^6 points; a text of 1 MB; a layer name of
// 64 KB. Each run's peak resident memory is taken from the child's
// rusage; "over_empty_mb" is what the drawing adds to a run on an empty
// drawing, and "per_file_byte" that against the file's size: the bound
// the memory keeps. The saved file must equal the one opened.
#include <benchmark/benchmark.h>

#include "model/Document.h"
#include "model/DrawingFile.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr double kLat = 35.681, kLon = 139.767;

// The values index kNames and serve as the benchmark's arguments, so the two lists must keep one
// order. DK_EMPTY stays outside the registered range: it is the baseline for the others.
enum DrawingKind { DK_EMPTY, DK_FIGURES, DK_POINTS, DK_TEXT, DK_LAYER_NAME };
const char* const kNames[] = {"empty", "figures-1e6", "points-1e6", "text-1MB", "layer-name-64KB"};

std::filesystem::path Folder() {
    static std::filesystem::path folder = [] {
        std::filesystem::path made = std::filesystem::temp_directory_path() / "velmora-memory-bench";
        std::filesystem::create_directories(made);
        return made;
    }();
    return folder;
}

// A file that can't be opened reads as an empty string, so a run that saved nothing fails the
// comparison with its drawing.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// "あ" and "a" in code page 932, over and over: count bytes.
CString Cp932Text(size_t count) {
    std::string text;
    while (text.size() + 3 <= count) text += "\x82\xa0" "a";
    // The loop stops when three more bytes would not fit; padding with a single-byte character
    // never splits a two-byte one. For 1 << 20 = 1,048,576 bytes it makes 349,525 rounds,
    // 1,048,575 bytes, and one 'a' is added.
    text.resize(count, 'a');
    return CString(text.c_str(), static_cast<int>(text.size()));
}

std::filesystem::path DrawingOf(DrawingKind kind) {
    std::filesystem::path path = Folder() / (std::string(kNames[kind]) + ".gdt");
    // A drawing left by an earlier run is reused, so a change to the cases below takes effect only
    // once the old file is deleted from Folder().
    if (std::filesystem::exists(path)) return path;
    g_document.ClearDocument();
    CDrawLayer& layer = *g_document.GetCurrentLayer(1);
    switch (kind) {
        case DK_EMPTY: break;
        case DK_FIGURES:
            for (int i = 0; i < 1000000; ++i) {
                // 37 and 53 share no factor with 200, so each offset takes 200 different values
                // from -100 to 99 steps before it repeats; i = 1 gives -63 and -47 steps, or
                // -0.00252 and -0.00329 degrees. The figures thus crowd around the centre the
                // script sets.
                double dLat = ((i * 37) % 200 - 100) * 0.00004, dLon = ((i * 53) % 200 - 100) * 0.00007;
                CDrawShape shape(kLat + dLat, kLon + dLon, 0.0004, 0.0006);
                shape.m_kind = i % 2 ? SK_RECT : SK_LINE;
                if (shape.m_kind == SK_LINE) {
                    shape.m_points.Add(CShapePoint(kLat + dLat, kLon + dLon));
                    shape.m_points.Add(CShapePoint(kLat + dLat + 0.0003, kLon + dLon + 0.0005));
                    shape.ComputePointBounds();
                }
                shape.m_index = layer.m_shapes.Add(shape);
            }
            break;
        case DK_POINTS: {
            CDrawShape shape(kLat, kLon, 0, 0);
            shape.m_kind = SK_LINE;
            for (int i = 0; i < 1000000; ++i) {
                shape.m_points.Add(CShapePoint(kLat + ((i * 37) % 1000 - 500) * 0.00001,
                                               kLon + ((i * 91) % 1000 - 500) * 0.00002));
            }
            shape.ComputePointBounds();
            shape.m_index = layer.m_shapes.Add(shape);
            break;
        }
        case DK_TEXT: {
            CDrawShape shape(kLat, kLon, kLat - 0.002, kLon + 0.003);
            shape.m_kind = SK_TEXT;
            shape.m_textAttr.m_text = Cp932Text(1 << 20);
            shape.ComputeBoxBounds();
            shape.m_index = layer.m_shapes.Add(shape);
            break;
        }
        case DK_LAYER_NAME: layer.m_name = Cp932Text(1 << 16); break;
    }
    WriteDrawing(path.string().c_str());
    return path;
}

// The child's peak resident memory in MB, or -1 when the run failed.
double RunPeakMb(const std::filesystem::path& drawing, const std::filesystem::path& saved) {
    std::filesystem::path script = Folder() / "run.txt";
    // The temporary stream closes at the end of the statement, so the script is complete before
    // the child starts. Each "answer file" line precedes the menu line that needs it: first the
    // drawing to open, then the name to save under.
    std::ofstream(script) << "view 1920 1080\ncenter 35.681 139.767\nzoom 15\nanswer file " << drawing.string()
                          << "\nmenu 16 1\nscreenshot map " << (Folder() / "map.png").string()
                          << "\nanswer file " << saved.string() << "\nmenu 80 1\nquit\n";
    std::filesystem::remove(Folder() / "profile.ini");
    // An older copy would let a run that saved nothing pass the comparison.
    std::filesystem::remove(saved);
    const char* bin = std::getenv("VELMORA_BIN");
    std::string alveron = std::string(bin ? bin : "build/release/bin") + "/alveron";
    std::string profile = (Folder() / "profile.ini").string(), scriptPath = script.string();
    pid_t child = ::fork();
    // execl returns only on failure; _exit(127) then ends the child without running the exit
    // handlers inherited from the benchmark, and the parent turns that status into -1.
    if (child == 0) {
        std::freopen("/dev/null", "w", stdout);
        std::freopen("/dev/null", "w", stderr);
        ::execl(alveron.c_str(), alveron.c_str(), "--profile", profile.c_str(), "--script", scriptPath.c_str(),
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    struct rusage usage = {};
    // wait4 reports the usage of this one child, whereas getrusage(RUSAGE_CHILDREN) would give the
    // largest of the runs so far. A child killed by a signal fails WIFEXITED and counts as a
    // failed run too.
    if (child < 0 || ::wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        return -1;
    }
    return usage.ru_maxrss / 1024.0;
}

void BM_LargeDrawingMemory(benchmark::State& state) {
    DrawingKind kind = static_cast<DrawingKind>(state.range(0));
    std::filesystem::path drawing = DrawingOf(kind), empty = DrawingOf(DK_EMPTY);
    std::filesystem::path saved = Folder() / "saved.gdt";
    double peak = 0, emptyPeak = 0;
    for (auto _ : state) {
        peak = RunPeakMb(drawing, saved);
        // Compared before the empty run below, which deletes and rewrites the same saved file.
        bool same = ReadAll(saved) == ReadAll(drawing);
        state.PauseTiming();
        emptyPeak = RunPeakMb(empty, saved);
        state.ResumeTiming();
        if (peak < 0 || emptyPeak < 0 || !same) {
            state.SkipWithError("alveron failed or saved other bytes (VELMORA_BIN: the folder of a Release alveron)");
            return;
        }
    }
    double fileMb = std::filesystem::file_size(drawing) / (1024.0 * 1024.0);
    state.SetLabel(kNames[kind]);
    state.counters["file_mb"] = fileMb;
    state.counters["peak_rss_mb"] = peak;
    state.counters["over_empty_mb"] = peak - emptyPeak;
    // MB over MB, so bytes of memory per byte of file: 300 MB above empty for a 100 MB file gives
    // 3.
    state.counters["per_file_byte"] = (peak - emptyPeak) / fileMb;
}
BENCHMARK(BM_LargeDrawingMemory)
    ->DenseRange(DK_FIGURES, DK_LAYER_NAME)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
