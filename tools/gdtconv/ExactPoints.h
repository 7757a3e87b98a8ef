// The points of a path that the datum's way back does not give exactly. The
// conversion to WGS 84 rounds, so two stored doubles next to each other may
// give the same WGS 84 value, and the way back can find only one of them. A
// field names each such point with the steps (units in the last place, of
// latitude and longitude) from where the way back lands to the stored
// value: "index dlat dlon,index dlat dlon".
#pragma once

#include "StorageDatum.h"

#include <string>
#include <vector>

// "" when the way back gives every point of stored.
std::string ExactPointsField(const std::vector<LatLon>& stored, StorageDatum& datum);

// The points the way back gave for the positions read (wgs84, in the same
// order), corrected as the field says where the corrected point still
// converts exactly to the position read (nobody moved it).
void KeepExactPoints(const std::string& field, const std::vector<LatLon>& wgs84, StorageDatum& datum,
                     std::vector<LatLon>* stored);
