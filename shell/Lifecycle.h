// The five entry points the host calls.
#pragma once

#include <PluginIf.h>

#ifdef _WIN32
// Exported by name through Draw.def.
#define DRAW_EXPORT extern "C"
#else
#define DRAW_EXPORT extern "C" __attribute__((visibility("default")))
#endif

// 1 = accepted (record filled), 0 = refused (host too old).
DRAW_EXPORT int WINAPI Init(tagPLUGININFO* info, unsigned pluginId);
DRAW_EXPORT int Load();
// 0 = the user cancelled: the host must stay open.
DRAW_EXPORT int Close();
DRAW_EXPORT void Release();
DRAW_EXPORT int About();
