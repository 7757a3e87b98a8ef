// The plug-in's entries in the host's map context menu: the popup
// "Velmora(&G)..." and its child, paste.
#pragma once

#include <PluginIf.h>

LRESULT CALLBACK PopupMenuCallback(int code, WPARAM view, LPARAM data);
LRESULT CALLBACK PasteMenuCallback(int code, WPARAM view, LPARAM data);
