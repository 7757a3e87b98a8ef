// gdtconv IN OUT [--layer NAME] [--format NAME] [--split]
#pragma once

#include <optional>
#include <string>
#include <vector>

struct ConvertOptions {
    std::string input;
    std::string output;
    std::optional<std::string> layer;  // UTF-8: only the layer of this name
    std::string format;                // the GIS side's format; "" = by extension
    bool split = false;                // GeoJSON: one file per layer
};

// Throws ConvertError with the usage for a command line that is not one.
ConvertOptions ParseCommandLine(const std::vector<std::string>& arguments);

extern const char* const GDTCONV_USAGE;
