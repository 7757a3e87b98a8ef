// Device contexts and drawing. Every window paints into one screen surface,
// the desktop; a window's device context is clipped to its client area and
// has its origin at the client's top-left corner. Memory device contexts
// draw into the bitmap selected into them.
//
// The pixel rules are Windows': Rectangle and Ellipse fill up to but not
// including the right and bottom edges and draw the pen inside that box;
// LineTo does not paint its end point; Polygon fills by the alternate rule.
#pragma once

#include "types.h"

// ---- device contexts ----
typedef struct tagPAINTSTRUCT {
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
    BOOL fRestore;
    BOOL fIncUpdate;
    BYTE rgbReserved[32];
} PAINTSTRUCT;

// hwnd null: the whole screen.
VP_API HDC WINAPI GetDC(HWND hwnd);
VP_API int WINAPI ReleaseDC(HWND hwnd, HDC dc);
VP_API HDC WINAPI BeginPaint(HWND hwnd, PAINTSTRUCT* paint);
VP_API BOOL WINAPI EndPaint(HWND hwnd, const PAINTSTRUCT* paint);
VP_API HWND WINAPI WindowFromDC(HDC dc);
// A memory device context with a 1 x 1 monochrome bitmap selected.
VP_API HDC WINAPI CreateCompatibleDC(HDC dc);
VP_API BOOL WINAPI DeleteDC(HDC dc);
VP_API int WINAPI SaveDC(HDC dc);
VP_API BOOL WINAPI RestoreDC(HDC dc, int saved);

#define LOGPIXELSX 88
#define LOGPIXELSY 90
#define HORZRES 8
#define VERTRES 10
#define BITSPIXEL 12
#define PLANES 14
VP_API int WINAPI GetDeviceCaps(HDC dc, int index);

// ---- objects ----
#define WHITE_BRUSH 0
#define LTGRAY_BRUSH 1
#define GRAY_BRUSH 2
#define DKGRAY_BRUSH 3
#define BLACK_BRUSH 4
#define NULL_BRUSH 5
#define HOLLOW_BRUSH NULL_BRUSH
#define WHITE_PEN 6
#define BLACK_PEN 7
#define NULL_PEN 8
#define SYSTEM_FONT 13
#define DEFAULT_GUI_FONT 17
VP_API HGDIOBJ WINAPI GetStockObject(int index);
// Returns the object of the same type that was selected before; null on error.
VP_API HGDIOBJ WINAPI SelectObject(HDC dc, HGDIOBJ object);
#define OBJ_PEN 1
#define OBJ_BRUSH 2
#define OBJ_DC 3
#define OBJ_FONT 6
#define OBJ_BITMAP 7
#define OBJ_REGION 8
#define OBJ_MEMDC 10
VP_API HGDIOBJ WINAPI GetCurrentObject(HDC dc, UINT type);
VP_API DWORD WINAPI GetObjectType(HGDIOBJ object);

// Pens. Cosmetic pens are one pixel wide (PS_DOT: one on, one off);
// geometric pens have a width, a brush colour, caps and joins.
#define PS_SOLID 0
#define PS_DASH 1
#define PS_DOT 2
#define PS_DASHDOT 3
#define PS_DASHDOTDOT 4
#define PS_NULL 5
#define PS_INSIDEFRAME 6
#define PS_STYLE_MASK 0x0000000F
#define PS_ENDCAP_ROUND 0x00000000
#define PS_ENDCAP_SQUARE 0x00000100
#define PS_ENDCAP_FLAT 0x00000200
#define PS_ENDCAP_MASK 0x00000F00
#define PS_JOIN_ROUND 0x00000000
#define PS_JOIN_BEVEL 0x00001000
#define PS_JOIN_MITER 0x00002000
#define PS_JOIN_MASK 0x0000F000
#define PS_COSMETIC 0x00000000
#define PS_GEOMETRIC 0x00010000
#define PS_TYPE_MASK 0x000F0000

#define BS_SOLID 0
#define BS_NULL 1
#define BS_HOLLOW BS_NULL
#define BS_PATTERN 3

typedef struct tagLOGBRUSH {
    UINT lbStyle;
    COLORREF lbColor;
    ULONG_PTR lbHatch;  // BS_PATTERN: the HBITMAP
} LOGBRUSH;

typedef struct tagLOGPEN {
    UINT lopnStyle;
    POINT lopnWidth;
    COLORREF lopnColor;
} LOGPEN;

VP_API HPEN WINAPI CreatePen(int style, int width, COLORREF colour);
VP_API HPEN WINAPI ExtCreatePen(DWORD style, DWORD width, const LOGBRUSH* brush, DWORD styleCount,
                                const DWORD* styles);
VP_API HBRUSH WINAPI CreateSolidBrush(COLORREF colour);
// An 8 x 8 monochrome bitmap: 0 bits paint the text colour, 1 bits the
// background colour (or nothing with SetBkMode TRANSPARENT).
VP_API HBRUSH WINAPI CreatePatternBrush(HBITMAP bitmap);
VP_API HBRUSH WINAPI CreateBrushIndirect(const LOGBRUSH* brush);
VP_API BOOL WINAPI SetBrushOrgEx(HDC dc, int x, int y, LPPOINT previous);
VP_API BOOL WINAPI GetBrushOrgEx(HDC dc, LPPOINT origin);

// ---- state ----
#define TRANSPARENT 1
#define OPAQUE 2
#define CLR_INVALID 0xFFFFFFFF
VP_API COLORREF WINAPI SetTextColor(HDC dc, COLORREF colour);
VP_API COLORREF WINAPI GetTextColor(HDC dc);
VP_API COLORREF WINAPI SetBkColor(HDC dc, COLORREF colour);
VP_API COLORREF WINAPI GetBkColor(HDC dc);
VP_API int WINAPI SetBkMode(HDC dc, int mode);
VP_API int WINAPI GetBkMode(HDC dc);

#define R2_BLACK 1
#define R2_NOTMERGEPEN 2
#define R2_MASKNOTPEN 3
#define R2_NOTCOPYPEN 4
#define R2_MASKPENNOT 5
#define R2_NOT 6
#define R2_XORPEN 7
#define R2_NOTMASKPEN 8
#define R2_MASKPEN 9
#define R2_NOTXORPEN 10
#define R2_NOP 11
#define R2_MERGENOTPEN 12
#define R2_COPYPEN 13
#define R2_MERGEPENNOT 14
#define R2_MERGEPEN 15
#define R2_WHITE 16
VP_API int WINAPI SetROP2(HDC dc, int mode);
VP_API int WINAPI GetROP2(HDC dc);

#define ALTERNATE 1
#define WINDING 2
VP_API int WINAPI SetPolyFillMode(HDC dc, int mode);

// Clipping: the visible area of the context intersected with a rectangle.
#define NULLREGION 1
#define SIMPLEREGION 2
#define ERROR 0
VP_API int WINAPI IntersectClipRect(HDC dc, int left, int top, int right, int bottom);
VP_API int WINAPI GetClipBox(HDC dc, LPRECT rect);

// ---- drawing ----
VP_API BOOL WINAPI MoveToEx(HDC dc, int x, int y, LPPOINT previous);
VP_API BOOL WINAPI LineTo(HDC dc, int x, int y);
VP_API BOOL WINAPI GetCurrentPositionEx(HDC dc, LPPOINT point);
VP_API BOOL WINAPI Polyline(HDC dc, const POINT* points, int count);
VP_API BOOL WINAPI Polygon(HDC dc, const POINT* points, int count);
VP_API BOOL WINAPI Rectangle(HDC dc, int left, int top, int right, int bottom);
VP_API BOOL WINAPI Ellipse(HDC dc, int left, int top, int right, int bottom);
VP_API int WINAPI FillRect(HDC dc, const RECT* rect, HBRUSH brush);
VP_API int WINAPI FrameRect(HDC dc, const RECT* rect, HBRUSH brush);
VP_API BOOL WINAPI InvertRect(HDC dc, const RECT* rect);
VP_API COLORREF WINAPI SetPixel(HDC dc, int x, int y, COLORREF colour);
VP_API BOOL WINAPI SetPixelV(HDC dc, int x, int y, COLORREF colour);
// CLR_INVALID outside the context's visible area.
VP_API COLORREF WINAPI GetPixel(HDC dc, int x, int y);

#define SRCCOPY 0x00CC0020
#define SRCPAINT 0x00EE0086
#define SRCAND 0x008800C6
#define SRCINVERT 0x00660046
#define PATCOPY 0x00F00021
#define DSTINVERT 0x00550009
#define PATINVERT 0x005A0049
#define NOTSRCCOPY 0x00330008
#define SRCERASE 0x00440328
#define MERGECOPY 0x00C000CA
#define BLACKNESS 0x00000042
#define WHITENESS 0x00FF0062
VP_API BOOL WINAPI BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int srcX, int srcY,
                          DWORD rop);
VP_API BOOL WINAPI PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop);

// 3D edges and frame controls of the classic look.
#define BDR_RAISEDOUTER 0x0001
#define BDR_SUNKENOUTER 0x0002
#define BDR_RAISEDINNER 0x0004
#define BDR_SUNKENINNER 0x0008
#define EDGE_RAISED (BDR_RAISEDOUTER | BDR_RAISEDINNER)
#define EDGE_SUNKEN (BDR_SUNKENOUTER | BDR_SUNKENINNER)
#define EDGE_ETCHED (BDR_SUNKENOUTER | BDR_RAISEDINNER)
#define BF_LEFT 0x0001
#define BF_TOP 0x0002
#define BF_RIGHT 0x0004
#define BF_BOTTOM 0x0008
#define BF_RECT (BF_LEFT | BF_TOP | BF_RIGHT | BF_BOTTOM)
#define BF_MIDDLE 0x0800
#define BF_ADJUST 0x2000
VP_API BOOL WINAPI DrawEdge(HDC dc, LPRECT rect, UINT edge, UINT flags);
#define DFC_BUTTON 4
#define DFCS_BUTTONPUSH 0x0010
#define DFCS_INACTIVE 0x0100
#define DFCS_PUSHED 0x0200
VP_API BOOL WINAPI DrawFrameControl(HDC dc, LPRECT rect, UINT type, UINT state);

// ---- bitmaps ----
VP_API HBITMAP WINAPI CreateCompatibleBitmap(HDC dc, int width, int height);

#define BI_RGB 0
#define DIB_RGB_COLORS 0

typedef struct tagBITMAPINFOHEADER {
    DWORD biSize;
    LONG biWidth;
    LONG biHeight;  // positive: rows bottom-up
    WORD biPlanes;
    WORD biBitCount;
    DWORD biCompression;
    DWORD biSizeImage;
    LONG biXPelsPerMeter;
    LONG biYPelsPerMeter;
    DWORD biClrUsed;
    DWORD biClrImportant;
} BITMAPINFOHEADER;

typedef struct tagRGBQUAD {
    BYTE rgbBlue;
    BYTE rgbGreen;
    BYTE rgbRed;
    BYTE rgbReserved;
} RGBQUAD;

typedef struct tagBITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[1];
} BITMAPINFO;

// A 24-bit (or 32-bit) bitmap whose pixels live at *bits, laid out exactly
// as the header declares: rows padded to 4 bytes, blue-green-red, bottom-up
// for a positive height. Drawing into it through a memory context changes
// those bytes, and writes through *bits show in the next BitBlt from it.
VP_API HBITMAP WINAPI CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section,
                                       DWORD offset);

// ---- DrawFrameControl: scroll arrows and the combo box's drop button ----
#define DFC_SCROLL 3
#define DFCS_SCROLLUP 0x0000
#define DFCS_SCROLLDOWN 0x0001
#define DFCS_SCROLLLEFT 0x0002
#define DFCS_SCROLLRIGHT 0x0003
#define DFCS_SCROLLCOMBOBOX 0x0005
// ---- check boxes and radio buttons of the classic look, focus rectangles ----
#define DFCS_BUTTONCHECK 0x0000
#define DFCS_BUTTONRADIO 0x0004
#define DFCS_BUTTON3STATE 0x0008
#define DFCS_CHECKED 0x0400
#define DFCS_FLAT 0x4000
#define DFCS_MONO 0x8000
// The dotted rectangle of the keyboard focus, drawn by inverting every
// other pixel of its border: drawing it twice takes it away.
VP_API BOOL WINAPI DrawFocusRect(HDC dc, const RECT* rect);
