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

// The ids of the system's own colour dialog: the hue, saturation,
// luminance, red, green and blue fields, "Add to Custom Colors" and
// "Define Custom Colors >>".
constexpr int kChooserHueId = 703;
constexpr int kChooserSatId = 704;
constexpr int kChooserLumId = 705;
constexpr int kChooserRedId = 706;
constexpr int kChooserGreenId = 707;
constexpr int kChooserBlueId = 708;
constexpr int kChooserAddId = 712;
constexpr int kChooserDefineId = 719;

// The client rectangle of basic cell `index` (0..47) or, with custom set,
// of custom cell `index` (0..15).
RECT ChooserCellRect(int index, bool custom);
COLORREF ChooserBasicColour(int index);

// Runs the chooser modally over `owner` until OK or Cancel; true and the
// chosen colour when confirmed. The 16 custom colours are shown from
// `custom`, and a colour added to them is written there at once. `flags`
// are ChooseColorA's: CC_FULLOPEN opens the full part, CC_PREVENTFULLOPEN
// keeps it closed.
bool RunColourChooser(HWND owner, COLORREF initial, DWORD flags, COLORREF* custom, COLORREF* chosen);

}  // namespace vp::impl
