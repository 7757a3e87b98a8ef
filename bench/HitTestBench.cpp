// The hit test that runs on every mouse move, over a layer of 10,000
// figures drawn onto a memory surface; and the undo snapshot of such a
// drawing, taken before every edit.
#include "Host.h"
#include "interact/HitTracker.h"
#include "model/Document.h"
#include "model/Undo.h"
#include "render/CoordinateMapping.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kFigures = 10000;

struct Scene {
    UINT view = 0;
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    LayerDrawRecord record = {};
    CDrawLayer* layer = nullptr;
    int width = 0, height = 0;

    Scene() {
        g_host.CreateWindows();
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
        g_document.ClearDocument();
        layer = g_document.GetCurrentLayer(1);
        // Lines, rectangles and text areas spread over the view.
        for (int i = 0; i < kFigures; ++i) {
            int x = (i * 37) % width, y = (i * 53) % height;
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
    }
};

Scene& TheScene() {
    static Scene scene;
    return scene;
}

void BM_HitTestPerMouseMove(benchmark::State& state) {
    Scene& scene = TheScene();
    int step = 0;
    for (auto _ : state) {
        MapMouseData pointer = {(step * 7) % scene.width, (step * 11) % scene.height, {0, 0}};
        benchmark::DoNotOptimize(g_hitTracker.HitTest(scene.layer, scene.view, pointer));
        ++step;
    }
    state.counters["records"] = g_hitRecords.m_records.GetSize();
}
BENCHMARK(BM_HitTestPerMouseMove);

void BM_UndoSnapshotOf10000Figures(benchmark::State& state) {
    TheScene();
    for (auto _ : state) {
        PushUndo();
    }
}
BENCHMARK(BM_UndoSnapshotOf10000Figures)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
