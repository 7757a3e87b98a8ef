// The plug-in module's resource table, registered with the platform when
// the module is loaded.
#pragma once

#include "res/resource.h"

#include <vplatform/resources.h>

#include <array>

// The instance handle the resource table was registered under.
HINSTANCE GetDrawResourceModule();

// The records of the table, defined beside the resources they describe.
extern const vp::DialogTemplate g_toolPaletteTemplate;
extern const vp::DialogTemplate g_layerPanelTemplate;
extern const vp::DialogTemplate g_renameLayerTemplate;
extern const vp::DialogTemplate g_propertyRectTemplate;
extern const vp::DialogTemplate g_propertyEllipseTemplate;
extern const vp::DialogTemplate g_propertyTextTemplate;
extern const vp::DialogTemplate g_propertyTextSizeTemplate;
extern const vp::DialogTemplate g_propertyFontTemplate;
extern const vp::DialogTemplate g_propertyTextLineTemplate;
extern const vp::DialogTemplate g_propertyAttrTemplate;
extern const vp::DialogTemplate g_propertyNameTemplate;
extern const vp::BitmapResource g_toolImagesBitmap;
extern const vp::CursorResource g_vertexCursor;
extern const vp::CursorResource g_handleCursor;
extern const std::array<vp::BitmapResource, FILL_PATTERN_COUNT> g_fillPatternBitmaps;
extern const std::array<vp::StringResource, IDS_TOOLTIP_COUNT> g_tooltipStrings;
