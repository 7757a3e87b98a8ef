// The record of a pointer event on the map view (layer code 601, hook 3
// codes 310 to 316), as the host builds it from a view pixel.
#pragma once

#include <PluginIf.h>

#include "MapView.h"

// A view pixel and the position under it, in the view map's datum.
inline MapMouseData MakeMouseData(const MapView& view, POINT pixel) {
    MapMouseData data{};
    data.x = pixel.x;
    data.y = pixel.y;
    data.pos = view.PixelToPos(pixel);
    return data;
}
