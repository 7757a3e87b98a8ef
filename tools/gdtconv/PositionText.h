// Stored positions as text for a field, every double in its shortest form
// that reads back as the same double: "lat lon,lat lon".
#pragma once

#include "StorageDatum.h"

#include <string>
#include <vector>

std::string PositionsText(const std::vector<LatLon>& positions);
// False for text that is no such list (nothing is given then).
bool ParsePositions(const std::string& text, std::vector<LatLon>* positions);

