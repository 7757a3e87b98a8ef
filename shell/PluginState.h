// The plug-in's process-wide ids, flags and singleton windows.
#pragma once

#include <afxcmn.h>
#include <PluginIf.h>

class CMenuWnd;
class CToolPalette;

extern UINT g_pluginId;        // from Init; passed to every host call that takes one
extern UINT g_panelId;         // the palette's dialog panel
extern UINT g_layerId;         // the drawing layer
extern UINT g_searchTargetId;  // the plug-in's entry in the host's search
extern int g_editLock;         // 1: editing input is ignored

extern CMenuWnd* g_menuWnd;          // "MenuWnd", from Load to Close
extern CToolPalette* g_toolPalette;  // from Load to Release
extern CImageList g_toolImages;      // the palette's button images, from Init

// What the plug-in calls itself.
#define PLUGIN_NAME "Velmoraプラグイン"
#define PLUGIN_VERSION "1.0.1"
#define PLUGIN_COPYRIGHT "Copyright (C) 2026 Velmora"
#define PLUGIN_MIN_HOST_VERSION 7840
