/*
 * Parses the command line into HostOptions in one pass, stopping at the first error. Each argument
 * is split into a name and an optional inline value, checked against the known names, given the
 * next argument as its value if it needs one, and then stored. Fields are written as the pass
 * goes, so a repeated option keeps its last value and a failed parse can leave earlier options
 * already set.
 */
#include "HostOptions.h"

#include <charconv>
#include <string>

#ifdef _WIN32
// The system decides the visual style and scales the window for the
// display, and the Windows host shows the terrain only: it has no raster
// base maps (GDAL).
const char HOST_USAGE[] =
    "usage: alveron [--plugin PATH] [--profile PATH] [--host-version N] [--script FILE]\n"
    "(the Windows host has no raster base maps, --basemap, and leaves the visual style,\n"
    "--no-uxtheme and --classic-theme, and the scaling, --scale, to the system)\n";
#else
const char HOST_USAGE[] =
    "usage: alveron [--plugin PATH] [--profile PATH] [--host-version N] [--script FILE]\n"
    "               [--no-uxtheme] [--classic-theme] [--basemap PATH] [--scale N]\n";
#endif

namespace {

bool ParseVersion(const std::string& text, int* version) {
    int value = 0;
    auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // Requiring the parse to end at the last character refuses text such as "7840x", where
    // from_chars stops at the x without an error. Empty and overflowing text is caught by the
    // error code, and *version is left untouched on failure.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size() || value < 0) return false;
    *version = value;
    return true;
}

bool ParseScale(const std::string& text, int* scale) {
    int value = 0;
    auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size() || value < HOST_SCALE_MIN ||
        value > HOST_SCALE_MAX)
        return false;
    *scale = value;
    return true;
}

}  // namespace

bool ParseHostOptions(const std::vector<std::string>& args, HostOptions* options, std::string* error) {
    for (size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::string value;
        bool hasInlineValue = false;
        size_t equals = name.find('=');
        // Only the first equals sign splits, so "--script=a=b" gives the name "--script" and the
        // value "a=b".
        if (name.rfind("--", 0) == 0 && equals != std::string::npos) {
            value = name.substr(equals + 1);
            name = name.substr(0, equals);
            hasInlineValue = true;
        }
#ifdef _WIN32
        // The inline value is already cut off here, so "--scale 2" and "--scale=2" are refused
        // alike.
        if (name == "--no-uxtheme" || name == "--classic-theme" || name == "--basemap" ||
            name == "--scale") {
            *error = name + " is not an option of the Windows host";
            return false;
        }
#endif
        if (name == "--no-uxtheme" || name == "--classic-theme") {
            if (hasInlineValue) {
                *error = name + " takes no value";
                return false;
            }
            (name == "--no-uxtheme" ? options->noUxTheme : options->classicTheme) = true;
            continue;
        }
        // This list has to match the chain below, whose last branch treats any name left over as
        // --host-version.
        if (name != "--plugin" && name != "--profile" && name != "--host-version" && name != "--script" &&
            name != "--basemap" && name != "--scale") {
            *error = "unknown option " + args[i];
            return false;
        }
        if (!hasInlineValue) {
            if (i + 1 >= args.size()) {
                *error = name + " needs a value";
                return false;
            }
            // Moving i on keeps the value from being read as an option itself. It is taken as it
            // stands, even when it begins with dashes.
            value = args[++i];
        }
        if (name == "--plugin") {
            options->pluginPath = value;
        } else if (name == "--profile") {
            options->profilePath = value;
        } else if (name == "--script") {
            options->scriptPath = value;
        } else if (name == "--basemap") {
            options->baseMapPath = value;
        } else if (name == "--scale") {
            if (!ParseScale(value, &options->scale)) {
                *error = "bad --scale value '" + value + "' (an integer from " + std::to_string(HOST_SCALE_MIN) +
                         " to " + std::to_string(HOST_SCALE_MAX) + ")";
                return false;
            }
        } else if (!ParseVersion(value, &options->hostVersion)) {
            *error = "bad --host-version value '" + value + "' (a non-negative integer)";
            return false;
        }
        // Reached with an empty value only by the path options, because the two number parsers
        // have already refused empty text.
        if (value.empty()) {
            *error = name + " needs a non-empty value";
            return false;
        }
    }
    return true;
}
