// The ids the host hands the plug-in and the edit lock: plain process-wide
// values that every folder of the plug-in may read. The shell sets them and
// holds their definitions (shell/PluginState.cpp).
#pragma once

#include <PluginIf.h>

extern UINT g_pluginId;        // from Init; passed to every host call that takes one
extern UINT g_panelId;         // the palette's dialog panel
extern UINT g_layerId;         // the drawing layer
extern UINT g_searchTargetId;  // the plug-in's entry in the host's search
extern int g_editLock;         // 1: editing input is ignored
