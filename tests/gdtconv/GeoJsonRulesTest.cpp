// The GeoJSON written keeps RFC 7946: WGS 84 longitude then latitude, no
// "crs" member, closed outer rings that run anticlockwise; checked on the
// text itself and through GDAL's reader.
#include "ConvertFixture.h"

#include "StorageDatum.h"

#include <gdal_priv.h>
#include <nlohmann/json.hpp>
#include <ogrsf_frmts.h>

#include <memory>

namespace {

using nlohmann::json;

// Twice the signed area of a ring of [lon, lat] pairs: positive when it runs
// anticlockwise with east to the right and north up.
double SignedArea(const json& ring) {
    double sum = 0;
    for (size_t i = 0; i + 1 < ring.size(); ++i)
        sum += ring[i][0].get<double>() * ring[i + 1][1].get<double>() - ring[i + 1][0].get<double>() * ring[i][1].get<double>();
    return sum;
}

void ExpectPosition(const json& position) {
    ASSERT_TRUE(position.is_array());
    ASSERT_EQ(position.size(), 2u);
    // Around Tokyo: the first number is the longitude.
    EXPECT_GT(position[0].get<double>(), 139.0);
    EXPECT_LT(position[0].get<double>(), 140.0);
    EXPECT_GT(position[1].get<double>(), 35.0);
    EXPECT_LT(position[1].get<double>(), 36.0);
}

TEST_F(ConvertTest, GeoJsonKeepsTheRulesOfRfc7946) {
    BuildEveryKindDrawing();
    ASSERT_EQ(WriteDrawing(Path("drawing.gdt").c_str()), 1);
    ASSERT_EQ(RunConvert({Path("drawing.gdt"), Path("drawing.geojson")}), "");

    json document = json::parse(ReadBytes(PathIn("drawing.geojson")));
    EXPECT_EQ(document["type"], "FeatureCollection");
    EXPECT_FALSE(document.contains("crs"));
    int polygons = 0;
    for (const json& feature : document["features"]) {
        EXPECT_EQ(feature["type"], "Feature");
        const json& geometry = feature["geometry"];
        if (geometry.is_null()) {
            EXPECT_EQ(feature["properties"]["vertices"], 0);
            continue;
        }
        EXPECT_FALSE(geometry.contains("crs"));
        const json& coordinates = geometry["coordinates"];
        if (geometry["type"] == "Point") {
            ExpectPosition(coordinates);
        } else if (geometry["type"] == "LineString") {
            for (const json& position : coordinates) ExpectPosition(position);
        } else {
            ASSERT_EQ(geometry["type"], "Polygon");
            ++polygons;
            ASSERT_EQ(coordinates.size(), 1u);
            const json& ring = coordinates[0];
            ASSERT_GE(ring.size(), 4u);
            EXPECT_EQ(ring.front(), ring.back()) << "a ring ends where it starts";
            EXPECT_GT(SignedArea(ring), 0) << "the right-hand rule: " << feature["properties"]["kind"];
            for (const json& position : ring) ExpectPosition(position);
        }
    }
    EXPECT_EQ(polygons, 5);  // two boxes and two areas, and the hidden layer's box

    // The rectangle's first corner is its south-west one, in WGS 84.
    StorageDatum datum;
    LatLon southWest = datum.ToWgs84(LatLon{35.6791 - 0.0011, 139.7665 - 0.00175});
    const json& corner = document["features"][0]["geometry"]["coordinates"][0][0];
    EXPECT_NEAR(corner[0].get<double>(), southWest.lon, 1e-12);
    EXPECT_NEAR(corner[1].get<double>(), southWest.lat, 1e-12);

    GDALAllRegister();
    std::unique_ptr<GDALDataset> read(GDALDataset::Open(Path("drawing.geojson").c_str(), GDAL_OF_VECTOR));
    ASSERT_TRUE(read);
    EXPECT_STREQ(read->GetDriver()->GetDescription(), "GeoJSON");
    OGRLayer* layer = read->GetLayer(0);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->GetFeatureCount(), 12);
    // RFC 7946's system: WGS 84, the data's first number its second axis
    // (EPSG:4326 has latitude first): longitude, then latitude.
    const OGRSpatialReference* system = layer->GetSpatialRef();
    ASSERT_NE(system, nullptr);
    EXPECT_TRUE(system->IsGeographic());
    EXPECT_EQ(system->GetSemiMajor(), 6378137.0);
    EXPECT_NEAR(system->GetInvFlattening(), 298.257223563, 1e-9);
    EXPECT_EQ(system->GetDataAxisToSRSAxisMapping(), (std::vector<int>{2, 1}));
}

}  // namespace
