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

// ---- tab controls and property sheets ----
#include "user.h"

// Tab controls.
#define WC_TABCONTROLA "SysTabControl32"
#define WC_TABCONTROL WC_TABCONTROLA

#define TCM_FIRST 0x1300
#define TCM_GETITEMCOUNT (TCM_FIRST + 4)
#define TCM_GETITEMA (TCM_FIRST + 5)
#define TCM_INSERTITEMA (TCM_FIRST + 7)
#define TCM_DELETEITEM (TCM_FIRST + 8)
#define TCM_DELETEALLITEMS (TCM_FIRST + 9)
#define TCM_GETITEMRECT (TCM_FIRST + 10)
#define TCM_GETCURSEL (TCM_FIRST + 11)
#define TCM_SETCURSEL (TCM_FIRST + 12)
#define TCM_HITTEST (TCM_FIRST + 13)
#define TCM_ADJUSTRECT (TCM_FIRST + 40)
#define TCM_INSERTITEM TCM_INSERTITEMA
#define TCM_GETITEM TCM_GETITEMA

#define TCIF_TEXT 0x0001
#define TCIF_IMAGE 0x0002
#define TCIF_PARAM 0x0008

typedef struct tagTCITEMA {
    UINT mask;
    DWORD dwState;
    DWORD dwStateMask;
    LPSTR pszText;  // code page 932
    int cchTextMax;
    int iImage;
    LPARAM lParam;
} TCITEMA, *LPTCITEMA;
typedef TCITEMA TCITEM;

typedef struct tagTCHITTESTINFO {
    POINT pt;  // client coordinates
    UINT flags;
} TCHITTESTINFO, *LPTCHITTESTINFO;
#define TCHT_NOWHERE 0x0001
#define TCHT_ONITEM 0x0006

// WM_NOTIFY codes to the parent: SELCHANGING first (a non-zero answer keeps
// the current tab), then SELCHANGE.
#define TCN_FIRST (0U - 550U)
#define TCN_SELCHANGE (TCN_FIRST - 1)
#define TCN_SELCHANGING (TCN_FIRST - 2)

// ---- property sheets ----
VP_DECLARE_HANDLE(HPROPSHEETPAGE);

#define PSP_DEFAULT 0x00000000
#define PSP_DLGINDIRECT 0x00000001
#define PSP_USETITLE 0x00000008
#define PSP_USECALLBACK 0x00000080

// A page's callback: PSPCB_CREATE just before its dialog is made (answer 0
// to refuse it), PSPCB_RELEASE when the sheet lets the page go.
#define PSPCB_ADDREF 0
#define PSPCB_RELEASE 1
#define PSPCB_CREATE 2

struct _PROPSHEETPAGEA;
typedef UINT(CALLBACK* LPFNPSPCALLBACKA)(HWND hwnd, UINT msg, struct _PROPSHEETPAGEA* page);

typedef struct _PROPSHEETPAGEA {
    DWORD dwSize;
    DWORD dwFlags;
    HINSTANCE hInstance;
    LPCSTR pszTemplate;  // a dialog template of hInstance, by MAKEINTRESOURCE id
    union {
        HICON hIcon;
        LPCSTR pszIcon;
    };
    LPCSTR pszTitle;  // with PSP_USETITLE: the tab's text, or a string id
    DLGPROC pfnDlgProc;
    LPARAM lParam;
    LPFNPSPCALLBACKA pfnCallback;
    UINT* pcRefParent;
} PROPSHEETPAGEA, *LPPROPSHEETPAGEA;
typedef const PROPSHEETPAGEA* LPCPROPSHEETPAGEA;
typedef PROPSHEETPAGEA PROPSHEETPAGE;

#define PSH_DEFAULT 0x00000000
#define PSH_PROPTITLE 0x00000001
#define PSH_PROPSHEETPAGE 0x00000008
#define PSH_USECALLBACK 0x00000100
#define PSH_NOAPPLYNOW 0x00000080

// The sheet's callback: PSCB_INITIALIZED once the sheet and its first page exist.
#define PSCB_INITIALIZED 1
#define PSCB_PRECREATE 2
typedef int(CALLBACK* PFNPROPSHEETCALLBACK)(HWND sheet, UINT msg, LPARAM lparam);

typedef struct _PROPSHEETHEADERA {
    DWORD dwSize;
    DWORD dwFlags;
    HWND hwndParent;
    HINSTANCE hInstance;
    union {
        HICON hIcon;
        LPCSTR pszIcon;
    };
    LPCSTR pszCaption;
    UINT nPages;
    union {
        UINT nStartPage;
        LPCSTR pStartPage;
    };
    union {
        LPCPROPSHEETPAGEA ppsp;  // PSH_PROPSHEETPAGE: an array of nPages records
        HPROPSHEETPAGE* phpage;  // otherwise: pages made by CreatePropertySheetPageA
    };
    PFNPROPSHEETCALLBACK pfnCallback;
} PROPSHEETHEADERA, *LPPROPSHEETHEADERA;
typedef const PROPSHEETHEADERA* LPCPROPSHEETHEADERA;
typedef PROPSHEETHEADERA PROPSHEETHEADER;

// Modal: IDOK (1) when OK was accepted, 0 when cancelled, -1 on failure.
VP_API INT_PTR WINAPI PropertySheetA(LPCPROPSHEETHEADERA header);
VP_API HPROPSHEETPAGE WINAPI CreatePropertySheetPageA(LPCPROPSHEETPAGEA page);
VP_API BOOL WINAPI DestroyPropertySheetPage(HPROPSHEETPAGE page);
#define PropertySheet PropertySheetA
#define CreatePropertySheetPage CreatePropertySheetPageA

// Messages to the sheet.
#define PSM_SETCURSEL (WM_USER + 101)
#define PSM_CHANGED (WM_USER + 104)
#define PSM_UNCHANGED (WM_USER + 109)
#define PSM_APPLY (WM_USER + 110)
#define PSM_PRESSBUTTON (WM_USER + 113)
#define PSM_GETTABCONTROL (WM_USER + 116)
#define PSM_GETCURRENTPAGEHWND (WM_USER + 118)

#define PSBTN_BACK 0
#define PSBTN_NEXT 1
#define PSBTN_FINISH 2
#define PSBTN_OK 3
#define PSBTN_APPLYNOW 4
#define PSBTN_CANCEL 5

#define PropSheet_SetCurSel(sheet, hpage, index) SendMessageA((sheet), PSM_SETCURSEL, (WPARAM)(index), (LPARAM)(hpage))
#define PropSheet_Changed(sheet, page) SendMessageA((sheet), PSM_CHANGED, (WPARAM)(page), 0)
#define PropSheet_UnChanged(sheet, page) SendMessageA((sheet), PSM_UNCHANGED, (WPARAM)(page), 0)
#define PropSheet_PressButton(sheet, button) SendMessageA((sheet), PSM_PRESSBUTTON, (WPARAM)(button), 0)
#define PropSheet_GetCurrentPageHwnd(sheet) ((HWND)SendMessageA((sheet), PSM_GETCURRENTPAGEHWND, 0, 0))
#define PropSheet_GetTabControl(sheet) ((HWND)SendMessageA((sheet), PSM_GETTABCONTROL, 0, 0))

// Notifications to the pages (WM_NOTIFY with a PSHNOTIFY; the page answers
// through DWLP_MSGRESULT). KILLACTIVE: TRUE keeps the page. APPLY:
// PSNRET_INVALID or PSNRET_INVALID_NOCHANGEPAGE keeps the sheet open on it.
#define PSN_FIRST (0U - 200U)
#define PSN_SETACTIVE (PSN_FIRST - 0)
#define PSN_KILLACTIVE (PSN_FIRST - 1)
#define PSN_APPLY (PSN_FIRST - 2)
#define PSN_RESET (PSN_FIRST - 3)
#define PSNRET_NOERROR 0
#define PSNRET_INVALID 1
#define PSNRET_INVALID_NOCHANGEPAGE 2

typedef struct _PSHNOTIFY {
    NMHDR hdr;
    LPARAM lParam;  // PSN_APPLY: TRUE when OK was pressed, FALSE for the apply button
} PSHNOTIFY, *LPPSHNOTIFY;

// The ids of the sheet's own controls.
#define IDC_PROPSHEET_TABCONTROL 0x3020
#define ID_APPLY_NOW 0x3021
