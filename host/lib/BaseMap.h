// The host's base map: the synthetic terrain of a view, hill-shaded, with a
// graticule, rendered pixel by pixel into a 24-bit DIB.
#pragma once

#include <PluginIf.h>

#include <vector>

#include "Datum.h"
#include "MapView.h"

// Renders the view (its centre, zoom and client size) of a map in mapDatum
// into bits: a bottom-up 24-bit DIB of exactly the view's client size (rows
// padded to 4 bytes, blue-green-red). Pixel (x, y) shows the place that
// PixelToPos gives for it.
void RenderBaseMap(const MapView& view, int mapDatum, DatumConverter& datums, BYTE* bits);

// What every pixel of the base map is rendered from: a view's rows and
// columns and the few values shared by all.
struct ViewSamples {
    SIZE size{0, 0};
    std::vector<double> lats;     // map datum, one per row and one more
    std::vector<double> cosLons;  // of the WGS 84 longitude, one per column and one more
    std::vector<double> sinLons;
    tagGEOPOS shift{0, 0};        // WGS 84 minus the map's datum
    double radiansPerPixel = 0;   // of longitude
    double finestMetres = 0;      // the terrain's level of detail
};

// The pieces of RenderBaseMap: the samples of a view, the shaded terrain of
// an area of it (the rest of bits untouched), and the graticule inked over.
ViewSamples SampleView(const MapView& view, int mapDatum, DatumConverter& datums);
void RenderTerrain(const ViewSamples& samples, BYTE* bits, const RECT& area);
void DrawGraticule(const MapView& view, BYTE* bits);

// Degrees between graticule lines for a scale: the smallest of ... 0.01°,
// 0.1°, 1°, 10°, 30°, 90° that keeps the lines at least GRATICULE_MIN_GAP
// pixels apart (90° when even that does not).
constexpr int GRATICULE_MIN_GAP = 40;
double GraticuleSpacing(double degreesPerPixel);
