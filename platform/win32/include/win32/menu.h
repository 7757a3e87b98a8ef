// Popup menus. TrackPopupMenu is a modal request: in a headless run the
// modal driver chooses the command (vplatform/modal_driver.h).
#pragma once

#include "types.h"

#define MF_STRING 0x0000
#define MF_GRAYED 0x0001
#define MF_DISABLED 0x0002
#define MF_POPUP 0x0010
#define MF_SEPARATOR 0x0800

#define TPM_LEFTALIGN 0x0000
#define TPM_RIGHTBUTTON 0x0002
#define TPM_RIGHTALIGN 0x0008
#define TPM_RETURNCMD 0x0100

VP_API HMENU WINAPI CreatePopupMenu();
VP_API BOOL WINAPI DestroyMenu(HMENU menu);
VP_API BOOL WINAPI AppendMenuA(HMENU menu, UINT flags, UINT_PTR id, LPCSTR text);
// With MF_POPUP, id is a menu made by CreatePopupMenu: the item opens it as
// a submenu, which is then destroyed with the menu.
VP_API int WINAPI GetMenuItemCount(HMENU menu);
// -1 for a separator, a submenu or a position outside the menu.
VP_API UINT WINAPI GetMenuItemID(HMENU menu, int position);
VP_API int WINAPI GetMenuStringA(HMENU menu, UINT id, LPSTR buffer, int size, UINT flags);
#define MF_BYCOMMAND 0x0000
#define MF_BYPOSITION 0x0400
// Inserts before the item at the position (MF_BYPOSITION; past the end
// appends) or before the item with the command id, in whichever submenu
// holds it (MF_BYCOMMAND).
VP_API BOOL WINAPI InsertMenuA(HMENU menu, UINT position, UINT flags, UINT_PTR id, LPCSTR text);
// The submenu of the item at the position, null when it opens none.
VP_API HMENU WINAPI GetSubMenu(HMENU menu, int position);
// Shows the menu at (x, y) in screen coordinates. A submenu opens when the
// pointer rests on its item for the menu show delay, or with the right arrow
// key; the left arrow or Escape close it again. Choosing an item of a
// submenu ends the whole menu with its command. With TPM_RETURNCMD the
// chosen command is returned (0 for none); otherwise it is posted to owner
// as WM_COMMAND and the result is TRUE when something was chosen.
VP_API BOOL WINAPI TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner, const RECT* rect);

// ---- Check marks ----
// An item appended with MF_CHECKED, or checked later, shows a check mark; a
// popup's request text marks it with "*" before its text.
#define MF_UNCHECKED 0x0000
#define MF_CHECKED 0x0008
// flags: MF_CHECKED or MF_UNCHECKED with MF_BYCOMMAND or MF_BYPOSITION.
// Answers the item's previous check state, or -1 when there is no such item.
VP_API DWORD WINAPI CheckMenuItem(HMENU menu, UINT item, UINT flags);
// The item's MF_ flags (MF_CHECKED, MF_GRAYED, MF_SEPARATOR, ...), or -1
// when there is no such item.
VP_API UINT WINAPI GetMenuState(HMENU menu, UINT item, UINT flags);

// ---- placement of a popup menu ----
// Horizontal: x is the menu's left edge (TPM_LEFTALIGN), centre or right
// edge; vertical: y is its top, middle or bottom. The menu is kept on the
// screen, flipped to the other side of the point where it would leave it.
#define TPM_CENTERALIGN 0x0004
#define TPM_TOPALIGN 0x0000
#define TPM_VCENTERALIGN 0x0010
#define TPM_BOTTOMALIGN 0x0020
