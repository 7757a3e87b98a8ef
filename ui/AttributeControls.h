// The line and fill controls the tool palette and the attributes page of
// the property sheet share: the width, style and pattern lists (ids
// IDC_LINE_WIDTH, IDC_LINE_STYLE, IDC_FILL_PATTERN) and the colour
// swatches, filled and drawn alike.
#pragma once

#include <afxwin.h>

// The six line-style codes the lists know, in order; the style list leaves
// out the third (12).
extern const int PALETTE_STYLE_CODES[6];
// The list index that shows a style code, or -1.
int StyleListIndex(int code);
// The style code a list index stands for, or 0.
int StyleCodeAt(int index);

// The width list's "0" … "9" and the pattern list's "0" … "53".
void FillWidthAndPatternLists(HWND dialog);
// The style list's five items, each with its code as item data.
void FillStyleList(CComboBox& styleList);
// The item height of the owner-drawn lists: a plain width-list item and a
// pixel above and below.
UINT AttributeItemHeight(HWND dialog);

// A colour swatch button: black frame, white ring, the colour; pushed, the
// frame twice (shifted) and a button-face ring; disabled, the shadow colour.
void DrawColourSwatch(const DRAWITEMSTRUCT& item, COLORREF colour);
// A style list item: a sample line of the item's code.
void DrawLineStyleItem(const DRAWITEMSTRUCT& item);
// A pattern list item: the pattern's swatch, with the labels of items 0 to 2
// in labelFont.
void DrawFillPatternItem(const DRAWITEMSTRUCT& item, HGDIOBJ labelFont);
