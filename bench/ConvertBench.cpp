// gdtconv's conversions of a drawing of 100,000 mixed figures, each way, for
// each of the four formats. "per_figure" is the time of one figure (the
// whole conversion over the figure count): reading, the datum
// transformation, the driver's writing, and back.
#include "BenchDrawing.h"

#include "Convert.h"
#include "ConvertOptions.h"
#include "Warnings.h"

#include "model/Document.h"
#include "model/DrawingFile.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int FIGURES = 100000;

// One row of the table: the output's name inside BenchFolder() and the extra arguments its
// conversions need.
struct Format {
    const char* output;
    std::vector<std::string> options;
};

// The benchmarks' argument is an index into this table. "shapes" has no extension to tell its
// format, so that row names it with an option.
const Format FORMATS[] = {
    {"drawing.geojson", {}}, {"drawing.gpkg", {}}, {"drawing.kml", {}}, {"shapes", {"--format", "shapefile"}}};

void RunConvert(const std::string& from, const std::string& to, const std::vector<std::string>& extra) {
    std::vector<std::string> arguments = {from, to};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    Warnings warnings(stderr);
    Convert(ParseCommandLine(arguments), warnings);
}

// The static's initialiser runs once, on the first call; later calls only return the path. The
// document is emptied after writing, so the built figures do not stay in memory.
const std::filesystem::path& DrawingFile() {
    static std::filesystem::path path = [] {
        std::filesystem::path file = BenchFolder() / "drawing.gdt";
        BuildMixedDrawing(FIGURES);
        WriteDrawing(file.string().c_str());
        g_document.ClearDocument();
        return file;
    }();
    return path;
}

// The rate is figures times iterations over time, and kInvert turns it over: 2 iterations in 1 s
// give 200,000 figures a second, shown as 5 us.
void SetCounters(benchmark::State& state) {
    state.counters["per_figure"] =
        benchmark::Counter(FIGURES, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_GdtToFormat(benchmark::State& state) {
    const Format& format = FORMATS[state.range(0)];
    std::filesystem::path out = BenchFolder() / format.output;
    for (auto _ : state) {
        // Each conversion starts with no output left from the one before.
        std::filesystem::remove_all(out);
        RunConvert(DrawingFile().string(), out.string(), format.options);
    }
    state.SetLabel(format.output);
    SetCounters(state);
}

void BM_FormatToGdt(benchmark::State& state) {
    const Format& format = FORMATS[state.range(0)];
    std::filesystem::path in = BenchFolder() / format.output;
    std::filesystem::remove_all(in);
    // The input is made once, ahead of the loop, so only the way back is timed.
    RunConvert(DrawingFile().string(), in.string(), format.options);
    std::filesystem::path back = BenchFolder() / "back.gdt";
    for (auto _ : state) RunConvert(in.string(), back.string(), format.options);
    state.SetLabel(format.output);
    SetCounters(state);
}

// DenseRange includes both ends, so 0 to 3 must match the rows of FORMATS.
BENCHMARK(BM_GdtToFormat)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_FormatToGdt)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Removed only after the last benchmark, since all of them share the file that DrawingFile()
    // writes once.
    std::filesystem::remove_all(BenchFolder());
    return 0;
}
