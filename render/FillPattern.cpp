#include "render/FillPattern.h"

#include "render/GdiSelect.h"
#include "res/resource.h"

#include <afxwin.h>

#include <array>

HBRUSH CreateFillPatternBrush(int code) {
    if (code < 0 || code >= FILL_PATTERN_COUNT) {
        return nullptr;
    }
    // The brush keeps its own copy of the pattern.
    GdiObject<HBITMAP> bitmap(LoadBitmapA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDB_FILL_PATTERN_FIRST + code)));
    return bitmap.Get() ? CreatePatternBrush(bitmap) : nullptr;
}

HBRUSH SharedFillPatternBrush(int code) {
    if (code < 0 || code >= FILL_PATTERN_COUNT) {
        return nullptr;
    }
    static std::array<HBRUSH, FILL_PATTERN_COUNT> g_fillPatternBrushes = {};
    HBRUSH& brush = g_fillPatternBrushes[static_cast<size_t>(code)];
    if (!brush) {
        brush = CreateFillPatternBrush(code);
    }
    return brush;
}
