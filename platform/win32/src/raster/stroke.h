// Pens along paths: one-pixel cosmetic lines (Bresenham, end point left
// out) and geometric pens of a width with caps, joins and dashes.
//
// Geometric pens: a pixel is covered when its centre lies within w/2 of the
// pen's centre line; for an even width the line runs half a pixel up and to
// the left so the band is exactly w pixels across. Dashes are measured in
// widths: PS_DASH 3 on / 2 off, PS_DOT 1 on / 2 off, PS_DASHDOT 3/2/1/2,
// PS_DASHDOTDOT 3/2/1/2/1/2; every dash gets the pen's caps, so round caps
// eat half a width of each gap. Joins: round joins add a disc at the
// vertex; bevel and miter joins both fill the bevel triangle (miters are
// drawn as bevels).
//
// Cosmetic styled pens repeat in pixels: PS_DOT 1 on / 1 off, PS_DASH
// 18/6, PS_DASHDOT 9/6/3/6, PS_DASHDOTDOT 9/3/3/3/3/3. Those of CreatePen
// paint their gaps in the background colour in the opaque mode.
#pragma once

#include <vector>

#include "raster/plot.h"

namespace vp::impl {

struct PathPoint {
    double x = 0;
    double y = 0;
};

// Where a styled pen stands in its pattern; runs on from call to call.
struct PenPhase {
    int m_pixels = 0;       // cosmetic
    double m_distance = 0;  // geometric
};

// Strokes the path with the context's selected pen and ROP2 mode.
void StrokePath(DeviceContext& dc, const std::vector<POINT>& points, bool closed, PenPhase* phase);
// A geometric path in pixel-centre coordinates, added to spans: used where
// the centre line is not on whole pixels (the inside of a frame).
void AddGeometricStroke(const std::vector<PathPoint>& path, bool closed, const PenInfo& pen, const RECT& rows,
                        PenPhase* phase, SpanSet* spans);
// Where a geometric pen's centre line runs for a path through whole pixels:
// through their centres for an odd width, half a pixel up and to the left
// for an even one (so the band is exactly the width across).
double CentreLineShift(const PenInfo& pen);
// The pixels the pen paints along a path through whole pixels, as
// StrokePath paints them; geometric pens only.
void AddPenStroke(const std::vector<POINT>& points, bool closed, const PenInfo& pen, const RECT& rows,
                  PenPhase* phase, SpanSet* spans);
// Pixels of a convex polygon (pixel centres inside or on its edges).
void AddConvexPolygon(const std::vector<PathPoint>& corners, const RECT& rows, SpanSet* spans);

// The selected pen, or the null pen's description when none is usable.
PenInfo SelectedPen(const DeviceContext& dc);

}  // namespace vp::impl
