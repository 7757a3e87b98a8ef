// The 3D view's colour query per terrain sample over a drawing of 1,000
// figures in a scene of 16 x 16 blocks (30" x 45", origin (20, 120), the
// host's grid passed in), beside a brute-force query that walks every
// figure for every sample; and the building of the index. "of_goal" is the
// query's time against 200 ns; "brute_over_index" the brute force's time
// over the index's, both measured in this run.
#include "model/Document.h"
#include "render/DrapeIndex.h"
#include "render/TerrainBlocks.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>
#include <vector>

namespace {

constexpr double kBlockLat = 30.0 / 3600;
constexpr double kBlockLon = 45.0 / 3600;
constexpr double kLatScale = kBlockLat * 0.025;
constexpr double kLonScale = kBlockLon * 0.025;
constexpr double kGoalNs = 200.0;
constexpr int kFigures = 1000;

BOOL WINAPI TerrainMesh(UINT, tagGEOPOS pos, double* x, double* y) {
    *x = (pos.lon - 120) / kLonScale + 8 * 40;
    *y = (pos.lat - 20) / kLatScale;
    return TRUE;
}

struct Scene {
    DrapeIndex index;
    std::vector<DWORD> codes;
    std::vector<tagSAMPLE3D> samples;
    FigureRefList everyFigure;

    Scene() {
        SetDrapeScales(index, kBlockLat, kBlockLon, kBlockLat / 4, kBlockLon / 4);
        index.m_status.originLat = 20;
        index.m_status.originLon = 120;
        ReadDrapePatterns(index);
        // Blocks: columns 4 to 19, rows -2 to 13, the scene 0.133 x 0.2 degrees.
        for (long long row = -2; row < 14; ++row)
            for (long long column = 4; column < 20; ++column) codes.push_back(EncodeBlockCode(column, row));
        std::mt19937 random(11);
        std::shuffle(codes.begin(), codes.end(), random);
        std::uniform_real_distribution<double> lat(20.0 - 2 * kBlockLat, 20.0 + 14 * kBlockLat),
            lon(120.0 - 4 * kBlockLon, 120.0 + 12 * kBlockLon), size(0.001, 0.01);
        g_document.ClearDocument();
        CDrawLayer* layer = g_document.GetCurrentLayer(1);
        const int kinds[] = {SK_RECT, SK_ELLIPSE, SK_LINE, SK_AREA};
        for (int i = 0; i < kFigures; ++i) {
            const int kind = kinds[i % 4];
            const double cLat = lat(random), cLon = lon(random);
            CDrawShape figure(cLat, cLon, size(random), size(random));
            figure.m_kind = kind;
            figure.m_lineFill = LineFillAttr{RGB(0, 0, 255), RGB(255, 128, 0), i % 3 ? 1 : 11, 2, i % 5};
            if (kind == SK_LINE || kind == SK_AREA) {
                for (int p = 0; p < 6; ++p) figure.m_points.Add(CShapePoint(cLat + size(random), cLon + size(random)));
                figure.ComputePointBounds();
            }
            figure.m_index = layer->m_shapes.GetSize();
            layer->m_shapes.Add(figure);
            everyFigure.m_refs.push_back(FigureRef{0, i});
        }
        FillDrapeIndex(index, g_document, codes.data(), static_cast<int>(codes.size()), &TerrainMesh);
        // Samples at spacing 1 over the scene's blocks, in random order.
        std::uniform_real_distribution<double> x(-4 * 40, 12 * 40), y(-2 * 40, 14 * 40);
        for (int i = 0; i < 65536; ++i) {
            tagSAMPLE3D sample = {};
            sample.x = std::floor(x(random)) + 0.5;
            sample.y = std::floor(y(random)) + 0.5;
            sample.spacing = 1;
            samples.push_back(sample);
        }
    }

    // Every figure for every sample, as the index's query does its block's.
    int BruteForce(const tagSAMPLE3D& sample, double* colour) {
        StartSampleQuery(index, sample, colour);
        return FinishSampleQuery(index, SampleFigures(everyFigure, index, g_document));
    }
};

Scene& TheScene() {
    static Scene scene;
    return scene;
}

// Nanoseconds per sample of a pass over all samples, by the index or by brute force.
template <class Query>
double PassNs(Scene& scene, Query query) {
    const auto start = std::chrono::steady_clock::now();
    int changed = 0;
    for (const tagSAMPLE3D& sample : scene.samples) {
        double colour[3] = {0.2, 0.4, 0.6};
        changed += query(sample, colour);
        benchmark::DoNotOptimize(colour);
    }
    benchmark::DoNotOptimize(changed);
    const std::chrono::duration<double, std::nano> took = std::chrono::steady_clock::now() - start;
    return took.count() / static_cast<double>(scene.samples.size());
}

void BM_ColourSample(benchmark::State& state) {
    Scene& scene = TheScene();
    size_t next = 0;
    int changed = 0;
    for (auto _ : state) {
        double colour[3] = {0.2, 0.4, 0.6};
        changed += ColourSampleIn(scene.index, g_document, scene.samples[next], colour);
        benchmark::DoNotOptimize(colour);
        next = (next + 1) % scene.samples.size();
    }
    benchmark::DoNotOptimize(changed);
    state.counters["ns_per_sample"] = benchmark::Counter(static_cast<double>(state.iterations()) * 1e-9,
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["of_goal"] = benchmark::Counter(static_cast<double>(state.iterations()) * 1e-9 * kGoalNs,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ColourSample);

void BM_ColourSampleBruteForce(benchmark::State& state) {
    Scene& scene = TheScene();
    size_t next = 0;
    int changed = 0;
    for (auto _ : state) {
        double colour[3] = {0.2, 0.4, 0.6};
        changed += scene.BruteForce(scene.samples[next], colour);
        benchmark::DoNotOptimize(colour);
        next = (next + 1) % scene.samples.size();
    }
    benchmark::DoNotOptimize(changed);
    state.counters["ns_per_sample"] = benchmark::Counter(static_cast<double>(state.iterations()) * 1e-9,
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // One pass of each over the same samples, side by side, after the timed loop.
    const double indexNs = PassNs(scene, [&](const tagSAMPLE3D& sample, double* colour) {
        return ColourSampleIn(scene.index, g_document, sample, colour);
    });
    const double bruteNs =
        PassNs(scene, [&](const tagSAMPLE3D& sample, double* colour) { return scene.BruteForce(sample, colour); });
    state.counters["brute_over_index"] = bruteNs / indexNs;
}
BENCHMARK(BM_ColourSampleBruteForce);

// The host's own order: the scene's samples row by row, south to north,
// each row west to east, as the 3D view colours them when it opens.
void BM_ColourSampleInRowOrder(benchmark::State& state) {
    Scene& scene = TheScene();
    static const std::vector<tagSAMPLE3D> rows = [&] {
        std::vector<tagSAMPLE3D> sorted = scene.samples;
        std::sort(sorted.begin(), sorted.end(), [](const tagSAMPLE3D& a, const tagSAMPLE3D& b) {
            return a.y != b.y ? a.y < b.y : a.x < b.x;
        });
        return sorted;
    }();
    size_t next = 0;
    int changed = 0;
    for (auto _ : state) {
        double colour[3] = {0.2, 0.4, 0.6};
        changed += ColourSampleIn(scene.index, g_document, rows[next], colour);
        benchmark::DoNotOptimize(colour);
        next = (next + 1) % rows.size();
    }
    benchmark::DoNotOptimize(changed);
    state.counters["ns_per_sample"] = benchmark::Counter(static_cast<double>(state.iterations()) * 1e-9,
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["of_goal"] = benchmark::Counter(static_cast<double>(state.iterations()) * 1e-9 * kGoalNs,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ColourSampleInRowOrder);

void BM_BuildIndex(benchmark::State& state) {
    Scene& scene = TheScene();
    for (auto _ : state) {
        DestroyDrapeShapes(g_document);
        FillDrapeIndex(scene.index, g_document, scene.codes.data(), static_cast<int>(scene.codes.size()), &TerrainMesh);
        benchmark::DoNotOptimize(scene.index.m_codes.data());
    }
}
BENCHMARK(BM_BuildIndex)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
