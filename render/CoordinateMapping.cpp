/*
 * Moves positions between datums through the host's conversion, and between storage and view
 * pixels. Pixel work is done in the map's own datum, so a pixel is converted after the host has
 * placed it, and a stored position before the host turns it into a pixel.
 */
#include "render/CoordinateMapping.h"

#include <cmath>

namespace {

void Convert(double lat, double lon, double* outLat, double* outLon, int from, int to) {
    tagGEOPOS pos = {lat, lon};
    HPI_ConvertDatum(&pos, &pos, from, to);
    *outLat = pos.lat;
    *outLon = pos.lon;
}

}  // namespace

void EventPosToStorage(UINT map, MapMouseData* event) {
    HPI_ConvertDatum(&event->pos, &event->pos, HPI_GetDatum(map), HPI_DATUM_TOKYO);
}

void PixelToStoragePos(UINT view, int x, int y, tagGEOPOS* out) {
    tagGEOPOS tmp;
    HPI_PixelToPos(view, POINT{x, y}, &tmp);
    HPI_ConvertDatum(&tmp, out, HPI_GetDatum(HPI_GetMap(view)), HPI_DATUM_TOKYO);
}

int StoragePosToPixel(UINT view, tagGEOPOS pos, POINT* out, const RECT* rect) {
    tagGEOPOS tmp;
    HPI_ConvertDatum(&pos, &tmp, HPI_DATUM_TOKYO, HPI_GetDatum(HPI_GetMap(view)));
    return HPI_PosToPixel(view, tmp, out, rect);
}

double CopyShift(double lon, double nearLon) {
    // Whole turns, rounded to the nearest: lon -170 near 175 gives 345 / 360 = 0.96, so one turn,
    // and -170 + 360 = 190 lies 15° away.
    double turns = std::round((nearLon - lon) / 360.0);
    return std::isfinite(turns) ? turns * 360.0 : 0.0;
}

void ViewDatumToStorage(double lat, double lon, double* outLat, double* outLon) {
    Convert(lat, lon, outLat, outLon, HPI_GetViewDatum(), HPI_DATUM_TOKYO);
}

void StorageToViewDatum(double lat, double lon, double* outLat, double* outLon) {
    Convert(lat, lon, outLat, outLon, HPI_DATUM_TOKYO, HPI_GetViewDatum());
}

void StorageToDatum(double lat, double lon, double* outLat, double* outLon, int datum) {
    Convert(lat, lon, outLat, outLon, HPI_DATUM_TOKYO, datum);
}
