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
