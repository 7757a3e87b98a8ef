// The one piece of ellipsoid geometry the plug-in computes itself. The
// constants and the order of operations are the forward routine's own, so
// results match it to the last bits; do not "simplify" them.
#include "render/CoordinateMapping.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double kFlattening = 0.0033528106647474805;
constexpr double kR = 0.9966471893352525;  // 1 - f
constexpr double kSecondEccentricitySquared = 0.006739496742276474;
constexpr double kSemiMinorNm = 3432.3716599596;  // b in nautical miles
constexpr double kConvergence = 5e-11;

// Both conversions multiply step by step, as the routine does: a folded
// constant would round differently.
double DegreesToRadians(double degrees) { return degrees * std::numbers::pi * 0.005555555555555556; }
double MetresToNauticalMiles(double metres) { return metres * 0.001 * 0.5399568034557235; }

double FloorMod(double a, double b) { return a - b * std::floor(a / b); }

double WrapLongitude(double x) { return FloorMod(x + std::numbers::pi, 2 * std::numbers::pi) - std::numbers::pi; }

double WrapLatitude(double x) {
    return FloorMod(x + std::numbers::pi / 2, 2 * std::numbers::pi) - std::numbers::pi / 2;
}

}  // namespace

void GeodesicDestination(double lat, double lon, double distance, double azimuth, double* outLat,
                         double* outLon) {
    double phi1 = DegreesToRadians(lat);
    double lambda1 = DegreesToRadians(lon);
    double alpha1 = DegreesToRadians(azimuth);
    double s = MetresToNauticalMiles(distance);

    double tu = kR * std::tan(phi1);
    double sf = std::sin(alpha1);
    double cf = std::cos(alpha1);
    double baz = cf == 0.0 ? 0.0 : 2.0 * std::atan2(tu, cf);
    double cu = 1.0 / std::sqrt(tu * tu + 1.0);
    double su = tu * cu;
    double sa = cu * sf;
    double c2a = 1.0 - sa * sa;
    double x = std::sqrt(kSecondEccentricitySquared * c2a + 1.0) + 1.0;
    x = (x - 2.0) / x;
    double c = (x * x / 4.0 + 1.0) / (1.0 - x);
    double d = (0.375 * x * x - 1.0) * x;
    tu = s / (kSemiMinorNm * c);
    double y = tu;

    double sy, cy, cz, e, previous;
    do {
        sy = std::sin(y);
        cy = std::cos(y);
        cz = std::cos(baz + y);
        e = 2.0 * cz * cz - 1.0;
        previous = y;
        y = ((((4.0 * sy * sy - 3.0) * (2.0 * e - 1.0) * cz * d / 6.0 + e * cy) * d / 4.0 - cz) * sy * d) + tu;
    } while (std::fabs(y - previous) > kConvergence);

    baz = cu * cy * cf - su * sy;
    c = kR * std::sqrt(sa * sa + baz * baz);
    d = su * cy + cu * sy * cf;
    double phi2 = WrapLatitude(std::atan2(d, c));
    c = cu * cy - su * sy * cf;
    x = std::atan2(sy * sf, c);
    c = ((4.0 - 3.0 * c2a) * kFlattening + 4.0) * c2a * kFlattening / 16.0;
    d = ((e * cy * c + cz) * sy * c + y) * sa;
    double lambda2 = WrapLongitude(lambda1 + x - (1.0 - c) * d * kFlattening);

    *outLat = phi2 * 180.0 / std::numbers::pi;
    *outLon = lambda2 * 180.0 / std::numbers::pi;
}
