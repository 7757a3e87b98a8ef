// Image lists.
#pragma once

#include "types.h"

#define ILC_MASK 0x00000001
#define ILC_COLOR 0x00000000
#define ILC_COLORDDB 0x000000FE
#define ILC_COLOR4 0x00000004
#define ILC_COLOR8 0x00000008
#define ILC_COLOR16 0x00000010
#define ILC_COLOR24 0x00000018
#define ILC_COLOR32 0x00000020

VP_API HIMAGELIST WINAPI ImageList_Create(int cx, int cy, UINT flags, int initial, int grow);
VP_API BOOL WINAPI ImageList_Destroy(HIMAGELIST list);
// Splits the bitmap into images of the list's width; pixels of the mask
// colour become transparent. Returns the index of the first new image, or -1.
VP_API int WINAPI ImageList_AddMasked(HIMAGELIST list, HBITMAP bitmap, COLORREF mask);
VP_API int WINAPI ImageList_GetImageCount(HIMAGELIST list);
VP_API BOOL WINAPI ImageList_GetIconSize(HIMAGELIST list, int* cx, int* cy);
VP_API HICON WINAPI ImageList_GetIcon(HIMAGELIST list, int index, UINT flags);

// Drawing an image: ILD_TRANSPARENT leaves the masked pixels alone (a list
// made with ILC_MASK always does); ILD_BLEND50 mixes every drawn pixel half
// and half with the foreground colour (CLR_DEFAULT: the highlight colour).
#define ILD_NORMAL 0x0000
#define ILD_TRANSPARENT 0x0001
#define ILD_BLEND25 0x0002
#define ILD_BLEND50 0x0004
#ifndef CLR_DEFAULT
#define CLR_DEFAULT 0xFF000000L
#endif
VP_API BOOL WINAPI ImageList_Draw(HIMAGELIST list, int index, HDC dc, int x, int y, UINT style);
VP_API BOOL WINAPI ImageList_DrawEx(HIMAGELIST list, int index, HDC dc, int x, int y, int dx, int dy,
                                    COLORREF background, COLORREF foreground, UINT style);
#define CLR_NONE 0xFFFFFFFFL

// ---- tooltips ----
#define TOOLTIPS_CLASSA "tooltips_class32"
#define TOOLTIPS_CLASS TOOLTIPS_CLASSA

// Styles: show also while the tool's window is inactive; keep '&' as text.
#define TTS_ALWAYSTIP 0x01
#define TTS_NOPREFIX 0x02

// TOOLINFO flags: uId is the tool's window (its rect is not used).
#define TTF_IDISHWND 0x0001
#define TTF_CENTERTIP 0x0002
#define TTF_SUBCLASS 0x0010

#define TTM_ACTIVATE (WM_USER + 1)
#define TTM_SETDELAYTIME (WM_USER + 3)
#define TTM_ADDTOOLA (WM_USER + 4)
#define TTM_DELTOOLA (WM_USER + 5)
#define TTM_RELAYEVENT (WM_USER + 7)
#define TTM_GETTOOLCOUNT (WM_USER + 13)
#define TTM_GETDELAYTIME (WM_USER + 21)
#define TTM_POP (WM_USER + 28)
#define TTM_ADDTOOL TTM_ADDTOOLA
#define TTM_DELTOOL TTM_DELTOOLA

// TTM_SETDELAYTIME / TTM_GETDELAYTIME: which delay. TTDT_AUTOMATIC sets the
// others from one value (autopop ten times it, reshow a fifth); a value of
// -1 goes back to the defaults, which follow the double-click time.
#define TTDT_AUTOMATIC 0
#define TTDT_RESHOW 1
#define TTDT_AUTOPOP 2
#define TTDT_INITIAL 3

// Not supported here: a tool's text is a string or a string resource id
// (MAKEINTRESOURCE with hinst).
#define LPSTR_TEXTCALLBACKA ((LPSTR)-1)

typedef struct tagTOOLINFOA {
    UINT cbSize;
    UINT uFlags;
    HWND hwnd;      // the window that holds the tool (rect is in its client coordinates)
    UINT_PTR uId;   // the tool's id, or its window with TTF_IDISHWND
    RECT rect;
    HINSTANCE hinst;
    LPSTR lpszText;
    LPARAM lParam;
} TTTOOLINFOA, TOOLINFOA, *LPTOOLINFOA;
typedef TOOLINFOA TOOLINFO;
