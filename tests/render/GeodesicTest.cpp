// GeodesicDestination against an independent solution of the direct
// geodesic problem (GeographicLib) and the routine's known answers.
#include "render/CoordinateMapping.h"

#include <GeographicLib/Geodesic.hpp>
#include <gtest/gtest.h>

#include <cmath>

namespace {

// Metres between two positions on WGS 84.
double Separation(double lat1, double lon1, double lat2, double lon2) {
    // This overload of Inverse writes the ellipsoidal distance, in metres, into its fifth
    // argument. Comparing distances rather than degrees keeps the tolerance uniform, because a
    // degree of longitude shrinks towards the poles.
    double metres = 0;
    GeographicLib::Geodesic::WGS84().Inverse(lat1, lon1, lat2, lon2, metres);
    return metres;
}

}  // namespace

TEST(GeodesicDestination, AgreesWithGeographicLibToAMillimetre) {
    // The starts sit where longitude is delicate: close to both poles and on either side of the
    // 180th meridian. From 179.99 on the equator the meridian is about 1113 m away, so 7300 m due
    // east has to wrap.
    const double starts[][2] = {{35.0, 135.0}, {0.0, 0.0}, {-33.9, 151.2}, {64.1, -21.9}, {89.5, 10.0},
                                {-89.0, -60.0}, {0.0, 179.99}, {45.0, -179.999}};
    const double azimuths[] = {0, 17.5, 45, 90, 135, 180, 225, 270, 315, 359.9};
    const double distances[] = {0.001, 1, 500, 1000, 7300, 20000};
    for (const auto& start : starts) {
        for (double azimuth : azimuths) {
            for (double distance : distances) {
                double lat, lon;
                GeodesicDestination(start[0], start[1], distance, azimuth, &lat, &lon);
                double refLat, refLon;
                GeographicLib::Geodesic::WGS84().Direct(start[0], start[1], azimuth, distance, refLat, refLon);
                EXPECT_LT(Separation(lat, lon, refLat, refLon), 0.001)
                    << start[0] << "," << start[1] << " az " << azimuth << " d " << distance;
                // The range is half open, so a result on the 180th meridian has to come out as
                // -180.
                EXPECT_GE(lon, -180.0);
                EXPECT_LT(lon, 180.0);
            }
        }
    }
}

TEST(GeodesicDestination, KnownAnswers) {
    struct Case {
        double lat, lon, distance, azimuth, wantLat, wantLon;
    } cases[] = {
        {35, 135, 1000, 0, 35.0090138, 135.0},
        {35, 135, 1000, 90, 34.9999995, 135.0109543},
        {0, 179.99, 5000, 90, 0.0, -179.9650842},
        {35, 135, 0, 123, 35.0, 135.0},
    };
    for (const Case& c : cases) {
        double lat, lon;
        GeodesicDestination(c.lat, c.lon, c.distance, c.azimuth, &lat, &lon);
        EXPECT_NEAR(lat, c.wantLat, 5e-8) << c.azimuth;
        EXPECT_NEAR(lon, c.wantLon, 5e-8) << c.azimuth;
    }
}
