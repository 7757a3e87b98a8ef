// Text inside text boxes and along text lines, checked against the same
// runs drawn by hand where the layout rules put them.
#include "RendererFixture.h"

#include "render/DashPlotter.h"

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

namespace {

// Each test has a CTextAttr draw on the fixture's surface and compares the pixels with the same
// runs drawn by ExtTextOutA or with bounds worked out by hand. Layout, or a direct call to
// DrawTextAlongPath, makes the picture; Reference and ShowsRun make the expected one, with a font
// from the same MakeFont, so the comparison does not rest on particular glyph shapes. Surface, At
// and PaintedBox read the result back. MakeFont also fills m_metrics, which Advance reads, so
// Layout or TextWidth has to run before Advance.
constexpr COLORREF kInk = RGB(0, 0, 0);
constexpr COLORREF kHalo = RGB(255, 255, 255);
constexpr COLORREF kGround = RGB(0, 0, 255);

// One expected line: x and y go to ExtTextOutA as they are, and the text's own byte count is
// passed, so a double-byte character counts as two.
struct TextRun {
    int x, y;
    std::string text;  // code page 932
};

// As PaintedBox fills it, right and bottom are the last painted pixels themselves, not one past
// them as in a RECT.
struct Box {
    int left, top, right, bottom;
};

}  // namespace

class TextLayoutTest : public RendererTest {
protected:
    // The ink has to be the colour that Reference and ShowsRun set by hand, or equal glyphs would
    // still compare as different.
    void SetUp() override {
        RendererTest::SetUp();
        m_text.Reset();
        m_text.m_font.m_textColor = kInk;
    }
    // Lays the text out in the box on the surface.
    void Layout(const std::string& text, RECT box) {
        m_text.m_text = CString(text);
        m_text.m_screenRect = box;
        HFONT font = nullptr;
        // A failed ASSERT leaves only this helper; the test that called it goes on with an
        // unpainted surface.
        ASSERT_TRUE(m_text.m_font.MakeFont(m_dc, &font));
        // DrawTextBox gets the font already selected. The previous one is selected back before the
        // delete, because a font must not be deleted while a device context holds it.
        HGDIOBJ previous = SelectObject(m_dc, font);
        SetBkMode(m_dc, TRANSPARENT);
        m_text.DrawTextBox(m_dc);
        SelectObject(m_dc, previous);
        DeleteObject(font);
    }
    // The pixels that the given runs make, clipped to the box, on a white surface.
    std::vector<COLORREF> Reference(const std::vector<TextRun>& runs, RECT clip) {
        // The canvas has the surface's size, so both pixel vectors have the same length and can be
        // compared index by index.
        vptest::Canvas reference(m_width, m_height, kWhite);
        HDC dc = reference.Dc();
        HFONT font = nullptr;
        m_text.m_font.MakeFont(dc, &font);
        HGDIOBJ previousFont = SelectObject(dc, font);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, kInk);
        for (const TextRun& run : runs) {
            // ETO_CLIPPED cuts a run at the box without filling its background, so a line that
            // only partly fits leaves its upper part here too.
            ExtTextOutA(dc, run.x, run.y, ETO_CLIPPED, &clip, run.text.data(), static_cast<UINT>(run.text.size()),
                        nullptr);
        }
        std::vector<COLORREF> pixels;
        // Row by row, in the same order as Surface: the pixel (x, y) is at index y * m_width + x.
        for (int y = 0; y < m_height; ++y)
            for (int x = 0; x < m_width; ++x) pixels.push_back(GetPixel(dc, x, y));
        SelectObject(dc, previousFont);
        DeleteObject(font);
        return pixels;
    }
    std::vector<COLORREF> Surface() const {
        std::vector<COLORREF> pixels;
        for (int y = 0; y < m_height; ++y)
            for (int x = 0; x < m_width; ++x) pixels.push_back(At(x, y));
        return pixels;
    }
    // The distance from one line or column to the next. The internal leading counts twice, as
    // tmHeight already contains it: a height of 16 with a leading of 3 and a spacing of 0 gives
    // 19.
    int Advance() const {
        const TEXTMETRICA& metrics = m_text.m_font.m_metrics;
        return metrics.tmHeight + metrics.tmInternalLeading + m_text.m_font.m_lineSpacing;
    }
    // Width in pixels of one unbroken run. It makes its own font, so it works before any Layout
    // and leaves m_metrics filled.
    int TextWidth(const std::string& text) {
        HFONT font = nullptr;
        m_text.m_font.MakeFont(m_dc, &font);
        HGDIOBJ previous = SelectObject(m_dc, font);
        SIZE size = {0, 0};
        GetTextExtentPoint32A(m_dc, text.data(), static_cast<int>(text.size()), &size);
        SelectObject(m_dc, previous);
        DeleteObject(font);
        return size.cx;
    }
    // The bounding box of the pixels that are not white.
    Box PaintedBox() const {
        // The box starts inside out, so the first painted pixel sets all four edges. On a white
        // surface right stays -1, which tests check before they trust the other edges.
        Box box = {m_width, m_height, -1, -1};
        for (int y = 0; y < m_height; ++y)
            for (int x = 0; x < m_width; ++x)
                if (At(x, y) != kWhite) {
                    box.left = std::min(box.left, x);
                    box.top = std::min(box.top, y);
                    box.right = std::max(box.right, x);
                    box.bottom = std::max(box.bottom, y);
                }
        return box;
    }

    // Whether the band of the surface (inside the box) shows exactly `run`
    // drawn at the surface point (x, y), as the layout draws a line or column.
    bool ShowsRun(const std::string& run, RECT band, int x, int y) {
        int width = band.right - band.left, height = band.bottom - band.top;
        // The canvas is only as large as the band, so the run's position is shifted by the band's
        // corner. A column's x may equal the band's right edge, because a vertical run hangs to
        // the left of its point.
        vptest::Canvas canvas(width, height, kWhite);
        HDC dc = canvas.Dc();
        HFONT font = nullptr;
        m_text.m_font.MakeFont(dc, &font);
        HGDIOBJ previous = SelectObject(dc, font);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, kInk);
        RECT clip = {0, 0, width, height};
        ExtTextOutA(dc, x - band.left, y - band.top, ETO_CLIPPED, &clip, run.data(), static_cast<UINT>(run.size()),
                    nullptr);
        // The first differing pixel ends both loops. An empty run draws nothing and so matches
        // only a band that is all white.
        bool same = true;
        for (int j = 0; j < height && same; ++j)
            for (int i = 0; i < width && same; ++i) same = GetPixel(dc, i, j) == At(band.left + i, band.top + j);
        SelectObject(dc, previous);
        DeleteObject(font);
        return same;
    }

    CTextAttr m_text;
};

TEST_F(TextLayoutTest, LineBreaksEndLinesEarly) {
    struct Case {
        std::string text;
        std::vector<std::string> lines;  // "" is an empty line
    } cases[] = {{"A\r\nB", {"A", "B"}}, {"A\n\nB", {"A", "", "B"}}, {"A\rB", {"A", "B"}}};
    RECT box = {100, 100, 400, 300};
    for (const Case& c : cases) {
        ClearSurface();
        Layout(c.text, box);
        std::vector<TextRun> runs;
        // An empty line draws nothing but still takes its advance: the "B" of "A\n\nB" stands two
        // advances below the "A".
        for (size_t i = 0; i < c.lines.size(); ++i) runs.push_back({100, 100 + static_cast<int>(i) * Advance(), c.lines[i]});
        EXPECT_EQ(Surface(), Reference(runs, box)) << c.text;
        // Two blank pictures would also be equal, so something must have been painted.
        EXPECT_GT(PaintedCount(), 0);
    }
}

// The letters have to be thin enough for 16 of them to fit the width of six wide characters. Only
// then does the byte limit, and not the box, end the second line.
TEST_F(TextLayoutTest, NextLineMeasuresAtMostFourThirdsOfTheLastFit) {
    const std::string wide = "漢字漢字漢字";  // six double-byte characters, 12 bytes
    const std::string narrow(30, 'i');
    // One spare pixel lets the wide run fit whether the layout's width test includes the limit or
    // not.
    int width = TextWidth(wide) + 1;
    RECT box = {50, 50, 50 + width, 400};
    Layout(wide + narrow, box);
    int advance = Advance();
    // 12 bytes fit, so the second line takes at most 16 bytes, the third the 14 left.
    std::vector<TextRun> runs = {{50, 50, wide}, {50, 50 + advance, narrow.substr(0, 16)},
                             {50, 50 + 2 * advance, narrow.substr(16)}};
    EXPECT_EQ(Surface(), Reference(runs, box));
}

TEST_F(TextLayoutTest, LinesNeverSplitADoubleByteCharacter) {
    struct Case {
        std::string text;
        int vertical;
        int minSpan, maxSpan;  // the box's width, or height for columns
    };
    // For example, after a first line of "WWWW" (4 bytes) the limit is 16 / 3, rounded down to 5
    // bytes. That is two kana and the lead byte of a third, which must move to the next line
    // whole.
    std::vector<Case> cases = {
        // Wide and narrow characters mixed, so that the four-thirds limit of
        // a line can end between the bytes of a double-byte character.
        {std::string("WWWW") + "あいうえおかきく", 0, 50, 58},
        {std::string("WWWW") + "あいうえおかきく", 1, 50, 58},
    };
    // A first line of one byte limits the next to one byte, which is the
    // lead byte of a character that fits the box on its own.
    const int w = TextWidth("W"), a = TextWidth("あ");
    // The narrowest box below is as wide as the kana, and the "W" must fit it too.
    ASSERT_LE(w, a);
    // At the widest span, w + a - 1, "W" and the kana together are still one pixel too wide, so
    // the first line is "W" alone over the whole range.
    cases.push_back({std::string("W") + "あいう", 0, a, w + a - 1});
    for (const Case& c : cases) {
        // Reset sets the direction for the case; the ink is set again after it so that the colour
        // does not depend on what Reset leaves.
        m_text.m_font.Reset(c.vertical);
        m_text.m_font.m_textColor = kInk;
        for (int span = c.minSpan; span <= c.maxSpan; ++span) {
            SCOPED_TRACE("case " + std::to_string(&c - cases.data()) + " in a box of " + std::to_string(span));
            ClearSurface();
            // The span is the measure along the text: the width for lines, the height for columns.
            // The other side is roomy.
            RECT box = c.vertical ? RECT{40, 40, 400, 40 + span} : RECT{40, 40, 40 + span, 400};
            Layout(c.text, box);
            // Read the lines back from the pixels: each band must show a run
            // of whole characters, and the runs must add up to the text.
            std::string joined;
            size_t done = 0;
            for (int line = 0; done < c.text.size(); ++line) {
                // Columns go from right to left: column 0 has its right edge at box.right, and
                // each further one lies an advance to the left.
                int x = c.vertical ? box.right - line * Advance() : box.left;
                int y = c.vertical ? box.top : box.top + line * Advance();
                // The last band is cut at the box, so a partly visible line is compared only where
                // it can show.
                RECT band = c.vertical ? RECT{std::max<int>(box.left, x - Advance()), box.top, x, box.bottom}
                                       : RECT{box.left, y, box.right, std::min<int>(box.bottom, y + Advance())};
                // The box is used up with text still left over. The joined text is then too short
                // and the comparison after the loop fails.
                if (band.right <= band.left || band.bottom <= band.top) {
                    break;
                }
                size_t end = done;
                // The empty run comes first, so a band left white counts as an empty line and uses
                // up no bytes.
                bool found = ShowsRun("", band, x, y);
                while (!found && end < c.text.size()) {
                    // Candidates grow by whole characters only. A line that ended between two
                    // bytes would match none of them and be reported below.
                    end += IsDBCSLeadByte(static_cast<BYTE>(c.text[end])) ? 2 : 1;
                    found = ShowsRun(c.text.substr(done, end - done), band, x, y);
                }
                if (!found) {
                    ADD_FAILURE() << "line " << line << " is no run of whole characters from byte " << done;
                    break;
                }
                joined += c.text.substr(done, end - done);
                done = end;
            }
            EXPECT_EQ(joined, c.text);
        }
    }
}

// Three pixels cannot hold a character of this font. The layout has to come to an end and may not
// leave even a clipped part of a glyph.
TEST_F(TextLayoutTest, BoxNarrowerThanOneCharacterDrawsNothing) {
    Layout("漢字とtext", RECT{100, 100, 103, 400});
    EXPECT_EQ(PaintedCount(), 0);
}

// Boxes that a drawing file can give (the render fuzzer's findings): too
// narrow for the first character and billions of pixels long, horizontal
// and vertical, with an outline pushed past the edge of int's range. The
// layout ends after the first empty line and paints nothing.
TEST_F(TextLayoutTest, BoxTooNarrowForAnyCharacterEndsAfterItsFirstEmptyLine) {
    struct Case {
        int vertical;
        RECT box;
        int marginLeft, marginTop, marginBottom;
    } cases[] = {
        {0, RECT{100, 100, 103, 400}, 0, 0, -2125202694},
        {0, RECT{100, 100, 54, 150}, -4, -2147396614, -4},
        {1, RECT{100, 100, 400, 103}, -1637982600, 0, 0},
        {1, RECT{INT_MIN + 2, 0, 100, 3}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        ClearSurface();
        m_text.m_font.Reset(c.vertical);
        m_text.m_font.m_textColor = kInk;
        m_text.m_font.m_outline = 1;
        m_text.m_marginLeft = c.marginLeft;
        m_text.m_marginTop = c.marginTop;
        m_text.m_marginBottom = c.marginBottom;
        Layout("W", c.box);
        EXPECT_EQ(PaintedCount(), 0) << c.vertical << " " << c.box.left;
    }
}

// The margins turn the box into 105 to 214 across (100 + 5, 220 - 6) and 104 to 143 down (100 + 4,
// 150 - 7), with the right and bottom edges exclusive.
TEST_F(TextLayoutTest, GlyphsStayInsideTheInnerRectangleAndTheTextIsCutAtItsBottom) {
    m_text.m_marginLeft = 5;
    m_text.m_marginTop = 4;
    m_text.m_marginRight = 6;
    m_text.m_marginBottom = 7;
    std::string text;
    // Far more lines than the 39 pixels of inner height can take.
    for (int i = 0; i < 20; ++i) text += "文字の行\r\n";
    RECT box = {100, 100, 220, 150};
    Layout(text, box);
    Box painted = PaintedBox();
    ASSERT_GE(painted.right, 0);
    EXPECT_GE(painted.left, 105);
    EXPECT_GE(painted.top, 104);
    EXPECT_LT(painted.right, 214);
    EXPECT_LT(painted.bottom, 143);
    // The lines that were drawn are the first ones, in their places.
    std::vector<TextRun> runs;
    // A run that starts exactly at 143 is clipped away whole, so including it changes nothing.
    for (int y = 104; y <= 143; y += Advance()) runs.push_back({105, y, "文字の行"});
    EXPECT_EQ(Surface(), Reference(runs, RECT{105, 104, 214, 143}));
}

TEST_F(TextLayoutTest, OutlineIsAOnePixelHaloInItsColour) {
    RECT all = {0, 0, m_width, m_height};
    // A ground that is neither ink nor halo tells the white outline apart from pixels nobody
    // painted.
    FillSolidRect(m_dc, all, kGround);
    m_text.m_font.m_outline = 1;
    m_text.m_font.m_outlineColor = kHalo;
    Layout("縁取り", RECT{100, 100, 300, 200});
    int ink = 0, halo = 0;
    // The scan goes one pixel beyond the box on each side, so a halo that spills over the edge is
    // examined too.
    for (int y = 99; y < 201; ++y) {
        for (int x = 99; x < 301; ++x) {
            COLORREF c = At(x, y);
            if (c == kInk) {
                ++ink;
            } else if (c == kHalo) {
                ++halo;
                // Every halo pixel touches a glyph pixel.
                bool touches = false;
                // The eight neighbours include the diagonal ones, so a halo pixel at a glyph's
                // corner passes.
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) touches |= At(x + dx, y + dy) == kInk;
                EXPECT_TRUE(touches) << x << "," << y;
            } else {
                // Any fourth colour fails, so smoothed glyph edges would show up here.
                EXPECT_EQ(c, kGround) << x << "," << y;
            }
        }
    }
    EXPECT_GT(ink, 20);
    EXPECT_GT(halo, ink / 2);
}

TEST_F(TextLayoutTest, VerticalFirstColumnHangsLeftOfTheInnerRightEdge) {
    m_text.m_font.Reset(1);
    m_text.m_font.m_textColor = kInk;
    RECT box = {100, 100, 300, 300};
    Layout("縦書きの文", box);
    Box painted = PaintedBox();
    ASSERT_GE(painted.right, 0);
    EXPECT_LT(painted.right, 300);
    // The column may reach at most one pixel beyond a single advance from the right edge.
    EXPECT_GT(painted.left, 300 - Advance() - 2);
    EXPECT_GE(painted.top, 100);
    // Five characters run downward: the column is taller than wide.
    EXPECT_GT(painted.bottom - painted.top, 3 * (painted.right - painted.left));
}

TEST_F(TextLayoutTest, TextLineFollowsItsSegmentsAngle) {
    struct Case {
        // Surface y grows downward, so the three cases run to the right, up and down.
        POINT from, to;
        bool horizontal;
    } cases[] = {{{100, 300}, {400, 300}, true}, {{300, 400}, {300, 100}, false}, {{300, 100}, {300, 400}, false}};
    for (const Case& c : cases) {
        ClearSurface();
        HFONT font = nullptr;
        ASSERT_TRUE(m_text.m_font.MakeFont(m_dc, &font));
        POINT points[2] = {c.from, c.to};
        m_text.m_font.DrawTextAlongPath(m_dc, font, CString("ABCDEF"), points, 2);
        DeleteObject(font);
        Box painted = PaintedBox();
        int wide = painted.right - painted.left, tall = painted.bottom - painted.top;
        if (c.horizontal) {
            EXPECT_GT(wide, 2 * tall);
            EXPECT_LE(painted.bottom, 300 + 4);  // glyphs stand on the baseline
        } else {
            EXPECT_GT(tall, 2 * wide);
            // The text begins at the first point, so that point bounds it below when it climbs and
            // above when it descends, with one pixel of slack.
            bool upward = c.to.y < c.from.y;
            if (upward) {
                EXPECT_LE(painted.bottom, c.from.y + 1);
            } else {
                EXPECT_GE(painted.top, c.from.y - 1);
            }
        }
    }
}

// The path is 30 pixels long and the text 20 letters. The letter that crosses the end is still
// drawn, so the paint reaches 130 but stays within two letter widths of it.
TEST_F(TextLayoutTest, TextLongerThanItsPathStopsAfterTheCharacterThatRunsPast) {
    HFONT font = nullptr;
    ASSERT_TRUE(m_text.m_font.MakeFont(m_dc, &font));
    POINT points[2] = {{100, 200}, {130, 200}};
    m_text.m_font.DrawTextAlongPath(m_dc, font, CString("MMMMMMMMMMMMMMMMMMMM"), points, 2);
    DeleteObject(font);
    int m = TextWidth("M");
    Box painted = PaintedBox();
    EXPECT_LT(painted.right, 130 + 2 * m);
    EXPECT_GE(painted.right, 130);
}

TEST_F(TextLayoutTest, TrailingLeadByteIsOneCharacter) {
    // In code page 932 the byte 0x82 opens a double-byte character, and here no second byte
    // follows. Stepping two bytes for it would pass the end of the text.
    std::string text = std::string("AB") + static_cast<char>(0x82);
    Layout(text, RECT{100, 100, 300, 200});
    EXPECT_GT(PaintedCount(), 0);
    HFONT font = nullptr;
    ASSERT_TRUE(m_text.m_font.MakeFont(m_dc, &font));
    POINT points[2] = {{100, 300}, {400, 300}};
    // The walk along a path has to stop at the same cut-off byte; the ink check above covers the
    // box only.
    m_text.m_font.DrawTextAlongPath(m_dc, font, CString(text), points, 2);
    DeleteObject(font);
}

TEST_F(TextLayoutTest, MakeFontFillsTheMetricsOfTheSize) {
    HFONT font = nullptr;
    ASSERT_TRUE(m_text.m_font.MakeFont(m_dc, &font));
    DeleteObject(font);
    const TEXTMETRICA& metrics = m_text.m_font.m_metrics;
    // Height less internal leading is the em height: 10 * 96 / 72 is 13.3, which gives 13 pixels.
    EXPECT_EQ(metrics.tmHeight - metrics.tmInternalLeading, 13);  // 10 pt at 96 dpi
    EXPECT_EQ(metrics.tmAscent + metrics.tmDescent, metrics.tmHeight);
}


// Found by the text layout fuzzer: a box with no room across for one
// character but billions of pixels along the lines was stepped through one
// empty line at a time. It draws nothing and ends at once, in either layout.
TEST_F(TextLayoutTest, BoxWithNoRoomForACharacterEndsAtOnce) {
    const RECT boxes[2] = {{10, -2000000000, 10, 2000000000}, {-2000000000, 10, 2000000000, 10}};
    for (int vertical = 0; vertical < 2; ++vertical) {
        m_text.m_font.Reset(vertical);
        m_text.m_font.m_textColor = kInk;
        Layout("ABC\r\nDEF", boxes[vertical]);
        EXPECT_EQ(Surface(), Reference({}, boxes[vertical])) << vertical;
    }
}

// Found by the text layout fuzzer: a segment running out to the far end of
// int's range took its angle from an int difference that overflowed and so
// turned the other way. Its text now runs as along a short segment of the
// same direction.
TEST_F(TextLayoutTest, SegmentAcrossIntsRangeTurnsItsTextAsAShortOne) {
    HFONT font = nullptr;
    ASSERT_TRUE(m_text.m_font.MakeFont(m_dc, &font));
    const POINT far[2] = {{60, 100}, {60, -2147483000}};
    const POINT near[2] = {{60, 100}, {60, -1000}};
    m_text.m_font.DrawTextAlongPath(m_dc, font, CString("ABC"), far, 2);
    std::vector<COLORREF> alongFar = Surface();
    ClearSurface();
    m_text.m_font.DrawTextAlongPath(m_dc, font, CString("ABC"), near, 2);
    DeleteObject(font);
    EXPECT_EQ(alongFar, Surface());
    EXPECT_NE(PaintedBox().right, PaintedBox().left);
}

// A stored face longer than the font's face field (31 bytes) is cut after a
// whole character: a lead byte left at the end made a face no font has.
TEST_F(TextLayoutTest, ALongFaceIsCutAfterAWholeCharacter) {
    struct Case {
        const char* face;
        const char* kept;
    } const cases[] = {
        {"表示用の長い書体名前その一二三四", "表示用の長い書体名前その一二三"},
        {"a表示用の長い書体名前その一二三四", "a表示用の長い書体名前その一二三"},
        {"abcdefghijklmnopqrstuvwxyz0123456789", "abcdefghijklmnopqrstuvwxyz01234"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.face);
        for (BOOL vertical : {FALSE, TRUE}) {
            m_text.m_font.m_face = c.face;
            m_text.m_font.m_vertical = vertical;
            HFONT font = nullptr;
            ASSERT_TRUE(m_text.m_font.MakeFont(m_dc, &font));
            LOGFONTA log{};
            ASSERT_EQ(GetObjectA(font, sizeof log, &log), static_cast<int>(sizeof log));
            EXPECT_STREQ(log.lfFaceName, c.kept);
            DeleteObject(font);
        }
    }
}
