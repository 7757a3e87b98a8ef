// The host's hook of kind 3: pointer and tool events on the 2D map.
#pragma once

#include <PluginIf.h>

LRESULT CALLBACK MapViewHook(int code, WPARAM view, LPARAM data);
