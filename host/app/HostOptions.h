// The alveron command line.
#pragma once

#include <string>
#include <vector>

struct HostOptions {
    std::string pluginPath;   // "" = Draw.hpl beside the executable
    std::string profilePath;  // "" = $HOME/.config/alveron/<module name>.ini
    int hostVersion = 7840;
    std::string scriptPath;   // "" = interactive
    bool noUxTheme = false;
    bool classicTheme = false;
    // A raster GDAL reads (MBTiles, GeoTIFF, a GDAL XML tile service) shown
    // as the base map; "" = the synthetic terrain.
    std::string baseMapPath;
    // The interactive front end's: the menu bar and status line strips.
    bool showFrame = false;
};

// False with a reason in *error for an unknown option, a missing value or a
// bad --host-version.
bool ParseHostOptions(const std::vector<std::string>& args, HostOptions* options, std::string* error);

extern const char HOST_USAGE[];
