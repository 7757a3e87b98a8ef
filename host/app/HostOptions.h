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
    // --scale: window pixels along a side of one screen pixel in the desktop
    // window; 0 = as the display's dpi asks.
    int scale = 0;
};

constexpr int HOST_SCALE_MIN = 1;
constexpr int HOST_SCALE_MAX = 4;

// False with a reason in *error for an unknown option, a missing value, a
// bad --host-version or a bad --scale.
bool ParseHostOptions(const std::vector<std::string>& args, HostOptions* options, std::string* error);

extern const char HOST_USAGE[];
