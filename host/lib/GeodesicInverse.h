// The length of the shortest geodesic between two positions, in the host's
// own arithmetic for builds without GeographicLib; the tests hold it to
// GeographicLib.
#pragma once

#include "Ellipsoid.h"

// Metres between two positions in degrees on the ellipsoid; NaN for a
// latitude beyond ±90° or a value that is not finite, as GeographicLib
// answers.
double GeodesicInverse(const Ellipsoid& ellipsoid, double lat1, double lon1, double lat2, double lon2);
