// Features across the antimeridian and at a pole: in and out again with
// every position where it was.
#include "ConvertFixture.h"

#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <cmath>
#include <memory>
#include <numbers>

namespace {

// Foreign data (no fields of ours): a line over the antimeridian written as
// KML and others write it, Natural Earth's ring that overshoots 180 by a
// rounding, a line in the south polar cap, Natural Earth's Antarctica (a
// ring along the antimeridian and the south pole), a point at the north
// pole, a line beside the south pole, a point beside the antimeridian.
const char* const EDGES_GEOJSON = R"({"type": "FeatureCollection", "features": [
 {"type": "Feature", "properties": {"name": "strait"},
  "geometry": {"type": "LineString", "coordinates": [[179.5, 65.2], [-179.5, 65.8], [-178.25, 66.1]]}},
 {"type": "Feature", "properties": {"name": "islands"},
  "geometry": {"type": "Polygon", "coordinates": [[[170.0, -20.0], [180.00000000000006, -20.0],
    [180.00000000000006, -15.0], [170.0, -15.0], [170.0, -20.0]]]}},
 {"type": "Feature", "properties": {"name": "polar cap"},
  "geometry": {"type": "LineString", "coordinates": [[-60.0, -85.0], [120.0, -86.0], [179.9, -84.0]]}},
 {"type": "Feature", "properties": {"name": "antarctica"},
  "geometry": {"type": "Polygon", "coordinates": [[[-180.0, -84.7], [-180.0, -90.0], [180.00000000000006, -90.0],
    [180.00000000000006, -84.7], [120.0, -66.9], [60.0, -68.5], [0.0, -70.2], [-60.0, -82.1], [-120.0, -85.3],
    [-180.0, -84.7]]]}},
 {"type": "Feature", "properties": {"name": "north pole"},
  "geometry": {"type": "Point", "coordinates": [30.0, 90.0]}},
 {"type": "Feature", "properties": {"name": "beside the south pole"},
  "geometry": {"type": "LineString", "coordinates": [[10.0, -89.99999], [100.0, -89.9999999], [-170.0, -89.999]]}},
 {"type": "Feature", "properties": {"name": "date line"},
  "geometry": {"type": "Point", "coordinates": [-179.99999, 0.5]}}
]})";

using Positions = std::vector<std::vector<std::pair<double, double>>>;  // lon, lat of each feature's parts

Positions ReadPositions(const std::string& path) {
    GDALAllRegister();
    std::unique_ptr<GDALDataset> dataset(GDALDataset::Open(path.c_str(), GDAL_OF_VECTOR));
    EXPECT_TRUE(dataset) << path;
    Positions out;
    if (!dataset) return out;
    for (int l = 0; l < dataset->GetLayerCount(); ++l)
        for (auto& feature : *dataset->GetLayer(l)) {
            std::vector<std::pair<double, double>> positions;
            OGRGeometry* geometry = feature->GetGeometryRef();
            if (wkbFlatten(geometry->getGeometryType()) == wkbPoint) {
                positions.push_back({geometry->toPoint()->getX(), geometry->toPoint()->getY()});
            } else {
                const OGRLineString* line = wkbFlatten(geometry->getGeometryType()) == wkbPolygon
                                                ? geometry->toPolygon()->getExteriorRing()
                                                : geometry->toLineString();
                for (int i = 0; i < line->getNumPoints(); ++i) positions.push_back({line->getX(i), line->getY(i)});
            }
            out.push_back(positions);
        }
    return out;
}

double Radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

// Degrees of the great circle between two positions.
double Apart(double lon1, double lat1, double lon2, double lat2) {
    double x1 = std::cos(Radians(lat1)) * std::cos(Radians(lon1)), y1 = std::cos(Radians(lat1)) * std::sin(Radians(lon1));
    double x2 = std::cos(Radians(lat2)) * std::cos(Radians(lon2)), y2 = std::cos(Radians(lat2)) * std::sin(Radians(lon2));
    double chord = std::hypot(x1 - x2, y1 - y2, std::sin(Radians(lat1)) - std::sin(Radians(lat2)));
    return 2.0 * std::asin(chord / 2.0) * 180.0 / std::numbers::pi;
}

// Within 1e-9 degrees, longitudes modulo 360. At latitude exactly ±90 the
// longitude names no place (every one is the pole), and close to a pole a
// stored double's last bit turns the longitude by more than 1e-9 degrees
// (1e-7 at 1e-5 degrees from it): there the positions are compared as
// points on the globe.
constexpr double NEAR_POLE_DEGREES = 0.01;
void ExpectSamePositions(const Positions& expected, const Positions& actual) {
    ASSERT_EQ(expected.size(), actual.size());
    for (size_t f = 0; f < expected.size(); ++f) {
        ASSERT_EQ(expected[f].size(), actual[f].size()) << "feature " << f;
        for (size_t i = 0; i < expected[f].size(); ++i) {
            auto [lon, lat] = expected[f][i];
            auto [backLon, backLat] = actual[f][i];
            if (std::fabs(lat) >= 90.0 - NEAR_POLE_DEGREES) {
                EXPECT_LE(Apart(lon, lat, backLon, backLat), 1e-9)
                    << "feature " << f << ", position " << i << ": (" << backLon << ", " << backLat << ")";
            } else {
                EXPECT_NEAR(backLat, lat, 1e-9) << "feature " << f << ", position " << i;
                EXPECT_NEAR(std::remainder(backLon - lon, 360.0), 0.0, 1e-9)
                    << "feature " << f << ", position " << i << ": " << backLon << " for " << lon;
            }
            EXPECT_LE(std::fabs(backLon), 180.0) << "feature " << f << ", position " << i;
        }
    }
}

TEST_F(ConvertTest, TheAntimeridianAndThePolarCapsGoInAndOut) {
    WriteBytes(PathIn("edges.geojson"), EDGES_GEOJSON);
    ProgramRun in = RunProgram({Path("edges.geojson"), Path("edges.gdt")});
    ASSERT_EQ(in.exitCode, 0) << in.standardError;
    EXPECT_EQ(in.standardError, "");
    // Out to a format that takes geometries as they are, and to GeoJSON,
    // which cuts them at the antimeridian.
    for (const char* out : {"edges.gpkg", "edges.kml", "back.geojson"}) {
        ProgramRun run = RunProgram({Path("edges.gdt"), Path(out)});
        ASSERT_EQ(run.exitCode, 0) << out << ": " << run.standardError;
        EXPECT_EQ(run.standardError, "") << out;
    }
    Positions source = ReadPositions(Path("edges.geojson"));
    ExpectSamePositions(source, ReadPositions(Path("edges.gpkg")));
    ExpectSamePositions(source, ReadPositions(Path("edges.kml")));

    // The drawing keeps the line continuous: it does not go round the world.
    CDrawDocument drawing = ReadBack(PathIn("edges.gdt"));
    const CDrawShape& strait = drawing.m_layers[0].m_shapes[0];
    ASSERT_EQ(strait.m_points.GetSize(), 3);
    EXPECT_LT(std::fabs(strait.m_points[1].m_lon - strait.m_points[0].m_lon), 2.0);
    EXPECT_LT(std::fabs(strait.m_points[2].m_lon - strait.m_points[1].m_lon), 2.0);
}

}  // namespace
