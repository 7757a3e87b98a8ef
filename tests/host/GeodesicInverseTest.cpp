// The Windows host's geodesic distance, in the host's own arithmetic, held
// to GeographicLib's inverse that the Linux host uses: ordinary, short,
// equatorial, meridional, polar and (nearly) antipodal pairs on both of the
// host's ellipsoids.
#include <gtest/gtest.h>

#include <GeographicLib/Geodesic.hpp>

#include <cmath>
#include <random>
#include <sstream>
#include <string>

#include "GeodesicInverse.h"
#include "MapView.h"

namespace {

constexpr double RELATIVE_TOLERANCE = 1e-9;

struct Pair {
    double lat1, lon1, lat2, lon2;
};

std::string Describe(const Pair& p) {
    std::ostringstream out;
    out.precision(17);
    out << p.lat1 << ", " << p.lon1 << " -> " << p.lat2 << ", " << p.lon2;
    return out.str();
}

double Uniform(std::mt19937_64& random, double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(random);
}

// A latitude uniform over the sphere's area.
double AnyLatitude(std::mt19937_64& random) { return std::asin(Uniform(random, -1, 1)) * 180 / M_PI; }

double Clamp90(double lat) { return std::fmax(-90, std::fmin(90, lat)); }

// Kinds of pair, each drawn from a generator with a fixed seed.
struct Kind {
    const char* name;
    Pair (*draw)(std::mt19937_64&);
};

const Kind KINDS[] = {
    {"anywhere", [](std::mt19937_64& r) {
         return Pair{AnyLatitude(r), Uniform(r, -180, 180), AnyLatitude(r), Uniform(r, -180, 180)};
     }},
    {"about Japan", [](std::mt19937_64& r) {
         return Pair{Uniform(r, 20, 46), Uniform(r, 122, 154), Uniform(r, 20, 46), Uniform(r, 122, 154)};
     }},
    {"10 m to 10 km apart", [](std::mt19937_64& r) {
         double lat = Uniform(r, -80, 80);
         double lon = Uniform(r, -180, 180);
         double reach = std::pow(10.0, Uniform(r, -4, -1));  // degrees
         double turn = Uniform(r, 0, 2 * M_PI);
         return Pair{lat, lon, lat + reach * std::cos(turn), lon + reach * std::sin(turn)};
     }},
    {"on the equator", [](std::mt19937_64& r) { return Pair{0, Uniform(r, -180, 180), 0, Uniform(r, -180, 180)}; }},
    {"on a meridian", [](std::mt19937_64& r) {
         double lon = Uniform(r, -180, 180);
         return Pair{AnyLatitude(r), lon, AnyLatitude(r), r() % 2 ? lon : lon + 180};
     }},
    {"from a pole", [](std::mt19937_64& r) {
         return Pair{r() % 2 ? 90.0 : -90.0, Uniform(r, -180, 180), AnyLatitude(r), Uniform(r, -180, 180)};
     }},
    {"nearly antipodal", [](std::mt19937_64& r) {
         double lat = AnyLatitude(r);
         double lon = Uniform(r, -180, 180);
         return Pair{lat, lon, Clamp90(-lat + Uniform(r, -1, 1)), lon + 180 + Uniform(r, -1, 1)};
     }},
    {"within 1e-6 deg of antipodal", [](std::mt19937_64& r) {
         double lat = Uniform(r, -2, 2);
         double lon = Uniform(r, -180, 180);
         return Pair{lat, lon, -lat + Uniform(r, -1e-6, 1e-6), lon + 180 + Uniform(r, -1e-6, 1e-6)};
     }},
    {"antipodal", [](std::mt19937_64& r) {
         double lat = AnyLatitude(r);
         double lon = Uniform(r, -180, 180);
         return Pair{lat, lon, -lat, lon + 180};
     }},
};

struct Named {
    const char* name;
    Ellipsoid ellipsoid;
};

const Named ELLIPSOIDS[] = {{"WGS 84", ELLIPSOID_WGS84}, {"Bessel 1841", ELLIPSOID_BESSEL}};

TEST(GeodesicInverse, AgreesWithGeographicLib) {
    for (const Named& named : ELLIPSOIDS) {
        GeographicLib::Geodesic reference(named.ellipsoid.a, named.ellipsoid.f);
        for (const Kind& kind : KINDS) {
            std::mt19937_64 random(20240601);
            double worst = 0;
            std::string worstAt;
            for (int i = 0; i < 2000; ++i) {
                Pair p = kind.draw(random);
                double expected = 0;
                reference.Inverse(p.lat1, p.lon1, p.lat2, p.lon2, expected);
                double got = GeodesicInverse(named.ellipsoid, p.lat1, p.lon1, p.lat2, p.lon2);
                double relative = std::fabs(got - expected) / expected;
                if (!(relative <= worst)) {
                    worst = relative;
                    worstAt = Describe(p);
                }
            }
            EXPECT_LE(worst, RELATIVE_TOLERANCE) << named.name << ", " << kind.name << ", worst at " << worstAt;
        }
    }
}

TEST(GeodesicInverse, AnswersAtTheEdgesAsGeographicLib) {
    // Within a nanometre (or the last bits of a long line) of GeographicLib's
    // answer; NaN where it has none.
    const Pair cases[] = {
        {35.681, 139.767, 35.681, 139.767},  // the same point
        {35.681, 139.767, 35.681, 139.767 + 360},
        {90, 0, 90, 100},  // one pole, two longitudes
        {-90, 30, -90, -150},
        {90, 0, -90, 0},  // pole to pole
        {0, 0, 0, 180},   // antipodes on the equator
        {0, 0, 0, -180},
        {30, 10, -30, 190},
        {0, 0, 0, 179.5},  // the equator, past its conjugate point
        {0, 0, 0, 179.3},
        {0, 0, 1e-12, 0},  // a picometre's worth of degree
        {45, 540, 45, -180},
        {91, 0, 0, 0},
        {0, 0, -90.5, 0},
        {NAN, 0, 0, 0},
        {0, INFINITY, 0, 0},
    };
    for (const Named& named : ELLIPSOIDS) {
        GeographicLib::Geodesic reference(named.ellipsoid.a, named.ellipsoid.f);
        for (const Pair& p : cases) {
            SCOPED_TRACE(std::string(named.name) + ", " + Describe(p));
            double expected = 0;
            reference.Inverse(p.lat1, p.lon1, p.lat2, p.lon2, expected);
            double got = GeodesicInverse(named.ellipsoid, p.lat1, p.lon1, p.lat2, p.lon2);
            if (std::isnan(expected)) {
                EXPECT_TRUE(std::isnan(got)) << got;
                continue;
            }
            if (expected == 0) {
                EXPECT_EQ(got, 0);  // one place, however written
                continue;
            }
            double tolerance = 1e-9 + 1e-15 * expected;
            EXPECT_NEAR(got, expected, tolerance);
            // The same length the other way round.
            EXPECT_NEAR(GeodesicInverse(named.ellipsoid, p.lat2, p.lon2, p.lat1, p.lon1), expected, tolerance);
        }
    }
}

// GeodesicDistance as the Windows build composes it
// (GeodesicDistanceOwn.cpp): Bessel 1841 for the Tokyo datum, WGS 84 for
// every other code.
TEST(GeodesicInverse, DistanceTakesTheDatumsEllipsoid) {
    struct Case {
        int datum;
        const GeographicLib::Geodesic& reference;
    };
    const GeographicLib::Geodesic bessel(ELLIPSOID_BESSEL.a, ELLIPSOID_BESSEL.f);
    const Case cases[] = {
        {HPI_DATUM_TOKYO, bessel},
        {HPI_DATUM_WGS84, GeographicLib::Geodesic::WGS84()},
        {7, GeographicLib::Geodesic::WGS84()},
    };
    const tagGEOPOS a{35.681, 139.767};
    const tagGEOPOS b{34.6937, 135.5023};
    for (const Case& c : cases) {
        double expected = 0;
        c.reference.Inverse(a.lat, a.lon, b.lat, b.lon, expected);
        EXPECT_NEAR(GeodesicDistance(a, b, c.datum), expected, expected * RELATIVE_TOLERANCE) << "datum " << c.datum;
    }
}

}  // namespace
