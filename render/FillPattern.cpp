/*
 * Turns a pattern code into a GDI brush or raw rows, loading the bitmap resource through one
 * range-checked loader and freeing it before returning, so that only brushes outlive a call.
 */
#include "render/FillPattern.h"

#include "render/GdiSelect.h"
#include "res/resource.h"

#include <afxwin.h>

#include <algorithm>
#include <array>

namespace {

// Null for a code outside the table.
HBITMAP LoadFillPatternBitmap(int code) {
    if (code < 0 || code >= FILL_PATTERN_COUNT) {
        return nullptr;
    }
    return LoadBitmapA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDB_FILL_PATTERN_FIRST + code));
}

}  // namespace

HBRUSH CreateFillPatternBrush(int code) {
    // The brush keeps its own copy of the pattern.
    GdiObject<HBITMAP> bitmap(LoadFillPatternBitmap(code));
    return bitmap.Get() ? CreatePatternBrush(bitmap) : nullptr;
}

HBRUSH SharedFillPatternBrush(int code) {
    // Checked here as well as in the loader, because the code indexes the array before anything is
    // loaded.
    if (code < 0 || code >= FILL_PATTERN_COUNT) {
        return nullptr;
    }
    static std::array<HBRUSH, FILL_PATTERN_COUNT> g_fillPatternBrushes = {};
    HBRUSH& brush = g_fillPatternBrushes[static_cast<size_t>(code)];
    // A failed creation leaves the slot null, so the next call tries again.
    if (!brush) {
        brush = CreateFillPatternBrush(code);
    }
    return brush;
}

bool ReadFillPatternRows(int code, unsigned char rows[16]) {
    GdiObject<HBITMAP> bitmap(LoadFillPatternBitmap(code));
    // Read into a local first, so a short read leaves the caller's rows alone.
    unsigned char read[16] = {};
    if (!bitmap.Get() || GetBitmapBits(bitmap, sizeof read, read) != static_cast<LONG>(sizeof read)) {
        return false;
    }
    std::copy(read, read + sizeof read, rows);
    return true;
}
