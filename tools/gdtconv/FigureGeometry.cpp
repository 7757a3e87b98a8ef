/*
 * Turns a stored figure into an OGR geometry in WGS 84, and breaks a foreign geometry into simple
 * parts. On the way out, MakeFigureShape picks the geometry by the figure's kind and its number of
 * points; each stored position is checked, converted by the datum and only then brought within
 * ±180. Winding is settled between those last two steps, while longitudes are still continuous. On
 * the way in, SplitGeometry hands a list and a hole counter to AddParts, which calls itself for
 * nested members.
 */
#include "FigureGeometry.h"

#include "ConvertError.h"
#include "EllipseRing.h"

#include "model/Shape.h"

#include <algorithm>
#include <cstdio>

namespace {

void CheckOnGlobe(const LatLon& position, const std::string& where) {
    if (IsGeographic(position)) return;
    char text[128];
    // 17 significant digits tell any two doubles apart, so a value just off the limit does not
    // print as if it were on it.
    std::snprintf(text, sizeof text, "position (%.17g, %.17g) is not a latitude and longitude", position.lat,
                  position.lon);
    throw ConvertError(where + ": " + text);
}

// Takes the points as they come: the caller closes the ring. Longitudes are not wrapped here,
// because MakeFigureShape still has to test the winding.
std::unique_ptr<OGRLinearRing> RingOf(const std::vector<LatLon>& stored, StorageDatum& datum,
                                      const std::string& where) {
    auto ring = std::make_unique<OGRLinearRing>();
    ring->setNumPoints(static_cast<int>(stored.size()), FALSE);
    for (size_t i = 0; i < stored.size(); ++i) {
        CheckOnGlobe(stored[i], where);
        LatLon wgs84 = datum.ToWgs84(stored[i]);
        ring->setPoint(static_cast<int>(i), wgs84.lon, wgs84.lat);
    }
    return ring;
}

// A figure's longitudes run on past ±180 to stay continuous (its winding is
// worked out on them); the file gets each within ±180.
void PutOnGlobe(OGRSimpleCurve& curve) {
    for (int i = 0; i < curve.getNumPoints(); ++i) curve.setPoint(i, OnGlobe(curve.getX(i)), curve.getY(i));
}

// Call this only once the winding is settled, because wrapping can turn it round. A ring over
// longitudes 179, 181, 181, 179 at latitudes 0, 0, 1, 1 runs anticlockwise; with 181 written as
// -179 the same numbers run clockwise.
std::unique_ptr<OGRGeometry> PolygonOf(std::unique_ptr<OGRLinearRing> ring) {
    PutOnGlobe(*ring);
    auto polygon = std::make_unique<OGRPolygon>();
    polygon->addRingDirectly(ring.release());
    return polygon;
}

// Appends to parts and adds to holes without resetting either, so the recursive calls share one
// list and one count, with members in their original order.
void AddParts(const OGRGeometry& geometry, std::vector<GeometryPart>* parts, int* holes) {
    OGRwkbGeometryType type = wkbFlatten(geometry.getGeometryType());
    if (geometry.IsEmpty()) return;
    if (OGR_GT_IsNonLinear(type)) {
        // getLinearGeometry returns a new geometry that the caller owns. It goes through this
        // function again, since a curved collection becomes a plain one that still has to be
        // split.
        std::unique_ptr<OGRGeometry> linear(geometry.getLinearGeometry());
        if (linear) AddParts(*linear, parts, holes);
        return;
    }
    switch (type) {
        case wkbPoint: {
            const auto& point = *geometry.toPoint();
            parts->push_back(GeometryPart{PART_POINT, {LatLon{point.getY(), point.getX()}}, false});
            return;
        }
        case wkbLineString: {
            const auto& line = *geometry.toLineString();
            GeometryPart part{PART_LINE, {}, false};
            part.positions.reserve(static_cast<size_t>(line.getNumPoints()));
            for (int i = 0; i < line.getNumPoints(); ++i) part.positions.push_back(LatLon{line.getY(i), line.getX(i)});
            parts->push_back(std::move(part));
            return;
        }
        case wkbPolygon: {
            const auto& polygon = *geometry.toPolygon();
            const OGRLinearRing* outer = polygon.getExteriorRing();
            *holes += polygon.getNumInteriorRings();
            if (!outer) return;
            // The winding is only recorded; the positions keep the order they came in.
            GeometryPart part{PART_RING, {}, outer->isClockwise() != 0};
            part.positions.reserve(static_cast<size_t>(outer->getNumPoints()));
            for (int i = 0; i < outer->getNumPoints(); ++i) part.positions.push_back(LatLon{outer->getY(i), outer->getX(i)});
            parts->push_back(std::move(part));
            return;
        }
        case wkbMultiPoint:
        case wkbMultiLineString:
        case wkbMultiPolygon:
        case wkbGeometryCollection:
        case wkbPolyhedralSurface:
        case wkbTIN: {
            const auto& collection = *geometry.toGeometryCollection();
            for (int i = 0; i < collection.getNumGeometries(); ++i) AddParts(*collection.getGeometryRef(i), parts, holes);
            return;
        }
        default: return;
    }
}

}  // namespace

void CheckBoxOnGlobe(const CDrawShape& shape, const std::string& where) {
    // Two opposite corners, north-east then south-west, bound the whole box. The absolute value
    // keeps that true for negative extents. A centre at latitude 89 with an extent of 4 reaches 91
    // and is refused.
    for (double side : {1.0, -1.0}) {
        LatLon corner{shape.m_centerLat + side * std::fabs(shape.m_auxLat) / 2,
                      shape.m_centerLon + side * std::fabs(shape.m_auxLon) / 2};
        if (IsGeographic(corner)) continue;
        char text[160];
        std::snprintf(text, sizeof text, "the stored %s reaches (%.17g, %.17g), which is not a latitude and longitude",
                      shape.m_kind == SK_ELLIPSE ? "ellipse" : "rectangle", corner.lat, corner.lon);
        throw ConvertError(where + ": " + text);
    }
}

std::vector<LatLon> BoxFigureRing(const CDrawShape& shape) {
    if (shape.m_kind == SK_ELLIPSE) return EllipseRing(shape.m_centerLat, shape.m_centerLon, shape.m_auxLat, shape.m_auxLon);
    // Extents may be negative (a box dragged from its north-east corner).
    double south = shape.m_centerLat - shape.m_auxLat / 2, north = shape.m_centerLat + shape.m_auxLat / 2;
    double west = shape.m_centerLon - shape.m_auxLon / 2, east = shape.m_centerLon + shape.m_auxLon / 2;
    // With centre 10 and extent -4, south comes out as 12 and north as 8. Without the swaps, one
    // negative extent would make the ring below run clockwise.
    if (south > north) std::swap(south, north);
    if (west > east) std::swap(west, east);
    return {{south, west}, {south, east}, {north, east}, {north, west}, {south, west}};
}

FigureShape MakeFigureShape(const CDrawShape& shape, StorageDatum& datum, const std::string& where) {
    FigureShape out;
    if (shape.m_kind == SK_RECT || shape.m_kind == SK_ELLIPSE) {
        // This has to come before BoxFigureRing, which relies on a box that is on the globe.
        CheckBoxOnGlobe(shape, where);
        out.geometry = PolygonOf(RingOf(BoxFigureRing(shape), datum, where));
        return out;
    }
    if (shape.m_kind == SK_TEXT) {
        // For a text the aux pair is a position, not an extent as it is for a box. The point is
        // made from it; the centre is checked as well, although the geometry does not carry it.
        LatLon box{shape.m_auxLat, shape.m_auxLon};
        CheckOnGlobe(box, where);
        CheckOnGlobe(LatLon{shape.m_centerLat, shape.m_centerLon}, where);
        LatLon wgs84 = datum.ToWgs84(box);
        out.geometry = std::make_unique<OGRPoint>(OnGlobe(wgs84.lon), wgs84.lat);
        return out;
    }
    std::vector<LatLon> points;
    for (int i = 0; i < shape.m_points.GetSize(); ++i) {
        const CShapePoint& point = shape.m_points[i];
        if (point.m_inUse) points.push_back(LatLon{point.m_lat, point.m_lon});
    }
    // Counted before the ring is closed: an area of four points reports 4 although its ring has 5.
    out.vertices = static_cast<int>(points.size());
    if (points.empty()) return out;
    if (points.size() == 1) {
        CheckOnGlobe(points[0], where);
        LatLon wgs84 = datum.ToWgs84(points[0]);
        out.geometry = std::make_unique<OGRPoint>(OnGlobe(wgs84.lon), wgs84.lat);
        return out;
    }
    // An area of two points encloses nothing and falls through to the line string below.
    if (shape.m_kind == SK_AREA && points.size() >= 3) {
        points.push_back(points.front());
        std::unique_ptr<OGRLinearRing> ring = RingOf(points, datum, where);
        // The flag is read before the ring is reversed, as it is the only record here of which way
        // the stored points ran.
        out.clockwise = ring->isClockwise() != 0;
        if (out.clockwise) ring->reverseWindingOrder();
        out.geometry = PolygonOf(std::move(ring));
        return out;
    }
    auto line = std::make_unique<OGRLineString>();
    line->setNumPoints(static_cast<int>(points.size()), FALSE);
    for (size_t i = 0; i < points.size(); ++i) {
        CheckOnGlobe(points[i], where);
        LatLon wgs84 = datum.ToWgs84(points[i]);
        line->setPoint(static_cast<int>(i), wgs84.lon, wgs84.lat);
    }
    PutOnGlobe(*line);
    out.geometry = std::move(line);
    return out;
}

std::vector<GeometryPart> SplitGeometry(const OGRGeometry& geometry, int* holesDropped) {
    std::vector<GeometryPart> parts;
    AddParts(geometry, &parts, holesDropped);
    return parts;
}
