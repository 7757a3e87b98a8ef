// GDI objects. This file holds what exists so far: bitmaps and the object
// lifetime calls; device contexts and drawing come with the rasterizer.
#pragma once

#include "types.h"

typedef struct tagBITMAP {
    LONG bmType;
    LONG bmWidth;
    LONG bmHeight;
    LONG bmWidthBytes;
    WORD bmPlanes;
    WORD bmBitsPixel;
    LPVOID bmBits;
} BITMAP;

// Monochrome (1 bit per pixel, rows padded to 16 bits) or 24/32-bit
// colour bitmaps; bits may be null for a cleared bitmap.
VP_API HBITMAP WINAPI CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
VP_API HBITMAP WINAPI LoadBitmapA(HINSTANCE instance, LPCSTR name);
VP_API int WINAPI GetObjectA(HGDIOBJ object, int size, LPVOID out);
VP_API BOOL WINAPI DeleteObject(HGDIOBJ object);
