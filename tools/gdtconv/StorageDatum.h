// Positions between the drawing's storage datum (the host's datum 0, Tokyo)
// and WGS 84, by the host's own transformation (EPSG:15484), so that a
// figure lands in a GIS program where the host's WGS 84 map shows it.
#pragma once

#include "Datum.h"

#include <string>
#include <vector>

struct LatLon {
    double lat = 0.0;
    double lon = 0.0;
};

class StorageDatum {
public:
    // Throws ConvertError when PROJ cannot make the transformation.
    StorageDatum();
    ~StorageDatum();
    StorageDatum(const StorageDatum&) = delete;
    StorageDatum& operator=(const StorageDatum&) = delete;

    // Longitudes past ±180 give longitudes past ±180 (continuous with them);
    // latitudes are clamped to ±90.
    // A position PROJ refuses throws ConvertError with PROJ's message.
    LatLon ToWgs84(const LatLon& stored);
    // The stored position that ToWgs84 takes to wgs84. The host's own way
    // back (PROJ's inverse at height 0) misses by about 2 mm, since the
    // forward way leaves the height it changed behind; a few steps of
    // correction make it the exact inverse, so a figure put somewhere in a
    // GIS program shows there on the host's WGS 84 map. Of the doubles that
    // ToWgs84 takes exactly to wgs84, the one nearest that inverse. At a
    // pole the stored position is the one ToWgs84 takes to the pole, whose
    // longitude is its own, not wgs84's.
    LatLon FromWgs84(const LatLon& wgs84);

private:
    LatLon Transform(const LatLon& from, int fromDatum, int toDatum);
    // One step of Newton's method from stored, which lands at landed,
    // towards the stored position that lands at wanted.
    LatLon NewtonStep(const LatLon& stored, const LatLon& landed, const LatLon& wanted);
    // Of near and the doubles a few units in the last place around it, the
    // nearest that ToWgs84 takes exactly to wgs84; near itself when none does.
    LatLon NearestExact(const LatLon& near, const LatLon& wgs84);

    std::vector<std::string> m_messages;  // PROJ's, until a conversion reports them
    DatumConverter m_converter;
};

// A figure's longitudes stay continuous across ±180 (a line over the
// antimeridian does not go round the world), so they may run on past it,
// never further than this.
constexpr double LONGITUDE_REACH = 540.0;

// A latitude within ±90 and a longitude within ±LONGITUDE_REACH, both finite.
bool IsGeographic(const LatLon& position);
// The longitude within ±180 (unchanged when it is).
double OnGlobe(double lon);
