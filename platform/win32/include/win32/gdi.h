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
// Copies up to size bytes of a bitmap's pixel rows (in the device-dependent
// layout: top row first, rows padded to 16 bits); the bytes copied, 0 for
// what is not a bitmap.
VP_API LONG WINAPI GetBitmapBits(HBITMAP bitmap, LONG size, LPVOID bits);
VP_API BOOL WINAPI DeleteObject(HGDIOBJ object);
