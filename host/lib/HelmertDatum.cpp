#include "HelmertDatum.h"

#include "Ellipsoid.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// EPSG:15484, Tokyo -> WGS 84, metres.
constexpr double HELMERT_TX = -146.414;
constexpr double HELMERT_TY = 507.337;
constexpr double HELMERT_TZ = 680.507;

constexpr double HELMERT_DEG_TO_RAD = std::numbers::pi / 180;
constexpr double HELMERT_RAD_TO_DEG = 1 / HELMERT_DEG_TO_RAD;
constexpr double HELMERT_HALF_PI = std::numbers::pi / 2;
// PROJ clamps a latitude this far (radians) past a pole and refuses one
// further out; longitudes beyond 10 radians it refuses on the way in only
// (going back, its pipeline wraps the longitude before the step that checks).
constexpr double HELMERT_POLE_SLACK = 1e-12;
constexpr double HELMERT_LON_LIMIT = 10;

// PROJ's pipeline scales degrees to radians and back by one factor each,
// multiplying on the way it is written (Tokyo -> WGS 84) and dividing by the
// same factor going back. The last bit matters near a pole, where the
// longitude turns fast with the position.
double ToRadians(double degrees, bool toWgs84) {
    return toWgs84 ? degrees * HELMERT_DEG_TO_RAD : degrees / HELMERT_RAD_TO_DEG;
}

double ToDegrees(double radians, bool toWgs84) {
    return toWgs84 ? radians * HELMERT_RAD_TO_DEG : radians / HELMERT_DEG_TO_RAD;
}

struct Geocentric {
    double x;
    double y;
    double z;
};

// Into (-pi, pi] as PROJ wraps: a longitude a little past pi stays, so that
// the antimeridian does not flip sign on a rounding.
double WrapLongitude(double lambda) {
    if (std::fabs(lambda) < std::numbers::pi + 1e-12) return lambda;
    double turn = 2 * std::numbers::pi;
    lambda += std::numbers::pi;
    lambda -= turn * std::floor(lambda / turn);
    return lambda - std::numbers::pi;
}

// A point of the ellipsoid's surface (height 0), radians.
Geocentric ToGeocentric(const Ellipsoid& ellipsoid, double phi, double lambda) {
    double es = ellipsoid.f * (2 - ellipsoid.f);
    double sinPhi = std::sin(phi);
    double cosPhi = std::cos(phi);
    double n = ellipsoid.a / std::sqrt(1 - es * sinPhi * sinPhi);
    return {n * cosPhi * std::cos(lambda), n * cosPhi * std::sin(lambda), n * (1 - es) * sinPhi};
}

// Latitude and longitude (radians) of a geocentric position, by one pass of
// Bowring's formula from the reduced latitude of the surface point on the
// same ray, as PROJ's cart step takes it: exact on the surface, and at the
// heights the translation leaves (within a kilometre) within 4e-15 rad of
// the exact foot point, so that the answers agree with PROJ's to a few units
// in the last place rather than only to that.
void ToGeodetic(const Ellipsoid& ellipsoid, const Geocentric& g, double* phi, double* lambda) {
    double a = ellipsoid.a;
    double b = a * (1 - ellipsoid.f);
    double es = ellipsoid.f * (2 - ellipsoid.f);
    double eps = es / ((1 - ellipsoid.f) * (1 - ellipsoid.f));
    double p = std::hypot(g.x, g.y);
    double beta = std::atan2(g.z * a, p * b);
    double s = std::sin(beta);
    double c = std::cos(beta);
    *phi = std::atan2(g.z + eps * b * s * s * s, p - es * a * c * c * c);
    *lambda = std::atan2(g.y, g.x);
}

}  // namespace

bool HelmertConvert(double lat, double lon, bool toWgs84, double* outLat, double* outLon) {
    if (lat == HUGE_VAL || lon == HUGE_VAL) return false;
    double phi = ToRadians(lat, toWgs84);
    double lambda = ToRadians(lon, toWgs84);
    if (std::fabs(phi) - HELMERT_HALF_PI > HELMERT_POLE_SLACK) return false;
    if (toWgs84 && (lambda > HELMERT_LON_LIMIT || lambda < -HELMERT_LON_LIMIT)) return false;
    phi = std::clamp(phi, -HELMERT_HALF_PI, HELMERT_HALF_PI);
    lambda = WrapLongitude(lambda);

    const Ellipsoid& from = toWgs84 ? ELLIPSOID_BESSEL : ELLIPSOID_WGS84;
    const Ellipsoid& to = toWgs84 ? ELLIPSOID_WGS84 : ELLIPSOID_BESSEL;
    double sign = toWgs84 ? 1 : -1;
    Geocentric g = ToGeocentric(from, phi, lambda);
    g.x += sign * HELMERT_TX;
    g.y += sign * HELMERT_TY;
    g.z += sign * HELMERT_TZ;
    ToGeodetic(to, g, &phi, &lambda);
    *outLat = ToDegrees(phi, toWgs84);
    *outLon = ToDegrees(lambda, toWgs84);
    return true;
}
