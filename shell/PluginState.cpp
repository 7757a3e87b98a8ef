/*
 * Storage for the globals the plug-in shares; ids and window pointers start zero or null.
 */
#include "shell/PluginState.h"

#include "shell/DrawApp.h"

UINT g_pluginId = 0;
UINT g_panelId = 0;
UINT g_layerId = 0;
UINT g_searchTargetId = 0;
int g_editLock = 0;

CMenuWnd* g_menuWnd = nullptr;
CToolPalette* g_toolPalette = nullptr;
CImageList g_toolImages;

CDrawApp g_drawApp;
