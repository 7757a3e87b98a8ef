// Which record is which resource: the one list of the module's resources,
// registered with the platform on Linux and written out as the module's
// resource script for Windows (tools/drawrc).
#include "res/Resources.h"

#include "res/resource.h"

namespace {

constexpr int kFixedEntries = 6 + PROPERTY_PAGE_COUNT;
constexpr int kEntryCount = kFixedEntries + FILL_PATTERN_COUNT + IDS_TOOLTIP_COUNT;

std::array<vp::ResourceEntry, kEntryCount> MakeEntries() {
    std::array<vp::ResourceEntry, kEntryCount> entries = {{
        {vp::RES_DIALOG, IDD_TOOL_PALETTE, &g_toolPaletteTemplate},
        {vp::RES_DIALOG, IDD_LAYER_PANEL, &g_layerPanelTemplate},
        {vp::RES_DIALOG, IDD_RENAME_LAYER, &g_renameLayerTemplate},
        {vp::RES_BITMAP, IDB_TOOL_IMAGES, &g_toolImagesBitmap},
        {vp::RES_CURSOR, IDC_VERTEX_CURSOR, &g_vertexCursor},
        {vp::RES_CURSOR, IDC_HANDLE_CURSOR, &g_handleCursor},
        {vp::RES_DIALOG, IDD_PROPERTY_RECT, &g_propertyRectTemplate},
        {vp::RES_DIALOG, IDD_PROPERTY_ELLIPSE, &g_propertyEllipseTemplate},
        {vp::RES_DIALOG, IDD_PROPERTY_TEXT, &g_propertyTextTemplate},
        {vp::RES_DIALOG, IDD_PROPERTY_TEXTSIZE, &g_propertyTextSizeTemplate},
        {vp::RES_DIALOG, IDD_PROPERTY_FONT, &g_propertyFontTemplate},
        {vp::RES_DIALOG, IDD_PROPERTY_TEXTLINE, &g_propertyTextLineTemplate},
        {vp::RES_DIALOG, IDD_PROPERTY_ATTR, &g_propertyAttrTemplate},
        {vp::RES_DIALOG, IDD_PROPERTY_NAME, &g_propertyNameTemplate},
    }};
    for (int code = 0; code < FILL_PATTERN_COUNT; ++code) {
        entries[kFixedEntries + code] = {vp::RES_BITMAP, static_cast<UINT>(IDB_FILL_PATTERN_FIRST + code),
                                         &g_fillPatternBitmaps[code]};
    }
    for (int n = 0; n < IDS_TOOLTIP_COUNT; ++n) {
        entries[kFixedEntries + FILL_PATTERN_COUNT + n] = {vp::RES_STRING, static_cast<UINT>(IDS_TOOLTIP_FIRST + n),
                                                           &g_tooltipStrings[n]};
    }
    return entries;
}

}  // namespace

std::span<const vp::ResourceEntry> DrawResourceTable() {
    // Built on first use: the registration that reads it is a static object
    // of another file.
    static const std::array<vp::ResourceEntry, kEntryCount> entries = MakeEntries();
    return entries;
}
