// Whether a format keeps a figure's geometry, and how. Most formats have a
// geometry column; a table format such as CSV has none but can write the
// geometry as WKT text in a column of its own; a spreadsheet keeps none,
// and a conversion to it would lose every position without a word.
#pragma once

#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <string>

// Throws ConvertError naming output when the driver keeps no geometry at all.
void RequireGeometry(GDALDriver& driver, const std::string& output);
// options with GEOMETRY=AS_WKT added when the driver's layers take it (CSV).
char** WithGeometryAsText(GDALDriver& driver, char** options);
// Throws ConvertError when the layer made has no place for a geometry.
void RequireGeometryField(OGRLayer& layer, const std::string& output);
