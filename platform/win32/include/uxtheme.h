// The visual-style library ("UxTheme.dll"). Plug-ins bind these at run time
// with LoadLibraryA and GetProcAddress; the typedefs give their shapes.
#pragma once

#include <windows.h>

typedef HTHEME(WINAPI* PFN_OpenThemeData)(HWND hwnd, LPCWSTR classList);
typedef LONG(WINAPI* PFN_CloseThemeData)(HTHEME theme);
typedef LONG(WINAPI* PFN_DrawThemeBackground)(HTHEME theme, HDC dc, int part, int state, const RECT* rect,
                                               const RECT* clip);
typedef LONG(WINAPI* PFN_DrawThemeEdge)(HTHEME theme, HDC dc, int part, int state, const RECT* rect, UINT edge,
                                         UINT flags, RECT* content);
typedef LONG(WINAPI* PFN_DrawThemeText)(HTHEME theme, HDC dc, int part, int state, LPCWSTR text, int length,
                                         DWORD flags, DWORD flags2, const RECT* rect);
typedef LONG(WINAPI* PFN_DrawThemeParentBackground)(HWND hwnd, HDC dc, const RECT* rect);
typedef LONG(WINAPI* PFN_EnableThemeDialogTexture)(HWND hwnd, DWORD flags);
typedef HTHEME(WINAPI* PFN_GetWindowTheme)(HWND hwnd);

// EnableThemeDialogTexture flags.
#define ETDT_DISABLE 0x01
#define ETDT_ENABLE 0x02
#define ETDT_USETABTEXTURE 0x04
#define ETDT_ENABLETAB (ETDT_ENABLE | ETDT_USETABTEXTURE)

#define BP_PUSHBUTTON 1
#define PBS_NORMAL 1
#define PBS_HOT 2
#define PBS_PRESSED 3
#define PBS_DISABLED 4

// The combo box's parts (class "COMBOBOX") and their states.
#define CP_DROPDOWNBUTTON 1
#define CP_BORDER 4
#define CP_READONLY 5
#define CP_DROPDOWNBUTTONRIGHT 6
#define CBXS_NORMAL 1
#define CBXS_HOT 2
#define CBXS_PRESSED 3
#define CBXS_DISABLED 4
#define CBRO_NORMAL 1
#define CBRO_HOT 2
#define CBRO_PRESSED 3
#define CBRO_DISABLED 4
#define CBB_NORMAL 1
#define CBB_HOT 2
#define CBB_FOCUSED 3
#define CBB_DISABLED 4
// The other parts of the button class and their states.
#define BP_RADIOBUTTON 2
#define BP_CHECKBOX 3
#define BP_GROUPBOX 4
#define PBS_DEFAULTED 5
#define CBS_UNCHECKEDNORMAL 1
#define CBS_UNCHECKEDHOT 2
#define CBS_UNCHECKEDPRESSED 3
#define CBS_UNCHECKEDDISABLED 4
#define CBS_CHECKEDNORMAL 5
#define CBS_CHECKEDHOT 6
#define CBS_CHECKEDPRESSED 7
#define CBS_CHECKEDDISABLED 8
#define CBS_MIXEDNORMAL 9
#define CBS_MIXEDHOT 10
#define CBS_MIXEDPRESSED 11
#define CBS_MIXEDDISABLED 12
#define RBS_UNCHECKEDNORMAL 1
#define RBS_CHECKEDNORMAL 5

// ---- the tab control's parts (class "TAB") and their states ----
#define TABP_TABITEM 1
#define TABP_TABITEMLEFTEDGE 2
#define TABP_TABITEMRIGHTEDGE 3
#define TABP_TABITEMBOTHEDGE 4
#define TABP_TOPTABITEM 5
#define TABP_PANE 9
#define TABP_BODY 10
#define TIS_NORMAL 1
#define TIS_HOT 2
#define TIS_SELECTED 3
#define TIS_DISABLED 4
#define TIS_FOCUSED 5
