// The plug-in module's resource table, registered with the platform when
// the module is loaded.
#pragma once

#include <vplatform/resources.h>

// The instance handle the resource table was registered under.
HINSTANCE GetDrawResourceModule();

// The records of the table, defined beside the resources they describe.
extern const vp::DialogTemplate g_toolPaletteTemplate;
extern const vp::DialogTemplate g_layerPanelTemplate;
extern const vp::BitmapResource g_toolImagesBitmap;
