// Drawing with the visual style: the push button's look by state, edges,
// text, and the refusals of bad handles.
#include "raster_canvas.h"

#include <gtest/gtest.h>
#include <uxtheme.h>
#include <vplatform/system.h>

namespace {

// GetProcAddress returns a generic function pointer. Going through void (*)() before Fn keeps
// compilers from warning about a cast between unrelated function types.
template <class Fn>
Fn Bind(HMODULE module, const char* name) {
    return reinterpret_cast<Fn>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

// The theme functions are looked up by name at run time, and each test gets its own open BUTTON
// theme, which TearDown closes again.
class ThemeDraw : public ::testing::Test {
protected:
    void SetUp() override {
        HMODULE module = LoadLibraryA("UxTheme.dll");
        ASSERT_NE(module, nullptr);
        m_open = Bind<PFN_OpenThemeData>(module, "OpenThemeData");
        m_close = Bind<PFN_CloseThemeData>(module, "CloseThemeData");
        m_background = Bind<PFN_DrawThemeBackground>(module, "DrawThemeBackground");
        m_edge = Bind<PFN_DrawThemeEdge>(module, "DrawThemeEdge");
        m_text = Bind<PFN_DrawThemeText>(module, "DrawThemeText");
        m_theme = m_open(GetDesktopWindow(), L"BUTTON");
        ASSERT_NE(m_theme, nullptr);
    }
    void TearDown() override { m_close(m_theme); }

    PFN_OpenThemeData m_open = nullptr;
    PFN_CloseThemeData m_close = nullptr;
    PFN_DrawThemeBackground m_background = nullptr;
    PFN_DrawThemeEdge m_edge = nullptr;
    PFN_DrawThemeText m_text = nullptr;
    HTHEME m_theme = nullptr;
};

}  // namespace

TEST_F(ThemeDraw, PushButtonStatesLookDifferentAndStayInsideTheirRectangle) {
    // The button states run from 1 (PBS_NORMAL) to 4 (PBS_DISABLED), so state - 1 indexes the four
    // slots: pressed, state 3, lands in faces[2].
    COLORREF faces[4];
    for (int state = PBS_NORMAL; state <= PBS_DISABLED; ++state) {
        // A fresh magenta canvas for each state, so that a pixel still magenta was not drawn on
        // and nothing carries over from the state before.
        vptest::Canvas canvas(40, 30, RGB(255, 0, 255));
        RECT button = {5, 5, 35, 25};
        ASSERT_EQ(m_background(m_theme, canvas.Dc(), BP_PUSHBUTTON, state, &button, nullptr), 0);
        faces[state - 1] = canvas.Pixel(20, 20);
        EXPECT_EQ(canvas.Pixel(4, 10), RGB(255, 0, 255)) << state;   // outside: untouched
        EXPECT_EQ(canvas.Pixel(5, 5), RGB(255, 0, 255)) << state;    // the cut corner
        EXPECT_NE(canvas.Pixel(5, 10), canvas.Pixel(20, 10)) << state;  // border against face
    }
    EXPECT_NE(faces[0], faces[2]);  // normal against pressed
    EXPECT_NE(faces[0], faces[3]);  // normal against disabled
}

TEST_F(ThemeDraw, ClipLimitsTheBackground) {
    vptest::Canvas canvas(40, 30, RGB(255, 0, 255));
    // The button fills the canvas and the clip ends at x = 20, exclusive: x = 10 must be painted
    // and x = 30 must keep the background.
    RECT button = {0, 0, 40, 30};
    RECT clip = {0, 0, 20, 30};
    ASSERT_EQ(m_background(m_theme, canvas.Dc(), BP_PUSHBUTTON, PBS_NORMAL, &button, &clip), 0);
    EXPECT_NE(canvas.Pixel(10, 10), RGB(255, 0, 255));
    EXPECT_EQ(canvas.Pixel(30, 10), RGB(255, 0, 255));
}

TEST_F(ThemeDraw, EdgeAdjustsTheContentAndTextIsDrawn) {
    vptest::Canvas canvas(80, 30, RGB(255, 255, 255));
    RECT area = {0, 0, 80, 30}, content;
    ASSERT_EQ(m_edge(m_theme, canvas.Dc(), BP_PUSHBUTTON, PBS_NORMAL, &area, EDGE_RAISED, BF_RECT, &content), 0);
    // A raised edge is an outer and an inner line, one pixel each, so the content shrinks by 2 on
    // every side: 0 + 2 = 2 and 30 - 2 = 28.
    EXPECT_EQ(content.left, 2);
    EXPECT_EQ(content.bottom, 28);
    ASSERT_EQ(m_text(m_theme, canvas.Dc(), BP_PUSHBUTTON, PBS_NORMAL, L"OK", -1, DT_CENTER | DT_VCENTER | DT_SINGLELINE,
                     0, &content),
              0);
    // Counts within the content rectangle, so that the edge lines drawn before cannot pass for
    // text.
    int ink = 0;
    for (int y = 2; y < 28; ++y)
        for (int x = 2; x < 78; ++x) ink += canvas.Pixel(x, y) == RGB(0, 0, 0);
    EXPECT_GT(ink, 5);
}

TEST_F(ThemeDraw, ClosedOrUnknownThemesAreRefused) {
    vptest::Canvas canvas(10, 10, 0);
    RECT r = {0, 0, 10, 10};
    // A second handle is closed here, since TearDown still has to close m_theme.
    HTHEME closed = m_open(GetDesktopWindow(), L"BUTTON");
    m_close(closed);
    EXPECT_NE(m_background(closed, canvas.Dc(), BP_PUSHBUTTON, PBS_NORMAL, &r, nullptr), 0);
    EXPECT_NE(m_background(m_theme, canvas.Dc(), 99, PBS_NORMAL, &r, nullptr), 0);
}
