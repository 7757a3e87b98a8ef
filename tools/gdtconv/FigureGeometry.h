// A figure's geometry in WGS 84 for OGR (x = longitude, y = latitude, the
// order of GeoJSON, KML, GeoPackage and shapefiles alike), and the parts of
// any OGR geometry as positions to make figures of.
//
// Out: a rectangle or an ellipse is a polygon (the ellipse within
// ELLIPSE_TOLERANCE_METRES), a text area a point at the centre of its text
// box, a line or a text line a line string, an area a polygon. A path of one
// point is a point, an area of two a line string, a figure without points
// has no geometry. Rings run anticlockwise (the right-hand rule of RFC 7946).
#pragma once

#include "StorageDatum.h"

#include <ogr_geometry.h>

#include <memory>
#include <string>
#include <vector>

class CDrawShape;

struct FigureShape {
    std::unique_ptr<OGRGeometry> geometry;  // null: no points
    int vertices = 0;                       // the figure's points in use
    bool clockwise = false;                 // an area's points ran clockwise
};

// Throws ConvertError, beginning with `where`, for a position that is not
// on the globe.
FigureShape MakeFigureShape(const CDrawShape& shape, StorageDatum& datum, const std::string& where);

// Throws ConvertError (where: …) when a rectangle's or ellipse's stored box
// reaches off the globe; the ellipse's vertex count is bounded only for an
// ellipse on it.
void CheckBoxOnGlobe(const CDrawShape& shape, const std::string& where);
// The closed ring of a rectangle or ellipse figure in the storage datum, as
// MakeFigureShape converts it (anticlockwise); its box is on the globe.
std::vector<LatLon> BoxFigureRing(const CDrawShape& shape);

enum PartType { PART_POINT, PART_LINE, PART_RING };

struct GeometryPart {
    PartType type = PART_POINT;
    std::vector<LatLon> positions;  // WGS 84; a ring closed as it came
    bool clockwise = false;         // a ring's winding (OGR's test)
};

// Points, lines and outer rings of a geometry, multi-geometries and
// collections split into their members and curves made into line strings.
// Holes are dropped and counted. Positions are as the geometry gives them
// (the caller has transformed it to WGS 84).
std::vector<GeometryPart> SplitGeometry(const OGRGeometry& geometry, int* holesDropped);
