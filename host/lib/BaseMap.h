// The host's base map: the synthetic terrain of a view, hill-shaded, with a
// graticule, rendered pixel by pixel into a 24-bit DIB.
#pragma once

#include <PluginIf.h>

#include "Datum.h"
#include "MapView.h"

// Renders the view (its centre, zoom and client size) of a map in mapDatum
// into bits: a bottom-up 24-bit DIB of exactly the view's client size (rows
// padded to 4 bytes, blue-green-red). Pixel (x, y) shows the place that
// PixelToPos gives for it.
void RenderBaseMap(const MapView& view, int mapDatum, DatumConverter& datums, BYTE* bits);

// Degrees between graticule lines for a scale: the smallest of ... 0.01°,
// 0.1°, 1°, 10°, 30°, 90° that keeps the lines at least GRATICULE_MIN_GAP
// pixels apart (90° when even that does not).
constexpr int GRATICULE_MIN_GAP = 40;
double GraticuleSpacing(double degreesPerPixel);
