/*
 * Prepares the edit tests' drawing and view, and converts between positions and pixels through
 * that view.
 */
#include "EditFixture.h"

#include "HostServices.h"

void EditTest::SetUp() {
    ModelTest::SetUp();
    // Layer() dereferences this pointer unchecked, so a null has to end the test here.
    ASSERT_NE(g_document.GetCurrentLayer(1), nullptr);
    // A later IsModified() of 1 then comes from the test's own edit.
    SetModified(0);
}

void ViewEditTest::SetUp() {
    EditTest::SetUp();
    g_host.CreateWindows();
    m_view = HPI_GetActiveView();
    ASSERT_NE(m_view, 0u);
}

POINT ViewEditTest::Pixel(double lat, double lon) const {
    POINT pixel = {};
    HPI_PosToPixel(m_view, tagGEOPOS{lat, lon}, &pixel, nullptr);
    return pixel;
}

tagGEOPOS ViewEditTest::Position(int x, int y) const {
    // Stays (0, 0) if the host writes nothing.
    tagGEOPOS pos = {};
    HPI_PixelToPos(m_view, POINT{x, y}, &pos);
    return pos;
}

bool SameAttrs(const LineFillAttr& a, const LineFillAttr& b) {
    return a.lineColor == b.lineColor && a.fillColor == b.fillColor && a.lineStyle == b.lineStyle &&
           a.lineWidth == b.lineWidth && a.fillPattern == b.fillPattern;
}
