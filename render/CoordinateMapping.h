// Conversions between the storage datum (the host's datum 0), the datums of
// maps and views, and view pixels. Every position the plug-in keeps is in
// the storage datum; positions are converted where they cross the host.
#pragma once

#include <PluginIf.h>

// The event record's position, from the map's datum to the storage datum, in place.
void EventPosToStorage(UINT map, MapMouseData* event);
void PixelToStoragePos(UINT view, int x, int y, tagGEOPOS* out);
int StoragePosToPixel(UINT view, tagGEOPOS pos, POINT* out, const RECT* rect);
// Longitudes repeat every 360°: the multiple of 360° that brings lon
// nearest to nearLon; 0 unless both are finite.
double CopyShift(double lon, double nearLon);
void ViewDatumToStorage(double lat, double lon, double* outLat, double* outLon);
void StorageToViewDatum(double lat, double lon, double* outLat, double* outLon);
void StorageToDatum(double lat, double lon, double* outLat, double* outLon, int datum);

// The point reached from (lat, lon) by `distance` metres along `azimuth`
// (degrees clockwise from north) on the WGS 84 ellipsoid: Vincenty's direct
// method as the U.S. National Geodetic Survey's forward routine computes it,
// in nautical miles. Latitude comes back in [-90, 270), longitude in [-180, 180).
void GeodesicDestination(double lat, double lon, double distance, double azimuth, double* outLat, double* outLon);
