// PluginCodes: the numbers that pass between the Alveron host and its
// plug-ins. The host sends them and the plug-ins answer them, so each has one
// name here that both sides use; PluginIf.h includes this header.
//
// A callback answers 1 when it handled the event and 0 to let the host go on;
// for a query the result is the answer.
#pragma once

// Menu and context-menu callbacks.
enum {
    HPI_MENU_RUN = 100,      // run the command; a context menu's lparam is the MapMouseData of the click
    HPI_MENU_ENABLED = 101,  // write the enabled state (int) to *(int*)lparam
    HPI_MENU_LABEL = 102,    // write the label text pointer to *(const char**)lparam
};

// Menu position codes: the host menu that receives an item added with
// HPI_AddMenu. One text may serve several of them.
enum {
    HPI_MENUPOS_FILE_OPEN = 16,    // the open menu; also its "add from file"
    HPI_MENUPOS_FILE_NEW = 48,     // the new menu
    HPI_MENUPOS_FILE_SAVE = 64,    // the save menu
    HPI_MENUPOS_FILE_SAVEAS = 80,  // the save-as menu
};

// Hook kinds of HPI_AddHook.
enum {
    HPI_HOOK_MAPVIEW = 3,  // the map view: MAPHOOK_ codes
    HPI_HOOK_VIEW3D = 6,   // the 3D view: HOOK3D_ codes
    HPI_HOOK_SEARCH = 7,   // the search: SEARCH_ codes
};

// Datum codes the host knows.
enum {
    HPI_DATUM_TOKYO = 0,
    HPI_DATUM_WGS84 = 1,
};

// Codes to a map layer's callback (HPI_AddLayer); wparam is the view.
enum {
    LAYER_DRAW = 600,         // LayerDrawRecord; draw the layer
    LAYER_MOUSEMOVE = 601,    // MapMouseData; 1 when the pointer is over something of the layer
    LAYER_LBUTTONDOWN = 602,  // LayerPointerData; 1 when the layer took the press
    LAYER_SNAPQUERY = 603,    // SnapQuery; 1 when the layer wrote a snap position
    LAYER_LBUTTONUP = 604,    // LayerPointerData; 1 when the layer took the release
    LAYER_CONTEXTMENU = 605,  // LayerPointerData; 1 when the layer showed its own menu
};

// Codes to a map-view hook (kind 3); wparam is the view.
enum {
    MAPHOOK_LBUTTONDOWN = 310,     // MapMouseData; a press no layer took
    MAPHOOK_CLEARSELECTION = 311,  // MapMouseData; sent to every hook
    MAPHOOK_MOUSEMOVE = 312,       // MapMouseData, only while a hook answers 320 with non-zero
    MAPHOOK_DBLCLK = 316,          // MapMouseData
    MAPHOOK_QUERYDRAG = 320,       // no record; non-zero while the hook drags
    MAPHOOK_LINEDONE = 350,        // LineToolResult; to the plug-in that armed the line tool
    MAPHOOK_BOXDONE = 351,         // BoxToolResult; to the plug-in that armed the box tool
    MAPHOOK_SETCURSOR = 353,       // no record; non-zero when the hook set the cursor
    MAPHOOK_ELLIPSEDONE = 354,     // BoxToolResult; to the plug-in that armed the ellipse tool
};

// Codes to a 3D-view hook (kind 6).
enum {
    HOOK3D_CREATE = 900,   // wparam the 3D view; build what the samples need
    HOOK3D_DESTROY = 901,  // drop it again
    HOOK3D_COLOUR = 953,   // wparam the sample's colour (three doubles, 0..1), lparam its tagSAMPLE3D
};

// Codes to a search hook (kind 7), and the code of every search answer.
enum {
    SEARCH_REGISTER = 1003,       // the plug-ins are loaded: insert the search target now
    SEARCH_RUN = 1004,            // tagSEARCHREQUEST; 1 when results were written
    SEARCH_RESULT_CODE = 919023,  // tagSEARCHRESULT::code of every answer
};
