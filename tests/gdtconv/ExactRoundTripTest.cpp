// .gdt -> GIS format -> .gdt gives back the very bytes, for drawings of
// random figures, random doubles and random code page 932 texts.
#include "ConvertFixture.h"

#include "common/Cp932.h"

#include <random>

namespace {

// Characters that code page 932 has twice (or three times): the NEC-selected
// IBM extension rows, the IBM extension rows and the NEC row 13 symbols that
// share their Unicode characters.
const char* const DUAL_CODES[] = {"\xED\x95", "\xFA\xB1", "\xED\x40", "\xFA\x5C", "\xEE\xEF", "\xFA\x40",
                                  "\x87\x54", "\xFA\x4A", "\x81\xCA", "\xEE\xF9", "\xFA\x54", "\x87\x9A",
                                  "\xFA\x5B", "\x81\xE6", "\xEE\xFA", "\xFA\x55"};

class RandomDrawing {
public:
    explicit RandomDrawing(unsigned seed) : m_random(seed) {}

    void Build(int layers, int figuresPerLayer) {
        g_document.ClearDocument();
        for (int l = 0; l < layers; ++l) {
            CDrawLayer& layer = *g_document.AddLayer();
            // Any name, or often none (a GML reader does not keep an
            // empty text).
            layer.m_name = Int(0, 2) == 0 ? CString() : Text(10);
            layer.m_visible = Int(0, 1);
            for (int i = 0; i < figuresPerLayer; ++i) AddShape(layer, Figure(1 + i % 6));
        }
        g_document.m_current = 0;
    }

private:
    int Int(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }
    double Real(double low, double high) { return std::uniform_real_distribution<double>(low, high)(m_random); }
    COLORREF Colour() {
        COLORREF colour = static_cast<COLORREF>(Int(0, 0xFFFFFF));
        // Now and then a high byte, as a file may hold one.
        return Int(0, 7) == 0 ? colour | static_cast<COLORREF>(Int(1, 255)) << 24 : colour;
    }

    // One character: ASCII, half-width kana, a double-byte character that
    // code page 932 defines, one of the dual codes, or a line end.
    std::string Character() {
        switch (Int(0, 9)) {
            case 0: return std::string(1, static_cast<char>(Int(0xA1, 0xDF)));
            case 1: case 2: return DUAL_CODES[Int(0, std::size(DUAL_CODES) - 1)];
            case 3: return "\r\n";
            case 4: case 5: case 6:
                for (;;) {
                    int lead = Int(0, 1) ? Int(0x81, 0x9F) : Int(0xE0, 0xFC);
                    int trail = Int(0x40, 0xFC);
                    if (trail == 0x7F) continue;
                    std::string code{static_cast<char>(lead), static_cast<char>(trail)}, utf8;
                    if (Cp932ToUtf8Exact(code, &utf8)) return code;
                }
            default: return std::string(1, static_cast<char>(Int(0x21, 0x7E)));
        }
    }
    // Up to most characters; an empty text now and then. A text keeps no
    // blanks at either end (XML readers trim them).
    CString Text(int most) {
        std::string text;
        int count = Int(0, 5) == 0 ? 0 : Int(1, most);
        for (int i = 0; i < count; ++i) text += Character();
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
        while (!text.empty() && (text.front() == '\r')) text.erase(0, 2);
        return CString(text.data(), static_cast<int>(text.size()));
    }

    CDrawShape Figure(int kind) {
        double lat = Real(24.0, 45.0), lon = Real(123.0, 153.0);
        CDrawShape shape;
        if (kind == SK_TEXT)
            shape = MakeBox(kind, lat, lon, lat + Real(-0.01, 0.01), lon + Real(-0.01, 0.01));
        else if (kind <= SK_TEXT)
            shape = MakeBox(kind, lat, lon, Real(-0.05, 0.05), Real(-0.05, 0.05));
        else
            shape = MakeLine(kind, {});
        // Lines of every length from none; boxes of a crafted file may hold
        // points too.
        int points = kind <= SK_TEXT ? (Int(0, 2) == 0 ? Int(1, 3) : 0) : Int(0, 12);
        for (int i = 0; i < points; ++i) {
            CShapePoint point(lat + Real(-0.05, 0.05), lon + Real(-0.05, 0.05));
            point.m_index = i;
            shape.m_points.Add(point);
        }
        shape.m_name = Text(10);
        shape.m_reservedText = Text(6);
        shape.m_reserved = Int(-100000, 100000);
        shape.m_lineFill = LineFillAttr{Colour(), Colour(), Int(1, 13), Int(1, 10), Int(0, 30)};
        CTextAttr& text = shape.m_textAttr;
        text.m_text = Text(20);
        text.m_reservedText = Text(6);
        text.m_showLeader = Int(0, 1);
        text.m_showFrame = Int(0, 1);
        text.m_boxWidth = Int(0, 2000);
        text.m_boxHeight = Int(0, 2000);
        text.m_marginLeft = Int(-5, 50);
        text.m_marginTop = Int(-5, 50);
        text.m_marginRight = Int(-5, 50);
        text.m_marginBottom = Int(-5, 50);
        text.m_reservedFlag = Int(0, 3);
        CFontAttr& font = text.m_font;
        font.Reset(Int(0, 1));
        font.m_face = Text(8);
        font.m_size = Int(10, 1000);
        font.m_outline = Int(0, 1);
        font.m_bold = Int(0, 1);
        font.m_italic = Int(0, 1);
        font.m_underline = Int(0, 1);
        font.m_charSpacing = Int(-10, 10);
        font.m_lineSpacing = Int(-10, 10);
        font.m_textColor = Colour();
        font.m_outlineColor = Colour();
        return shape;
    }

    std::mt19937 m_random;
};

struct Format {
    const char* name;
    const char* output;
    std::vector<std::string> options;
};

void PrintTo(const Format& format, std::ostream* out) { *out << format.name; }

class ExactRoundTrip : public ConvertTest, public ::testing::WithParamInterface<Format> {};

TEST_P(ExactRoundTrip, RandomDrawingsComeBackByteForByte) {
    for (unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        RandomDrawing(seed).Build(3, 60);
        ASSERT_EQ(WriteDrawing(Path("random.gdt").c_str()), 1);
        std::string original = ReadBytes(PathIn("random.gdt"));
        // A file of its own for each drawing (GML keeps a schema beside it).
        std::string output = Path(std::to_string(seed) + GetParam().output);

        std::vector<std::string> out = {Path("random.gdt"), output};
        out.insert(out.end(), GetParam().options.begin(), GetParam().options.end());
        ASSERT_EQ(RunConvert(out), "");
        std::vector<std::string> in = {output, Path("back.gdt")};
        in.insert(in.end(), GetParam().options.begin(), GetParam().options.end());
        ASSERT_EQ(RunConvert(in), "");

        std::string back = ReadBytes(PathIn("back.gdt"));
        if (back != original) {
            // Say which figure differs first.
            CDrawDocument expected = ReadBack(PathIn("random.gdt"));
            ExpectSameDrawing(expected, ReadBack(PathIn("back.gdt")), 0.0);
            FAIL() << "the drawing's bytes differ";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, ExactRoundTrip,
                         ::testing::Values(Format{"GeoJSON", "random.geojson", {}}, Format{"KML", "random.kml", {}},
                                           Format{"GeoPackage", "random.gpkg", {}},
                                           Format{"Shapefile", "shapes", {"--format", "shapefile"}},
                                           Format{"GML", "random.gml", {}}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
