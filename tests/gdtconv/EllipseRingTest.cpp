// The polygon of an ellipse stays within half a metre of the true ellipse,
// measured on the ground, and does not spend far more vertices than that
// takes.
#include "EllipseRing.h"

#include <GeographicLib/LocalCartesian.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

struct Ellipse {
    double lat, lon, auxLat, auxLon;
};

// Ground distance in metres from the ellipse's point at parameter t to the
// polygon edge between the vertices around it, in a plane tangent there.
double DistanceToRing(const std::vector<LatLon>& ring, const Ellipse& e, double t) {
    double lat = e.lat + std::fabs(e.auxLat) / 2 * std::sin(t);
    double lon = e.lon + std::fabs(e.auxLon) / 2 * std::cos(t);
    GeographicLib::LocalCartesian plane(lat, lon, 0);
    size_t vertices = ring.size() - 1;
    size_t i = static_cast<size_t>(t / (2 * std::numbers::pi) * static_cast<double>(vertices)) % vertices;
    double ax, ay, az, bx, by, bz;
    plane.Forward(ring[i].lat, ring[i].lon, 0, ax, ay, az);
    plane.Forward(ring[i + 1].lat, ring[i + 1].lon, 0, bx, by, bz);
    double dx = bx - ax, dy = by - ay;
    double along = std::clamp((-ax * dx - ay * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(ax + along * dx, ay + along * dy);
}

double LargestDistance(const Ellipse& e, const std::vector<LatLon>& ring) {
    double largest = 0;
    constexpr int SAMPLES = 20000;
    for (int s = 0; s < SAMPLES; ++s) largest = std::max(largest, DistanceToRing(ring, e, 2 * std::numbers::pi * (s + 0.5) / SAMPLES));
    return largest;
}

class EllipseRingTest : public ::testing::TestWithParam<Ellipse> {};

TEST_P(EllipseRingTest, StaysWithinHalfAMetre) {
    const Ellipse& e = GetParam();
    std::vector<LatLon> ring = EllipseRing(e.lat, e.lon, e.auxLat, e.auxLon);
    ASSERT_GE(ring.size(), static_cast<size_t>(ELLIPSE_MIN_VERTICES + 1));
    EXPECT_EQ(ring.front().lat, ring.back().lat);
    EXPECT_EQ(ring.front().lon, ring.back().lon);
    EXPECT_LE(LargestDistance(e, ring), ELLIPSE_TOLERANCE_METRES);
}

INSTANTIATE_TEST_SUITE_P(Sizes, EllipseRingTest,
                         ::testing::Values(Ellipse{35.6759, 139.767, 0.0018, 0.003},  // a pond, 200 x 270 m
                                           Ellipse{35.0, 139.0, -0.1, 0.2},          // 11 x 18 km, signed extents
                                           Ellipse{43.0, 141.0, 1.0, 0.3},           // tall and narrow
                                           Ellipse{0.5, 100.0, 2.0, 2.0},            // across the equator
                                           Ellipse{65.0, 20.0, 4.0, 10.0}));         // far north, 450 km

TEST(EllipseRing, SpendsNoMoreThanTwiceTheVerticesNeeded) {
    // With half the vertices, the same ellipse strays past the tolerance:
    // the count is not padded far beyond what the bound needs.
    for (const Ellipse& e : {Ellipse{35.0, 139.0, 0.01, 0.012}, Ellipse{0.0, 139.0, 0.5, 0.6}}) {
        std::vector<LatLon> ring = EllipseRing(e.lat, e.lon, e.auxLat, e.auxLon);
        int count = static_cast<int>(ring.size()) - 1;
        std::vector<LatLon> sparse;
        for (int i = 0; i <= count; i += 2) sparse.push_back(ring[static_cast<size_t>(i)]);
        if (sparse.size() != static_cast<size_t>(count / 2 + 1)) sparse.push_back(ring.back());
        EXPECT_GT(LargestDistance(e, sparse), ELLIPSE_TOLERANCE_METRES) << count << " vertices";
    }
}

TEST(EllipseRing, ADegenerateEllipseStillHasARing) {
    std::vector<LatLon> ring = EllipseRing(35.0, 139.0, 0.0, 0.0);
    EXPECT_EQ(ring.size(), static_cast<size_t>(ELLIPSE_MIN_VERTICES + 1));
    for (const LatLon& vertex : ring) {
        EXPECT_EQ(vertex.lat, 35.0);
        EXPECT_EQ(vertex.lon, 139.0);
    }
}

}  // namespace
