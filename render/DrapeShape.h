// Drape shapes: a figure's geometry converted once into the 3D map's datum
// (model/DrapeShape.h), and the point tests the sample colouring runs on
// them. Distances are plain Euclidean ones in the (latitude, longitude)
// plane of degrees.
#pragma once

#include "model/DrapeShape.h"
#include "model/Shape.h"

// What a point test found. pathLength is set for a line hit of a path or a
// text area; inside is only decided when the point is not on the line.
struct DrapeHit {
    bool onLine = false;
    bool inside = false;
    double pathLength = 0.0;
};

// Replaces the figure's drape shape by one in the datum of the view's 3D
// map, with V the width scale (degrees per pixel of width); 1 if a usable
// shape was made, 0 (and no shape) otherwise.
int BuildDrapeShape(CDrawShape& figure, UINT view, double widthScale);
// The same for a datum given.
int BuildDrapeShapeInDatum(CDrawShape& figure, int datum, double widthScale);

// A point against the segments of a path (vertex s to s + 1), half-width h.
DrapeHit PathHit(const DrapeShape& shape, double lat, double lon, double halfWidth);
// A point against the seven vertices of a text area: box sides only with a
// frame, the leader only when shown.
DrapeHit TextBoxHit(const DrapeShape& shape, double lat, double lon, double halfWidth, int showFrame,
                    int showLeader);
// A point against an ellipse's ring and interior.
DrapeHit EllipseHit(const DrapeShape& shape, double lat, double lon);

// Whether the figure's line shows at path length t (degrees) in 3D: the dash
// rule of its style on n = trunc(t / V). A line of width 0 never shows.
bool DrapeDashOn(const CDrawShape& figure, double pathLength, double widthScale);

// Whether pattern pixel (a, b) takes the fill colour: the bit of column
// a mod 8 in row 7 - (b mod 8) of the pattern's rows (16 bytes, two a row,
// top row first, most significant bit leftmost) is 0.
bool PatternPixelIsFill(const unsigned char* rows, long long a, long long b);
// The bilinear share of fill pixels around the sample at 3D (x, y), the
// pattern laid out at P / V pattern pixels per 3D unit.
double PatternCoverage(const unsigned char* rows, double x, double y, double patternScale, double widthScale);
