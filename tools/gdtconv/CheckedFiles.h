// GDAL's drivers do not all look at what their writes answer: GeoJSON, GML
// and CSV written onto a full disk end "successfully" with a cut file. A
// path given to a driver through CheckedPath reaches the same file, with
// every write, flush and close of the driver watched; a failure is kept
// until TakeWriteFailure asks for it.
#pragma once

#include <string>

// The path by which a driver writes the file at path, watched.
std::string CheckedPath(const std::string& path);
// What failed first since the last call ("" for nothing), e.g. "No space
// left on device"; forgotten once answered.
std::string TakeWriteFailure();
