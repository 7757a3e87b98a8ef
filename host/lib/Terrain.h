// The synthetic terrain the host shows as its base map: a deterministic
// elevation for every place on the globe, since no map data can be had.
// Positions are WGS 84 degrees; elevations are metres above sea level
// (negative under water).
#pragma once

#include <PluginIf.h>

#include <cstddef>
#include <cstdint>

// The elevation at a place, with detail down to features about
// finestMetres across; finer detail is left out (a painter passes twice its
// pixel size, so the picture does not alias). The same place and detail
// always give the same height.
double TerrainElevation(const tagGEOPOS& wgs84, double finestMetres);

// How many octaves of relief a level of detail takes in, from the broadest
// on: two levels that take in as many give every place the same height.
uint32_t TerrainOctaves(double finestMetres);

// The same for a place given as its unit vector from the earth's centre
// (x towards 0° E on the equator, y towards 90° E, z to the north pole),
// for painters that reuse the sines and cosines of rows and columns.
struct TerrainPoint {
    double x;
    double y;
    double z;
};
double TerrainElevationAt(const TerrainPoint& unit, double finestMetres);

// The heights of count places on one circle of latitude, the i-th at unit
// vector (cosLat * cosLons[i], cosLat * sinLons[i], sinLat): each exactly
// what TerrainElevationAt gives for it, bit for bit, but evaluated a row at
// a time, which is many times faster for a painter's rows of pixels.
void TerrainElevationsAlongLatitude(double cosLat, double sinLat, const double* cosLons, const double* sinLons,
                                    size_t count, double finestMetres, double* heights);

// The colour of ground at an elevation: water blue below sea level, greens
// on the lowland, browns in the hills, grey-white on the peaks.
COLORREF ElevationColour(double metres);

// The same for count heights at once, colours[i] that of metres[i].
void ElevationColours(const double* metres, size_t count, COLORREF* colours);
