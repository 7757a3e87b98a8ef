// The plug-in's figures on the host's 3D view, end to end: the drawing
// opened through the plug-in's open command, the 3D view opened through the
// script verb, and the colours the host kept for its samples read back.
#include "DrawSession.h"
#include "GdtBuilder.h"

#include "HostServices.h"
#include "View3d.h"

#include <PluginIf.h>

#include <gtest/gtest.h>

#include <cmath>

namespace {

class View3dDrape : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(m_session.StartResult(), HOST_EXIT_OK) << m_session.Errors();
        ASSERT_EQ(m_session.Run("view 400 300\ncenter 35.681 139.767\nzoom 16"), HOST_EXIT_OK) << m_session.Errors();
    }
    void Open(const std::vector<LayerSpec>& layers) {
        std::filesystem::path file = m_session.PathIn("map.gdt");
        WriteFile(file, GdtFile(layers));
        ASSERT_EQ(m_session.Run("answer file " + file.string() + "\nmenu 16 1"), HOST_EXIT_OK) << m_session.Errors();
    }
    // The colour the host kept for the sample under a stored (Tokyo datum)
    // position, as 0x00RRGGBB.
    static uint32_t SampleAt(double lat, double lon) {
        tagGEOPOS stored = {lat, lon}, wgs84{};
        HPI_ConvertDatum(&stored, &wgs84, 0, 1);
        double x = 0, y = 0;
        PosToUnits(wgs84, &x, &y);
        const Scene3d& scene = g_host.View3d().Scene();
        int i = static_cast<int>(std::floor(x - scene.x0)), j = static_cast<int>(std::floor(y - scene.y0));
        EXPECT_TRUE(i >= 0 && i < scene.side && j >= 0 && j < scene.side) << i << "," << j;
        return scene.colours[static_cast<size_t>(j) * static_cast<size_t>(scene.side) + static_cast<size_t>(i)];
    }
    static FigureSpec Box(int kind, double lat, double lon, double auxLat, double auxLon, unsigned fill) {
        FigureSpec box;
        box.kind = kind;
        box.lat = lat;
        box.lon = lon;
        box.auxLat = auxLat;
        box.auxLon = auxLon;
        box.fillColor = fill;
        box.fillPattern = 2;
        box.lineWidth = 1;
        return box;
    }
    DrawSession m_session;
};

constexpr unsigned kOrange = RGB(255, 128, 0);  // COLORREF: red in the low byte
constexpr unsigned kBlue = RGB(0, 0, 255);
constexpr uint32_t kOrangeRgb = 0xFF8000;
constexpr uint32_t kBlueRgb = 0x0000FF;

// A rectangle dragged from its north-west corner (negative latitude extent)
// in a visible layer and an ellipse in a hidden one: both lie on the
// terrain in their fill colours, and the terrain around them keeps its own.
TEST_F(View3dDrape, FiguresOfVisibleAndHiddenLayersLieOnTheTerrain) {
    Open({{"shown", 1, {Box(1, 35.68, 139.76, -0.004, 0.005, kOrange)}},
          {"hidden", 0, {Box(2, 35.69, 139.78, 0.004, 0.005, kBlue)}}});
    uint32_t groundBefore = 0;
    ASSERT_EQ(m_session.Run("view3d open"), HOST_EXIT_OK) << m_session.Errors();
    EXPECT_EQ(SampleAt(35.68, 139.76), kOrangeRgb);
    EXPECT_EQ(SampleAt(35.68 + 0.0015, 139.76 - 0.002), kOrangeRgb);
    EXPECT_EQ(SampleAt(35.69, 139.78), kBlueRgb);
    groundBefore = SampleAt(35.70, 139.74);
    EXPECT_NE(groundBefore, kOrangeRgb);
    EXPECT_NE(groundBefore, kBlueRgb);
    nlohmann::json report = m_session.Report();
    EXPECT_GT(report["view3d"]["samples_changed"].get<long long>(), 100);
    ASSERT_EQ(m_session.Run("view3d close"), HOST_EXIT_OK) << m_session.Errors();
}

// The view keeps the drawing it opened over; a drawing opened since shows
// the next time the view opens.
TEST_F(View3dDrape, AnotherDrawingShowsWhenTheViewOpensAgain) {
    Open({{"L", 1, {Box(1, 35.68, 139.76, 0.004, 0.005, kOrange)}}});
    ASSERT_EQ(m_session.Run("view3d open"), HOST_EXIT_OK) << m_session.Errors();
    EXPECT_EQ(SampleAt(35.68, 139.76), kOrangeRgb);
    Open({{"L", 1, {Box(1, 35.68, 139.76, 0.004, 0.005, kBlue)}}});
    EXPECT_EQ(SampleAt(35.68, 139.76), kOrangeRgb);
    ASSERT_EQ(m_session.Run("view3d close\nview3d open"), HOST_EXIT_OK) << m_session.Errors();
    EXPECT_EQ(SampleAt(35.68, 139.76), kBlueRgb);
}

}  // namespace
