// GeodesicDistance with GeographicLib (the Linux build).
#include "MapView.h"

#include "Ellipsoid.h"

#include <GeographicLib/Geodesic.hpp>

double GeodesicDistance(const tagGEOPOS& a, const tagGEOPOS& b, int datum) {
    // Built once, on the first call, then reused by later ones.
    static const GeographicLib::Geodesic s_bessel(ELLIPSOID_BESSEL.a, ELLIPSOID_BESSEL.f);
    // Every code other than Tokyo, unknown ones included, measures on WGS 84.
    const GeographicLib::Geodesic& geodesic =
        datum == HPI_DATUM_TOKYO ? s_bessel : GeographicLib::Geodesic::WGS84();
    double metres = 0;
    geodesic.Inverse(a.lat, a.lon, b.lat, b.lon, metres);
    return metres;
}
