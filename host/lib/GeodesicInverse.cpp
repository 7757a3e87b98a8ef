// The geodesic is followed on the auxiliary sphere of reduced latitudes
// (Bessel, Vincenty, Karney): from point 1 with azimuth alpha1 it first
// reaches point 2's latitude heading north at an arc sigma12, and its
// longitude and length there are integrals over that arc. With the points
// put so that point 1 is the one further from the equator and lies south,
// the longitude reached grows with alpha1 over [0, pi], so bisection finds
// the azimuth that reaches point 2 whatever the points, antipodal ones too,
// in a bounded number of steps. The integrands are smooth and periodic, so a
// fixed Gauss-Legendre rule evaluates them to the last bits.
#include "GeodesicInverse.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace {

constexpr int GEODESIC_NODES = 20;
// Halving [0, pi] this often leaves the azimuth within 2e-19 rad.
constexpr int GEODESIC_HALVINGS = 64;

struct GaussRule {
    std::array<double, GEODESIC_NODES> x;
    std::array<double, GEODESIC_NODES> w;
};

// The nodes (roots of the Legendre polynomial) by Newton's method from the
// usual estimate, and their weights.
GaussRule MakeGaussRule() {
    GaussRule rule{};
    constexpr int n = GEODESIC_NODES;
    for (int i = 0; i < (n + 1) / 2; ++i) {
        double x = std::cos(std::numbers::pi * (i + 0.75) / (n + 0.5));
        double derivative = 1;
        for (int step = 0; step < 100; ++step) {
            double p0 = 1;
            double p1 = x;
            for (int k = 2; k <= n; ++k) {
                double p2 = ((2 * k - 1) * x * p1 - (k - 1) * p0) / k;
                p0 = p1;
                p1 = p2;
            }
            derivative = n * (x * p1 - p0) / (x * x - 1);
            double dx = p1 / derivative;
            x -= dx;
            if (std::fabs(dx) < 1e-16) break;
        }
        double w = 2 / ((1 - x * x) * derivative * derivative);
        rule.x[i] = -x;
        rule.w[i] = w;
        rule.x[n - 1 - i] = x;
        rule.w[n - 1 - i] = w;
    }
    return rule;
}

const GaussRule& Rule() {
    static const GaussRule s_rule = MakeGaussRule();
    return s_rule;
}

template <typename F>
double Integrate(double from, double length, F integrand) {
    const GaussRule& rule = Rule();
    double half = length / 2;
    double sum = 0;
    for (int i = 0; i < GEODESIC_NODES; ++i) sum += rule.w[i] * integrand(from + half * (1 + rule.x[i]));
    return sum * half;
}

// Point 1 at reduced latitude beta1 <= 0, point 2 at beta2 with
// |beta2| <= |beta1|, each as its sine and cosine.
struct Placement {
    double sbet1;
    double cbet1;
    double sbet2;
    double cbet2;
};

// Where the geodesic leaving point 1 with azimuth alpha1 reaches point 2's
// latitude.
struct Arc {
    double lambda12;  // longitude gained, radians
    double sigma1;    // point 1 on the auxiliary sphere
    double sigma12;   // the arc to point 2
    double k2;        // the ellipsoid's squared eccentricity along this geodesic
};

Arc Follow(const Ellipsoid& ellipsoid, const Placement& p, double alpha1) {
    double f = ellipsoid.f;
    double ep2 = f * (2 - f) / ((1 - f) * (1 - f));
    double salp1 = std::sin(alpha1);
    double calp1 = std::cos(alpha1);
    double salp0 = salp1 * p.cbet1;  // Clairaut's constant
    double calp0 = std::hypot(calp1, salp1 * p.sbet1);
    double cacb1 = calp1 * p.cbet1;
    // cos(alpha2) cos(beta2), north-going; the difference of squares is
    // formed where it does not cancel (and is 0 for equal latitudes).
    double change = p.cbet1 < -p.sbet1 ? (p.cbet2 - p.cbet1) * (p.cbet2 + p.cbet1)
                                        : (p.sbet1 - p.sbet2) * (p.sbet1 + p.sbet2);
    double cacb2 = std::sqrt(std::max(0.0, cacb1 * cacb1 + change));
    // sigma and omega (the longitude on the sphere) at both points, as
    // unnormalised sine and cosine pairs; the differences stay in [0, pi].
    double sigma12 = std::atan2(std::max(0.0, cacb1 * p.sbet2 - p.sbet1 * cacb2), cacb1 * cacb2 + p.sbet1 * p.sbet2);
    double somg1 = salp0 * p.sbet1;
    double somg2 = salp0 * p.sbet2;
    double omega12 = std::atan2(std::max(0.0, cacb1 * somg2 - somg1 * cacb2), cacb1 * cacb2 + somg1 * somg2);

    Arc arc{};
    arc.sigma1 = std::atan2(p.sbet1, cacb1);
    arc.sigma12 = sigma12;
    arc.k2 = ep2 * calp0 * calp0;
    double k2 = arc.k2;
    double shortfall = Integrate(arc.sigma1, sigma12, [k2, f](double sigma) {
        double s = std::sin(sigma);
        return (2 - f) / (1 + (1 - f) * std::sqrt(1 + k2 * s * s));
    });
    arc.lambda12 = omega12 - f * salp0 * shortfall;
    return arc;
}

double Length(const Ellipsoid& ellipsoid, const Arc& arc) {
    double k2 = arc.k2;
    double b = ellipsoid.a * (1 - ellipsoid.f);
    return b * Integrate(arc.sigma1, arc.sigma12, [k2](double sigma) {
               double s = std::sin(sigma);
               return std::sqrt(1 + k2 * s * s);
           });
}

// sin and cos of the reduced latitude of a latitude in degrees; a pole's
// cosine is 0 exactly (cos of pi / 2 in radians is not), so that two
// positions at one pole are 0 m apart whatever their longitudes.
void Reduced(const Ellipsoid& ellipsoid, double lat, double* sine, double* cosine) {
    double phi = lat * std::numbers::pi / 180;
    double s = (1 - ellipsoid.f) * std::sin(phi);
    double c = std::fabs(lat) == 90 ? 0 : std::cos(phi);
    double norm = std::hypot(s, c);
    *sine = s / norm;
    *cosine = c / norm;
}

}  // namespace

double GeodesicInverse(const Ellipsoid& ellipsoid, double lat1, double lon1, double lat2, double lon2) {
    if (!std::isfinite(lat1) || !std::isfinite(lon1) || !std::isfinite(lat2) || !std::isfinite(lon2) ||
        std::fabs(lat1) > 90 || std::fabs(lat2) > 90)
        return std::nan("");
    // Each remainder is exact, so the difference keeps its digits however
    // far out the longitudes are given.
    double lon12 = std::fabs(std::remainder(std::remainder(lon2, 360.0) - std::remainder(lon1, 360.0), 360.0));
    if (lon12 == 0 && lat1 == lat2) return 0;
    if (std::fabs(lat1) < std::fabs(lat2)) std::swap(lat1, lat2);
    if (lat1 > 0) {
        lat1 = -lat1;
        lat2 = -lat2;
    }
    double lambda12 = lon12 * std::numbers::pi / 180;

    Placement p{};
    Reduced(ellipsoid, lat1, &p.sbet1, &p.cbet1);
    Reduced(ellipsoid, lat2, &p.sbet2, &p.cbet2);

    // Both on the equator and no further apart than the equator's first
    // conjugate point: the equator is the geodesic.
    if (lat1 == 0 && lat2 == 0 && lambda12 <= (1 - ellipsoid.f) * std::numbers::pi) return ellipsoid.a * lambda12;

    double low = 0;
    double high = std::numbers::pi;
    for (int i = 0; i < GEODESIC_HALVINGS; ++i) {
        double middle = (low + high) / 2;
        if (middle == low || middle == high) break;
        if (Follow(ellipsoid, p, middle).lambda12 < lambda12)
            low = middle;
        else
            high = middle;
    }
    return Length(ellipsoid, Follow(ellipsoid, p, (low + high) / 2));
}
