// PluginIf: the Alveron host's interface for plug-ins.
//
// Every function is served by the one host object of the process
// (libPluginIf). Texts are code page 932 bytes. Geographic positions are
// degrees in the datum the call names; pixel positions are client pixels of a
// map view's window. Records keep their documented byte layout on a 32-bit
// build; fields that hold pointers or handles widen on 64-bit.
#pragma once

#include <windows.h>

#include "PluginCodes.h"

#if defined(_WIN32) && defined(PluginIf_EXPORTS)
// Exported by PluginIf.dll, the host, under the plain names.
#define HPI_API extern "C" __declspec(dllexport)
#elif defined(_WIN32)
// Imported from PluginIf.dll.
#define HPI_API extern "C"
#else
#define HPI_API extern "C" __attribute__((visibility("default")))
#endif

// Callbacks of menus, hooks and layers: (code, wparam, lparam) -> result.
// The codes and their records are in PluginCodes.h.
typedef LRESULT(CALLBACK* HPI_CALLBACK)(int code, WPARAM wparam, LPARAM lparam);

// Latitude then longitude, degrees.
struct tagGEOPOS {
    double lat;
    double lon;
};

// Filled by the plug-in's Init; 280 bytes.
struct tagPLUGININFO {
    DWORD size;           // 0: always 280
    char name[80];        // 4
    char version[30];     // 84
    char copyright[162];  // 114
    DWORD flags;          // 276: always 1
};

// Passed to HPI_AddHook; 16 bytes on 32-bit.
struct tagHOOKENTRY {
    DWORD size;             // 0: 16
    DWORD pluginId;         // 4
    HPI_CALLBACK callback;  // 8
    DWORD flags;            // 12
};

// Pointer events on a map view (hook 3 codes 310..316, layer code 601); 24 bytes.
struct MapMouseData {
    int x;          // 0
    int y;          // 4
    tagGEOPOS pos;  // 8: in the datum of the view's map
};

// Pointer events of layer codes 602, 604 and 605.
struct LayerPointerData {
    DWORD flags;  // 0: not read by plug-ins
    int x;        // 4
    int y;        // 8
};

// One point of the line tool's result; 32 bytes.
struct ToolPointEntry {
    tagGEOPOS pos;         // 0
    BYTE reserved[16];     // 16: zero
};

// Hook 3 code 350.
struct LineToolResult {
    int count;
    ToolPointEntry* points;
};

// Hook 3 codes 351 and 354; 32 bytes.
struct BoxToolResult {
    tagGEOPOS first;   // where the drag began
    tagGEOPOS second;  // where it ended
};

// Layer code 603: the snap query.
struct SnapQuery {
    int layerId;                   // 0: the layer being asked
    BYTE reserved[12];             // 4
    int answerCount;               // 16: written by the layer
    const ToolPointEntry* answers; // 20: written by the layer
};

// Layer code 600; 72 bytes on 32-bit.
struct LayerDrawRecord {
    DWORD reserved[2];    // 0
    tagGEOPOS northWest;  // 8: the view's north-west corner, view map's datum; past ±180° as far as the view reaches
    tagGEOPOS southEast;  // 24
    HDC dc;               // 40: device context of the map view
    RECT viewRect;        // 44: the view rectangle in pixels
    DWORD reserved2[3];   // 60
};

// One search answer; 40 bytes on 32-bit.
struct tagSEARCHRESULT {
    double lat;         // 0: in the datum of the active view's map
    double lon;         // 8
    double zero;        // 16
    const char* text;   // 24: the matched string
    const char* label;  // 28: the kind label
    DWORD code;         // 32: 919023
    DWORD targetId;     // 36
};

// Hook 7 code 1004: the host's search request.
struct tagSEARCHREQUEST {
    DWORD size;                // 0
    const char* text;          // 4: the search text
    BYTE reserved[24];         // 8
    int resultCount;           // 32: written by the plug-in
    tagSEARCHRESULT* results;  // 36: written by the plug-in
};

// Hook 6 code 953: one terrain sample.
struct tagSAMPLE3D {
    double x;            // 0: 3D units
    double y;            // 8
    double height;       // 16: 3D units (one is a unit's metres north-south), not exaggerated
    double normal;       // 24: the upward part of the ground's unit normal (1 on flat ground)
    double spacing;      // 32: sample spacing in 3D units
};

// What HPI_GetMapStatus answers for a 3D map.
struct tagMAPSTATUS {
    double originLat;  // 0: terrain origin
    double originLon;  // 8
    double blockLat;   // 16: block size, degrees
    double blockLon;   // 24
    int datum;         // 32
    int reserved;      // 36
};

// ---- the interface table ----

HPI_API int WINAPI HPI_GetVersion();
HPI_API HWND WINAPI HPI_GetMainWnd();
HPI_API HWND WINAPI HPI_GetParentDialogPanel();
HPI_API HWND WINAPI HPI_GetFeatureBar();

HPI_API UINT WINAPI HPI_AddMenu(UINT pluginId, int positionCode, LPCSTR text, HPI_CALLBACK callback);
HPI_API UINT WINAPI HPI_AddPopupContextMenu(UINT pluginId, UINT parent, HPI_CALLBACK callback, int flags);
HPI_API UINT WINAPI HPI_AddChildContextMenu(UINT pluginId, UINT popupId, HPI_CALLBACK callback);
HPI_API UINT WINAPI HPI_AddDialogPanel(HWND window, LPCSTR title);
HPI_API BOOL WINAPI HPI_RemoveDialogPanel(UINT panelId);
HPI_API UINT WINAPI HPI_AddHook(int kind, const tagHOOKENTRY* entry);
HPI_API UINT WINAPI HPI_AddLayer(UINT pluginId, HPI_CALLBACK callback, int flags);
HPI_API BOOL WINAPI HPI_ActivateFeatureBar(HWND window, LPCSTR title);
HPI_API BOOL WINAPI HPI_RemoveFeatureBar(HWND window);

// The returned text belongs to the host and stays valid only until the next
// profile call: copy it at once.
HPI_API LPCSTR WINAPI HPI_GetProfileString(UINT pluginId, LPCSTR key, LPCSTR defaultValue);
HPI_API BOOL WINAPI HPI_WriteProfileString(UINT pluginId, LPCSTR key, LPCSTR value);
HPI_API int WINAPI HPI_GetProfileInt(UINT pluginId, LPCSTR key, int defaultValue);
HPI_API BOOL WINAPI HPI_WriteProfileInt(UINT pluginId, LPCSTR key, int value);

HPI_API UINT WINAPI HPI_GetActiveView();
HPI_API UINT WINAPI HPI_GetMap(UINT view);
HPI_API UINT WINAPI HPI_GetActiveBaseMap();
HPI_API HWND WINAPI HPI_GetHwnd(UINT view);
HPI_API void WINAPI HPI_UpdateView(UINT view, int redraw);
HPI_API int WINAPI HPI_GetDatum(UINT map);
HPI_API int WINAPI HPI_GetViewDatum();
// Source and target may be the same record; a longitude keeps its side of ±180°.
HPI_API void WINAPI HPI_ConvertDatum(const tagGEOPOS* source, tagGEOPOS* target, int fromDatum, int toDatum);
// The longitude lies within 180° of the view's centre: past ±180° where the
// view reaches across the 180th meridian.
HPI_API void WINAPI HPI_PixelToPos(UINT view, POINT pixel, tagGEOPOS* pos);
// Returns 1 when the pixel lies inside rect (or the view when rect is null).
// A longitude outside rect's columns with a copy (±360°) inside them gets
// that copy's x, the one nearest the view's centre; else its own.
HPI_API int WINAPI HPI_PosToPixel(UINT view, tagGEOPOS pos, POINT* pixel, const RECT* rect);
// Metres along the ellipsoid of the active view's datum.
HPI_API double WINAPI HPI_GetDistance(const tagGEOPOS* a, const tagGEOPOS* b);

// Rubber-band tools; the result comes back through hook 3 (350, 351, 354).
HPI_API BOOL WINAPI HPI_SelectLineTool2(UINT pluginId, UINT view, int flags, POINT start);
HPI_API BOOL WINAPI HPI_SelectBoxTool2(UINT pluginId, UINT view, int flags, POINT start);
HPI_API BOOL WINAPI HPI_SelectEllipseTool2(UINT pluginId, UINT view, int flags, POINT start);

// Hover popup bookkeeping: which layer's popup was shown last on a view.
HPI_API void WINAPI HPI_StorePopup(UINT view, UINT layerId, int flags, POINT point);
HPI_API BOOL WINAPI HPI_IsLastPopup(UINT view, UINT layerId, int flags);
HPI_API void WINAPI HPI_RestorePopup(UINT view);

HPI_API UINT WINAPI HPI_InsertSearchTarget(UINT parent, int kind, LPCSTR name, int flags);

// 3D view.
HPI_API UINT WINAPI HPI_GetMap3d(UINT view3d);
HPI_API BOOL WINAPI HPI_GetPosition3d(UINT view3d, tagGEOPOS* centre);
HPI_API BOOL WINAPI HPI_GetMapStatus(UINT map, tagMAPSTATUS* status);
HPI_API BOOL WINAPI HPI_GetBlockSize(UINT map, double* latSize, double* lonSize);
HPI_API UINT WINAPI HPI_GetCoverMap(UINT map);
HPI_API BOOL WINAPI HPI_PosToMesh(UINT map, tagGEOPOS pos, double* x, double* y);
// The block codes of the 3D scene; null (and count 0) when there is none.
HPI_API const DWORD* WINAPI HPI_GetTargetCodeList(UINT view3d, int* count);

HPI_API void WINAPI HPI_DrawVideoSampleLine(HDC dc, int x, int y, int length, int styleCode, COLORREF colour);
