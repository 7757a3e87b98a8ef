// The GIS formats a drawing is carried to and from, found by name or by a
// path's extension among GDAL's vector drivers.
#pragma once

#include <string>

// How a format lays out a drawing's layers.
enum LayerPlan {
    PLAN_ONE_LAYER,  // one layer a file (GeoJSON): every figure, its layer in a field
    PLAN_LAYERS,     // a layer for each of the drawing's (GeoPackage, KML, ...)
    PLAN_SHAPEFILE,  // a file for each layer and sort of geometry, in a folder
};

struct VectorFormat {
    std::string driver;  // GDAL's short name
    LayerPlan plan = PLAN_LAYERS;
};

// "geojson", "kml", "gpkg" (or "geopackage"), "shapefile" (or "shp"), or
// any GDAL vector driver's short name, in any case. Throws ConvertError for
// a name that is none, or a driver that cannot write when forWriting.
VectorFormat FormatByName(const std::string& name, bool forWriting);
// By the extension of path: .geojson/.json, .kml, .gpkg, .shp, or one a
// writing driver of GDAL lists. Throws ConvertError when none fits.
VectorFormat FormatByPath(const std::string& path);

// A ".gdt" path, in any case.
bool IsDrawingPath(const std::string& path);
// The lower-case extension of path without its dot ("" for none).
std::string ExtensionOf(const std::string& path);
