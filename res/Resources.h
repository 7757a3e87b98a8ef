// The plug-in module's resource table, registered with the platform when
// the module is loaded.
#pragma once

#include "res/resource.h"

#ifdef _WIN32
// <windows.h> names two icon-directory types RES_ICON and RES_CURSOR; the
// table's types take their names from the platform's resource records.
#include <windows.h>
#undef RES_ICON
#undef RES_CURSOR
#endif
#include <vplatform/resources.h>

#include <array>
#include <span>

// The instance handle the resource table was registered under.
HINSTANCE GetDrawResourceModule();

// Every resource of the module, each with its type and id.
std::span<const vp::ResourceEntry> DrawResourceTable();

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
