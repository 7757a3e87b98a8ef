// The host's hook of kind 6: draping the figures onto the 3D view
// (HOOK3D_CREATE, HOOK3D_COLOUR, HOOK3D_DESTROY); render/DrapeIndex.h holds
// what each code does.
#pragma once

#include <PluginIf.h>

LRESULT CALLBACK View3dHook(int code, WPARAM wparam, LPARAM lparam);
