// The open, save and colour dialogs. In a headless run the modal driver
// answers them (vplatform/modal_driver.h).
#pragma once

#include "types.h"

typedef UINT_PTR(CALLBACK* LPOFNHOOKPROC)(HWND, UINT, WPARAM, LPARAM);

typedef struct tagOFNA {
    DWORD lStructSize;
    HWND hwndOwner;
    HINSTANCE hInstance;
    LPCSTR lpstrFilter;  // pairs of NUL-terminated texts, ended by a double NUL
    LPSTR lpstrCustomFilter;
    DWORD nMaxCustFilter;
    DWORD nFilterIndex;
    LPSTR lpstrFile;  // in: the initial name; out: the chosen path
    DWORD nMaxFile;
    LPSTR lpstrFileTitle;
    DWORD nMaxFileTitle;
    LPCSTR lpstrInitialDir;
    LPCSTR lpstrTitle;
    DWORD Flags;
    WORD nFileOffset;
    WORD nFileExtension;
    LPCSTR lpstrDefExt;  // appended (with a dot) to a name typed without extension
    LPARAM lCustData;
    LPOFNHOOKPROC lpfnHook;
    LPCSTR lpTemplateName;
} OPENFILENAMEA;
typedef OPENFILENAMEA OPENFILENAME;

// The size of the structure above: 76 bytes on a 32-bit build.
#define OPENFILENAME_SIZE_VERSION_400A sizeof(OPENFILENAMEA)

#define OFN_READONLY 0x00000001
#define OFN_OVERWRITEPROMPT 0x00000002
#define OFN_HIDEREADONLY 0x00000004
#define OFN_NOCHANGEDIR 0x00000008
#define OFN_PATHMUSTEXIST 0x00000800
#define OFN_FILEMUSTEXIST 0x00001000
#define OFN_EXPLORER 0x00080000

#define CDERR_STRUCTSIZE 0x0001
#define FNERR_BUFFERTOOSMALL 0x3003

// TRUE and the path in lpstrFile when the user confirmed; FALSE when
// cancelled or failed (CommDlgExtendedError tells which).
VP_API BOOL WINAPI GetOpenFileNameA(OPENFILENAMEA* ofn);
VP_API BOOL WINAPI GetSaveFileNameA(OPENFILENAMEA* ofn);
VP_API DWORD WINAPI CommDlgExtendedError();

typedef struct tagCHOOSECOLORA {
    DWORD lStructSize;
    HWND hwndOwner;
    HWND hInstance;
    COLORREF rgbResult;
    COLORREF* lpCustColors;  // 16 colours
    DWORD Flags;
    LPARAM lCustData;
    LPOFNHOOKPROC lpfnHook;
    LPCSTR lpTemplateName;
} CHOOSECOLORA;

#define CC_RGBINIT 0x00000001
#define CC_FULLOPEN 0x00000002

VP_API BOOL WINAPI ChooseColorA(CHOOSECOLORA* cc);

// ---- the colour dialog ----
// lpCustColors must point to 16 colours, or the dialog fails with
// CDERR_INITIALIZATION. In a headless run the modal driver answers it
// ("colour" with a colour, or "cancel"); the request it records holds the
// initial colour as RRGGBB, the flags and the 16 custom colours. Without
// CC_RGBINIT the dialog opens on black.
#define CDERR_INITIALIZATION 0x0002
#define CC_PREVENTFULLOPEN 0x00000004
#define CC_SHOWHELP 0x00000008
#define CC_SOLIDCOLOR 0x00000080
#define CC_ANYCOLOR 0x00000100
