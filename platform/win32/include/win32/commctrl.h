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
