// DatumConverter's transformation in the host's own arithmetic (the Windows
// build, which has no PROJ); the tests hold it to PROJ.
#include "Datum.h"

#include "HelmertDatum.h"

DatumConverter::~DatumConverter() = default;

bool DatumConverter::Transform(const tagGEOPOS& source, bool toWgs84, tagGEOPOS* target) {
    return HelmertConvert(source.lat, source.lon, toWgs84, &target->lat, &target->lon);
}
