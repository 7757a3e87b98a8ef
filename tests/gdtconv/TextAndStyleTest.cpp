// Texts from other programs into code page 932, and their styles into a
// figure's look.
#include "ConvertFixture.h"
#include "FigureFields.h"
#include "FigureStyle.h"
#include "KmlWriter.h"

#include "common/Cp932.h"
#include "model/Shape.h"

#include <cpl_vsi.h>
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>

namespace {

// The result of Utf8ToCp932Replacing is the number of question marks it had to put in, counted by
// character and not by byte: the emoji's four bytes give one mark and a count of 1, the two Hangul
// syllables' six bytes give two. The output is compared byte for byte with plain literals, so the
// compiler must store these in code page 932, while the u8 prefix keeps the input in UTF-8.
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
    // The last value has a nonzero fourth byte, which six hex digits cannot carry, so ColourText
    // must keep all 32 bits in some longer form that ParseColourText reads back.
    for (unsigned colour : {0x000000u, 0xFFFFFFu, 0x0000C8u, 0x00DC5A00u, 0x01A00000u}) {
        // The start value equals none of the colours, so a parse that returned true without
        // storing its result would fail the comparison.
        unsigned back = 0x12345678;
        ASSERT_TRUE(ParseColourText(ColourText(colour), &back)) << ColourText(colour);
        EXPECT_EQ(back, colour);
    }
    // A COLORREF keeps red in its lowest byte, so this one is 0x00563412 as a number, yet its text
    // runs red, green, blue.
    EXPECT_EQ(ColourText(RGB(0x12, 0x34, 0x56)), "#123456");
    unsigned ignored = 0;
    // Refused in turn: nothing at all, no leading #, five digits, a letter that is not hex, and
    // seven digits.
    for (const char* bad : {"", "123456", "#12345", "#12345G", "#1234567"}) EXPECT_FALSE(ParseColourText(bad, &ignored)) << bad;
}

TEST(ForeignStyle, PenAndBrushGiveTheLook) {
    struct Case {
        const char* style;
        LineFillAttr expected;
    };
    const LineFillAttr defaults;
    // The expected values are line colour, fill colour, line style, width and fill pattern. The
    // brush's alpha picks the pattern: none given means opaque and gives 2, 80 gives the
    // semi-transparent 1, and 00 gives 0, no fill, though the colour is still stored. A style with
    // neither pen nor brush must leave the attributes as they were.
    const Case cases[] = {
        {"PEN(c:#FF0000,w:3px)", {RGB(255, 0, 0), 0, 1, 3, 0}},
        {"BRUSH(fc:#00FF00)", {0, RGB(0, 255, 0), 1, 1, 2}},
        {"BRUSH(fc:#0000FF80);PEN(c:#102030)", {RGB(0x10, 0x20, 0x30), RGB(0, 0, 255), 1, 1, 1}},
        {"BRUSH(fc:#0000FF00)", {0, RGB(0, 0, 255), 1, 1, 0}},
        {"LABEL(t:\"x\")", defaults},
        {"not a style", defaults},
    };
    for (const Case& c : cases) {
        // ApplyForeignStyle changes the attributes in place, so each case starts from a fresh
        // default; otherwise a pen from one case would show up in the next.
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
    // Fill pattern 1 is written as alpha 7F, 127 of 255, and the reader must take that back to 1
    // and not to the solid 2, or a figure would change its look on a round trip.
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
    // The text and the font's name are arguments, not read from the shape, which is why the area
    // and the line pass empty strings.
    style = FigureStyleString(text, "say \"hi\"", "IPAGothic");
    EXPECT_NE(style.find("LABEL("), std::string::npos) << style;
    EXPECT_NE(style.find("s:12"), std::string::npos) << style;
    EXPECT_NE(style.find("bo:1"), std::string::npos) << style;
    EXPECT_NE(style.find("IPAGothic"), std::string::npos) << style;

    CDrawShape line;
    line.m_kind = SK_LINE;
    // A solid fill is set on purpose: with it, only the shape's kind can be the reason that no
    // brush is written.
    line.m_lineFill.fillPattern = 2;
    EXPECT_EQ(FigureStyleString(line, "", "").find("BRUSH"), std::string::npos) << "a line has no fill";
}

}  // namespace

namespace {

TEST(XmlText, EscapesWhatXmlWouldChangeOrRefuse) {
    EXPECT_EQ(XmlText("a&b<c>\"d\""), "a&amp;b&lt;c&gt;&quot;d&quot;");
    // A CR written as it is comes back as nothing (CR LF reads as LF).
    EXPECT_EQ(XmlText("line\r\nnext\ttab"), "line&#13;\nnext\ttab");
    // XML 1.0 does not allow this control character even as a numeric reference, so it becomes
    // U+FFFD, the three bytes EF BF BD in UTF-8, and the text around it stays.
    EXPECT_EQ(XmlText(std::string("bell\x07!")), "bell\xEF\xBF\xBD!");
}

}  // namespace

namespace {

// Shared styles of every kind a placemark may name, one placemark for each
// and its look in the drawing: a Style by its id, a StyleMap whose normal
// pair names a Style (its highlight would be white and wide), a StyleMap
// whose normal pair is a Style of its own, a fill turned off, a fill with
// no colour (KML's white), the placemark's own style, none at all.
const char* const SHARED_STYLES_KML = R"(<?xml version="1.0" encoding="UTF-8"?>
<kml xmlns="http://www.opengis.net/kml/2.2"><Document>
 <Style id="red"><LineStyle><color>ff0000ff</color><width>3</width></LineStyle><PolyStyle><color>7f00ff00</color></PolyStyle></Style>
 <Style id="blueNormal"><LineStyle><color>ffff0000</color><width>2</width></LineStyle><PolyStyle><color>ff00ffff</color></PolyStyle></Style>
 <Style id="blueHighlight"><LineStyle><color>ffffffff</color><width>9</width></LineStyle></Style>
 <StyleMap id="blueMap"><Pair><key>highlight</key><styleUrl>#blueHighlight</styleUrl></Pair>
  <Pair><key>normal</key><styleUrl>#blueNormal</styleUrl></Pair></StyleMap>
 <StyleMap id="ownMap"><Pair><key>normal</key><Style><LineStyle><color>ff00ffff</color><width>5</width></LineStyle></Style></Pair>
  <Pair><key>highlight</key><styleUrl>#red</styleUrl></Pair></StyleMap>
 <Style id="outline"><LineStyle><color>ff808080</color></LineStyle><PolyStyle><color>ff0000ff</color><fill>0</fill></PolyStyle></Style>
 <Style id="white"><PolyStyle><fill>1</fill></PolyStyle></Style>
 <Placemark><name>shared</name><styleUrl>#red</styleUrl>
  <Polygon><outerBoundaryIs><LinearRing><coordinates>135,35 136,35 136,36 135,35</coordinates></LinearRing></outerBoundaryIs></Polygon></Placemark>
 <Placemark><name>mapped</name><styleUrl>#blueMap</styleUrl>
  <Polygon><outerBoundaryIs><LinearRing><coordinates>135,35 136,35 136,36 135,35</coordinates></LinearRing></outerBoundaryIs></Polygon></Placemark>
 <Placemark><name>own map</name><styleUrl>#ownMap</styleUrl><LineString><coordinates>135,35 136,36</coordinates></LineString></Placemark>
 <Placemark><name>no fill</name><styleUrl>#outline</styleUrl>
  <Polygon><outerBoundaryIs><LinearRing><coordinates>135,35 136,35 136,36 135,35</coordinates></LinearRing></outerBoundaryIs></Polygon></Placemark>
 <Placemark><name>white</name><styleUrl>#white</styleUrl>
  <Polygon><outerBoundaryIs><LinearRing><coordinates>135,35 136,35 136,36 135,35</coordinates></LinearRing></outerBoundaryIs></Polygon></Placemark>
 <Placemark><name>inline</name><Style><LineStyle><color>ff00ff00</color><width>4</width></LineStyle></Style>
  <LineString><coordinates>135,35 136,36</coordinates></LineString></Placemark>
 <Placemark><name>plain</name><LineString><coordinates>135,35 136,36</coordinates></LineString></Placemark>
</Document></kml>
)";

TEST_F(ConvertTest, SharedKmlStylesGiveTheFiguresTheirLook) {
    WriteBytes(PathIn("styled.kml"), SHARED_STYLES_KML);
    // The same as the document of a .kmz.
    VSILFILE* zipped = VSIFOpenL(("/vsizip/" + Path("styled.kmz") + "/doc.kml").c_str(), "wb");
    ASSERT_TRUE(zipped);
    ASSERT_EQ(VSIFWriteL(SHARED_STYLES_KML, 1, std::strlen(SHARED_STYLES_KML), zipped), std::strlen(SHARED_STYLES_KML));
    // The archive is complete only once it is closed, so this must succeed before the program is
    // run on it.
    ASSERT_EQ(VSIFCloseL(zipped), 0);

    struct Look {
        const char* name;
        LineFillAttr look;  // line colour, fill colour, line style, width, fill pattern
    };
    const LineFillAttr defaults;
    // KML writes colours as alpha, blue, green, red: ff0000ff is opaque red, and 7f00ff00 is
    // half-transparent green, hence pattern 1 for the first figure. A line style without a width
    // gives 1, as in the fourth figure.
    const Look expected[] = {
        {"shared", {RGB(255, 0, 0), RGB(0, 255, 0), 1, 3, 1}},
        {"mapped", {RGB(0, 0, 255), RGB(255, 255, 0), 1, 2, 2}},
        {"own map", {RGB(255, 255, 0), 0, 1, 5, 0}},
        {"no fill", {RGB(128, 128, 128), RGB(255, 0, 0), 1, 1, 0}},
        {"white", {0, RGB(255, 255, 255), 1, 1, 2}},
        {"inline", {RGB(0, 255, 0), 0, 1, 4, 0}},
        {"plain", defaults},
    };
    // The format named as well: GDAL's own KML reader gives no styles.
    const std::vector<std::string> readings[] = {{"styled.kml"}, {"styled.kmz"}, {"styled.kml", "--format", "kml"}};
    // All readings write the same styled.gdt, so each result is read back and checked before the
    // next run replaces it.
    for (const std::vector<std::string>& reading : readings) {
        const std::string input = reading.size() > 1 ? reading[0] + " --format kml" : reading[0];
        std::vector<std::string> arguments = {Path(reading[0]), Path("styled.gdt")};
        // The first element is a file name that needs its full path; whatever follows is passed on
        // as options, unchanged.
        arguments.insert(arguments.end(), reading.begin() + 1, reading.end());
        ProgramRun run = RunProgram(arguments);
        ASSERT_EQ(run.exitCode, 0) << input << ": " << run.standardError;
        // libkml complains of the StyleMap's own Style (it has no id, and needs none).
        EXPECT_EQ(run.standardError.find("style is not in the file"), std::string::npos) << run.standardError;
        CDrawDocument drawing = ReadBack(PathIn("styled.gdt"));
        ASSERT_EQ(drawing.m_layers.GetSize(), 1) << input;
        const auto& shapes = drawing.m_layers[0].m_shapes;
        // This must hold before the loop, which uses the same index for the shapes and the
        // expected looks and relies on figures keeping the order of their placemarks.
        ASSERT_EQ(shapes.GetSize(), static_cast<int>(std::size(expected))) << input;
        for (int i = 0; i < shapes.GetSize(); ++i) {
            const LineFillAttr& look = shapes[i].m_lineFill;
            EXPECT_STREQ(shapes[i].m_name, expected[i].name) << input;
            EXPECT_EQ(look.lineColor, expected[i].look.lineColor) << input << ": " << expected[i].name;
            EXPECT_EQ(look.lineWidth, expected[i].look.lineWidth) << input << ": " << expected[i].name;
            EXPECT_EQ(look.fillPattern, expected[i].look.fillPattern) << input << ": " << expected[i].name;
            // With no fill the stored colour has no effect on the look, so it is left out of the
            // comparison.
            if (look.fillPattern != 0) {
                EXPECT_EQ(look.fillColor, expected[i].look.fillColor) << input << ": " << expected[i].name;
            }
        }
    }
}

// A styleUrl that names no style of the file says so once and leaves the
// figure as it is; one in another file is not fetched.
TEST_F(ConvertTest, AStyleTheFileDoesNotHoldIsNamedInAWarning) {
    WriteBytes(PathIn("missing.kml"), R"(<?xml version="1.0" encoding="UTF-8"?>
<kml xmlns="http://www.opengis.net/kml/2.2"><Document>
 <Style id="red"><LineStyle><color>ff0000ff</color></LineStyle></Style>
 <Placemark><name>gone</name><styleUrl>#nowhere</styleUrl><LineString><coordinates>135,35 136,36</coordinates></LineString></Placemark>
 <Placemark><name>elsewhere</name><styleUrl>other.kml#red</styleUrl><LineString><coordinates>135,35 136,36</coordinates></LineString></Placemark>
 <Placemark><name>here</name><styleUrl>missing.kml#red</styleUrl><LineString><coordinates>135,35 136,36</coordinates></LineString></Placemark>
</Document></kml>
)");
    ProgramRun run = RunProgram({Path("missing.kml"), Path("missing.gdt")});
    ASSERT_EQ(run.exitCode, 0) << run.standardError;
    // Only the first placemark gets a full message, with features counted from 1; the second,
    // which points into other.kml, is folded into the count checked next. A missing style is a
    // warning, so the exit code is still 0.
    EXPECT_NE(run.standardError.find("feature 1: its shared style is not in the file"), std::string::npos)
        << run.standardError;
    EXPECT_NE(run.standardError.find("1 more like it (style)"), std::string::npos) << run.standardError;
    CDrawDocument drawing = ReadBack(PathIn("missing.gdt"));
    ASSERT_EQ(drawing.m_layers[0].m_shapes.GetSize(), 3);
    EXPECT_EQ(drawing.m_layers[0].m_shapes[0].m_lineFill.lineColor, 0u);
    EXPECT_EQ(drawing.m_layers[0].m_shapes[1].m_lineFill.lineColor, 0u);
    // The third placemark names its own file before the #, which must count as a style of this
    // document and so give red, where the two unresolved ones keep the default black.
    EXPECT_EQ(drawing.m_layers[0].m_shapes[2].m_lineFill.lineColor, RGB(255, 0, 0));
}

}  // namespace
