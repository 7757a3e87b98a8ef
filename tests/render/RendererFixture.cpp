/*
 * Prepares a view, a white canvas of its client size and a draw record that ties the two together,
 * then lets tests place figures, draw them and read back pixels and hit records. SetUp has to run
 * first, because the helpers work through the view, canvas and layer it fills in. Figures and hit
 * records live in globals, so SetUp empties both for each test.
 */
#include "RendererFixture.h"

#include "HostServices.h"
#include "render/CoordinateMapping.h"
#include "render/DashPlotter.h"

void RendererTest::SetUp() {
    g_host.CreateWindows();
    m_view = HPI_GetActiveView();
    RECT client;
    GetClientRect(HPI_GetHwnd(m_view), &client);
    m_width = client.right;
    m_height = client.bottom;
    m_surface = std::make_unique<vptest::Canvas>(m_width, m_height, kWhite);
    ASSERT_NE(m_surface->Dc(), nullptr);
    m_dc = m_surface->Dc();
    // Position converts through m_view, which must be set by now. The corners are the first and
    // last pixels, (0, 0) and (799, 599) for a client of 800 by 600.
    m_record.northWest = Position(0, 0);
    m_record.southEast = Position(m_width - 1, m_height - 1);
    m_record.dc = m_dc;
    m_record.viewRect = client;
    g_document.ClearDocument();
    m_layer = g_document.GetCurrentLayer(1);
    g_hitRecords.RemoveAll();
    g_hitRecords.SetAccepting(1);
}

void RendererTest::TearDown() { m_surface.reset(); }

POINT RendererTest::Pixel(double lat, double lon) const {
    POINT pixel;
    StoragePosToPixel(m_view, tagGEOPOS{lat, lon}, &pixel, nullptr);
    return pixel;
}

tagGEOPOS RendererTest::Position(int x, int y) const {
    tagGEOPOS pos;
    PixelToStoragePos(m_view, x, y, &pos);
    return pos;
}

int RendererTest::PaintedCount() const {
    int count = 0;
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x) count += At(x, y) != kWhite;
    return count;
}

void RendererTest::ClearSurface() { m_surface->Fill(kWhite); }

std::vector<std::vector<int>> RendererTest::RecordKinds() const {
    std::vector<std::vector<int>> kinds;
    for (int i = 0; i < g_hitRecords.m_records.GetSize(); ++i) {
        const HandleRecord& r = g_hitRecords.m_records[i];
        kinds.push_back({r.kind, r.figure, r.sub});
    }
    return kinds;
}

CDrawShape& RendererTest::AddBox(int kind, double lat, double lon, double auxLat, double auxLon) {
    CDrawShape shape(lat, lon, auxLat, auxLon);
    shape.m_kind = kind;
    int index = m_layer->m_shapes.Add(shape);
    // The index is known only after Add, so it is written to the stored figure and not to the
    // local one.
    m_layer->m_shapes[index].m_index = index;
    return m_layer->m_shapes[index];
}

CDrawShape& RendererTest::AddPath(int kind, std::initializer_list<std::pair<double, double>> points) {
    CDrawShape shape;
    shape.m_kind = kind;
    for (const auto& [lat, lon] : points) {
        CShapePoint point(lat, lon);
        point.m_index = shape.m_points.GetSize();
        shape.m_points.Add(point);
    }
    // Done before Add, so that the stored figure already has its bounds.
    shape.ComputePointBounds();
    int index = m_layer->m_shapes.Add(shape);
    m_layer->m_shapes[index].m_index = index;
    return m_layer->m_shapes[index];
}

void RendererTest::DrawOutline(CDrawShape& shape) { shape.DrawOutline(m_view, m_record); }

int RendererTest::DrawFill(CDrawShape& shape, RECT* dirty) { return shape.DrawFill(m_dc, m_view, m_record, dirty); }
