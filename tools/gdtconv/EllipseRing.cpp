#include "EllipseRing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

int EllipseVertexCount(double centerLat, double halfLat, double halfLon) {
    halfLat = std::fabs(halfLat);
    halfLon = std::fabs(halfLon);
    // The latitude nearest the equator on the ellipse has the longest
    // degree of longitude.
    double nearestLat = 0.0;
    if (std::fabs(centerLat) > halfLat) nearestLat = std::fabs(centerLat) - halfLat;
    nearestLat = std::min(nearestLat, 90.0);
    double east = halfLon * METRES_PER_DEGREE_BOUND * std::cos(nearestLat * std::numbers::pi / 180.0);
    double north = halfLat * METRES_PER_DEGREE_BOUND;
    double radius = std::max(east, north);
    double steps = 2.0 * std::numbers::pi * std::sqrt(radius / (8.0 * ELLIPSE_DESIGN_METRES));
    // A whole number of quarters, so that the four ends of the axes are
    // vertices. The caller has checked that the ellipse is on the globe,
    // which bounds the radius and so the count (16,000 at most).
    int count = static_cast<int>(std::ceil(steps / 4.0)) * 4;
    return std::max(count, ELLIPSE_MIN_VERTICES);
}

std::vector<LatLon> EllipseRing(double centerLat, double centerLon, double auxLat, double auxLon) {
    double halfLat = std::fabs(auxLat) / 2.0;
    double halfLon = std::fabs(auxLon) / 2.0;
    int count = EllipseVertexCount(centerLat, halfLat, halfLon);
    std::vector<LatLon> ring;
    ring.reserve(static_cast<size_t>(count) + 1);
    for (int i = 0; i < count; ++i) {
        double t = 2.0 * std::numbers::pi * i / count;
        ring.push_back(LatLon{centerLat + halfLat * std::sin(t), centerLon + halfLon * std::cos(t)});
    }
    ring.push_back(ring.front());
    return ring;
}
