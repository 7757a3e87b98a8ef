/*
 * Fills the width, line style and fill pattern lists and draws their owner-drawn items and the
 * colour swatches. A style item carries its line-style code as item data, which the drawing reads
 * back, whereas a pattern item is known by its position alone. The two index functions translate
 * between style codes and list positions, so they and the loop that fills the style list have to
 * leave out the same array entry.
 */
#include "ui/AttributeControls.h"

#include "render/DashPlotter.h"
#include "render/FillPattern.h"
#include "render/GdiSelect.h"
#include "res/resource.h"

#include <PluginIf.h>

#include <string>

// The header's extern declaration gives this array external linkage; a const at namespace scope
// would otherwise be local to this file.
const int PALETTE_STYLE_CODES[6] = {1, 11, 12, 13, 14, 15};

namespace {

constexpr int kLineWidths = 10;   // "0" .. "9"
constexpr int kSkippedStyle = 2;  // code 12 has no item

const char* const kPatternLabels[] = {"なし", "半透明", "不透明"};

}  // namespace

// Entries after the gap move up by one: code 13 is at array position 3 and list index 2. Code 12
// itself gives 1, the item of code 11.
int StyleListIndex(int code) {
    for (int i = 0; i < 6; ++i) {
        if (PALETTE_STYLE_CODES[i] == code) {
            return i >= kSkippedStyle ? i - 1 : i;
        }
    }
    return -1;
}

// The reverse shift: index 2 becomes position 3, code 13. Index -1 (no selection) becomes position
// -1 and index 5 becomes 6, so both give 0.
int StyleCodeAt(int index) {
    int position = index >= kSkippedStyle ? index + 1 : index;
    return position >= 0 && position < 6 ? PALETTE_STYLE_CODES[position] : 0;
}

void FillWidthAndPatternLists(HWND dialog) {
    for (int width = 0; width < kLineWidths; ++width) {
        ::SendDlgItemMessageA(dialog, IDC_LINE_WIDTH, CB_ADDSTRING, 0,
                              reinterpret_cast<LPARAM>(std::to_string(width).c_str()));
    }
    // DrawFillPatternItem takes an item's index as its pattern number, so the entries go in by
    // number and the list must keep that order.
    for (int pattern = 0; pattern < FILL_PATTERN_COUNT; ++pattern) {
        ::SendDlgItemMessageA(dialog, IDC_FILL_PATTERN, CB_ADDSTRING, 0,
                              reinterpret_cast<LPARAM>(std::to_string(pattern).c_str()));
    }
}

void FillStyleList(CComboBox& styleList) {
    for (int i = 0; i < 6; ++i) {
        if (i == kSkippedStyle) continue;
        int item = styleList.AddString("");
        styleList.SetItemData(item, static_cast<ULONG_PTR>(PALETTE_STYLE_CODES[i]));
    }
}

// A failed query counts as height 0 and gives 2; a plain height of 16 gives 18.
UINT AttributeItemHeight(HWND dialog) {
    LRESULT plain = ::SendDlgItemMessageA(dialog, IDC_LINE_WIDTH, CB_GETITEMHEIGHT, 0, 0);
    return static_cast<UINT>(plain > 0 ? plain : 0) + 2;
}

void DrawColourSwatch(const DRAWITEMSTRUCT& item, COLORREF colour) {
    HDC dc = item.hDC;
    RECT box = item.rcItem;
    bool pushed = (item.itemState & ODS_SELECTED) != 0;
    bool disabled = (item.itemState & ODS_DISABLED) != 0;
    GdiObject<HBRUSH> black(CreateSolidBrush(RGB(0, 0, 0)));
    FrameRect(dc, &box, black);
    if (pushed) {
        // The later steps work from the shifted box, so the colour moves one pixel right and down:
        // in a 20 by 20 button it covers 3 to 19 instead of 2 to 18.
        RECT shifted = box;
        OffsetRect(&shifted, 1, 1);
        FrameRect(dc, &shifted, black);
        box = shifted;
    }
    InflateRect(&box, -1, -1);
    GdiObject<HBRUSH> ring(CreateSolidBrush(pushed ? GetSysColor(COLOR_BTNFACE) : RGB(255, 255, 255)));
    FrameRect(dc, &box, ring);
    InflateRect(&box, -1, -1);
    FillSolidRect(dc, box, disabled ? GetSysColor(COLOR_BTNSHADOW) : colour);
}

void DrawLineStyleItem(const DRAWITEMSTRUCT& item) {
    bool selected = (item.itemState & ODS_SELECTED) != 0;
    FillSolidRect(item.hDC, item.rcItem, GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    // An itemID of -1 means there is no item to draw; the background is already painted by then.
    if (static_cast<int>(item.itemID) < 0) {
        return;
    }
    // Disabled wins over selected for the line colour, though not for the background.
    COLORREF ink = (item.itemState & ODS_DISABLED) ? GetSysColor(COLOR_3DLIGHT)
                                                  : GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
    const RECT& r = item.rcItem;
    HPI_DrawVideoSampleLine(item.hDC, r.left + 4, (r.top + r.bottom) / 2, r.right - r.left - 8,
                            static_cast<int>(item.itemData), ink);
}

void DrawFillPatternItem(const DRAWITEMSTRUCT& item, HGDIOBJ labelFont) {
    int pattern = static_cast<int>(item.itemID);
    if (pattern < 0) {
        return;
    }
    HDC dc = item.hDC;
    bool selected = (item.itemState & ODS_SELECTED) != 0;
    COLORREF background = GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
    COLORREF bits = selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : RGB(0, 0, 0);
    FillSolidRect(dc, item.rcItem, background);
    RECT swatch = item.rcItem;
    InflateRect(&swatch, -1, -1);
    // Pattern 0 is no fill: its swatch shows only the background.
    GdiObject<HBRUSH> brush(pattern >= 1 ? CreateFillPatternBrush(pattern) : nullptr);
    if (brush.Get()) {
        // A monochrome pattern brush is painted in the DC's text and background colours, so both
        // are set before the fill and put back after it.
        COLORREF previousText = SetTextColor(dc, bits);
        COLORREF previousBack = SetBkColor(dc, background);
        FillRect(dc, &swatch, brush);
        SetBkColor(dc, previousBack);
        SetTextColor(dc, previousText);
    }
    // The label table has just three entries, so this test also keeps the index in range.
    if (pattern < 3) {
        ScopedSelect selectFont(dc, labelFont);
        int previousMode = SetBkMode(dc, TRANSPARENT);
        // "なし" in the pattern colour; the solid swatches' labels stand out
        // in the background colour.
        COLORREF previousText = SetTextColor(dc, pattern == 0 ? bits : background);
        RECT label = item.rcItem;
        DrawTextA(dc, kPatternLabels[pattern], -1, &label, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX);
        SetTextColor(dc, previousText);
        SetBkMode(dc, previousMode);
    }
}
