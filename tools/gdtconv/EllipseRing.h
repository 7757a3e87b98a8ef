// An ellipse figure as a polygon for programs that have no ellipses.
//
// The figure is the ellipse of its box in degrees: centre (lat, lon),
// semi-axes |aux lat| / 2 north-south and |aux lon| / 2 east-west. The
// polygon's vertices lie on it at equal steps of the parameter t, starting
// due east and running anticlockwise; the chord between two vertices strays
// from the arc by at most h^2 / 8 times the largest second derivative, which
// for P(t) = (A cos t, B sin t) in metres is max(A, B). So n vertices keep
// every point of the ellipse within ELLIPSE_TOLERANCE_METRES of the polygon
// once 2 pi / n <= sqrt(8 * tolerance / max(A, B)). The count is worked out
// for ELLIPSE_DESIGN_METRES: on a large ellipse the ground scale of a degree
// changes along the curve, which bends it a little more than the bound sees
// (0.1 % on an ellipse of 450 km at 65 degrees north).
#pragma once

#include "StorageDatum.h"

#include <vector>

constexpr double ELLIPSE_TOLERANCE_METRES = 0.5;
constexpr double ELLIPSE_DESIGN_METRES = 0.4;
// Ground metres in a degree, taken at their largest so that the count is
// never too small: a degree of latitude is longest at the poles (111,694 m);
// a degree of longitude is at most that times the cosine of the latitude.
constexpr double METRES_PER_DEGREE_BOUND = 111700.0;
constexpr int ELLIPSE_MIN_VERTICES = 8;

// Vertices of the polygon (without repeating the first) for an ellipse
// centred at latitude centerLat with semi-axes in degrees.
int EllipseVertexCount(double centerLat, double halfLat, double halfLon);

// The polygon's ring in the storage datum, closed (the first vertex again
// at the end), anticlockwise with east to the right.
std::vector<LatLon> EllipseRing(double centerLat, double centerLon, double auxLat, double auxLon);
