// Writing and reading ".gdt" drawings of 10 to 100,000 figures, each timed
// beside a memcpy of the file's byte count in the same run. The counter
// "of_memcpy" is the memcpy's time over the file operation's: 1 would be
// memory speed. Files go to /dev/shm when there is one, so that the disk's
// own speed stays out of the figures.
#include "BenchDrawing.h"

#include "model/Document.h"
#include "model/DrawingFile.h"

#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// <chrono> cannot be compiled with the code page 932 literals; the clock is
// read directly.
double Now() {
    timespec at;
    ::clock_gettime(CLOCK_MONOTONIC, &at);
    return static_cast<double>(at.tv_sec) + static_cast<double>(at.tv_nsec) * 1e-9;
}

// A memcpy of bytes between two buffers as large as the file, timed.
double MemcpySeconds(std::vector<char>& from, std::vector<char>& to) {
    double start = Now();
    std::memcpy(to.data(), from.data(), from.size());
    benchmark::ClobberMemory();
    return Now() - start;
}

// The same memcpy into memory fresh from the allocator, as the file
// operations put what they make in fresh memory (the first touch of each
// page is then part of the time).
double ColdMemcpySeconds(const std::vector<char>& from) {
    double start = Now();
    std::unique_ptr<char[]> to(new char[from.size()]);
    std::memcpy(to.get(), from.data(), from.size());
    benchmark::DoNotOptimize(to.get());
    benchmark::ClobberMemory();
    to.reset();
    return Now() - start;
}

struct Timing {
    double operation = 0;
    double memcpy = 0;
    double coldMemcpy = 0;
};

void AddMemcpys(Timing& total, std::vector<char>& from, std::vector<char>& to) {
    total.memcpy += MemcpySeconds(from, to);
    total.coldMemcpy += ColdMemcpySeconds(from);
}

void Report(benchmark::State& state, const Timing& total, size_t bytes) {
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["of_memcpy"] = total.operation > 0 ? total.memcpy / total.operation : 0;
    state.counters["of_cold_memcpy"] = total.operation > 0 ? total.coldMemcpy / total.operation : 0;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

void BM_WriteDrawing(benchmark::State& state) {
    std::filesystem::path path = BenchFolder() / "write.gdt";
    BuildMixedDrawing(static_cast<int>(state.range(0)));
    WriteDrawing(path.c_str());
    size_t bytes = std::filesystem::file_size(path);
    std::vector<char> from(bytes, 1), to(bytes, 0);
    Timing total;
    for (auto _ : state) {
        double start = Now();
        benchmark::DoNotOptimize(WriteDrawing(path.c_str()));
        double seconds = Now() - start;
        total.operation += seconds;
        AddMemcpys(total, from, to);
        state.SetIterationTime(seconds);
    }
    Report(state, total, bytes);
    std::filesystem::remove_all(path.parent_path());
}

// The bytes alone, assembled in memory as the writer does before the file
// is written.
void BM_WriteDrawingBytes(benchmark::State& state) {
    BuildMixedDrawing(static_cast<int>(state.range(0)));
    size_t bytes = 0;
    {
        CMemFile sizing;
        WriteDrawingBytes(sizing);
        bytes = sizing.Bytes().size();
    }
    std::vector<char> from(bytes, 1), to(bytes, 0);
    Timing total;
    for (auto _ : state) {
        double start = Now();
        CMemFile memory;
        WriteDrawingBytes(memory);
        benchmark::DoNotOptimize(memory.Bytes().data());
        double seconds = Now() - start;
        total.operation += seconds;
        AddMemcpys(total, from, to);
        state.SetIterationTime(seconds);
    }
    Report(state, total, bytes);
}

// A file that takes bytes and keeps only their count.
class CountingFile : public CFile {
public:
    void Write(const void* /*buffer*/, UINT count) override { m_count += count; }
    size_t m_count = 0;
};

// The assembly alone: the bytes made block by block and handed to a file
// that keeps none of them (BM_WriteDrawingBytes adds the memory file's
// growth to this).
void BM_AssembleDrawingBytes(benchmark::State& state) {
    BuildMixedDrawing(static_cast<int>(state.range(0)));
    CountingFile sizing;
    WriteDrawingBytes(sizing);
    size_t bytes = sizing.m_count;
    std::vector<char> from(bytes, 1), to(bytes, 0);
    Timing total;
    for (auto _ : state) {
        double start = Now();
        CountingFile counting;
        WriteDrawingBytes(counting);
        benchmark::DoNotOptimize(counting.m_count);
        double seconds = Now() - start;
        total.operation += seconds;
        AddMemcpys(total, from, to);
        state.SetIterationTime(seconds);
    }
    Report(state, total, bytes);
}

void BM_ReadDrawing(benchmark::State& state) {
    std::filesystem::path path = BenchFolder() / "read.gdt";
    BuildMixedDrawing(static_cast<int>(state.range(0)));
    WriteDrawing(path.c_str());
    size_t bytes = std::filesystem::file_size(path);
    std::vector<char> from(bytes, 1), to(bytes, 0);
    Timing total;
    for (auto _ : state) {
        double start = Now();
        benchmark::DoNotOptimize(ReadDrawing(path.c_str(), 0));
        double seconds = Now() - start;
        total.operation += seconds;
        AddMemcpys(total, from, to);
        state.SetIterationTime(seconds);
    }
    Report(state, total, bytes);
    std::filesystem::remove_all(path.parent_path());
}

// What a read cannot do without, the file's bytes aside: the old drawing
// freed and the same figures made again in fresh memory (the layer's array
// taken at its size at once, each figure's points and strings allocated and
// filled, the figure moved into place).
void BM_ReadDrawingFloor(benchmark::State& state) {
    std::filesystem::path path = BenchFolder() / "floor.gdt";
    BuildMixedDrawing(static_cast<int>(state.range(0)));
    WriteDrawing(path.c_str());
    size_t bytes = std::filesystem::file_size(path);
    std::filesystem::remove_all(path.parent_path());
    CDrawLayer model = g_document.m_layers[0];
    std::vector<char> from(bytes, 1), to(bytes, 0);
    Timing total;
    for (auto _ : state) {
        double start = Now();
        g_document.ClearDocument();
        CDrawLayer layer;
        layer.m_shapes.Preallocate(model.m_shapes.GetSize());
        CDrawShape scratch;
        for (int i = 0; i < model.m_shapes.GetSize(); ++i) {
            const CDrawShape& figure = model.m_shapes[i];
            scratch.Reset();
            int points = figure.m_points.GetSize();
            scratch.m_points.SetSize(points, points);
            for (int p = 0; p < points; ++p) {
                scratch.m_points[p].m_lat = figure.m_points[p].m_lat;
                scratch.m_points[p].m_lon = figure.m_points[p].m_lon;
            }
            scratch.m_name = figure.m_name.GetString();
            scratch.m_textAttr.m_text = figure.m_textAttr.m_text.GetString();
            scratch.m_textAttr.m_font.m_face = figure.m_textAttr.m_font.m_face.GetString();
            layer.m_shapes.Add(std::move(scratch));
        }
        g_document.m_layers.Add(std::move(layer));
        benchmark::DoNotOptimize(g_document.m_layers.GetData());
        double seconds = Now() - start;
        total.operation += seconds;
        AddMemcpys(total, from, to);
        state.SetIterationTime(seconds);
    }
    Report(state, total, bytes);
}

void Sizes(benchmark::internal::Benchmark* bench) {
    bench->RangeMultiplier(10)->Range(10, 100000)->UseManualTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_WriteDrawing)->Apply(Sizes);
BENCHMARK(BM_WriteDrawingBytes)->Apply(Sizes);
BENCHMARK(BM_AssembleDrawingBytes)->Apply(Sizes);
BENCHMARK(BM_ReadDrawing)->Apply(Sizes);
BENCHMARK(BM_ReadDrawingFloor)->Apply(Sizes);

}  // namespace

BENCHMARK_MAIN();
