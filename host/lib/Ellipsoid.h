// The two ellipsoids of the host's datums: Bessel 1841 under the Tokyo datum,
// WGS 84 under WGS 84.
#pragma once

struct Ellipsoid {
    double a;  // equatorial radius, metres
    double f;  // flattening
};

constexpr Ellipsoid ELLIPSOID_BESSEL{6377397.155, 1 / 299.1528128};
constexpr Ellipsoid ELLIPSOID_WGS84{6378137.0, 1 / 298.257223563};
