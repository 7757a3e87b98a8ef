// Global memory blocks and the clipboard that holds them.
#pragma once

#include "types.h"

// ---- global memory (KERNEL32) ----
// A GMEM_FIXED block's handle is its address; a GMEM_MOVEABLE block is
// reached through GlobalLock, which counts its locks.
typedef HANDLE HGLOBAL;
#define GMEM_FIXED 0x0000
#define GMEM_MOVEABLE 0x0002
#define GMEM_ZEROINIT 0x0040
#define GHND (GMEM_MOVEABLE | GMEM_ZEROINIT)
#define GPTR (GMEM_FIXED | GMEM_ZEROINIT)
#define ERROR_NOT_LOCKED 158
#define ERROR_CLIPBOARD_NOT_OPEN 1418

// Null with ERROR_NOT_ENOUGH_MEMORY when the size cannot be had.
VP_API HGLOBAL WINAPI GlobalAlloc(UINT flags, size_t bytes);
// Null for a handle that is no block, or a moveable block of no bytes.
VP_API LPVOID WINAPI GlobalLock(HGLOBAL memory);
// Nonzero while the block is still locked.
VP_API BOOL WINAPI GlobalUnlock(HGLOBAL memory);
VP_API size_t WINAPI GlobalSize(HGLOBAL memory);
// Null once freed; the handle back when it was no block.
VP_API HGLOBAL WINAPI GlobalFree(HGLOBAL memory);

// ---- the clipboard (USER32) ----
#define WM_CUT 0x0300
#define WM_COPY 0x0301
#define WM_PASTE 0x0302
#define WM_CLEAR 0x0303
#define WM_DESTROYCLIPBOARD 0x0307

#define CF_TEXT 1
#define CF_OEMTEXT 7
#define CF_UNICODETEXT 13

// One window at a time has the clipboard open; EmptyClipboard makes it the
// owner (sending WM_DESTROYCLIPBOARD to the owner before), and only the
// owner, while it has the clipboard open, puts data on it. The data are
// global memory handles the clipboard then owns and frees when emptied.
// The owner's destruction leaves the data; the opener's closes the clipboard.
VP_API BOOL WINAPI OpenClipboard(HWND newOwner);
VP_API BOOL WINAPI CloseClipboard();
VP_API BOOL WINAPI EmptyClipboard();
VP_API HANDLE WINAPI SetClipboardData(UINT format, HANDLE memory);
// Only while the clipboard is open.
VP_API HANDLE WINAPI GetClipboardData(UINT format);
VP_API BOOL WINAPI IsClipboardFormatAvailable(UINT format);
VP_API int WINAPI CountClipboardFormats();
// The formats in the order they were put, 0 after the last; while open.
VP_API UINT WINAPI EnumClipboardFormats(UINT format);
VP_API HWND WINAPI GetClipboardOwner();
VP_API HWND WINAPI GetOpenClipboardWindow();
// Counts every change of the clipboard's contents.
VP_API DWORD WINAPI GetClipboardSequenceNumber();
