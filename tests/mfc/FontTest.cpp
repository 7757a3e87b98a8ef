// CFont: point sizes become pixel heights at the screen's 96 dpi.
#include <afxwin.h>

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(CFontTest, PointFontConvertsTenthsOfAPointToPixels) {
    struct Case {
        int m_pointTenths;
        LONG m_height;  // truncated, not rounded
    } const cases[] = {{100, -13}, {90, -12}, {110, -14}, {75, -10}, {120, -16}};
    // The height is tenths * 96 / 720: 100 gives 13.33 and becomes 13, 110 gives 14.67 and becomes
    // 14. The minus sign asks for a character height, not a cell height.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_pointTenths);
        CFont font;
        ASSERT_TRUE(font.CreatePointFont(c.m_pointTenths, "ＭＳ Ｐゴシック"));
        LOGFONT log{};
        ASSERT_EQ(font.GetLogFont(&log), static_cast<int>(sizeof log));
        EXPECT_EQ(log.lfHeight, c.m_height);
        EXPECT_STREQ(log.lfFaceName, "ＭＳ Ｐゴシック");

        // The font really draws at that character height.
        HDC screen = GetDC(nullptr);
        HGDIOBJ previous = SelectObject(screen, font);
        TEXTMETRIC tm{};
        ASSERT_TRUE(GetTextMetricsA(screen, &tm));
        // The cell height less the internal leading is the character height, which is what a
        // negative lfHeight requests.
        EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, -c.m_height);
        // The font must be out of the context before CFont deletes it at the end of the pass.
        SelectObject(screen, previous);
        ReleaseDC(nullptr, screen);
    }
}

TEST(CFontTest, PointFontIndirectKeepsTheOtherFieldsAndUsesTheContext) {
    LOGFONT asked{};
    // Goes in as tenths of a point and comes out as pixels, here -13; the other fields pass
    // through unchanged.
    asked.lfHeight = 100;
    asked.lfWeight = FW_BOLD;
    asked.lfEscapement = 900;
    std::strcpy(asked.lfFaceName, "ＭＳ ゴシック");
    CDC dc(GetDC(nullptr));
    CFont font;
    ASSERT_TRUE(font.CreatePointFontIndirect(&asked, &dc));
    LOGFONT made{};
    ASSERT_TRUE(font.GetLogFont(&made));
    EXPECT_EQ(made.lfHeight, -13);
    EXPECT_EQ(made.lfWeight, FW_BOLD);
    EXPECT_EQ(made.lfEscapement, 900);
    EXPECT_STREQ(made.lfFaceName, "ＭＳ ゴシック");
    ReleaseDC(nullptr, dc.m_hDC);
    // A second creation replaces the first font.
    HGDIOBJ first = font.GetSafeHandle();
    ASSERT_TRUE(font.CreatePointFont(90, "ＭＳ ゴシック"));
    EXPECT_NE(font.GetSafeHandle(), first);
    // A type of 0 means the handle no longer names an object, so the first font was deleted and
    // not merely replaced.
    EXPECT_EQ(GetObjectType(first), 0u);
}

// The face field holds 31 bytes: a longer face is cut after a whole
// character, never between the two bytes of one.
TEST(CFontTest, ALongFaceIsCutAfterAWholeCharacter) {
    struct Case {
        const char* face;
        const char* kept;
    } const cases[] = {
        {"表示用の長い書体名前その一二三四", "表示用の長い書体名前その一二三"},   // 32 bytes
        {"a表示用の長い書体名前その一二三四", "a表示用の長い書体名前その一二三"}, // 33 bytes
        {"abcdefghijklmnopqrstuvwxyz0123456789", "abcdefghijklmnopqrstuvwxyz01234"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.face);
        CFont font;
        ASSERT_TRUE(font.CreatePointFont(100, c.face));
        LOGFONT log{};
        ASSERT_TRUE(font.GetLogFont(&log));
        EXPECT_STREQ(log.lfFaceName, c.kept);
    }
}

}  // namespace
