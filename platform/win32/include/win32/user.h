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
#define WM_USER 0x0400

// WM_SIZE kinds.
#define SIZE_RESTORED 0
// WM_ACTIVATE states.
#define WA_INACTIVE 0
#define WA_ACTIVE 1
// Hit-test codes (low word of WM_SETCURSOR's lparam).
#define HTNOWHERE 0
#define HTCLIENT 1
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
