// What one input may cost before GDAL reads it. libkml holds a whole KML
// document in memory, several times its size, and a KMZ packs it: 1 MB of
// KMZ held a name of 1 GiB of blanks and took gdtconv past 4 GB.
#pragma once

#include <string>

// A KML document (a .kml, or one inside a .kmz) larger than this is refused.
constexpr unsigned long long KML_DOCUMENT_LIMIT = 256ull << 20;

// Throws ConvertError naming the file (and the packed document) when a KML
// document in it is larger than KML_DOCUMENT_LIMIT.
void CheckKmlDocumentSize(const std::string& path);
