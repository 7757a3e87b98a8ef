// GeodesicDistance in the host's own arithmetic (the Windows build, which
// has no GeographicLib); the tests hold it to GeographicLib.
#include "MapView.h"

#include "GeodesicInverse.h"

double GeodesicDistance(const tagGEOPOS& a, const tagGEOPOS& b, int datum) {
    const Ellipsoid& ellipsoid = datum == HPI_DATUM_TOKYO ? ELLIPSOID_BESSEL : ELLIPSOID_WGS84;
    return GeodesicInverse(ellipsoid, a.lat, a.lon, b.lat, b.lon);
}
