// Module resources. A module describes its resources in a table of C++
// records and registers it when it is loaded; LoadBitmapA, LoadStringA,
// LoadCursorA and the dialog calls then find them by the module's instance
// handle and id, as Win32 finds the resources linked into a module.
#pragma once

#include <windows.h>

namespace vp {

enum ResourceType { RES_BITMAP = 2, RES_CURSOR = 1, RES_DIALOG = 5, RES_STRING = 6 };

// Bitmap pixels, top row first. 1 bit per pixel: rows of bits, most
// significant bit leftmost, each row padded to a multiple of 16 bits
// (bit 0 black, 1 white). 32 bits per pixel: one COLORREF per pixel.
struct BitmapResource {
    int width;
    int height;
    int bitsPerPixel;  // 1 or 32
    const void* bits;
};

// A monochrome cursor, 32 x 32: AND and XOR masks, 4 bytes a row, top row
// first (AND 1 + XOR 0 = transparent; AND 0 + XOR 0 = black; AND 0 + XOR 1 = white).
struct CursorResource {
    int hotX;
    int hotY;
    const BYTE* andMask;  // 128 bytes
    const BYTE* xorMask;  // 128 bytes
};

// A dialog template. Positions are dialog units; the platform converts them
// to pixels with the base units of the template's font: x * baseX / 4 and
// y * baseY / 8, rounded. The font (fontSize points at 96 dots an inch) is
// measured as Windows measures it: baseX = (width of "A".."Z" "a".."z" / 26
// + 1) / 2, baseY = its tmHeight; fontSize 0 means the system font. The
// dialog sends the font to every control with WM_SETFONT.
struct DialogItemTemplate {
    LPCSTR className;  // "BUTTON", "STATIC", "EDIT", "COMBOBOX", "LISTBOX", …
    LPCSTR text;       // code page 932, may be null
    int id;            // -1 for none
    DWORD style;       // WS_CHILD | WS_VISIBLE are added
    DWORD exStyle;
    short x, y, cx, cy;
};

struct DialogTemplate {
    DWORD style;
    DWORD exStyle;
    short x, y, cx, cy;
    LPCSTR caption;   // code page 932
    LPCSTR fontFace;  // code page 932, null for the system font
    WORD fontSize;    // points
    const DialogItemTemplate* items;
    int itemCount;
};

struct StringResource {
    LPCSTR text;  // code page 932
};

struct ResourceEntry {
    ResourceType type;
    UINT id;
    const void* data;  // one of the records above, by type
};

// Registers a module's table under its name and returns the module's
// instance handle. The table must live until UnregisterModuleResources.
HINSTANCE RegisterModuleResources(LPCSTR moduleName, const ResourceEntry* entries, int count);
void UnregisterModuleResources(HINSTANCE instance);
const ResourceEntry* FindModuleResource(HINSTANCE instance, ResourceType type, UINT id);

}  // namespace vp
