// The host's hook of kind 6: draping the figures onto the 3D view
// (HOOK3D_CREATE, HOOK3D_COLOUR, HOOK3D_DESTROY).
#pragma once

#include <PluginIf.h>

LRESULT CALLBACK View3dHook(int code, WPARAM wparam, LPARAM lparam);
// Drops the block index and every figure's drape shape.
void DestroyDrapeIndex();
