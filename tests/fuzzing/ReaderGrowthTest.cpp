// A drawing of thousands of one-figure layers added to one layer (the
// sparse reader fuzzer's finding: each layer record made room for exactly
// its own figures, so the layer's array moved all the figures before them
// every time, quadratic in time and in bytes allocated). Every byte that
// operator new hands out while the file is read is counted.
#include "model/Document.h"
#include "model/DrawingFile.h"

#include <vplatform/modal_driver.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

bool g_counting = false;
size_t g_allocated = 0;

}  // namespace

void* operator new(size_t size) {
    if (g_counting) {
        g_allocated += size;
    }
    if (void* memory = std::malloc(size ? size : 1)) {
        return memory;
    }
    throw std::bad_alloc();
}

// GCC takes the replacement's free for the standard operator new's pointer.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpragmas"
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, size_t) noexcept { std::free(memory); }
#pragma GCC diagnostic pop

TEST(ReaderGrowthTest, LayersAddedToOneLayerTakeMemoryInProportionToTheirFigures) {
    constexpr int kLayers = 3000;
    g_document.ClearDocument();
    for (int i = 0; i < kLayers; ++i) {
        CDrawLayer& layer = i == 0 ? *g_document.GetCurrentLayer(1) : *g_document.AddLayer();
        CDrawShape shape(35.0, 135.0, 0.1, 0.1);
        shape.m_kind = SK_RECT;
        layer.m_shapes.Add(shape);
    }
    std::vector<BYTE> bytes;
    AssembleDrawing(g_document, bytes);
    std::string path = "/tmp/velmora-growth-" + std::to_string(::getpid()) + ".gdt";
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), file), bytes.size());
    std::fclose(file);

    g_document.ClearDocument();
    g_document.GetCurrentLayer(1);
    g_allocated = 0;
    g_counting = true;
    int read = ReadDrawing(path.c_str(), 1);
    g_counting = false;
    std::remove(path.c_str());
    ASSERT_EQ(read, 1);
    EXPECT_EQ(g_document.GetCurrentLayer(0)->m_shapes.GetSize(), kLayers);
    // Room that doubles as it grows: the figures' array is allocated about
    // twice over in all, and each figure's own parts once.
    EXPECT_LT(g_allocated, 8 * sizeof(CDrawShape) * kLayers + bytes.size() + (2u << 20)) << g_allocated;
    g_document.ClearDocument();
    vp::GetModalDriver().ClearRequests();
}
