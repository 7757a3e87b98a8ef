// .gdt -> each GIS format -> .gdt gives the same figures.
#include "ConvertFixture.h"

namespace {

struct Format {
    const char* name;
    const char* output;  // in the test's folder
    std::vector<std::string> options;
};

void PrintTo(const Format& format, std::ostream* out) { *out << format.name; }

class RoundTrip : public ConvertTest, public ::testing::WithParamInterface<Format> {};

TEST_P(RoundTrip, EveryFigureComesBackAsItWas) {
    BuildEveryKindDrawing();
    ASSERT_EQ(WriteDrawing(Path("drawing.gdt").c_str()), 1);
    CDrawDocument expected = ReadBack(PathIn("drawing.gdt"));
    ASSERT_EQ(expected.m_layers[0].m_shapes.GetSize(), 11);  // the deleted figure is gone

    std::vector<std::string> out = {Path("drawing.gdt"), Path(GetParam().output)};
    out.insert(out.end(), GetParam().options.begin(), GetParam().options.end());
    ASSERT_EQ(RunConvert(out), "");
    std::vector<std::string> in = {Path(GetParam().output), Path("back.gdt")};
    in.insert(in.end(), GetParam().options.begin(), GetParam().options.end());
    ASSERT_EQ(RunConvert(in), "");

    // Points pass through WGS 84 and back; the stored box values are kept.
    ExpectSameDrawing(expected, ReadBack(PathIn("back.gdt")), 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Formats, RoundTrip,
                         ::testing::Values(Format{"GeoJSON", "drawing.geojson", {}}, Format{"KML", "drawing.kml", {}},
                                           Format{"GeoPackage", "drawing.gpkg", {}},
                                           Format{"Shapefile", "shapes", {"--format", "shapefile"}},
                                           // Any other driver, found by the extension it lists.
                                           Format{"GML", "drawing.gml", {}}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(ConvertTest, OneLayerAndSplitFilesKeepTheirLayers) {
    BuildEveryKindDrawing();
    ASSERT_EQ(WriteDrawing(Path("drawing.gdt").c_str()), 1);
    CDrawDocument expected = ReadBack(PathIn("drawing.gdt"));

    ASSERT_EQ(RunConvert({Path("drawing.gdt"), Path("hidden.gpkg"), "--layer", Utf8(u8"隠し")}), "");
    ASSERT_EQ(RunConvert({Path("hidden.gpkg"), Path("hidden.gdt")}), "");
    CDrawDocument hidden = ReadBack(PathIn("hidden.gdt"));
    ASSERT_EQ(hidden.m_layers.GetSize(), 1);
    EXPECT_STREQ(hidden.m_layers[0].m_name, "隠し");
    EXPECT_EQ(hidden.m_layers[0].m_visible, 0);
    EXPECT_EQ(hidden.m_layers[0].m_shapes.GetSize(), 1);

    // From one file of every layer, --layer takes the drawing layer its
    // features name.
    ASSERT_EQ(RunConvert({Path("drawing.gdt"), Path("all.geojson")}), "");
    ASSERT_EQ(RunConvert({Path("all.geojson"), Path("picked.gdt"), "--layer", Utf8(u8"隠し")}), "");
    CDrawDocument picked = ReadBack(PathIn("picked.gdt"));
    ASSERT_EQ(picked.m_layers.GetSize(), 1);
    EXPECT_STREQ(picked.m_layers[0].m_name, "隠し");
    EXPECT_EQ(picked.m_layers[0].m_shapes.GetSize(), 1);

    ASSERT_EQ(RunConvert({Path("drawing.gdt"), Path("split.geojson"), "--split"}), "");
    ASSERT_TRUE(std::filesystem::exists(PathIn("split-1.geojson")));
    ASSERT_TRUE(std::filesystem::exists(PathIn("split-2.geojson")));
    EXPECT_FALSE(std::filesystem::exists(PathIn("split.geojson")));
    ASSERT_EQ(RunConvert({Path("split-2.geojson"), Path("second.gdt")}), "");
    CDrawDocument second = ReadBack(PathIn("second.gdt"));
    ASSERT_EQ(second.m_layers.GetSize(), 1);
    EXPECT_STREQ(second.m_layers[0].m_name, "隠し");
}

TEST_F(ConvertTest, AFigureMovedInAGisProgramKeepsTheMove) {
    BuildEveryKindDrawing();
    ASSERT_EQ(WriteDrawing(Path("drawing.gdt").c_str()), 1);
    ASSERT_EQ(RunConvert({Path("drawing.gdt"), Path("drawing.geojson")}), "");
    // Shift the second corner of the rectangle's ring and the text area's
    // point, as editing the file elsewhere would.
    std::string json = ReadBytes(PathIn("drawing.geojson"));
    size_t ring = json.find("\"Polygon\", \"coordinates\": [ [ [ ");
    ASSERT_NE(ring, std::string::npos);
    size_t second = json.find("], [ ", ring);
    json.replace(json.find("139.", second), 4, "138.");
    size_t point = json.find("\"Point\", \"coordinates\": [ ");
    ASSERT_NE(point, std::string::npos);
    size_t lat = json.find(", 35.", point);
    json.replace(lat, 5, ", 36.");
    WriteBytes(PathIn("moved.geojson"), json);
    ASSERT_EQ(RunConvert({Path("moved.geojson"), Path("moved.gdt")}), "");
    CDrawDocument moved = ReadBack(PathIn("moved.gdt"));

    // The rectangle is no longer one: an area through the ring as it is now.
    const CDrawShape& square = moved.m_layers[0].m_shapes[0];
    EXPECT_EQ(square.m_kind, SK_AREA);
    EXPECT_EQ(square.m_points.GetSize(), 4);
    EXPECT_STREQ(square.m_name, "広場");
    // The text box moved a degree north (the datum's shift is a little
    // different there); its leader's anchor went with it.
    const CDrawShape& label = moved.m_layers[0].m_shapes[2];
    EXPECT_EQ(label.m_kind, SK_TEXT);
    EXPECT_NEAR(label.m_auxLat, 36.6822, 1e-3);
    EXPECT_NEAR(label.m_centerLat - label.m_auxLat, 35.6812 - 35.6822, 1e-9);
    EXPECT_NEAR(label.m_centerLon - label.m_auxLon, 139.7671 - 139.7690, 1e-9);
}

}  // namespace

namespace {

// The placemark of the n-th figure (from 0) in a KML file this program wrote.
std::string Placemark(const std::string& kml, int n) {
    size_t at = 0;
    for (int i = 0; i <= n; ++i) at = kml.find("<Placemark>", at + 1);
    return kml.substr(at, kml.find("</Placemark>", at) - at);
}

TEST_F(ConvertTest, KmlCarriesTheLookAsStyles) {
    BuildEveryKindDrawing();
    ASSERT_EQ(WriteDrawing(Path("drawing.gdt").c_str()), 1);
    ASSERT_EQ(RunConvert({Path("drawing.gdt"), Path("drawing.kml")}), "");
    std::string kml = ReadBytes(PathIn("drawing.kml"));
    // The rectangle: a 2 px line in (200, 0, 0), semi-transparent red fill.
    std::string square = Placemark(kml, 0);
    EXPECT_NE(square.find("<LineStyle><color>ff0000c8</color><width>2</width></LineStyle>"), std::string::npos) << square;
    EXPECT_NE(square.find("<PolyStyle><color>7f0000ff</color></PolyStyle>"), std::string::npos) << square;
    // The ellipse's hatch is a quarter-opaque fill.
    EXPECT_NE(Placemark(kml, 1).find("<PolyStyle><color>40dc5a00</color></PolyStyle>"), std::string::npos);
    // The text area: its words in its colour at 12 points, no pin; its line
    // end kept.
    std::string label = Placemark(kml, 2);
    EXPECT_NE(label.find("<IconStyle><scale>0</scale></IconStyle>"), std::string::npos) << label;
    EXPECT_NE(label.find("<LabelStyle><color>ff800000</color><scale>1.2</scale></LabelStyle>"), std::string::npos) << label;
    EXPECT_NE(label.find("&#13;\n"), std::string::npos) << label;
    // A line has no fill.
    EXPECT_NE(Placemark(kml, 4).find("<PolyStyle><fill>0</fill></PolyStyle>"), std::string::npos);

    // Every style keeps the schema's sequence of its parts.
    const char* const sequence[] = {"<IconStyle>", "<LabelStyle>", "<LineStyle>", "<PolyStyle>", "<BalloonStyle>",
                                    "<ListStyle>"};
    for (size_t at = kml.find("<Style>"); at != std::string::npos; at = kml.find("<Style>", at + 1)) {
        std::string style = kml.substr(at, kml.find("</Style>", at) - at);
        size_t last = 0;
        for (const char* part : sequence) {
            size_t found = style.find(part);
            if (found == std::string::npos) continue;
            EXPECT_GE(found, last) << part << " out of order in " << style;
            last = found;
        }
    }
}

}  // namespace
