// The plug-in's map layer: the host calls it to draw the drawing (600) and
// to report the pointer over the map (601 to 605).
#pragma once

#include <PluginIf.h>

LRESULT CALLBACK DrawingLayerCallback(int code, WPARAM view, LPARAM data);
