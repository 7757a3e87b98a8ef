// Texts from other programs into code page 932, and their styles into a
// figure's look.
#include "FigureFields.h"
#include "FigureStyle.h"
#include "KmlWriter.h"

#include "common/Cp932.h"
#include "model/Shape.h"

#include <gtest/gtest.h>

namespace {

TEST(Utf8ToCp932Replacing, CharactersCodePage932LacksBecomeQuestionMarks) {
    struct Case {
        std::string utf8, cp932;
        int replaced;
    };
    const Case cases[] = {
        {"abc", "abc", 0},
        {reinterpret_cast<const char*>(u8"東京"), "東京", 0},
        {"a\xF0\x9F\x98\x80z", "a?z", 1},          // an emoji: one character, one mark
        {"\xED\x95\x9C\xEA\xB8\x80!", "?" "?!", 2},  // Hangul
        {"x\xFFy\xC3", "x?y?", 2},                 // bytes that are no UTF-8, one cut short
    };
    for (const Case& c : cases) {
        std::string out;
        EXPECT_EQ(Utf8ToCp932Replacing(c.utf8, &out), c.replaced) << c.utf8;
        EXPECT_EQ(out, c.cp932) << c.utf8;
    }
}

TEST(ColourText, WritesAndReadsEveryColourRefByte) {
    for (unsigned colour : {0x000000u, 0xFFFFFFu, 0x0000C8u, 0x00DC5A00u, 0x01A00000u}) {
        unsigned back = 0x12345678;
        ASSERT_TRUE(ParseColourText(ColourText(colour), &back)) << ColourText(colour);
        EXPECT_EQ(back, colour);
    }
    EXPECT_EQ(ColourText(RGB(0x12, 0x34, 0x56)), "#123456");
    unsigned ignored = 0;
    for (const char* bad : {"", "123456", "#12345", "#12345G", "#1234567"}) EXPECT_FALSE(ParseColourText(bad, &ignored)) << bad;
}

TEST(ForeignStyle, PenAndBrushGiveTheLook) {
    struct Case {
        const char* style;
        LineFillAttr expected;
    };
    const LineFillAttr defaults;
    const Case cases[] = {
        {"PEN(c:#FF0000,w:3px)", {RGB(255, 0, 0), 0, 1, 3, 0}},
        {"BRUSH(fc:#00FF00)", {0, RGB(0, 255, 0), 1, 1, 2}},
        {"BRUSH(fc:#0000FF80);PEN(c:#102030)", {RGB(0x10, 0x20, 0x30), RGB(0, 0, 255), 1, 1, 1}},
        {"BRUSH(fc:#0000FF00)", {0, RGB(0, 0, 255), 1, 1, 0}},
        {"LABEL(t:\"x\")", defaults},
        {"not a style", defaults},
    };
    for (const Case& c : cases) {
        LineFillAttr attributes;
        ApplyForeignStyle(c.style, &attributes);
        EXPECT_EQ(attributes.lineColor, c.expected.lineColor) << c.style;
        EXPECT_EQ(attributes.fillColor, c.expected.fillColor) << c.style;
        EXPECT_EQ(attributes.lineWidth, c.expected.lineWidth) << c.style;
        EXPECT_EQ(attributes.fillPattern, c.expected.fillPattern) << c.style;
    }
}

TEST(FigureStyle, TheLookGoesIntoTheStyleString) {
    CDrawShape area;
    area.m_kind = SK_AREA;
    area.m_lineFill = LineFillAttr{RGB(200, 0, 0), RGB(0, 0, 255), 1, 3, 1};
    std::string style = FigureStyleString(area, "", "");
    EXPECT_NE(style.find("PEN(c:#C80000"), std::string::npos) << style;
    EXPECT_NE(style.find("BRUSH(fc:#0000FF7F)"), std::string::npos) << style;
    // And back: the semi-transparent fill is read as such.
    LineFillAttr back;
    ApplyForeignStyle(style, &back);
    EXPECT_EQ(back.lineColor, area.m_lineFill.lineColor);
    EXPECT_EQ(back.fillColor, area.m_lineFill.fillColor);
    EXPECT_EQ(back.lineWidth, 3);
    EXPECT_EQ(back.fillPattern, 1);

    CDrawShape text;
    text.m_kind = SK_TEXT;
    text.m_textAttr.m_font.m_size = 120;
    text.m_textAttr.m_font.m_bold = 1;
    style = FigureStyleString(text, "say \"hi\"", "IPAGothic");
    EXPECT_NE(style.find("LABEL("), std::string::npos) << style;
    EXPECT_NE(style.find("s:12"), std::string::npos) << style;
    EXPECT_NE(style.find("bo:1"), std::string::npos) << style;
    EXPECT_NE(style.find("IPAGothic"), std::string::npos) << style;

    CDrawShape line;
    line.m_kind = SK_LINE;
    line.m_lineFill.fillPattern = 2;
    EXPECT_EQ(FigureStyleString(line, "", "").find("BRUSH"), std::string::npos) << "a line has no fill";
}

}  // namespace

namespace {

TEST(XmlText, EscapesWhatXmlWouldChangeOrRefuse) {
    EXPECT_EQ(XmlText("a&b<c>\"d\""), "a&amp;b&lt;c&gt;&quot;d&quot;");
    // A CR written as it is comes back as nothing (CR LF reads as LF).
    EXPECT_EQ(XmlText("line\r\nnext\ttab"), "line&#13;\nnext\ttab");
    EXPECT_EQ(XmlText(std::string("bell\x07!")), "bell\xEF\xBF\xBD!");
}

}  // namespace
