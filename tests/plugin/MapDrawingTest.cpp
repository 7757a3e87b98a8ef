// The drawing on the host's map view: what a person sees on the screen.
#include "DrawSession.h"
#include "GdtBuilder.h"

#include <vplatform/screen.h>

namespace {

// Weights are 128 for the map and 127 for the fill, out of 255, and the division truncates. A
// channel of 200 under a fill of 255 gives (25600 + 32385) / 255 = 227; under a fill of 0 it gives
// 100.
COLORREF Blend(COLORREF back, COLORREF fill) {
    auto channel = [](int b, int f) { return (b * 128 + 127 * f) / 255; };
    return RGB(channel(GetRValue(back), GetRValue(fill)), channel(GetGValue(back), GetGValue(fill)),
               channel(GetBValue(back), GetBValue(fill)));
}

}  // namespace

class MapDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(m_session.StartResult(), HOST_EXIT_OK) << m_session.Errors();
        // In a view of 400 by 300 the pixel (200, 150) used below is the centre.
        ASSERT_EQ(m_session.Run("view 400 300\ncenter 35.681 139.767\nzoom 16"), HOST_EXIT_OK) << m_session.Errors();
    }
    // The screen pixel of a view pixel.
    COLORREF ScreenAt(POINT view) {
        // The conversion overwrites the point, which is this function's own copy.
        ClientToScreen(HPI_GetHwnd(HPI_GetActiveView()), &view);
        return vp::GetScreenPixel(view.x, view.y);
    }
    POINT ViewPixelOf(tagGEOPOS pos) {
        POINT pixel;
        HPI_PosToPixel(HPI_GetActiveView(), pos, &pixel, nullptr);
        return pixel;
    }
    void Open(const std::vector<LayerSpec>& layers) {
        std::filesystem::path file = m_session.PathIn("map.gdt");
        WriteFile(file, GdtFile(layers));
        ASSERT_EQ(m_session.Run("answer file " + file.string() + "\nmenu 16 1"), HOST_EXIT_OK) << m_session.Errors();
    }
    static FigureSpec Box(double lat, double lon, unsigned fill, int pattern) {
        FigureSpec box;
        box.kind = 1;
        box.lat = lat;
        box.lon = lon;
        box.auxLat = 0.0003;
        box.auxLon = 0.0004;
        box.fillColor = fill;
        box.fillPattern = pattern;
        box.lineWidth = 0;
        return box;
    }
    DrawSession m_session;
};

TEST_F(MapDrawing, SemiTransparentFillBlendsWithTheMapUnderIt) {
    POINT centre = {200, 150};
    tagGEOPOS pos;
    HPI_PixelToPos(HPI_GetActiveView(), centre, &pos);
    POINT outside = {20, 20};
    // Sampled before the file is opened, because the expected blend depends on the map colour
    // found there.
    COLORREF before = ScreenAt(centre);
    COLORREF outsideBefore = ScreenAt(outside);
    // A COLORREF keeps red in its low byte, so 0x0000FF is pure red. Pattern 1 is the
    // semi-transparent fill; pattern 2, used further down, is opaque.
    Open({{"L", 1, {Box(pos.lat, pos.lon, 0x0000FF, 1)}}});
    EXPECT_EQ(ScreenAt(centre), Blend(before, RGB(255, 0, 0)));
    EXPECT_EQ(ScreenAt(outside), outsideBefore);  // away from the figure the map is as it was
}

TEST_F(MapDrawing, HiddenLayersAreNotDrawn) {
    POINT centre = {200, 150};
    tagGEOPOS pos;
    HPI_PixelToPos(HPI_GetActiveView(), centre, &pos);
    COLORREF before = ScreenAt(centre);
    // The hidden box is opaque and lies on the sampled pixel, so drawing it would show.
    Open({{"shown", 1, {}}, {"hidden", 0, {Box(pos.lat, pos.lon, 0x00FF00, 2)}}});
    EXPECT_EQ(ScreenAt(centre), before);
}

TEST_F(MapDrawing, FigureOnAWgs84MapIsDrawnAtItsConvertedPlace) {
    ASSERT_EQ(m_session.Run("datum 1"), HOST_EXIT_OK) << m_session.Errors();
    tagGEOPOS stored = {35.681, 139.767};  // Tokyo datum, as every figure is stored
    tagGEOPOS onMap;
    HPI_ConvertDatum(&stored, &onMap, HPI_DATUM_TOKYO, HPI_DATUM_WGS84);
    // The box reaches 0.00015 degrees of latitude, about 17 m, to either side, far less than the
    // shift between the datums.
    Open({{"L", 1, {Box(stored.lat, stored.lon, RGB(0, 0, 200), 2)}}});
    // Blue is stored as 200 but expected on the screen as 201.
    COLORREF opaque = RGB(0, 0, 201);  // the opaque tag
    EXPECT_EQ(ScreenAt(ViewPixelOf(onMap)), opaque);
    // The unconverted place is some 400 m away: well off the figure.
    EXPECT_NE(ScreenAt(ViewPixelOf(stored)), opaque);
}
