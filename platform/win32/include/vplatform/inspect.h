// Reading platform state that Win32 keeps to itself, for tests, screenshots
// and the host's report. Not part of the Win32 shape.
#pragma once

#include <windows.h>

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
    HWND parent;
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

}  // namespace vp
