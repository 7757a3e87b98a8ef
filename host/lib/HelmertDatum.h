// The Tokyo datum <-> WGS 84 transformation EPSG:15484 in the host's own
// arithmetic, for builds without PROJ: geodetic to geocentric on Bessel 1841,
// the operation's geocentric translation, geocentric to geodetic on WGS 84,
// and the same steps backwards. It answers as PROJ does, to 1e-12 degrees,
// including where PROJ refuses a position.
#pragma once

// Latitude and longitude in degrees, height 0 on the source ellipsoid; the
// answer's longitude lies in (-180, 180]. Tokyo -> WGS 84 when toWgs84 is
// true, WGS 84 -> Tokyo otherwise. Returns false, leaving the outputs alone,
// where PROJ fails: an infinite value, a latitude past a pole, and on the way
// to WGS 84 a longitude beyond 10 radians.
bool HelmertConvert(double lat, double lon, bool toWgs84, double* outLat, double* outLon);
