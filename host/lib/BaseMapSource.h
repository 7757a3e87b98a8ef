// What the map view paints its base map from: the synthetic terrain, or a
// raster read with GDAL. The view asks for the pixels it shows and nothing
// else; how a source gets them (rendered, warped, cached) is its own affair.
#pragma once

#include <PluginIf.h>

#include <string>

#include "Datum.h"
#include "MapView.h"

// What the report says of a base map.
struct BaseMapInfo {
    std::string kind;        // "terrain" or "raster"
    std::string path;        // the raster's file; "" for the terrain
    long long tileReads = 0; // tiles read from the file so far
    long long tilesCached = 0;
    long long cachedBytes = 0;
};

class BaseMapSource {
public:
    virtual ~BaseMapSource() = default;

    // Renders the view (its centre, zoom and client size) of a map in
    // mapDatum into bits: a bottom-up 24-bit DIB of exactly the view's
    // client size (rows padded to 4 bytes, blue-green-red). Pixel (x, y)
    // shows the place that PixelToPos gives for it.
    virtual void Render(const MapView& view, int mapDatum, DatumConverter& datums, BYTE* bits) = 0;

    // The one datum the map's positions can be in, or -1 when the map can be
    // shown in any (it is drawn from WGS 84 places and shifted).
    virtual int FixedDatum() const = 0;

    virtual BaseMapInfo Info() const = 0;

    // A map whose pixels may come late (a tile service) paints what it has
    // and reads the rest off the window's thread. True while reads are
    // under way; the window then asks for what arrived now and then.
    virtual bool ReadsPending() const { return false; }
    // Takes in what arrived since the last call, on the window's thread;
    // true when the view must be painted again to show it.
    virtual bool TakeArrivals() { return false; }
};
