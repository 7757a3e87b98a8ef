// The interface table: each HPI_ function is a thin call into g_host.
#include <PluginIf.h>

#include "HostServices.h"
#include "SampleLine.h"

HPI_API int WINAPI HPI_GetVersion() { return g_host.Version(); }
HPI_API HWND WINAPI HPI_GetMainWnd() { return g_host.Windows().main; }
HPI_API HWND WINAPI HPI_GetParentDialogPanel() { return g_host.Windows().panelArea; }
HPI_API HWND WINAPI HPI_GetFeatureBar() { return g_host.Windows().featureBar; }

// Returns the new item's id, or 0 when the registry refuses it, as it does without a callback. The
// other registrations that return an id follow the same convention.
HPI_API UINT WINAPI HPI_AddMenu(UINT pluginId, int positionCode, LPCSTR text, HPI_CALLBACK callback) {
    return g_host.Registry().AddMenu(pluginId, positionCode, text, callback);
}

HPI_API UINT WINAPI HPI_AddPopupContextMenu(UINT pluginId, UINT parent, HPI_CALLBACK callback, int flags) {
    return g_host.Registry().AddPopupContextMenu(pluginId, parent, callback, flags);
}

HPI_API UINT WINAPI HPI_AddChildContextMenu(UINT pluginId, UINT popupId, HPI_CALLBACK callback) {
    return g_host.Registry().AddChildContextMenu(pluginId, popupId, callback);
}

HPI_API UINT WINAPI HPI_AddDialogPanel(HWND window, LPCSTR title) { return g_host.Registry().AddDialogPanel(window, title); }
HPI_API BOOL WINAPI HPI_RemoveDialogPanel(UINT panelId) { return g_host.Registry().RemoveDialogPanel(panelId); }
HPI_API UINT WINAPI HPI_AddHook(int kind, const tagHOOKENTRY* entry) { return g_host.Registry().AddHook(kind, entry); }

HPI_API UINT WINAPI HPI_AddLayer(UINT pluginId, HPI_CALLBACK callback, int flags) {
    return g_host.Registry().AddLayer(pluginId, callback, flags);
}

HPI_API BOOL WINAPI HPI_ActivateFeatureBar(HWND window, LPCSTR title) {
    return g_host.Registry().ActivateFeatureBar(window, title);
}
HPI_API BOOL WINAPI HPI_RemoveFeatureBar(HWND window) { return g_host.Registry().RemoveFeatureBar(window); }

HPI_API LPCSTR WINAPI HPI_GetProfileString(UINT pluginId, LPCSTR key, LPCSTR defaultValue) {
    return g_host.Profiles().GetProfileString(pluginId, key, defaultValue);
}

HPI_API BOOL WINAPI HPI_WriteProfileString(UINT pluginId, LPCSTR key, LPCSTR value) {
    return g_host.Profiles().WriteProfileString(pluginId, key, value);
}

HPI_API int WINAPI HPI_GetProfileInt(UINT pluginId, LPCSTR key, int defaultValue) {
    return g_host.Profiles().GetProfileInt(pluginId, key, defaultValue);
}

// Integers are stored as decimal text through the string writer. The temporary string lives until
// the call returns, so the pointer holds for just that long.
HPI_API BOOL WINAPI HPI_WriteProfileInt(UINT pluginId, LPCSTR key, int value) {
    return g_host.Profiles().WriteProfileString(pluginId, key, std::to_string(value).c_str());
}

HPI_API UINT WINAPI HPI_GetActiveView() { return g_host.Map().ActiveView(); }
HPI_API UINT WINAPI HPI_GetMap(UINT view) { return g_host.Map().MapOfView(view); }
// Resolved anew at each call, so the answer changes when another view becomes active.
HPI_API UINT WINAPI HPI_GetActiveBaseMap() { return g_host.Map().MapOfView(g_host.Map().ActiveView()); }
HPI_API HWND WINAPI HPI_GetHwnd(UINT view) { return g_host.Map().ViewWindow(view); }
HPI_API void WINAPI HPI_UpdateView(UINT view, int redraw) { g_host.Map().UpdateView(view, redraw); }
HPI_API int WINAPI HPI_GetDatum(UINT map) {
    // The 3D map and its cover map are in WGS 84, whatever the base map's datum.
    if (g_host.View3d().IsOpen() && (map == HOST_MAP3D_ID || map == HOST_COVER_MAP_ID)) return HPI_DATUM_WGS84;
    // Reached for every other map, and for the 3D view's two ids while that view is closed.
    return g_host.Map().MapDatum(map);
}
HPI_API int WINAPI HPI_GetViewDatum() { return g_host.Map().ViewDatum(); }

HPI_API void WINAPI HPI_ConvertDatum(const tagGEOPOS* source, tagGEOPOS* target, int fromDatum, int toDatum) {
    // A null on either side leaves the target untouched.
    if (!source || !target) return;
    g_host.Map().ConvertDatum(*source, target, fromDatum, toDatum);
}

HPI_API void WINAPI HPI_PixelToPos(UINT view, POINT pixel, tagGEOPOS* pos) {
    // With nothing returned, a refused call shows only in pos keeping its old contents. The view
    // id is checked but does not select a projection: the conversion runs on the one MapView that
    // the map service hands out.
    if (!pos || !g_host.Map().IsView(view)) return;
    *pos = g_host.Map().View().PixelToPos(pixel);
}

// Returns 0 both for an unknown view and for a position outside the bounds. Only in the second
// case is the pixel written, so a caller that uses coordinates outside the view should set the
// pixel beforehand to tell the two apart. A null rect means the whole view.
HPI_API int WINAPI HPI_PosToPixel(UINT view, tagGEOPOS pos, POINT* pixel, const RECT* rect) {
    if (!g_host.Map().IsView(view)) return 0;
    return g_host.Map().View().PosToPixel(pos, pixel, rect) ? 1 : 0;
}

// Both positions are taken to be in the view's datum, which also selects the ellipsoid, so convert
// them first if they come from another. A null argument gives 0, the same answer as two equal
// positions.
HPI_API double WINAPI HPI_GetDistance(const tagGEOPOS* a, const tagGEOPOS* b) {
    if (!a || !b) return 0;
    return GeodesicDistance(*a, *b, g_host.Map().ViewDatum());
}

// The three tool calls differ only in the ToolKind they pass; plug-in, view, flags and start point
// go on to ArmTool unchanged.
HPI_API BOOL WINAPI HPI_SelectLineTool2(UINT pluginId, UINT view, int flags, POINT start) {
    return g_host.Map().ArmTool(ToolKind::Line, pluginId, view, flags, start);
}
HPI_API BOOL WINAPI HPI_SelectBoxTool2(UINT pluginId, UINT view, int flags, POINT start) {
    return g_host.Map().ArmTool(ToolKind::Box, pluginId, view, flags, start);
}
HPI_API BOOL WINAPI HPI_SelectEllipseTool2(UINT pluginId, UINT view, int flags, POINT start) {
    return g_host.Map().ArmTool(ToolKind::Ellipse, pluginId, view, flags, start);
}

HPI_API void WINAPI HPI_StorePopup(UINT view, UINT layerId, int flags, POINT point) {
    // An id that is not a view stores nothing, so whatever was stored before stays the last popup.
    if (g_host.Map().IsView(view)) g_host.Map().Popups().Store(view, layerId, flags, point);
}
HPI_API BOOL WINAPI HPI_IsLastPopup(UINT view, UINT layerId, int flags) {
    return g_host.Map().Popups().IsLast(view, layerId, flags);
}
HPI_API void WINAPI HPI_RestorePopup(UINT view) { g_host.Map().Popups().Restore(view); }

HPI_API UINT WINAPI HPI_InsertSearchTarget(UINT parent, int kind, LPCSTR name, int flags) {
    return g_host.Search().InsertTarget(parent, kind, name, flags);
}

// The 3D view's calls answer only while the view is open; other ids, and
// every id after it closed, get FALSE, 0 or null.
namespace {

// Both tests are needed: a plug-in may hold on to the id after the view has closed, and the number
// alone would still match.
bool IsOpenMap3d(UINT map) { return g_host.View3d().IsOpen() && map == HOST_MAP3D_ID; }
bool IsOpenCoverMap(UINT map) { return g_host.View3d().IsOpen() && map == HOST_COVER_MAP_ID; }

}  // namespace

// Takes the id of the 3D view and gives that of its map. The block, status and mesh calls expect
// the map id, and HPI_GetCoverMap leads on from it to the cover map.
HPI_API UINT WINAPI HPI_GetMap3d(UINT view3d) { return g_host.View3d().Is(view3d) ? HOST_MAP3D_ID : 0; }

HPI_API BOOL WINAPI HPI_GetPosition3d(UINT view3d, tagGEOPOS* centre) {
    if (!centre || !g_host.View3d().Is(view3d)) return FALSE;
    *centre = g_host.View3d().Scene().centre;
    return TRUE;
}

HPI_API BOOL WINAPI HPI_GetMapStatus(UINT map, tagMAPSTATUS* status) {
    // Status is filled as a whole or not at all; on FALSE the caller's structure keeps its
    // contents.
    if (!status || !IsOpenMap3d(map)) return FALSE;
    *status = tagMAPSTATUS{VIEW3D_ORIGIN_LAT, VIEW3D_ORIGIN_LON, VIEW3D_BLOCK_LAT, VIEW3D_BLOCK_LON, HPI_DATUM_WGS84, 0};
    return TRUE;
}

HPI_API BOOL WINAPI HPI_GetBlockSize(UINT map, double* latSize, double* lonSize) {
    // Both outputs are required, so a caller interested in one side still passes two pointers.
    if (!latSize || !lonSize) return FALSE;
    if (IsOpenMap3d(map)) {
        *latSize = VIEW3D_BLOCK_LAT;
        *lonSize = VIEW3D_BLOCK_LON;
        return TRUE;
    }
    // The cover map covers the ground with smaller blocks: each side is the 3D map's divided by
    // VIEW3D_COVER_DIVISION.
    if (IsOpenCoverMap(map)) {
        *latSize = VIEW3D_BLOCK_LAT / VIEW3D_COVER_DIVISION;
        *lonSize = VIEW3D_BLOCK_LON / VIEW3D_COVER_DIVISION;
        return TRUE;
    }
    return FALSE;
}

// Answers for the 3D map's id only; passing the cover map's own id gives 0.
HPI_API UINT WINAPI HPI_GetCoverMap(UINT map) { return IsOpenMap3d(map) ? HOST_COVER_MAP_ID : 0; }

HPI_API BOOL WINAPI HPI_PosToMesh(UINT map, tagGEOPOS pos, double* x, double* y) {
    if (!x || !y || !IsOpenMap3d(map)) return FALSE;
    // PosToUnits writes both coordinates, and then x alone is shifted by VIEW3D_COLUMN_OFFSET
    // whole blocks. Code that turns mesh coordinates back into positions has to take the same
    // shift off x first.
    PosToUnits(pos, x, y);
    *x += VIEW3D_COLUMN_OFFSET * VIEW3D_BLOCK_UNITS;
    return TRUE;
}

HPI_API const DWORD* WINAPI HPI_GetTargetCodeList(UINT view3d, int* count) {
    // Cleared before the view is checked, so a null result comes with a count of 0.
    if (count) *count = 0;
    if (!g_host.View3d().Is(view3d)) return nullptr;
    const std::vector<DWORD>& codes = g_host.View3d().Scene().codes;
    if (count) *count = static_cast<int>(codes.size());
    // Points into the scene's own vector, not a copy: the caller must not free it, and it holds
    // only until that vector changes. For an empty list the pointer may or may not be null, so go
    // by the count.
    return codes.data();
}

HPI_API void WINAPI HPI_DrawVideoSampleLine(HDC dc, int x, int y, int length, int styleCode, COLORREF colour) {
    DrawSampleLine(dc, x, y, length, styleCode, colour);
}
