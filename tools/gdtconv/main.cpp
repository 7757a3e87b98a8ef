// gdtconv: carries drawings between ".gdt" and GIS formats (GeoJSON, KML,
// GeoPackage, Shapefile and the other vector formats of GDAL).
#include "Convert.h"
#include "ConvertError.h"
#include "ConvertOptions.h"
#include "Warnings.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    if (arguments.size() == 1 && (arguments[0] == "--help" || arguments[0] == "-h")) {
        std::fputs(GDTCONV_USAGE, stdout);
        return 0;
    }
    Warnings warnings(stderr);
    try {
        Convert(ParseCommandLine(arguments), warnings);
    } catch (const ConvertError& error) {
        std::fprintf(stderr, "gdtconv: %s\n", error.what());
        return 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "gdtconv: %s\n", error.what());
        return 1;
    }
    warnings.Finish();
    return 0;
}
