// The colour dialog's window, shown when a person answers ChooseColorA.
#pragma once

#include <windows.h>

namespace vp::impl {

// The swatches' layout in the chooser's client area: the 48 basic colours
// in 8 columns and 6 rows, below them the 16 custom colours in 2 rows.
constexpr int kChooserColumns = 8;
constexpr int kChooserBasicRows = 6;
constexpr int kChooserCustomRows = 2;
constexpr int kChooserCellWidth = 24;
constexpr int kChooserCellHeight = 20;
constexpr int kChooserMargin = 8;
// Each grid has a line of label above it.
constexpr int kChooserBasicTop = kChooserMargin + 16;
constexpr int kChooserCustomTop = kChooserBasicTop + kChooserBasicRows * kChooserCellHeight + 16;

// The client rectangle of basic cell `index` (0..47) or, with custom set,
// of custom cell `index` (0..15).
RECT ChooserCellRect(int index, bool custom);
COLORREF ChooserBasicColour(int index);

// Runs the chooser modally over `owner` until OK or Cancel; true and the
// chosen colour when confirmed. Custom colours are shown from `custom` (16).
bool RunColourChooser(HWND owner, COLORREF initial, const COLORREF* custom, COLORREF* chosen);

}  // namespace vp::impl
