// The plug-in's panels as the script verbs name them.
#pragma once

#include <windows.h>

#include <string>

#include "PluginRegistry.h"

// The window of the panel named "palette" (the dialog panel titled
// "Velmora ツール") or "layers" (the feature-bar panel titled "Velmora") among
// the registry's, or null when it is not there.
HWND PanelWindowNamed(const PluginRegistry& registry, const std::string& name);

// The window itself when it is a scroll bar, else its first scroll-bar
// child, or null.
HWND ScrollBarOf(HWND window);
