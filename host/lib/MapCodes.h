// The codes the host sends about its map view: to layers (60x) and to
// hooks of kind 3 (3xx), with the records they carry.
#pragma once

#include <PluginIf.h>

#include "MapView.h"

enum {
    LAYER_DRAW = 600,          // LayerDrawRecord
    LAYER_MOUSE_MOVE = 601,    // MapMouseData
    LAYER_LEFT_DOWN = 602,     // LayerPointerData
    LAYER_SNAP_QUERY = 603,    // SnapQuery
    LAYER_LEFT_UP = 604,       // LayerPointerData
    LAYER_CONTEXT_MENU = 605,  // LayerPointerData

    MAP_HOOK_LEFT_DOWN = 310,        // MapMouseData
    MAP_HOOK_CLEAR_SELECTION = 311,  // MapMouseData
    MAP_HOOK_MOUSE_MOVE = 312,       // MapMouseData, only while dragging
    MAP_HOOK_DOUBLE_CLICK = 316,     // MapMouseData
    MAP_HOOK_QUERY_DRAG = 320,       // no record; non-zero while dragging
    MAP_HOOK_LINE_DONE = 350,        // LineToolResult
    MAP_HOOK_BOX_DONE = 351,         // BoxToolResult
    MAP_HOOK_SET_CURSOR = 353,       // no record; non-zero when it set one
    MAP_HOOK_ELLIPSE_DONE = 354,     // BoxToolResult
};

// A view pixel and the position under it, in the view map's datum.
inline MapMouseData MakeMouseData(const MapView& view, POINT pixel) {
    MapMouseData data{};
    data.x = pixel.x;
    data.y = pixel.y;
    data.pos = view.PixelToPos(pixel);
    return data;
}
