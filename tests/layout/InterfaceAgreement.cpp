// The host and the plug-in agree on the interface between them: the codes
// have the values both were written against, and every function of the
// plug-in that the host calls has the type the host calls it through.
// The host (host/lib, host/app) and the plug-in take the codes from one
// header, PluginCodes.h; a host or plug-in built elsewhere relies on these
// values. Compiled, never run.
#include <PluginIf.h>

#include <type_traits>

#include "PluginModule.h"
#include "interact/ContextMenus.h"
#include "interact/DrawingLayer.h"
#include "interact/MapViewHook.h"
#include "shell/SearchHook.h"
#include "render/View3dHook.h"
#include "shell/FileCommands.h"
#include "shell/Lifecycle.h"

// ---- the codes ----

// Menu callbacks and menu positions.
static_assert(HPI_MENU_RUN == 100 && HPI_MENU_ENABLED == 101 && HPI_MENU_LABEL == 102);
static_assert(HPI_MENUPOS_FILE_OPEN == 16 && HPI_MENUPOS_FILE_NEW == 48);
static_assert(HPI_MENUPOS_FILE_SAVE == 64 && HPI_MENUPOS_FILE_SAVEAS == 80);

// Hook kinds and datums.
static_assert(HPI_HOOK_MAPVIEW == 3 && HPI_HOOK_VIEW3D == 6 && HPI_HOOK_SEARCH == 7);
static_assert(HPI_DATUM_TOKYO == 0 && HPI_DATUM_WGS84 == 1);

// A map layer's codes.
static_assert(LAYER_DRAW == 600);
static_assert(LAYER_MOUSEMOVE == 601);
static_assert(LAYER_LBUTTONDOWN == 602);
static_assert(LAYER_SNAPQUERY == 603);
static_assert(LAYER_LBUTTONUP == 604);
static_assert(LAYER_CONTEXTMENU == 605);

// The map-view hook's codes.
static_assert(MAPHOOK_LBUTTONDOWN == 310);
static_assert(MAPHOOK_CLEARSELECTION == 311);
static_assert(MAPHOOK_MOUSEMOVE == 312);
static_assert(MAPHOOK_DBLCLK == 316);
static_assert(MAPHOOK_QUERYDRAG == 320);
static_assert(MAPHOOK_LINEDONE == 350);
static_assert(MAPHOOK_BOXDONE == 351);
static_assert(MAPHOOK_SETCURSOR == 353);
static_assert(MAPHOOK_ELLIPSEDONE == 354);

// The 3D-view hook's codes.
static_assert(HOOK3D_CREATE == 900 && HOOK3D_DESTROY == 901 && HOOK3D_COLOUR == 953);

// The search hook's codes and the code of every answer.
static_assert(SEARCH_REGISTER == 1003 && SEARCH_RUN == 1004);
static_assert(SEARCH_RESULT_CODE == 919023);

// ---- the functions the host calls ----

#define CALLED_AS(function, type) static_assert(std::is_same_v<decltype(&function), type>, #function)

// Entry points, as the host binds them by name.
CALLED_AS(Init, decltype(PluginEntryPoints::init));
CALLED_AS(Load, decltype(PluginEntryPoints::load));
CALLED_AS(Close, decltype(PluginEntryPoints::close));
CALLED_AS(Release, decltype(PluginEntryPoints::release));
CALLED_AS(About, decltype(PluginEntryPoints::about));

// The layer, the hooks and the menu callbacks it registers.
CALLED_AS(DrawingLayerCallback, HPI_CALLBACK);
CALLED_AS(MapViewHook, HPI_CALLBACK);
CALLED_AS(SearchHook, HPI_CALLBACK);
CALLED_AS(View3dHook, HPI_CALLBACK);
CALLED_AS(PopupMenuCallback, HPI_CALLBACK);
CALLED_AS(PasteMenuCallback, HPI_CALLBACK);
CALLED_AS(FileOpenCallback, HPI_CALLBACK);
CALLED_AS(FileAddCallback, HPI_CALLBACK);
CALLED_AS(FileNewCallback, HPI_CALLBACK);
CALLED_AS(FileSaveCallback, HPI_CALLBACK);
CALLED_AS(FileSaveAsCallback, HPI_CALLBACK);
