// KML and GeoPackage files that GDAL's own ogr2ogr writes from a GeoJSON
// convert into the figures expected of them: features from elsewhere (no
// fields of ours) and a drawing's own export.
#include "ConvertFixture.h"

#include "StorageDatum.h"

#include <cstdlib>

namespace {

// A GeoJSON as another program writes it: a named point, a line, a polygon
// with a hole, and a multi-line of two members.
const char8_t FOREIGN_GEOJSON[] = u8R"({"type": "FeatureCollection", "features": [
 {"type": "Feature", "properties": {"name": "駅"}, "geometry": {"type": "Point", "coordinates": [139.7671, 35.6812]}},
 {"type": "Feature", "properties": {"name": "道"}, "geometry": {"type": "LineString",
   "coordinates": [[139.760, 35.680], [139.765, 35.6805], [139.770, 35.679]]}},
 {"type": "Feature", "properties": {"name": "公園"}, "geometry": {"type": "Polygon", "coordinates": [
   [[139.750, 35.670], [139.760, 35.670], [139.760, 35.680], [139.750, 35.680], [139.750, 35.670]],
   [[139.752, 35.672], [139.754, 35.672], [139.754, 35.674], [139.752, 35.672]]]}},
 {"type": "Feature", "properties": {"name": "川"}, "geometry": {"type": "MultiLineString", "coordinates": [
   [[139.70, 35.60], [139.71, 35.61]], [[139.72, 35.62], [139.73, 35.63]]]}}
]})";

class Ogr2Ogr : public ConvertTest, public ::testing::WithParamInterface<std::string> {
protected:
    // ogr2ogr -f DRIVER out in: GDAL's program, not ours.
    void RunOgr2Ogr(const std::string& output, const std::string& input) {
        std::string command = "ogr2ogr -f '" + GetParam() + "' '" + output + "' '" + input + "' 2>'" +
                              Path("ogr2ogr.txt") + "'";
        ASSERT_EQ(std::system(command.c_str()), 0) << command << ": " << ReadBytes(PathIn("ogr2ogr.txt"));
    }
    std::string Extension() const { return GetParam() == "GPKG" ? ".gpkg" : ".kml"; }
};

TEST_P(Ogr2Ogr, FeaturesFromElsewhereBecomeFigures) {
    WriteBytes(PathIn("foreign.geojson"), Utf8(FOREIGN_GEOJSON));
    RunOgr2Ogr(Path("foreign" + Extension()), Path("foreign.geojson"));
    ASSERT_EQ(RunConvert({Path("foreign" + Extension()), Path("foreign.gdt")}), "");
    CDrawDocument drawing = ReadBack(PathIn("foreign.gdt"));
    ASSERT_EQ(drawing.m_layers.GetSize(), 1);
    const CShapeArray& figures = drawing.m_layers[0].m_shapes;
    ASSERT_EQ(figures.GetSize(), 5);

    StorageDatum datum;
    auto stored = [&](double lon, double lat) { return datum.FromWgs84(LatLon{lat, lon}); };
    // The named point: a text area showing its name, anchor and box on it.
    EXPECT_EQ(figures[0].m_kind, SK_TEXT);
    EXPECT_STREQ(figures[0].m_name, "駅");
    EXPECT_STREQ(figures[0].m_textAttr.m_text, "駅");
    LatLon station = stored(139.7671, 35.6812);
    EXPECT_NEAR(figures[0].m_auxLat, station.lat, 1e-9);
    EXPECT_NEAR(figures[0].m_auxLon, station.lon, 1e-9);
    EXPECT_EQ(figures[0].m_centerLat, figures[0].m_auxLat);

    EXPECT_EQ(figures[1].m_kind, SK_LINE);
    ASSERT_EQ(figures[1].m_points.GetSize(), 3);
    LatLon bend = stored(139.765, 35.6805);
    EXPECT_NEAR(figures[1].m_points[1].m_lat, bend.lat, 1e-9);
    EXPECT_NEAR(figures[1].m_points[1].m_lon, bend.lon, 1e-9);

    // The polygon: its outer ring without the closing point; the hole is gone.
    EXPECT_EQ(figures[2].m_kind, SK_AREA);
    EXPECT_STREQ(figures[2].m_name, "公園");
    EXPECT_EQ(figures[2].m_points.GetSize(), 4);

    // The multi-line: a figure for each member, both named.
    for (int i : {3, 4}) {
        EXPECT_EQ(figures[i].m_kind, SK_LINE);
        EXPECT_STREQ(figures[i].m_name, "川");
        EXPECT_EQ(figures[i].m_points.GetSize(), 2);
    }
    LatLon mouth = stored(139.73, 35.63);
    EXPECT_NEAR(figures[4].m_points[1].m_lat, mouth.lat, 1e-9);
}

TEST_P(Ogr2Ogr, ADrawingCarriedThroughGdalsOwnWriterComesBack) {
    BuildEveryKindDrawing();
    ASSERT_EQ(WriteDrawing(Path("drawing.gdt").c_str()), 1);
    CDrawDocument expected = ReadBack(PathIn("drawing.gdt"));
    ASSERT_EQ(RunConvert({Path("drawing.gdt"), Path("drawing.geojson")}), "");
    RunOgr2Ogr(Path("drawing" + Extension()), Path("drawing.geojson"));
    ASSERT_EQ(RunConvert({Path("drawing" + Extension()), Path("back.gdt")}), "");
    ExpectSameDrawing(expected, ReadBack(PathIn("back.gdt")), 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Drivers, Ogr2Ogr, ::testing::Values("KML", "GPKG"));

}  // namespace
