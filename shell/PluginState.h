// The plug-in's process-wide state, for the shell that sets it up and tears
// it down. Each object is declared at the lowest folder that reads it (the
// ids and the edit lock in model/PluginIds.h, the windows beside their
// classes); the definitions are all in PluginState.cpp.
#pragma once

#include "interact/ContextMenus.h"
#include "model/PluginIds.h"
#include "ui/ToolPalette.h"

#include <afxcmn.h>


// What the plug-in calls itself.
#define PLUGIN_NAME "Velmoraプラグイン"
#define PLUGIN_VERSION "1.0.1"
#define PLUGIN_COPYRIGHT "Copyright (C) 2026 Velmora"
#define PLUGIN_MIN_HOST_VERSION 7840
