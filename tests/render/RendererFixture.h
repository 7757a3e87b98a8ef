// The renderer in this process: the host object with its windows (for
// the view's projection), and a white memory surface of the view's size
// that figures are drawn onto through a layer draw record.
#pragma once

#include "raster_canvas.h"
#include "model/Document.h"
#include "render/HitRecords.h"

#include <PluginIf.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

class RendererTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The view's pixel of a storage position.
    POINT Pixel(double lat, double lon) const;
    // The storage position of a view pixel.
    tagGEOPOS Position(int x, int y) const;
    COLORREF At(int x, int y) const { return GetPixel(m_dc, x, y); }
    // Pixels of the surface that are not white.
    int PaintedCount() const;
    void ClearSurface();
    // The hit records left by the last drawing, as (kind, figure, sub).
    std::vector<std::vector<int>> RecordKinds() const;

    // A figure in the current layer, by kind and attributes.
    CDrawShape& AddBox(int kind, double lat, double lon, double auxLat, double auxLon);
    CDrawShape& AddPath(int kind, std::initializer_list<std::pair<double, double>> points);

    void DrawOutline(CDrawShape& shape);
    int DrawFill(CDrawShape& shape, RECT* dirty);

    static constexpr COLORREF kWhite = 0xFFFFFF;
    UINT m_view = 0;
    int m_width = 0;
    int m_height = 0;
    std::unique_ptr<vptest::Canvas> m_surface;
    HDC m_dc = nullptr;
    LayerDrawRecord m_record = {};
    CDrawLayer* m_layer = nullptr;
};
