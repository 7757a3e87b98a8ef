// HPI_DrawVideoSampleLine: which pixels each line style paints.
#include <gtest/gtest.h>

#include <PluginIf.h>

#include <string>

namespace {

// The samples cover columns 2 to 31, which leaves paper at columns 0 to 1 and 32 to 39, so a line
// that starts early or runs too far shows up.
constexpr int CANVAS_WIDTH = 40;
constexpr int CANVAS_HEIGHT = 12;
constexpr COLORREF PAPER = RGB(255, 255, 255);
constexpr COLORREF INK = RGB(200, 0, 0);

// A white memory canvas; rows read back as '#' for ink and '.' for paper.
class Canvas {
public:
    // A 24-bit DIB section stores each colour exactly, which the comparisons in Row need. A bitmap
    // made compatible with this fresh memory context would be monochrome.
    Canvas() {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = CANVAS_WIDTH;
        info.bmiHeader.biHeight = CANVAS_HEIGHT;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 24;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        m_dc = CreateCompatibleDC(nullptr);
        m_bitmap = CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        // The bitmap that was selected before is kept, because the destructor has to put it back.
        m_previous = SelectObject(m_dc, m_bitmap);
        RECT all{0, 0, CANVAS_WIDTH, CANVAS_HEIGHT};
        HBRUSH paper = CreateSolidBrush(PAPER);
        FillRect(m_dc, &all, paper);
        DeleteObject(paper);
    }
    // The order matters: a bitmap cannot be deleted while it is selected into a context, so the
    // old one is selected first.
    ~Canvas() {
        SelectObject(m_dc, m_previous);
        DeleteObject(m_bitmap);
        DeleteDC(m_dc);
    }
    // A copy would release the same handles a second time.
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    HDC Dc() const { return m_dc; }
    // Any third colour becomes '?', so a blended or wrong pixel fails the comparison instead of
    // passing for paper.
    std::string Row(int y) const {
        std::string row;
        for (int x = 0; x < CANVAS_WIDTH; ++x) {
            COLORREF pixel = GetPixel(m_dc, x, y);
            row += pixel == INK ? '#' : pixel == PAPER ? '.' : '?';
        }
        return row;
    }

private:
    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_previous = nullptr;
};

// The row a run pattern paints from x = 2 for 30 pixels, on 40 columns.
std::string Runs(std::initializer_list<int> onOff) {
    // Two paper columns come first, then the pattern repeats up to column 32, that is 2 + 30.
    std::string row(2, '.');
    while (row.size() < 32) {
        // Each repeat starts with ink. {18, 6} gives 18 ink, 6 paper and then 6 ink, where the
        // length check cuts the next run of 18.
        bool on = true;
        for (int run : onOff) {
            for (int i = 0; i < run && row.size() < 32; ++i) row += on ? '#' : '.';
            on = !on;
        }
    }
    return row + std::string(CANVAS_WIDTH - 32, '.');
}

TEST(SampleLine, EachStylePaintsItsRunsOnItsRows) {
    const std::string blank(CANVAS_WIDTH, '.');
    // Style 21 paints two rows, one above y and two below it, with rows 5 and 6 left blank between
    // them. Styles 0, 2 and 16 must paint nothing.
    struct Case {
        int style;
        std::string rows[4];  // rows 4 to 7; the sample is drawn at y = 5
    } cases[] = {
        {1, {blank, Runs({30}), blank, blank}},
        {11, {blank, Runs({18, 6}), blank, blank}},
        {12, {blank, Runs({5, 5}), blank, blank}},
        {13, {blank, Runs({1, 1}), blank, blank}},
        {14, {blank, Runs({9, 6, 3, 6}), blank, blank}},
        {15, {blank, Runs({9, 3, 3, 3, 3, 3}), blank, blank}},
        {21, {Runs({30}), blank, blank, Runs({30})}},
        {0, {blank, blank, blank, blank}},
        {2, {blank, blank, blank, blank}},
        {16, {blank, blank, blank, blank}},
    };
    for (const Case& c : cases) {
        // A new canvas for each style, so ink from the style before cannot hide a missing line.
        Canvas canvas;
        HPI_DrawVideoSampleLine(canvas.Dc(), 2, 5, 30, c.style, INK);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(canvas.Row(4 + i), c.rows[i]) << "style " << c.style << " row " << 4 + i;
        // Rows 3 and 8 border the compared ones and catch a line that is too thick.
        EXPECT_EQ(canvas.Row(3), blank) << "style " << c.style;
        EXPECT_EQ(canvas.Row(8), blank) << "style " << c.style;
    }
}

TEST(SampleLine, LeavesTheContextAsItFoundIt) {
    Canvas canvas;
    HGDIOBJ pen = GetCurrentObject(canvas.Dc(), OBJ_PEN);
    SetBkMode(canvas.Dc(), OPAQUE);
    // The point (7, 9) is away from both ends of the sample, so a current position moved by the
    // drawing would be noticed.
    MoveToEx(canvas.Dc(), 7, 9, nullptr);
    HPI_DrawVideoSampleLine(canvas.Dc(), 2, 5, 30, 11, INK);
    EXPECT_EQ(GetCurrentObject(canvas.Dc(), OBJ_PEN), pen);
    EXPECT_EQ(GetBkMode(canvas.Dc()), OPAQUE);
    POINT position{};
    GetCurrentPositionEx(canvas.Dc(), &position);
    EXPECT_EQ(position.x, 7);
    EXPECT_EQ(position.y, 9);
}

}  // namespace
