// Win32-shaped base types: integers, handles, geometry and colours.
//
// Handles are distinct opaque pointer types, so passing an HPEN where an
// HBRUSH is expected fails to compile. WPARAM is pointer-sized and unsigned,
// LPARAM and LRESULT pointer-sized and signed, as on Windows.
#pragma once

#include <stddef.h>
#include <stdint.h>

#define WINAPI
#define CALLBACK
#define APIENTRY
#define VP_API extern "C" __attribute__((visibility("default")))

typedef int BOOL;
typedef unsigned char BYTE;
typedef unsigned short WORD;
typedef uint32_t DWORD;
typedef unsigned int UINT;
typedef int32_t LONG;
typedef uint32_t ULONG;
typedef int INT;
typedef char CHAR;
typedef wchar_t WCHAR;
typedef const char* LPCSTR;
typedef char* LPSTR;
typedef const wchar_t* LPCWSTR;
typedef void* LPVOID;
typedef const void* LPCVOID;
typedef uintptr_t WPARAM;
typedef intptr_t LPARAM;
typedef intptr_t LRESULT;
typedef intptr_t INT_PTR;
typedef uintptr_t UINT_PTR;
typedef uintptr_t ULONG_PTR;
typedef uint32_t COLORREF;
typedef WORD ATOM;
typedef uint64_t ULONGLONG;
typedef int64_t LONGLONG;

#ifndef TRUE
#define TRUE 1
#define FALSE 0
#endif

#define VP_DECLARE_HANDLE(name) \
    struct name##__ {           \
        int unused;             \
    };                          \
    typedef struct name##__* name

VP_DECLARE_HANDLE(HWND);
VP_DECLARE_HANDLE(HDC);
VP_DECLARE_HANDLE(HINSTANCE);
VP_DECLARE_HANDLE(HMENU);
VP_DECLARE_HANDLE(HCURSOR);
VP_DECLARE_HANDLE(HICON);
VP_DECLARE_HANDLE(HPEN);
VP_DECLARE_HANDLE(HBRUSH);
VP_DECLARE_HANDLE(HFONT);
VP_DECLARE_HANDLE(HBITMAP);
VP_DECLARE_HANDLE(HRGN);
VP_DECLARE_HANDLE(HTHEME);
VP_DECLARE_HANDLE(HIMAGELIST);
VP_DECLARE_HANDLE(HRSRC);
typedef HINSTANCE HMODULE;
typedef void* HANDLE;
// Any GDI object: every GDI handle converts to it, as with STRICT on Windows.
typedef void* HGDIOBJ;

// Windows declares INT_PTR (*)(); void (*)() is the one function pointer type
// GCC lets a caller cast to any other shape without -Wcast-function-type,
// and GetProcAddress results are always cast to their real shape.
typedef void (*FARPROC)();
typedef LRESULT(CALLBACK* WNDPROC)(HWND, UINT, WPARAM, LPARAM);
typedef INT_PTR(CALLBACK* DLGPROC)(HWND, UINT, WPARAM, LPARAM);

typedef struct tagPOINT {
    LONG x;
    LONG y;
} POINT, *LPPOINT;

typedef struct tagSIZE {
    LONG cx;
    LONG cy;
} SIZE, *LPSIZE;

typedef struct tagRECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
} RECT, *LPRECT;
typedef const RECT* LPCRECT;

#define RGB(r, g, b) \
    ((COLORREF)(((BYTE)(r)) | ((WORD)((BYTE)(g)) << 8) | (((DWORD)(BYTE)(b)) << 16)))
#define GetRValue(c) ((BYTE)((c) & 0xFF))
#define GetGValue(c) ((BYTE)(((c) >> 8) & 0xFF))
#define GetBValue(c) ((BYTE)(((c) >> 16) & 0xFF))

#define LOWORD(l) ((WORD)(((DWORD)(l)) & 0xFFFF))
#define HIWORD(l) ((WORD)((((DWORD)(l)) >> 16) & 0xFFFF))
#define MAKELONG(a, b) ((LONG)(((WORD)(a)) | ((DWORD)((WORD)(b))) << 16))
#define MAKEWPARAM(l, h) ((WPARAM)(DWORD)MAKELONG(l, h))
#define MAKELPARAM(l, h) ((LPARAM)(DWORD)MAKELONG(l, h))
#define GET_X_LPARAM(lp) ((int)(short)LOWORD(lp))
#define GET_Y_LPARAM(lp) ((int)(short)HIWORD(lp))

// A resource id below 0x10000 passed where a name is expected.
#define MAKEINTRESOURCEA(i) ((LPSTR)((uintptr_t)((WORD)(i))))
#define MAKEINTRESOURCE MAKEINTRESOURCEA
#define IS_INTRESOURCE(p) ((((uintptr_t)(p)) >> 16) == 0)
