// Reading platform state that Win32 keeps to itself, for tests, screenshots
// and the host's report. Not part of the Win32 shape.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

namespace vp {

// One pixel of a bitmap as a COLORREF; 0xFFFFFFFF outside it.
COLORREF GetBitmapPixel(HBITMAP bitmap, int x, int y);

// One pixel of image `index` of an image list; CLR_NONE where the mask
// makes it transparent or outside the image.
COLORREF GetImageListPixel(HIMAGELIST list, int index, int x, int y);

struct WindowInfo {
    HWND hwnd;
    HWND parent;  // null for top-level windows
    std::string className;  // "" for windows made without a class name
    std::string text;       // code page 932
    DWORD style;
    int id;
    bool visible;  // WS_VISIBLE of the window itself
};

// Every live window, in creation order.
std::vector<WindowInfo> ListWindows();

// The name of the cursor last set with SetCursor: "arrow", "sizeall", …,
// or "resource:<module>:<id>" for a module's cursor resource; "" for none.
std::string DescribeCursor(HCURSOR cursor);

// One pixel of a cursor's 32 x 32 image: RGB(0,0,0), RGB(255,255,255), or
// CLR_NONE where it is transparent (or outside, or not a cursor).
COLORREF GetCursorPixel(HCURSOR cursor, int x, int y);
// The hot spot; false for an invalid cursor.
bool GetCursorHotSpot(HCURSOR cursor, POINT* hotSpot);

// One pixel of an icon (ImageList_GetIcon); CLR_NONE where transparent.
COLORREF GetIconPixel(HICON icon, int x, int y);

}  // namespace vp
