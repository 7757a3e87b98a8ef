// Windows, messages, input state, cursors, message boxes and dialogs.
#pragma once

#include "types.h"

// ---- messages ----
#define WM_NULL 0x0000
#define WM_CREATE 0x0001
#define WM_DESTROY 0x0002
#define WM_MOVE 0x0003
#define WM_SIZE 0x0005
#define WM_ACTIVATE 0x0006
#define WM_SETFOCUS 0x0007
#define WM_KILLFOCUS 0x0008
#define WM_ENABLE 0x000A
#define WM_SETTEXT 0x000C
#define WM_GETTEXT 0x000D
#define WM_GETTEXTLENGTH 0x000E
#define WM_PAINT 0x000F
#define WM_CLOSE 0x0010
#define WM_QUIT 0x0012
#define WM_ERASEBKGND 0x0014
#define WM_SHOWWINDOW 0x0018
#define WM_SETCURSOR 0x0020
#define WM_DRAWITEM 0x002B
#define WM_MEASUREITEM 0x002C
#define WM_SETFONT 0x0030
#define WM_GETFONT 0x0031
#define WM_NOTIFY 0x004E
#define WM_NCCREATE 0x0081
#define WM_NCDESTROY 0x0082
#define WM_NCHITTEST 0x0084
#define WM_KEYDOWN 0x0100
#define WM_KEYUP 0x0101
#define WM_CHAR 0x0102
#define WM_INITDIALOG 0x0110
#define WM_COMMAND 0x0111
#define WM_TIMER 0x0113
#define WM_MOUSEMOVE 0x0200
#define WM_LBUTTONDOWN 0x0201
#define WM_LBUTTONUP 0x0202
#define WM_LBUTTONDBLCLK 0x0203
#define WM_RBUTTONDOWN 0x0204
#define WM_RBUTTONUP 0x0205
#define WM_RBUTTONDBLCLK 0x0206
#define WM_MBUTTONDOWN 0x0207
#define WM_MBUTTONUP 0x0208
#define WM_MBUTTONDBLCLK 0x0209
#define WM_MOUSEWHEEL 0x020A
#define WM_CAPTURECHANGED 0x0215
#define WM_MOVING 0x0216
#define WM_ENTERSIZEMOVE 0x0231
#define WM_EXITSIZEMOVE 0x0232
#define WM_SYSCOMMAND 0x0112
#define WM_USER 0x0400

// WM_SYSCOMMAND commands (the low four bits carry a sizing edge or HTCAPTION).
// DefWindowProcA runs the move or size loop for them: the window follows
// the pointer until the left button is released (or RETURN), ESC puts it
// back; WM_ENTERSIZEMOVE comes first and WM_EXITSIZEMOVE last. lparam: the
// screen point the drag began at, x low and y high.
#define SC_SIZE 0xF000
#define SC_MOVE 0xF010
#define WMSZ_LEFT 1
#define WMSZ_RIGHT 2
#define WMSZ_TOP 3
#define WMSZ_TOPLEFT 4
#define WMSZ_TOPRIGHT 5
#define WMSZ_BOTTOM 6
#define WMSZ_BOTTOMLEFT 7
#define WMSZ_BOTTOMRIGHT 8

// WM_SIZE kinds.
#define SIZE_RESTORED 0
// WM_ACTIVATE states.
#define WA_INACTIVE 0
#define WA_ACTIVE 1
// Hit-test codes (WM_NCHITTEST's answer, low word of WM_SETCURSOR's lparam).
#define HTTRANSPARENT (-1)
#define HTNOWHERE 0
#define HTCLIENT 1
#define HTCAPTION 2
// Wheel delta of one notch (high word of WM_MOUSEWHEEL's wparam).
#define WHEEL_DELTA 120

// Mouse key state in wparam of mouse messages.
#define MK_LBUTTON 0x0001
#define MK_RBUTTON 0x0002
#define MK_SHIFT 0x0004
#define MK_CONTROL 0x0008
#define MK_MBUTTON 0x0010

// Virtual keys.
#define VK_LBUTTON 0x01
#define VK_RBUTTON 0x02
#define VK_MBUTTON 0x04
#define VK_BACK 0x08
#define VK_TAB 0x09
#define VK_RETURN 0x0D
#define VK_SHIFT 0x10
#define VK_CONTROL 0x11
#define VK_ESCAPE 0x1B
#define VK_SPACE 0x20
#define VK_LEFT 0x25
#define VK_UP 0x26
#define VK_RIGHT 0x27
#define VK_DOWN 0x28
#define VK_DELETE 0x2E

// Notification codes of WM_COMMAND from controls.
#define BN_CLICKED 0
#define BN_DOUBLECLICKED 5
#define CBN_SELCHANGE 1
#define EN_CHANGE 0x0300
#define EN_KILLFOCUS 0x0200

// ---- window styles ----
#define WS_OVERLAPPED 0x00000000L
#define WS_POPUP 0x80000000L
#define WS_CHILD 0x40000000L
#define WS_VISIBLE 0x10000000L
#define WS_DISABLED 0x08000000L
#define WS_CLIPSIBLINGS 0x04000000L
#define WS_CLIPCHILDREN 0x02000000L
#define WS_CAPTION 0x00C00000L
#define WS_BORDER 0x00800000L
#define WS_DLGFRAME 0x00400000L
#define WS_VSCROLL 0x00200000L
#define WS_HSCROLL 0x00100000L
#define WS_SYSMENU 0x00080000L
#define WS_THICKFRAME 0x00040000L
#define WS_GROUP 0x00020000L
#define WS_TABSTOP 0x00010000L
#define WS_OVERLAPPEDWINDOW (WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME)

#define WS_EX_TOOLWINDOW 0x00000080L
#define WS_EX_CLIENTEDGE 0x00000200L
#define WS_EX_STATICEDGE 0x00020000L

// Position or size for CreateWindowExA to choose.
#define CW_USEDEFAULT ((int)0x80000000)

// ShowWindow commands.
#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_SHOW 5
#define SW_SHOWNA 8
#define SW_SHOWNOACTIVATE 4

// SetWindowPos flags.
#define SWP_NOSIZE 0x0001
#define SWP_NOMOVE 0x0002
#define SWP_NOZORDER 0x0004
#define SWP_NOACTIVATE 0x0010
#define SWP_SHOWWINDOW 0x0040
#define SWP_HIDEWINDOW 0x0080

// SetWindowPos insertion points.
#define HWND_TOP ((HWND)0)
#define HWND_BOTTOM ((HWND)1)

// Window words.
#define GWLP_WNDPROC (-4)
#define GWLP_HINSTANCE (-6)
#define GWLP_ID (-12)
#define GWL_STYLE (-16)
#define GWL_EXSTYLE (-20)
#define GWLP_USERDATA (-21)
#define DWLP_MSGRESULT 0
#define GWLP_HWNDPARENT (-8)
#define DWLP_DLGPROC ((int)sizeof(LRESULT))
#define DWLP_USER ((int)(sizeof(LRESULT) + sizeof(DLGPROC)))
// Window extra bytes of the dialog class: result, dialog procedure, user word.
#define DLGWINDOWEXTRA ((int)(sizeof(LRESULT) + sizeof(DLGPROC) + sizeof(intptr_t)))

// ---- window classes ----
#define CS_VREDRAW 0x0001
#define CS_HREDRAW 0x0002
#define CS_DBLCLKS 0x0008

typedef struct tagWNDCLASSA {
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCSTR lpszMenuName;
    LPCSTR lpszClassName;
} WNDCLASSA;

typedef struct tagCREATESTRUCTA {
    LPVOID lpCreateParams;
    HINSTANCE hInstance;
    HMENU hMenu;
    HWND hwndParent;
    int cy;
    int cx;
    int y;
    int x;
    LONG style;
    LPCSTR lpszName;
    LPCSTR lpszClass;
    DWORD dwExStyle;
} CREATESTRUCTA;

typedef struct tagMSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
} MSG;

#define PM_NOREMOVE 0x0000
#define PM_REMOVE 0x0001

VP_API ATOM WINAPI RegisterClassA(const WNDCLASSA* wc);
VP_API BOOL WINAPI UnregisterClassA(LPCSTR className, HINSTANCE instance);
VP_API BOOL WINAPI GetClassInfoA(HINSTANCE instance, LPCSTR className, WNDCLASSA* out);

// className may be null: the window then gets the platform's default
// window procedure. For a child window, menuOrId is its control id.
VP_API HWND WINAPI CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x,
                                   int y, int width, int height, HWND parent, HMENU menuOrId,
                                   HINSTANCE instance, LPVOID param);
VP_API BOOL WINAPI DestroyWindow(HWND hwnd);
VP_API BOOL WINAPI IsWindow(HWND hwnd);
VP_API BOOL WINAPI IsWindowVisible(HWND hwnd);
VP_API BOOL WINAPI IsWindowEnabled(HWND hwnd);
VP_API BOOL WINAPI ShowWindow(HWND hwnd, int command);
VP_API BOOL WINAPI EnableWindow(HWND hwnd, BOOL enable);
VP_API HWND WINAPI GetParent(HWND hwnd);
VP_API HWND WINAPI SetParent(HWND child, HWND newParent);
VP_API HWND WINAPI GetDesktopWindow();
VP_API HWND WINAPI GetDlgItem(HWND dialog, int id);
VP_API int WINAPI GetDlgCtrlID(HWND hwnd);
VP_API HWND WINAPI FindWindowExA(HWND parent, HWND childAfter, LPCSTR className, LPCSTR windowName);
#define GW_HWNDNEXT 2
#define GW_HWNDFIRST 0
#define GW_HWNDLAST 1
#define GW_HWNDPREV 3
#define GW_OWNER 4
#define GW_CHILD 5
VP_API HWND WINAPI GetWindow(HWND hwnd, UINT relation);
VP_API BOOL WINAPI IsChild(HWND parent, HWND hwnd);
VP_API int WINAPI GetWindowTextA(HWND hwnd, LPSTR buffer, int size);
VP_API int WINAPI GetWindowTextLengthA(HWND hwnd);
VP_API BOOL WINAPI SetWindowTextA(HWND hwnd, LPCSTR text);
VP_API int WINAPI GetClassNameA(HWND hwnd, LPSTR buffer, int size);
VP_API LONG WINAPI GetWindowLongA(HWND hwnd, int index);
VP_API LONG WINAPI SetWindowLongA(HWND hwnd, int index, LONG value);
VP_API intptr_t WINAPI GetWindowLongPtrA(HWND hwnd, int index);
VP_API intptr_t WINAPI SetWindowLongPtrA(HWND hwnd, int index, intptr_t value);

VP_API BOOL WINAPI GetClientRect(HWND hwnd, LPRECT rect);
VP_API BOOL WINAPI GetWindowRect(HWND hwnd, LPRECT rect);
VP_API BOOL WINAPI MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
VP_API BOOL WINAPI SetWindowPos(HWND hwnd, HWND after, int x, int y, int cx, int cy, UINT flags);
VP_API BOOL WINAPI ScreenToClient(HWND hwnd, LPPOINT point);
VP_API BOOL WINAPI ClientToScreen(HWND hwnd, LPPOINT point);
VP_API HWND WINAPI WindowFromPoint(POINT screenPoint);

VP_API LRESULT WINAPI DefWindowProcA(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);
VP_API LRESULT WINAPI CallWindowProcA(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);
VP_API LRESULT WINAPI SendMessageA(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);
VP_API BOOL WINAPI PostMessageA(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);
VP_API void WINAPI PostQuitMessage(int exitCode);
// Blocks until a message is queued; with no source of further messages
// (headless, queue empty) it answers WM_QUIT rather than hang.
VP_API BOOL WINAPI GetMessageA(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax);
VP_API BOOL WINAPI PeekMessageA(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT remove);
VP_API BOOL WINAPI TranslateMessage(const MSG* msg);
VP_API LRESULT WINAPI DispatchMessageA(const MSG* msg);

// ---- message hooks ----
// A WH_GETMESSAGE hook sees every message as the thread's loop takes it
// from the queue (code HC_ACTION, wparam PM_REMOVE, lparam the MSG, which
// it may change: WM_NULL drops it); the newest hook is called first and
// passes on with CallNextHookEx. Only WH_GETMESSAGE on the current thread.
#define WH_GETMESSAGE 3
#define HC_ACTION 0
VP_DECLARE_HANDLE(HHOOK);
typedef LRESULT(CALLBACK* HOOKPROC)(int code, WPARAM wparam, LPARAM lparam);
VP_API HHOOK WINAPI SetWindowsHookExA(int idHook, HOOKPROC proc, HINSTANCE module, DWORD threadId);
VP_API BOOL WINAPI UnhookWindowsHookEx(HHOOK hook);
VP_API LRESULT WINAPI CallNextHookEx(HHOOK hook, int code, WPARAM wparam, LPARAM lparam);
VP_API DWORD WINAPI GetCurrentThreadId();

VP_API BOOL WINAPI InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);
VP_API BOOL WINAPI UpdateWindow(HWND hwnd);
VP_API BOOL WINAPI ValidateRect(HWND hwnd, const RECT* rect);
// The bounding box of the update region in client coordinates; FALSE when
// there is nothing to paint.
VP_API BOOL WINAPI GetUpdateRect(HWND hwnd, LPRECT rect, BOOL erase);

// ---- rectangles ----
VP_API BOOL WINAPI SetRect(LPRECT rect, int left, int top, int right, int bottom);
VP_API BOOL WINAPI SetRectEmpty(LPRECT rect);
VP_API BOOL WINAPI CopyRect(LPRECT to, const RECT* from);
VP_API BOOL WINAPI OffsetRect(LPRECT rect, int dx, int dy);
VP_API BOOL WINAPI InflateRect(LPRECT rect, int dx, int dy);
VP_API BOOL WINAPI IsRectEmpty(const RECT* rect);
VP_API BOOL WINAPI EqualRect(const RECT* a, const RECT* b);
// Right and bottom edges are outside, as everywhere in Win32.
VP_API BOOL WINAPI PtInRect(const RECT* rect, POINT point);
VP_API BOOL WINAPI IntersectRect(LPRECT out, const RECT* a, const RECT* b);
VP_API BOOL WINAPI UnionRect(LPRECT out, const RECT* a, const RECT* b);

// ---- focus, activation, capture, pointer ----
VP_API HWND WINAPI SetFocus(HWND hwnd);
VP_API HWND WINAPI GetFocus();
VP_API HWND WINAPI SetActiveWindow(HWND hwnd);
VP_API HWND WINAPI GetActiveWindow();
VP_API HWND WINAPI SetCapture(HWND hwnd);
VP_API BOOL WINAPI ReleaseCapture();
VP_API HWND WINAPI GetCapture();
VP_API BOOL WINAPI GetCursorPos(LPPOINT point);
VP_API BOOL WINAPI SetCursorPos(int x, int y);
// High bit set while the key or mouse button is down, as the input calls left it.
VP_API short WINAPI GetKeyState(int virtualKey);

// ---- cursors ----
#define IDC_ARROW MAKEINTRESOURCEA(32512)
#define IDC_IBEAM MAKEINTRESOURCEA(32513)
#define IDC_WAIT MAKEINTRESOURCEA(32514)
#define IDC_CROSS MAKEINTRESOURCEA(32515)
#define IDC_SIZEALL MAKEINTRESOURCEA(32646)
#define IDC_HAND MAKEINTRESOURCEA(32649)

// instance null: the system cursors above; otherwise a cursor resource of
// that module.
VP_API HCURSOR WINAPI LoadCursorA(HINSTANCE instance, LPCSTR name);
VP_API HCURSOR WINAPI SetCursor(HCURSOR cursor);
VP_API HCURSOR WINAPI GetCursor();
// Icons made by the system (ImageList_GetIcon) are freed by their owner.
VP_API BOOL WINAPI DestroyIcon(HICON icon);

// ---- system metrics and colours ----
#define SM_CXSCREEN 0
#define SM_CYSCREEN 1
#define SM_CXCURSOR 13
#define SM_CYCURSOR 14
#define SM_CXDOUBLECLK 36
#define SM_CYDOUBLECLK 37
#define SM_CXDRAG 68
#define SM_CYDRAG 69
VP_API int WINAPI GetSystemMetrics(int index);

#define COLOR_WINDOW 5
#define COLOR_WINDOWTEXT 8
#define COLOR_HIGHLIGHT 13
#define COLOR_HIGHLIGHTTEXT 14
#define COLOR_BTNFACE 15
#define COLOR_BTNSHADOW 16
#define COLOR_GRAYTEXT 17
#define COLOR_BTNTEXT 18
#define COLOR_BTNHIGHLIGHT 20
#define COLOR_3DDKSHADOW 21
#define COLOR_3DLIGHT 22
#define COLOR_INFOTEXT 23
#define COLOR_INFOBK 24
VP_API DWORD WINAPI GetSysColor(int index);

// ---- message boxes ----
#define MB_OK 0x00000000L
#define MB_OKCANCEL 0x00000001L
#define MB_ABORTRETRYIGNORE 0x00000002L
#define MB_YESNOCANCEL 0x00000003L
#define MB_YESNO 0x00000004L
#define MB_RETRYCANCEL 0x00000005L
#define MB_TYPEMASK 0x0000000FL
#define MB_ICONHAND 0x00000010L
#define MB_ICONSTOP MB_ICONHAND
#define MB_ICONERROR MB_ICONHAND
#define MB_ICONQUESTION 0x00000020L
#define MB_ICONEXCLAMATION 0x00000030L
#define MB_ICONINFORMATION 0x00000040L
#define MB_ICONWARNING MB_ICONEXCLAMATION
#define MB_DEFBUTTON1 0x00000000L
#define MB_DEFBUTTON2 0x00000100L
#define MB_DEFBUTTON3 0x00000200L

#define IDOK 1
#define IDCANCEL 2
#define IDABORT 3
#define IDRETRY 4
#define IDIGNORE 5
#define IDYES 6
#define IDNO 7

// A modal request: in a headless run the platform's modal driver answers it
// (see vplatform/modal_driver.h); every request is recorded.
VP_API int WINAPI MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT flags);

// ---- resources ----
VP_API int WINAPI LoadStringA(HINSTANCE instance, UINT id, LPSTR buffer, int size);

// ---- dialogs ----
#define DS_SETFONT 0x40L
#define DS_MODALFRAME 0x80L
#define DS_CONTROL 0x0400L
#define DS_CENTER 0x0800L

// The template names a dialog resource of the instance's module
// (vplatform/resources.h describes the form).
VP_API HWND WINAPI CreateDialogParamA(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC proc,
                                      LPARAM param);
VP_API INT_PTR WINAPI DialogBoxParamA(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC proc,
                                      LPARAM param);
VP_API BOOL WINAPI EndDialog(HWND dialog, INT_PTR result);
// The dialog class's window procedure: calls the dialog procedure and does
// the default processing for what it leaves.
VP_API LRESULT WINAPI DefDlgProcA(HWND dialog, UINT msg, WPARAM wparam, LPARAM lparam);
VP_API BOOL WINAPI MapDialogRect(HWND dialog, LPRECT rect);
VP_API LRESULT WINAPI SendDlgItemMessageA(HWND dialog, int id, UINT msg, WPARAM wparam, LPARAM lparam);
VP_API BOOL WINAPI SetDlgItemTextA(HWND dialog, int id, LPCSTR text);
VP_API UINT WINAPI GetDlgItemTextA(HWND dialog, int id, LPSTR buffer, int size);
VP_API BOOL WINAPI SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned);
VP_API UINT WINAPI GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned);

// ---- combo boxes (the "COMBOBOX" class) and owner drawing ----
#define CBS_SIMPLE 0x0001L
#define CBS_DROPDOWN 0x0002L
#define CBS_DROPDOWNLIST 0x0003L
#define CBS_OWNERDRAWFIXED 0x0010L
#define CBS_OWNERDRAWVARIABLE 0x0020L
#define CBS_AUTOHSCROLL 0x0040L
#define CBS_SORT 0x0100L
#define CBS_HASSTRINGS 0x0200L
#define CBS_NOINTEGRALHEIGHT 0x0400L

#define CB_OKAY 0
#define CB_ERR (-1)
#define CB_ERRSPACE (-2)

#define CB_ADDSTRING 0x0143
#define CB_DELETESTRING 0x0144
#define CB_GETCOUNT 0x0146
#define CB_GETCURSEL 0x0147
#define CB_GETLBTEXT 0x0148
#define CB_GETLBTEXTLEN 0x0149
#define CB_INSERTSTRING 0x014A
#define CB_RESETCONTENT 0x014B
#define CB_FINDSTRINGEXACT 0x0158
#define CB_SETCURSEL 0x014E
#define CB_SHOWDROPDOWN 0x014F
#define CB_GETITEMDATA 0x0150
#define CB_SETITEMDATA 0x0151
#define CB_GETDROPPEDCONTROLRECT 0x0152
#define CB_SETITEMHEIGHT 0x0153
#define CB_GETITEMHEIGHT 0x0154
#define CB_GETDROPPEDSTATE 0x0157
#define CB_GETTOPINDEX 0x015B
#define CB_SETTOPINDEX 0x015C

#define CBN_SELCHANGE 1
#define CBN_SETFOCUS 3
#define CBN_KILLFOCUS 4
#define CBN_DROPDOWN 7
#define CBN_CLOSEUP 8
#define CBN_SELENDOK 9
#define CBN_SELENDCANCEL 10

// The wheel's turn in a WM_MOUSEWHEEL's wparam.
#define GET_WHEEL_DELTA_WPARAM(wparam) ((short)HIWORD(wparam))

// ---- scroll bars, scrolling, timers and the clock ----
#define WM_HSCROLL 0x0114
#define WM_VSCROLL 0x0115

// WM_VSCROLL actions (low word of wparam; the high word holds the position
// for SB_THUMBTRACK and SB_THUMBPOSITION).
#define SB_LINEUP 0
#define SB_LINELEFT 0
#define SB_LINEDOWN 1
#define SB_LINERIGHT 1
#define SB_PAGEUP 2
#define SB_PAGELEFT 2
#define SB_PAGEDOWN 3
#define SB_PAGERIGHT 3
#define SB_THUMBPOSITION 4
#define SB_THUMBTRACK 5
#define SB_TOP 6
#define SB_LEFT 6
#define SB_BOTTOM 7
#define SB_RIGHT 7
#define SB_ENDSCROLL 8

// Which bar SetScrollInfo and its kin address.
#define SB_HORZ 0
#define SB_VERT 1
#define SB_CTL 2
#define SB_BOTH 3

// Styles of the "SCROLLBAR" class.
#define SBS_HORZ 0x0000L
#define SBS_VERT 0x0001L

#define SIF_RANGE 0x0001
#define SIF_PAGE 0x0002
#define SIF_POS 0x0004
#define SIF_DISABLENOSCROLL 0x0008
#define SIF_TRACKPOS 0x0010
#define SIF_ALL (SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS)

typedef struct tagSCROLLINFO {
    UINT cbSize;
    UINT fMask;
    int nMin;
    int nMax;
    UINT nPage;
    int nPos;
    int nTrackPos;
} SCROLLINFO, *LPSCROLLINFO;
typedef const SCROLLINFO* LPCSCROLLINFO;

// Messages of the scroll bar control; SetScrollInfo and its kin send them
// for SB_CTL.
#define SBM_SETPOS 0x00E0
#define SBM_GETPOS 0x00E1
#define SBM_SETRANGE 0x00E2
#define SBM_GETRANGE 0x00E3
#define SBM_SETRANGEREDRAW 0x00E6
#define SBM_SETSCROLLINFO 0x00E9
#define SBM_GETSCROLLINFO 0x00EA

#define SM_CXVSCROLL 2
#define SM_CYHSCROLL 3
#define SM_CYVTHUMB 9
#define SM_CYVSCROLL 20
#define COLOR_SCROLLBAR 0

#ifndef VK_PRIOR
#define VK_PRIOR 0x21
#define VK_NEXT 0x22
#define VK_END 0x23
#define VK_HOME 0x24
#define VK_F4 0x73

#define COLOR_SCROLLBAR 0
#define COLOR_WINDOWFRAME 6

// ---- buttons, statics and dialog keyboard navigation ----
#define WM_GETDLGCODE 0x0087
#define WM_CTLCOLORBTN 0x0135
#define WM_CTLCOLORSTATIC 0x0138
#define COLOR_WINDOWFRAME 6

// Button styles (the low nibble is the kind).
#define BS_PUSHBUTTON 0x00000000L
#define BS_DEFPUSHBUTTON 0x00000001L
#define BS_CHECKBOX 0x00000002L
#define BS_AUTOCHECKBOX 0x00000003L
#define BS_RADIOBUTTON 0x00000004L
#define BS_3STATE 0x00000005L
#define BS_AUTO3STATE 0x00000006L
#define BS_GROUPBOX 0x00000007L
#define BS_AUTORADIOBUTTON 0x00000009L
#define BS_OWNERDRAW 0x0000000BL
#define BS_TYPEMASK 0x0000000FL
#define BS_LEFTTEXT 0x00000020L
#define BS_ICON 0x00000040L
#define BS_BITMAP 0x00000080L
#define BS_PUSHLIKE 0x00001000L
#define BS_FLAT 0x00008000L

// Button messages, check states and notifications.
#define BM_GETCHECK 0x00F0
#define BM_SETCHECK 0x00F1
#define BM_GETSTATE 0x00F2
#define BM_SETSTATE 0x00F3
#define BM_SETSTYLE 0x00F4
#define BM_CLICK 0x00F5
#define BM_GETIMAGE 0x00F6
#define BM_SETIMAGE 0x00F7
#define BST_UNCHECKED 0x0000
#define BST_CHECKED 0x0001
#define BST_INDETERMINATE 0x0002
#define BST_PUSHED 0x0004
#define BST_FOCUS 0x0008
#define BN_SETFOCUS 6
#define BN_KILLFOCUS 7
#define IMAGE_BITMAP 0
#define IMAGE_ICON 1

// Static styles and messages.
#define SS_LEFT 0x00000000L
#define SS_CENTER 0x00000001L
#define SS_RIGHT 0x00000002L
#define SS_ICON 0x00000003L
#define SS_BLACKRECT 0x00000004L
#define SS_GRAYRECT 0x00000005L
#define SS_WHITERECT 0x00000006L
#define SS_SIMPLE 0x0000000BL
#define SS_LEFTNOWORDWRAP 0x0000000CL
#define SS_OWNERDRAW 0x0000000DL
#define SS_ETCHEDHORZ 0x00000010L
#define SS_ETCHEDVERT 0x00000011L
#define SS_ETCHEDFRAME 0x00000012L
#define SS_TYPEMASK 0x0000001FL
#define SS_NOTIFY 0x00000100L
#define SS_CENTERIMAGE 0x00000200L
#define SS_NOPREFIX 0x00000080L
#define SS_SUNKEN 0x00001000L
#define STM_SETICON 0x0170
#define STM_GETICON 0x0171
#define STN_CLICKED 0

// Owner drawing.
#define ODT_MENU 1
#define ODT_LISTBOX 2
#define ODT_COMBOBOX 3
#define ODT_BUTTON 4
#define ODT_STATIC 5

#define ODA_DRAWENTIRE 0x0001
#define ODA_SELECT 0x0002
#define ODA_FOCUS 0x0004

#define ODA_DRAWENTIRE 0x0001
#define ODA_SELECT 0x0002
#define ODA_FOCUS 0x0004
#define ODS_SELECTED 0x0001
#define ODS_GRAYED 0x0002
#define ODS_DISABLED 0x0004
#define ODS_CHECKED 0x0008
#define ODS_FOCUS 0x0010
#define ODS_DEFAULT 0x0020
#define ODS_COMBOBOXEDIT 0x1000

// The owner-drawing records; more than one control family uses them.
#ifndef VP_OWNER_DRAW_RECORDS
#define VP_OWNER_DRAW_RECORDS
typedef struct tagMEASUREITEMSTRUCT {
    UINT CtlType;
    UINT CtlID;
    UINT itemID;
    UINT itemWidth;
    UINT itemHeight;
    ULONG_PTR itemData;
} MEASUREITEMSTRUCT, *LPMEASUREITEMSTRUCT;
#define ODS_NOACCEL 0x0100
#define ODS_NOFOCUSRECT 0x0200

typedef struct tagDRAWITEMSTRUCT {
    UINT CtlType;
    UINT CtlID;
    UINT itemID;
    UINT itemAction;
    UINT itemState;
    HWND hwndItem;
    HDC hDC;
    RECT rcItem;
    ULONG_PTR itemData;
} DRAWITEMSTRUCT, *LPDRAWITEMSTRUCT;
#endif
#endif

// Windows keep no non-client area here, so only SB_CTL (a "SCROLLBAR"
// control) has a bar; SB_HORZ and SB_VERT answer 0 / FALSE.
VP_API int WINAPI SetScrollInfo(HWND hwnd, int bar, LPCSCROLLINFO info, BOOL redraw);
VP_API BOOL WINAPI GetScrollInfo(HWND hwnd, int bar, LPSCROLLINFO info);
VP_API int WINAPI SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw);
VP_API int WINAPI GetScrollPos(HWND hwnd, int bar);
VP_API BOOL WINAPI SetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL redraw);
VP_API BOOL WINAPI GetScrollRange(HWND hwnd, int bar, int* minPos, int* maxPos);

// ScrollWindowEx flags.
#define SW_SCROLLCHILDREN 0x0001
#define SW_INVALIDATE 0x0002
#define SW_ERASE 0x0004
// Moves the client pixels (within clip, of rect or the whole client area)
// and invalidates the part they uncovered.
VP_API BOOL WINAPI ScrollWindow(HWND hwnd, int dx, int dy, const RECT* rect, const RECT* clip);
VP_API int WINAPI ScrollWindowEx(HWND hwnd, int dx, int dy, const RECT* rect, const RECT* clip, HRGN updateRegion,
                                 LPRECT updateRect, UINT flags);

typedef void(CALLBACK* TIMERPROC)(HWND, UINT, UINT_PTR, DWORD);
// WM_TIMER comes from the queue once the elapse has passed on the
// platform's clock (vplatform/clock.h), when nothing else is waiting.
VP_API UINT_PTR WINAPI SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc);
VP_API BOOL WINAPI KillTimer(HWND hwnd, UINT_PTR id);
// The clock's time of the message last taken from the queue.
VP_API LONG WINAPI GetMessageTime();
// KERNEL32's milliseconds on the platform's clock.
VP_API DWORD WINAPI GetTickCount();
VP_API UINT WINAPI GetDoubleClickTime();
// SPI_GETMENUSHOWDELAY: how long, in milliseconds, the pointer rests on a
// menu item before its submenu opens (value: a DWORD). FALSE for the
// parameters the platform does not keep.
#define SPI_GETMENUSHOWDELAY 0x006A
VP_API BOOL WINAPI SystemParametersInfoA(UINT action, UINT param, void* value, UINT update);

#define WS_EX_TOPMOST 0x00000008L

// What TTM_RELAYEVENT and CToolTipCtrl::RelayEvent take.
typedef MSG* LPMSG;
// ---- the edit control ("EDIT") ----
// Typed text arrives as WM_CHAR in code page 932. The platform's input
// (vp::InputChar) sends a double-byte character as one WM_CHAR holding both
// bytes, lead byte in bits 8..15; two WM_CHAR messages, lead byte first, as
// Windows gives an ANSI window, are taken too.
#define COLOR_WINDOWFRAME 6
#define VK_END 0x23
#define VK_HOME 0x24
#define WM_GETDLGCODE 0x0087
#define DLGC_WANTARROWS 0x0001
#define DLGC_HASSETSEL 0x0008
#define DLGC_WANTCHARS 0x0080

#define ES_LEFT 0x0000L
#define ES_AUTOHSCROLL 0x0080L
#define ES_NOHIDESEL 0x0100L
#define ES_READONLY 0x0800L
// Typing takes digits only; pasted text is not looked at, as on Windows.
#define ES_NUMBER 0x2000L

#define EM_GETSEL 0x00B0
#define EM_SETSEL 0x00B1
#define EM_REPLACESEL 0x00C2
#define EM_LIMITTEXT 0x00C5
#define EM_SETLIMITTEXT EM_LIMITTEXT
#define EM_SETREADONLY 0x00CF
#define EM_GETLIMITTEXT 0x00D5

#define EN_SETFOCUS 0x0100
#define EN_UPDATE 0x0400
#define EN_MAXTEXT 0x0501

// What a control asks of the dialog's keyboard handling (WM_GETDLGCODE).
#define DLGC_WANTARROWS 0x0001
#define DLGC_WANTTAB 0x0002
#define DLGC_WANTALLKEYS 0x0004
#define DLGC_WANTMESSAGE 0x0004
#define DLGC_HASSETSEL 0x0008
#define DLGC_DEFPUSHBUTTON 0x0010
#define DLGC_UNDEFPUSHBUTTON 0x0020
#define DLGC_RADIOBUTTON 0x0040
#define DLGC_WANTCHARS 0x0080
#define DLGC_STATIC 0x0100
#define DLGC_BUTTON 0x2000

// The dialog's default push button.
#define DM_GETDEFID (WM_USER + 0)
#define DM_SETDEFID (WM_USER + 1)
#define DC_HASDEFID 0x534B

// Keyboard navigation of a modeless dialog: TAB and shift-TAB move among
// the WS_TABSTOP controls, RETURN presses the default button, ESCAPE is
// Cancel, and the rest goes to the focused control. TRUE when the message
// was the dialog's (and so is handled).
VP_API BOOL WINAPI IsDialogMessageA(HWND dialog, MSG* msg);
VP_API HWND WINAPI GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
VP_API HWND WINAPI GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous);
VP_API BOOL WINAPI CheckDlgButton(HWND dialog, int id, UINT check);
VP_API UINT WINAPI IsDlgButtonChecked(HWND dialog, int id);
VP_API BOOL WINAPI CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId);

// ---- notifications from controls (WM_NOTIFY) and control parents ----
// Every WM_NOTIFY carries this header first; lparam points at it.
typedef struct tagNMHDR {
    HWND hwndFrom;
    UINT_PTR idFrom;
    UINT code;
} NMHDR, *LPNMHDR;
// A child that holds controls of its own (a dialog made with DS_CONTROL):
// the dialog keys go through its controls as if they were the parent's.
#define WS_EX_CONTROLPARENT 0x00010000L

// ---- multi-line and aligned edits, editable combo boxes ----
// A multi-line edit breaks its lines at "\r\n" and scrolls by whole lines;
// positions and line numbers count bytes of the code page 932 text.
#define ES_CENTER 0x0001L
#define ES_RIGHT 0x0002L
#define ES_MULTILINE 0x0004L
#define ES_AUTOVSCROLL 0x0040L
#define ES_WANTRETURN 0x1000L

#define EM_SCROLLCARET 0x00B7
#define EM_GETLINECOUNT 0x00BA
#define EM_LINEINDEX 0x00BB
#define EM_LINELENGTH 0x00C1
#define EM_LINEFROMCHAR 0x00C9
#define EM_GETFIRSTVISIBLELINE 0x00CE
#define EM_POSFROMCHAR 0x00D6
#define EM_CHARFROMPOS 0x00D7

// CBS_DROPDOWN: an edit (id 1001) left of the drop button holds the text.
#define CB_GETEDITSEL 0x0140
#define CB_LIMITTEXT 0x0141
#define CB_SETEDITSEL 0x0142
#define CB_FINDSTRING 0x014C
#define CB_SELECTSTRING 0x014D

#define CBN_EDITCHANGE 5
#define CBN_EDITUPDATE 6

// ---- Keys a desktop keyboard adds: Alt, Insert, the function keys ----
#define VK_MENU 0x12
#define VK_INSERT 0x2D
#define VK_F1 0x70
#define VK_F2 0x71
#define VK_F3 0x72
#define VK_F5 0x74
#define VK_F6 0x75
#define VK_F7 0x76
#define VK_F8 0x77
#define VK_F9 0x78
#define VK_F10 0x79
#define VK_F11 0x7A
#define VK_F12 0x7B

// ---- the platform's modal windows: message boxes, popup menus, list boxes ----
// Colours of captions and menus (GetSysColor).
#define COLOR_ACTIVECAPTION 2
#define COLOR_MENU 4
#define COLOR_MENUTEXT 7
#define COLOR_CAPTIONTEXT 9
#define MB_ICONASTERISK MB_ICONINFORMATION
#define MB_ICONMASK 0x000000F0L
#define MB_DEFMASK 0x00000F00L

// The "ListBox" class: a single-selection list of code page 932 texts that
// scrolls with a vertical SCROLLBAR child (WS_VSCROLL) and the wheel.
// LBS_NOTIFY sends LBN_SELCHANGE and LBN_DBLCLK to the parent. A character
// typed selects the next item that starts with it; LBS_WANTKEYBOARDINPUT
// first offers each key to the parent (WM_VKEYTOITEM, WM_CHARTOITEM: -1 the
// list's own action, -2 done, an index the action on that item).
#define LBS_NOTIFY 0x0001L
#define LBS_WANTKEYBOARDINPUT 0x0400L
#define WM_VKEYTOITEM 0x002E
#define WM_CHARTOITEM 0x002F
#define LB_ADDSTRING 0x0180
#define LB_INSERTSTRING 0x0181
#define LB_DELETESTRING 0x0182
#define LB_RESETCONTENT 0x0184
#define LB_SETCURSEL 0x0186
#define LB_GETCURSEL 0x0188
#define LB_GETTEXT 0x0189
#define LB_GETTEXTLEN 0x018A
#define LB_GETCOUNT 0x018B
#define LB_GETTOPINDEX 0x018E
#define LB_GETITEMRECT 0x0198
#define LB_GETITEMDATA 0x0199
#define LB_SETITEMDATA 0x019A
#define LB_SETTOPINDEX 0x0197
#define LB_GETITEMHEIGHT 0x01A1
#define LB_ERR (-1)
#define LBN_SELCHANGE 1
#define LBN_DBLCLK 2
