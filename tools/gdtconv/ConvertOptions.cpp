/*
 * Turns the command line into ConvertOptions in one pass, collecting whatever is not an option as
 * a path; options may therefore stand before, between or after IN and OUT.
 */
#include "ConvertOptions.h"

#include "ConvertError.h"

const char* const GDTCONV_USAGE =
    "usage: gdtconv IN OUT [--layer NAME] [--format NAME] [--split]\n"
    "  One of IN and OUT is a .gdt drawing, the other a GIS file: GeoJSON (.geojson), KML (.kml),\n"
    "  GeoPackage (.gpkg), an ESRI Shapefile (.shp, or a folder with --format shapefile), or any\n"
    "  GDAL vector format by --format NAME.\n"
    "  --layer NAME  only the layer of this name (of a GIS file: its layer, or the drawing layer its\n"
    "                features name in their layer field)\n"
    "  --split       GeoJSON out: one file per layer, OUT-1.geojson, OUT-2.geojson, ...\n";

ConvertOptions ParseCommandLine(const std::vector<std::string>& arguments) {
    ConvertOptions options;
    std::vector<std::string> paths;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Moves i on to the value, so the loop does not see it again. The value is taken whatever
        // it looks like: "--layer --split" asks for a layer named "--split".
        auto value = [&]() -> std::string {
            if (i + 1 >= arguments.size()) throw ConvertError(argument + " needs a value\n" + GDTCONV_USAGE);
            return arguments[++i];
        };
        if (argument == "--layer")
            options.layer = value();
        else if (argument == "--format")
            options.format = value();
        else if (argument == "--split")
            options.split = true;
        else if (argument.size() > 1 && argument[0] == '-' && argument != "-")
            throw ConvertError("unknown option " + argument + "\n" + GDTCONV_USAGE);
        else
            paths.push_back(argument);
    }
    // Checked after the loop, when every argument has been sorted; the first path is IN, the
    // second OUT.
    if (paths.size() != 2) throw ConvertError(std::string("give IN and OUT\n") + GDTCONV_USAGE);
    options.input = paths[0];
    options.output = paths[1];
    return options;
}
