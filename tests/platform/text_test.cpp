// Fonts and text on the screen surface: metrics of the IPA faces, CP932
// measuring, glyph pixels, alignment, escapement and the vertical faces.
// The sources are compiled to code page 932, so literals are CP932 bytes.
#include <windows.h>

#include "raster_canvas.h"

#include <gtest/gtest.h>
#include <vplatform/screen.h>
#include <vplatform/system.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The paper, ink and background colours differ from one another, so Ink() can tell them apart by
// exact comparison.
constexpr COLORREF kPaper = RGB(255, 255, 255);
constexpr COLORREF kInk = RGB(200, 0, 0);
constexpr COLORREF kBack = RGB(0, 0, 200);
// The part of the screen that Clear() wipes and Ink() scans. A test has to draw inside it for its
// pixels to be seen.
const RECT kArea{0, 0, 400, 300};

// Starts turned inside out, left and top huge and right and bottom at -1, so that the first pixel
// sets all four edges through min and max.
struct InkBox {
    int m_left = 1 << 30, m_top = 1 << 30, m_right = -1, m_bottom = -1;  // right, bottom excluded
    int m_count = 0;
    // With no ink the edges still hold their starting values and the difference would be a large
    // negative number, so the count decides first.
    int Width() const { return m_count ? m_right - m_left : 0; }
    int Height() const { return m_count ? m_bottom - m_top : 0; }
};

// The two lead ranges of CP932. 0x82, which begins "あ", is in the first; 0xB1, a half-width
// katakana, lies between them and is a single byte. The cast is needed because char may be signed,
// and 0x82 would then compare as a negative number.
bool IsLeadByte(char c) {
    auto byte = static_cast<unsigned char>(c);
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

// A negative height asks for the size of the em, a positive one for the height of the whole cell.
LOGFONTA MakeLogFont(const char* face, LONG height) {
    LOGFONTA log{};
    log.lfHeight = height;
    log.lfWeight = FW_NORMAL;
    log.lfCharSet = SHIFTJIS_CHARSET;
    // Copies at most LF_FACESIZE - 1 bytes. The structure was zeroed before, so the last byte ends
    // even a name that was cut.
    std::strncpy(log.lfFaceName, face, LF_FACESIZE - 1);
    return log;
}

// Draws with GDI on the screen's DC and reads the result back pixel by pixel through
// vp::GetScreenPixel.
class TextTest : public ::testing::Test {
protected:
    void SetUp() override {
        vp::SetScreenSize(640, 480);
        m_dc = GetDC(nullptr);
        ASSERT_NE(m_dc, nullptr);
        // Kept so that TearDown can take the last test font out of the DC.
        m_original = GetCurrentObject(m_dc, OBJ_FONT);
        SetTextColor(m_dc, kInk);
        SetBkMode(m_dc, TRANSPARENT);
        Clear();
    }
    void TearDown() override {
        // Comes first because a font must not be deleted while it is selected into a DC.
        SelectObject(m_dc, m_original);
        for (HFONT font : m_fonts) {
            EXPECT_TRUE(DeleteObject(font));
        }
        ReleaseDC(nullptr, m_dc);
    }

    // Creates a font and leaves it selected until the next Use(). The fixture owns it and deletes
    // it in TearDown, so callers must not delete the handle they get.
    HFONT Use(const LOGFONTA& log) {
        HFONT font = CreateFontIndirectA(&log);
        EXPECT_NE(font, nullptr) << log.lfFaceName;
        if (font) {
            m_fonts.push_back(font);
            SelectObject(m_dc, font);
        }
        return font;
    }
    HFONT Use(const char* face, LONG height) { return Use(MakeLogFont(face, height)); }

    // ETO_OPAQUE fills the rectangle with the background colour whatever the background mode is,
    // and a length of 0 draws no glyph. The colour is put back because some tests have set kBack
    // before they clear.
    void Clear() {
        COLORREF previous = SetBkColor(m_dc, kPaper);
        ExtTextOutA(m_dc, 0, 0, ETO_OPAQUE, &kArea, "", 0, nullptr);
        SetBkColor(m_dc, previous);
    }

    // Every pixel of the area that is not paper; each must be exactly
    // one of the allowed colours.
    InkBox Ink(COLORREF colour = kInk, std::vector<COLORREF> allowed = {kInk}) {
        InkBox box;
        for (int y = kArea.top; y < kArea.bottom; ++y) {
            for (int x = kArea.left; x < kArea.right; ++x) {
                COLORREF pixel = vp::GetScreenPixel(x, y);
                if (pixel == kPaper) {
                    continue;
                }
                // Glyphs with smoothed edges would fail here, since their blended pixels are
                // neither paper nor an allowed colour.
                EXPECT_NE(std::find(allowed.begin(), allowed.end(), pixel), allowed.end())
                    << "stray colour " << std::hex << pixel << " at " << std::dec << x << "," << y;
                // The other allowed colours pass but are not measured: Ink(kBack, {kInk, kBack})
                // gives the box of the background alone.
                if (pixel != colour) {
                    continue;
                }
                box.m_left = std::min(box.m_left, x);
                box.m_top = std::min(box.m_top, y);
                box.m_right = std::max(box.m_right, x + 1);
                box.m_bottom = std::max(box.m_bottom, y + 1);
                ++box.m_count;
            }
        }
        return box;
    }

    // Clears first, so the box belongs to this text alone. What (x, y) means depends on the
    // alignment and escapement in force.
    InkBox Draw(const std::string& text, int x, int y) {
        Clear();
        EXPECT_TRUE(TextOutA(m_dc, x, y, text.data(), static_cast<int>(text.size())));
        return Ink();
    }

    // cx runs along the text even when the font is turned, so for a column drawn downward it is a
    // vertical distance.
    SIZE Extent(const std::string& text) {
        SIZE size{};
        EXPECT_TRUE(GetTextExtentPoint32A(m_dc, text.data(), static_cast<int>(text.size()), &size));
        return size;
    }

    TEXTMETRICA Metrics() {
        TEXTMETRICA tm{};
        EXPECT_TRUE(GetTextMetricsA(m_dc, &tm));
        return tm;
    }

    HDC m_dc = nullptr;
    HGDIOBJ m_original = nullptr;
    std::vector<HFONT> m_fonts;
};

const char* const kJapaneseFaces[] = {"ＭＳ Ｐ明朝", "ＭＳ Ｐゴシック", "ＭＳ ゴシック"};

// ---- fonts and metrics ----

TEST_F(TextTest, JapaneseFacesHaveConsistentMetricsAtThirteenPixels) {
    for (const char* face : kJapaneseFaces) {
        SCOPED_TRACE(face);
        Use(face, -13);
        TEXTMETRICA tm = Metrics();
        EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
        // Internal leading is the part of the cell that goes beyond the em, so the height less the
        // leading gives back the 13 that was asked for.
        EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, 13);
        EXPECT_GT(tm.tmAscent, tm.tmDescent);
        EXPECT_GE(tm.tmInternalLeading, 0);
        EXPECT_GT(tm.tmAveCharWidth, 0);
        EXPECT_GE(tm.tmMaxCharWidth, tm.tmAveCharWidth);
        EXPECT_EQ(tm.tmCharSet, SHIFTJIS_CHARSET);
        EXPECT_EQ(tm.tmWeight, FW_NORMAL);
        // The glyphs really are at a 13-pixel em: a kanji is one em wide.
        EXPECT_EQ(Extent("一").cx, 13);
        EXPECT_EQ(Extent("一").cy, tm.tmHeight);
    }
}

TEST_F(TextTest, HeightSignChoosesCellOrCharacterHeight) {
    struct Case {
        LONG m_height;
        int m_cell;  // expected tmHeight, or 0 for "em = -height"
    } const cases[] = {{20, 20}, {33, 33}, {0, 16}, {-20, 0}};
    // 20 and 33 set the cell height directly. 0 leaves the choice to the system, which is a cell
    // of 16 here. -20 sets the em, so the cell may be taller and only height less leading can be
    // compared.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_height);
        Use("ＭＳ Ｐゴシック", c.m_height);
        TEXTMETRICA tm = Metrics();
        if (c.m_cell) {
            EXPECT_EQ(tm.tmHeight, c.m_cell);
        } else {
            EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, -c.m_height);
        }
        EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
    }
}

TEST_F(TextTest, FaceNameAndLogFontComeBackAsGiven) {
    // The leading @ asks for the vertical variant of the face, and the name must keep it on the
    // way back.
    LOGFONTA log = MakeLogFont("@ＭＳ ゴシック", -15);
    log.lfEscapement = 2700;
    log.lfUnderline = 1;
    HFONT font = Use(log);
    LOGFONTA back{};
    // GetObjectA answers the number of bytes it copied, so this also shows that the whole
    // structure came back.
    ASSERT_EQ(GetObjectA(font, sizeof back, &back), static_cast<int>(sizeof back));
    // Compares the unused bytes behind the face name too. That works because both structures start
    // out zeroed.
    EXPECT_EQ(std::memcmp(&back, &log, sizeof log), 0);
    EXPECT_EQ(GetObjectType(font), static_cast<DWORD>(OBJ_FONT));
    char face[LF_FACESIZE] = {};
    EXPECT_GT(GetTextFaceA(m_dc, sizeof face, face), 0);
    EXPECT_STREQ(face, "@ＭＳ ゴシック");
    EXPECT_EQ(Metrics().tmUnderlined, 1);
}

TEST_F(TextTest, UnknownFaceFallsBackToAnInstalledFont) {
    Use("NoSuchFaceAnywhere", -16);
    TEXTMETRICA tm = Metrics();
    EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, 16);
    // The substitute must have glyphs to draw, not just metrics.
    EXPECT_GT(Draw("Fallback", 10, 10).m_count, 0);
}

TEST_F(TextTest, BoldInksMoreThanRegular) {
    Use("ＭＳ ゴシック", -20);
    int regular = Draw("Bold", 10, 10).m_count;
    LOGFONTA log = MakeLogFont("ＭＳ ゴシック", -20);
    log.lfWeight = FW_BOLD;
    Use(log);
    EXPECT_EQ(Metrics().tmWeight, FW_BOLD);
    // Bold has to add more than a fifth: from 200 pixels, say, to over 240. A few stray pixels do
    // not pass for a heavier weight.
    EXPECT_GT(Draw("Bold", 10, 10).m_count, regular + regular / 5);
}

// ---- measuring ----

TEST_F(TextTest, AsciiExtentIsTheSumOfItsAdvances) {
    Use("ＭＳ Ｐゴシック", -16);
    const std::string text = "Wide iiii";
    int sum = 0;
    for (char c : text) {
        sum += Extent(std::string(1, c)).cx;
    }
    // The equality holds only if no pair of letters is moved closer together, so kerning would
    // break it.
    EXPECT_EQ(Extent(text).cx, sum);
    EXPECT_GT(Extent("WWWW").cx, Extent("iiii").cx);  // proportional
    int fit = 0;
    std::vector<int> extents(text.size());
    SIZE size{};
    // 10000 is far wider than the text, so all nine bytes fit and the last running extent must
    // equal the total.
    ASSERT_TRUE(GetTextExtentExPointA(m_dc, text.data(), static_cast<int>(text.size()), 10000, &fit, extents.data(),
                                      &size));
    EXPECT_EQ(fit, static_cast<int>(text.size()));
    EXPECT_EQ(extents.back(), sum);
    EXPECT_EQ(size.cx, sum);
}

TEST_F(TextTest, CharacterExtraReturnsPreviousAndWidensEachCharacter) {
    Use("ＭＳ Ｐゴシック", -16);
    const std::string text = "Aあ1";  // three characters, four bytes
    int plain = Extent(text).cx;
    // The setter answers the previous value: 0 at the start, then the 3 set here.
    EXPECT_EQ(SetTextCharacterExtra(m_dc, 3), 0);
    EXPECT_EQ(SetTextCharacterExtra(m_dc, 5), 3);
    EXPECT_EQ(GetTextCharacterExtra(m_dc), 5);
    // The extra is added per character, not per byte: 3 * 5 = 15 here, where counting bytes would
    // give 20.
    EXPECT_EQ(Extent(text).cx, plain + 3 * 5);
}

TEST_F(TextTest, ExtentExPointNeverSplitsADoubleByteCharacter) {
    Use("ＭＳ ゴシック", -14);
    const int half = Extent("A").cx;
    const int full = Extent("あ").cx;
    ASSERT_GT(full, half);
    struct Case {
        const char* m_text;
        int m_maxExtent;
        int m_fit;  // bytes
    } const cases[] = {
        {"Aあ", half + full - 1, 1}, {"Aあ", half + full, 3},     {"ああ", full + full / 2, 2},
        {"ああ", full - 1, 0},       {"ああA", 2 * full + half, 5}, {"AAA", 2 * half, 2},
        {"あA\x82", 10000, 4},       {"", 5, 0},
    };
    // "Aあ" with one pixel too few fits one byte, and with that pixel added three; two would split
    // "あ". "ああ" in one and a half widths stops after two bytes. The lone lead byte at the end of
    // "あA\x82" counts as a character of its own, which makes 2 + 1 + 1 = 4.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.m_text) + " in " + std::to_string(c.m_maxExtent));
        int length = static_cast<int>(std::strlen(c.m_text));
        int fit = -1;
        // One slot more than the text has bytes, filled with -1, so there is an entry behind the
        // last one that fits even when the whole text does.
        std::vector<int> extents(length + 1, -1);
        SIZE size{};
        ASSERT_TRUE(GetTextExtentExPointA(m_dc, c.m_text, length, c.m_maxExtent, &fit, extents.data(), &size));
        EXPECT_EQ(fit, c.m_fit);
        // size measures the whole string, also where only part of it fits the limit.
        EXPECT_EQ(size.cx, Extent(c.m_text).cx);
        // Both bytes of a double-byte character end at the same extent.
        for (int i = 0; i + 1 < fit; ++i) {
            if (IsLeadByte(c.m_text[i])) {
                EXPECT_EQ(extents[i], extents[i + 1]);
                // Steps over the trail byte, which might otherwise be taken for a lead byte, as
                // the values of the two overlap.
                ++i;
            }
        }
        if (fit > 0) {
            // fit counts bytes, so the extent of the last byte that fits is at fit - 1.
            EXPECT_LE(extents[fit - 1], c.m_maxExtent);
        }
        EXPECT_EQ(extents[fit], -1) << "an extent written past the bytes that fit";
    }
}

TEST_F(TextTest, TrailingLeadByteIsOneCharacterAndNothingPastLengthIsRead) {
    Use("ＭＳ ゴシック", -14);
    // The byte after the length would complete "あ" if it were read.
    const char text[] = "A\x82\xA0";
    const char alone[] = "A\x82";
    SIZE bounded{}, terminated{};
    // A length of 2 ends between the two bytes of "あ". The result must equal that of the other
    // array, where a terminator follows the lead byte instead.
    ASSERT_TRUE(GetTextExtentPoint32A(m_dc, text, 2, &bounded));
    ASSERT_TRUE(GetTextExtentPoint32A(m_dc, alone, 2, &terminated));
    EXPECT_EQ(bounded.cx, terminated.cx);
    int fit = 0;
    int extents[2] = {};
    SIZE size{};
    ASSERT_TRUE(GetTextExtentExPointA(m_dc, text, 2, 10000, &fit, extents, &size));
    EXPECT_EQ(fit, 2);
    EXPECT_LT(extents[0], extents[1]) << "the lead byte is a character of its own";
    EXPECT_TRUE(TextOutA(m_dc, 10, 10, text, 2));
}

TEST_F(TextTest, LeadBytesAreThoseThatBeginADoubleByteCharacter) {
    // The first bytes of double-byte literals, from both lead ranges.
    for (const char* wide : {"\x81\x40", "あ", "ア", "漢", "痰", "\xFC\x4B"}) {
        EXPECT_TRUE(IsDBCSLeadByte(static_cast<BYTE>(wide[0]))) << static_cast<int>(static_cast<BYTE>(wide[0]));
    }
    // ASCII ("A", "\"), trail bytes, half-width katakana and the unused ends.
    for (int single : {0x00, 0x41, 0x5C, 0x7F, 0x80, 0xA0, 0xB1, 0xDF, 0xFD, 0xFF}) {
        EXPECT_FALSE(IsDBCSLeadByte(static_cast<BYTE>(single))) << single;
    }
    // Over the 256 byte values, code page 932 by number and the active code page must both agree
    // with IsDBCSLeadByte. 1252 is a single-byte code page and has no lead bytes.
    for (int byte = 0; byte < 256; ++byte) {
        auto b = static_cast<BYTE>(byte);
        EXPECT_EQ(IsDBCSLeadByteEx(932, b), IsDBCSLeadByte(b)) << byte;
        EXPECT_EQ(IsDBCSLeadByteEx(CP_ACP, b), IsDBCSLeadByte(b)) << byte;
        EXPECT_FALSE(IsDBCSLeadByteEx(1252, b)) << byte;
    }
    // The lead range of code page 936 goes up to 0xFE, that of 932 ends at 0xFC, so this byte
    // tells the two tables apart.
    EXPECT_TRUE(IsDBCSLeadByteEx(936, 0xFE));
    EXPECT_FALSE(IsDBCSLeadByteEx(932, 0xFE));
}

// ---- drawing ----

TEST_F(TextTest, ClippedTextStaysInsideTheRectangleInExactColours) {
    Use("ＭＳ ゴシック", -24);
    // The leading space leaves the background bare at the clip's left edge.
    const std::string text = " ■■■";
    SIZE size = Extent(text);
    // Begins 10 right and 5 below the text's origin and has half its size, so the text is cut on
    // all four sides. A text 84 wide, for example, covers 20 to 104 and the clip 30 to 72.
    const RECT clip{30, 25, 30 + size.cx / 2, 25 + size.cy / 2};
    struct Case {
        int m_mode;
        bool m_background;
    } const cases[] = {{TRANSPARENT, false}, {OPAQUE, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_mode);
        Clear();
        SetBkMode(m_dc, c.m_mode);
        SetBkColor(m_dc, kBack);
        ASSERT_TRUE(ExtTextOutA(m_dc, 20, 20, ETO_CLIPPED, &clip, text.data(), static_cast<UINT>(text.size()), nullptr));
        InkBox ink = Ink(kInk, {kInk, kBack});
        ASSERT_GT(ink.m_count, 0);
        EXPECT_GE(ink.m_left, clip.left);
        EXPECT_GE(ink.m_top, clip.top);
        EXPECT_LE(ink.m_right, clip.right);
        EXPECT_LE(ink.m_bottom, clip.bottom);
        // A second scan of the same picture, this time measuring the background. Both colours stay
        // allowed, and a third one would be reported.
        InkBox back = Ink(kBack, {kInk, kBack});
        EXPECT_EQ(back.m_count > 0, c.m_background);
        if (c.m_background) {
            // The bare space lets the left and top edges be demanded exactly. At the right and
            // bottom the ink of the blocks may cover the background, so these are just upper
            // bounds.
            EXPECT_EQ(back.m_left, clip.left);
            EXPECT_EQ(back.m_top, clip.top);
            EXPECT_LE(back.m_right, clip.right);
            EXPECT_LE(back.m_bottom, clip.bottom);
        }
    }
}

TEST_F(TextTest, OpaqueModeFillsExactlyTheTextCell) {
    Use("ＭＳ Ｐゴシック", -16);
    SetBkMode(m_dc, OPAQUE);
    SetBkColor(m_dc, kBack);
    const std::string text = "Cell";
    SIZE size = Extent(text);
    ASSERT_TRUE(TextOutA(m_dc, 40, 30, text.data(), static_cast<int>(text.size())));
    // The background box reaches the cell's edges even though glyphs lie on top, as one bare pixel
    // along an edge is enough to set it.
    InkBox back = Ink(kBack, {kInk, kBack});
    InkBox ink = Ink(kInk, {kInk, kBack});
    EXPECT_EQ(back.m_left, 40);
    EXPECT_EQ(back.m_top, 30);
    EXPECT_EQ(back.m_right, 40 + size.cx);
    EXPECT_EQ(back.m_bottom, 30 + size.cy);
    EXPECT_GT(ink.m_count, 0);
    // The ink is held to the cell as well, so nothing of the glyphs sticks out on the left or
    // below.
    EXPECT_GE(ink.m_left, 40);
    EXPECT_LE(ink.m_bottom, 30 + size.cy);
}

TEST_F(TextTest, BaselineAlignmentRaisesTheGlyphsByTheAscent) {
    Use("ＭＳ Ｐゴシック", -20);
    const int ascent = Metrics().tmAscent;
    InkBox top = Draw("Hg", 50, 100);
    // TA_TOP and TA_LEFT are both 0 and are a DC's default. For the same reason TA_LEFT leaves no
    // trace in the value read next.
    EXPECT_EQ(SetTextAlign(m_dc, TA_BASELINE | TA_LEFT), static_cast<UINT>(TA_TOP | TA_LEFT));
    EXPECT_EQ(GetTextAlign(m_dc), static_cast<UINT>(TA_BASELINE));
    InkBox baseline = Draw("Hg", 50, 100);
    ASSERT_GT(top.m_count, 0);
    // With top alignment y is the top of the cell, with baseline alignment the baseline itself.
    // The same y therefore puts the glyphs higher by the ascent, and x is not affected.
    EXPECT_EQ(top.m_top - baseline.m_top, ascent);
    EXPECT_EQ(top.m_left, baseline.m_left);
    // "H" sits on the baseline and "g" hangs below it.
    EXPECT_LT(baseline.m_top, 100);
    EXPECT_GT(baseline.m_bottom, 100);
}

TEST_F(TextTest, UnderlineRunsUnderTheWholeStringInTheTextColour) {
    LOGFONTA log = MakeLogFont("ＭＳ Ｐゴシック", -20);
    log.lfUnderline = 1;
    Use(log);
    // Puts the baseline at the y passed to Draw(), 60, so the underline can be looked for in the
    // rows of the descent just below it.
    SetTextAlign(m_dc, TA_BASELINE);
    // Narrow letters around a space: their own ink does not fill the width, so a box from 30 to 30
    // + cx has to come from the underline.
    const std::string text = "i i";
    SIZE size = Extent(text);
    InkBox ink = Draw(text, 30, 60);
    EXPECT_EQ(ink.m_left, 30);
    EXPECT_EQ(ink.m_right, 30 + size.cx);
    // Under the space, only the underline is inked, below the baseline.
    bool lineBelowSpace = false;
    // Half of cx is the middle of the string and so lies in the space between the two letters,
    // where no glyph can supply the ink.
    for (int y = 60; y < 60 + Metrics().tmDescent; ++y) {
        lineBelowSpace |= vp::GetScreenPixel(30 + size.cx / 2, y) == kInk;
    }
    EXPECT_TRUE(lineBelowSpace);
}

TEST_F(TextTest, EscapementTurnsTheBaseline) {
    struct Case {
        LONG m_escapement;
        bool m_vertical;  // the string's pixels spread vertically
        bool m_above;     // all of them above the reference point
    } const cases[] = {{0, false, false}, {900, true, true}, {2700, true, false}, {1800, false, true}};
    // Escapement is in tenths of a degree, counted counterclockwise. From the reference point 900
    // runs upward and 2700 downward; 1800 runs to the left upside down, which puts the cell above
    // the point instead of below it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_escapement);
        LOGFONTA log = MakeLogFont("ＭＳ Ｐゴシック", -16);
        log.lfEscapement = c.m_escapement;
        Use(log);
        // Six wide letters make the string much longer than it is high, so comparing height with
        // width shows the direction clearly.
        InkBox ink = Draw("WWWWWW", 200, 150);
        ASSERT_GT(ink.m_count, 0);
        EXPECT_EQ(ink.Height() > ink.Width(), c.m_vertical);
        EXPECT_EQ(ink.m_bottom <= 150, c.m_above);
    }
}

TEST_F(TextTest, VerticalFaceStandsFullWidthGlyphsUpright) {
    const std::string one = "一";  // a wide, flat glyph
    Use("ＭＳ ゴシック", -24);
    InkBox flat = Draw(one, 100, 100);
    // Makes sure the glyph is clearly wider than high; with a square one the swapped sizes below
    // would prove nothing.
    ASSERT_GT(flat.Width(), 2 * flat.Height());

    LOGFONTA turned = MakeLogFont("ＭＳ ゴシック", -24);
    turned.lfEscapement = 2700;
    Use(turned);
    InkBox lying = Draw(one, 100, 100);
    // In the plain face the glyph turns with the baseline, so its width and height change places.
    EXPECT_EQ(lying.Width(), flat.Height());
    EXPECT_EQ(lying.Height(), flat.Width());

    // The @ face holds full-width glyphs already turned a quarter counterclockwise. Turning the
    // line by 2700 brings them upright again, which is why face and escapement are used together.
    LOGFONTA vertical = MakeLogFont("@ＭＳ ゴシック", -24);
    vertical.lfEscapement = 2700;
    Use(vertical);
    InkBox upright = Draw(one, 100, 100);
    EXPECT_EQ(upright.Width(), flat.Width());
    EXPECT_EQ(upright.Height(), flat.Height());
    // Downward, one em a character; half-width glyphs lie with the baseline.
    InkBox column = Draw("一一一", 100, 100);
    // From the first to the third character it is two advances of 24, and the third stroke adds
    // its own thickness, so the ink must be higher than 48.
    EXPECT_GT(column.Height(), 2 * 24);
    EXPECT_EQ(column.Width(), flat.Width());
    EXPECT_GE(column.m_top, 100);
    InkBox letters = Draw("WWWW", 100, 100);
    // Half-width letters are not turned in the @ face, so they lie on their side and the column is
    // longer than it is wide.
    EXPECT_GT(letters.Height(), letters.Width());
}

TEST_F(TextTest, VerticalFaceDrawsTheVerticalForms) {
    // Forms that turn: a stroke along the text, brackets across it.
    struct Case {
        const char* m_text;
        bool m_alongText;  // the ink is long in the direction the text runs
    } const turning[] = {{"ー", true}, {"～", true}, {"（", false}, {"」", false}};
    // Asks for more than two to one, so a nearly square shape counts as long in neither direction.
    auto longWays = [](const InkBox& ink, bool horizontal) {
        return horizontal ? ink.Width() > 2 * ink.Height() : ink.Height() > 2 * ink.Width();
    };
    for (const char* face : kJapaneseFaces) {
        LOGFONTA vertical = MakeLogFont((std::string("@") + face).c_str(), -24);
        vertical.lfEscapement = 2700;
        for (const Case& c : turning) {
            SCOPED_TRACE(std::string(face) + " " + c.m_text);
            Use(face, -24);
            InkBox level = Draw(c.m_text, 100, 100);
            // Checks the form used in lines first, so the turned result below is measured against
            // a known starting shape.
            ASSERT_TRUE(longWays(level, c.m_alongText));
            Use(vertical);
            InkBox column = Draw(c.m_text, 100, 100);
            // The long side changes direction: "ー" lies flat in a line and stands in a column,
            // while "（" stands in a line and lies across a column.
            EXPECT_TRUE(longWays(column, !c.m_alongText)) << column.Width() << " x " << column.Height();
            // The form keeps its length when it turns; the 2 pixels allow for rounding when the
            // outline is drawn.
            EXPECT_NEAR(std::max(column.Width(), column.Height()), std::max(level.Width(), level.Height()), 2);
        }
        // A small kana sits low and to the left of its square in lines, to
        // the right and no lower than the middle in columns; its large kana
        // is the square.
        SCOPED_TRACE(std::string(face) + " ゃ");
        Use(face, -24);
        InkBox large = Draw("や", 100, 100), small = Draw("ゃ", 100, 100);
        // Compares the free room on both sides within the large kana's box: less room on the left
        // than on the right means the small one sits to the left. The next line does the same for
        // top and bottom.
        ASSERT_LE(small.m_left - large.m_left, large.m_right - small.m_right);
        ASSERT_GT(small.m_top - large.m_top, large.m_bottom - small.m_bottom);
        Use(vertical);
        large = Draw("や", 100, 100);
        small = Draw("ゃ", 100, 100);
        // In a column the comparison is reversed: more room on the left, and no more above than
        // below.
        EXPECT_GT(small.m_left - large.m_left, large.m_right - small.m_right);
        EXPECT_LE(small.m_top - large.m_top, large.m_bottom - small.m_bottom);
    }
}

TEST_F(TextTest, VerticalFormsAdvanceAsTheirExtentSays) {
    LOGFONTA vertical = MakeLogFont("@ＭＳ Ｐ明朝", -24);
    vertical.lfEscapement = 2700;
    Use(vertical);
    // Five double-byte characters in ten bytes, which is why the loop below moves on by two.
    const std::string text = "ー（～ゃ」";
    // Copies the whole area row by row, so two drawings are equal only if they agree in each
    // pixel.
    auto screen = [] {
        std::vector<COLORREF> pixels;
        for (int y = kArea.top; y < kArea.bottom; ++y)
            for (int x = kArea.left; x < kArea.right; ++x) pixels.push_back(vp::GetScreenPixel(x, y));
        return pixels;
    };
    InkBox whole = Draw(text, 100, 20);
    std::vector<COLORREF> together = screen();
    EXPECT_GE(whole.m_top, 20);
    // The extent is measured along the text, which runs downward here, so cx is the limit for y.
    EXPECT_LE(whole.m_bottom, 20 + Extent(text).cx);
    // Each character drawn on its own where the extent of those before it
    // ends makes the same pixels.
    Clear();
    for (size_t at = 0; at < text.size(); at += 2) {
        // The start of a character is 20 plus the extent of the bytes before it; for the first one
        // that part is empty and y is 20. SetUp's transparent mode keeps a later character from
        // wiping out an earlier one.
        int y = 20 + Extent(text.substr(0, at)).cx;
        ASSERT_TRUE(TextOutA(m_dc, 100, y, text.data() + at, 2));
    }
    EXPECT_EQ(screen(), together);
}

// Text whose glyphs lie partly or wholly outside the surface or the
// ETO_CLIPPED rectangle paints the same pixels as the same text drawn onto
// a surface large enough to hold all of it, cut down to the small one.
TEST(TextClipping, GlyphsCutByTheSurfaceOrTheClipMatchTheUncutText) {
    // The margin goes round all four sides, so the large surface is 1520 by 1480. It must be wide
    // enough to hold the uncut text of every case, or the comparison loses its reference.
    constexpr int kWidth = 120, kHeight = 80, kMargin = 700;
    struct Case {
        const char* m_face;
        LONG m_height;
        LONG m_escapement;
        LONG m_weight;
        const char* m_text;
        int m_x, m_y;
        // m_clip takes effect only together with this flag; the cases without it pass an empty
        // rectangle that is ignored.
        bool m_clipped;
        RECT m_clip;
    } const cases[] = {
        {"ＭＳ Ｐゴシック", -300, 0, FW_NORMAL, "WgあW", -250, -120, false, {}},
        {"ＭＳ Ｐ明朝", -200, 0, FW_BOLD, "漢字かなAB", 40, 30, false, {}},
        {"ＭＳ ゴシック", -150, 900, FW_NORMAL, "縦横W", 60, 200, false, {}},
        {"ＭＳ ゴシック", -90, 450, FW_NORMAL, "斜めの字", -40, 70, false, {}},
        {"@ＭＳ Ｐ明朝", -160, 2700, FW_NORMAL, "縦書き「ー」", 110, -200, false, {}},
        {"ＭＳ Ｐゴシック", -120, 0, FW_NORMAL, "Clip 切り抜き", -30, -10, true, {10, 5, 70, 200}},
        {"ＭＳ Ｐ明朝", -60, 1800, FW_BOLD, "逆さまの文", 100, 40, true, {-50, 20, 90, 60}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_text);
        LOGFONTA log = MakeLogFont(c.m_face, c.m_height);
        log.lfEscapement = c.m_escapement;
        // In GDI's default graphics mode the glyphs turn together with the baseline, so both
        // angles are given the same value.
        log.lfOrientation = c.m_escapement;
        log.lfWeight = c.m_weight;
        HFONT font = CreateFontIndirectA(&log);
        ASSERT_NE(font, nullptr);
        vptest::Canvas small(kWidth, kHeight, kPaper);
        vptest::Canvas large(kWidth + 2 * kMargin, kHeight + 2 * kMargin, kPaper);
        const UINT length = static_cast<UINT>(std::strlen(c.m_text));
        // Moves the text and its clip rectangle by the same shift, so the large surface at kMargin
        // must show the picture that the small one shows at 0. The old font is put back because
        // this one is deleted at the end of the loop.
        auto draw = [&](HDC dc, int shift) {
            HGDIOBJ previous = SelectObject(dc, font);
            SetTextColor(dc, kInk);
            SetBkMode(dc, TRANSPARENT);
            RECT clip = c.m_clip;
            OffsetRect(&clip, shift, shift);
            EXPECT_TRUE(ExtTextOutA(dc, c.m_x + shift, c.m_y + shift, c.m_clipped ? ETO_CLIPPED : 0, &clip, c.m_text,
                                    length, nullptr));
            SelectObject(dc, previous);
        };
        draw(small.Dc(), 0);
        draw(large.Dc(), kMargin);
        int inked = 0, differing = 0, inkedOutside = 0;
        for (int y = 0; y < large.Height(); ++y) {
            for (int x = 0; x < large.Width(); ++x) {
                bool ink = large.Pixel(x, y) != kPaper;
                // Turns a position on the large surface into one on the small: (700, 700) becomes
                // (0, 0). What falls outside 120 by 80 has no partner there and is only counted as
                // ink cut away.
                int sx = x - kMargin, sy = y - kMargin;
                if (sx < 0 || sy < 0 || sx >= kWidth || sy >= kHeight) {
                    inkedOutside += ink;
                    continue;
                }
                inked += ink;
                // Compares the colours themselves, paper included, so both a missing and an extra
                // pixel on the small surface count.
                differing += small.Pixel(sx, sy) != large.Pixel(x, y);
            }
        }
        EXPECT_EQ(differing, 0);
        // Both parts of the comparison are there: ink on the small surface
        // and ink that it cuts away.
        EXPECT_GT(inked, 0);
        // Holds for the clipped cases too, as their rectangles reach beyond the small surface: one
        // goes down to 200 against a height of 80, the other starts at -50.
        EXPECT_GT(inkedOutside, 0);
        DeleteObject(font);
    }
}

// ---- DrawTextA ----

TEST_F(TextTest, DrawTextCalcRectCountsBrokenLines) {
    Use("ＭＳ ゴシック", -14);
    const int lineHeight = Metrics().tmHeight;
    const int word = Extent("AAAA").cx;
    const int kana = Extent("あ").cx;
    struct Case {
        const char* m_text;
        UINT m_format;
        int m_width;
        int m_lines;
        int m_widest;
    } const cases[] = {
        {"AAAA AAAA", DT_WORDBREAK, word + kana, 2, word},
        {"AAAA AAAA", DT_SINGLELINE, word, 1, Extent("AAAA AAAA").cx},
        {"AAAA\nAAAA\r\nAA", 0, 1000, 3, word},
        {"ああああ", DT_WORDBREAK, 2 * kana, 2, 2 * kana},
    };
    // The second "AAAA" does not fit beside the first, and the space at the break does not count
    // towards the width. DT_SINGLELINE ignores the given width and reports the full one. "\n" and
    // "\r\n" each make one break, so there are three lines. Kana break between characters without
    // a space, two to a line.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_text);
        RECT rect{10, 20, 10 + c.m_width, 30};
        // -1 says the text ends at its terminator. DT_CALCRECT moves the right and bottom edges to
        // fit the text and leaves the origin (10, 20) alone.
        int height = DrawTextA(m_dc, c.m_text, -1, &rect, c.m_format | DT_CALCRECT);
        EXPECT_EQ(height, c.m_lines * lineHeight);
        EXPECT_EQ(rect.bottom, 20 + c.m_lines * lineHeight);
        EXPECT_EQ(rect.right, 10 + c.m_widest);
        EXPECT_EQ(Ink().m_count, 0) << "DT_CALCRECT draws nothing";
    }
}

TEST_F(TextTest, DrawTextCentresASingleLine) {
    Use("ＭＳ ゴシック", -14);
    const int cell = Metrics().tmHeight;
    const int width = Extent("■■").cx;
    RECT rect{100, 100, 300, 200};
    // DT_VCENTER works only together with DT_SINGLELINE.
    DrawTextA(m_dc, "■■", -1, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    InkBox ink = Ink();
    ASSERT_GT(ink.m_count, 0);
    // Bounds of the centred cell: a text 28 wide, for example, goes from 100 + 86 = 186 to 100 +
    // 114 = 214. The ink may be smaller than its cell, so these are limits, not equalities.
    EXPECT_GE(ink.m_left, 100 + (200 - width) / 2);
    EXPECT_LE(ink.m_right, 100 + (200 + width) / 2);
    EXPECT_GE(ink.m_top, 100 + (100 - cell) / 2);
    EXPECT_LE(ink.m_bottom, 100 + (100 + cell) / 2);
    RECT right{100, 100, 300, 200};
    Clear();
    DrawTextA(m_dc, "■■", -1, &right, DT_RIGHT | DT_SINGLELINE);
    EXPECT_LE(Ink().m_right, 300);
    // Whole pixels, so this means the ink begins no further left than 300 - width, one text width
    // in from the right edge.
    EXPECT_GT(Ink().m_left, 300 - width - 1);
}

TEST_F(TextTest, DrawTextPrefixUnderlinesTheMnemonic) {
    Use("ＭＳ ゴシック", -16);
    RECT rect{20, 20, 300, 100};
    // The & is not drawn; it marks the next character for underlining.
    DrawTextA(m_dc, "&P", -1, &rect, DT_SINGLELINE);
    InkBox prefixed = Ink();
    Clear();
    DrawTextA(m_dc, "P", -1, &rect, DT_SINGLELINE);
    InkBox plain = Ink();
    Clear();
    DrawTextA(m_dc, "&P", -1, &rect, DT_SINGLELINE | DT_NOPREFIX);
    InkBox literal = Ink();
    EXPECT_EQ(prefixed.m_left, 20);
    // The underline spans the full advance of the P, so left and right can be given exactly,
    // though the letter itself is narrower.
    EXPECT_EQ(prefixed.m_right, 20 + Extent("P").cx);
    EXPECT_GT(prefixed.m_bottom, plain.m_bottom) << "the underline below the P";
    EXPECT_GT(literal.Width(), Extent("P").cx) << "DT_NOPREFIX shows the &";
    Clear();
    DrawTextA(m_dc, "A&&B", -1, &rect, DT_SINGLELINE);
    // A doubled & draws a single one without an underline mark. If both were drawn, the ink would
    // go past the width of "A&B".
    EXPECT_LE(Ink().m_right, 20 + Extent("A&B").cx);
}

TEST_F(TextTest, DrawTextEndEllipsisCutsALongLineAndEndsInDots) {
    Use("ＭＳ Ｐゴシック", -12);
    // Draws one line and returns the whole area, so a shortened line can be compared pixel by
    // pixel with the text it should look like.
    auto shown = [this](const std::string& text, int width, UINT format) {
        Clear();
        RECT rect{20, 20, 20 + width, 40};
        DrawTextA(m_dc, text.c_str(), -1, &rect, format | DT_SINGLELINE | DT_NOPREFIX);
        std::vector<COLORREF> pixels;
        for (int y = kArea.top; y < kArea.bottom; ++y) {
            for (int x = kArea.left; x < kArea.right; ++x) pixels.push_back(vp::GetScreenPixel(x, y));
        }
        return pixels;
    };
    const std::string name = "とても長いレイヤーの名前";
    // Room for five characters and the dots, not for a sixth.
    const int width = Extent("とても長い").cx + Extent("...").cx + 1;
    // Five of the twelve characters remain and three dots follow. The right-hand text is written
    // out that way and drawn without the ellipsis flag, so the flag must give the same picture.
    EXPECT_EQ(shown(name, width, DT_END_ELLIPSIS), shown("とても長い...", width, 0));
    // A line that fits is drawn as it is.
    EXPECT_EQ(shown("短い", width, DT_END_ELLIPSIS), shown("短い", width, 0));
}

}  // namespace
