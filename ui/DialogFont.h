// The font a panel's own drawing uses: its dialog's font.
#pragma once

#include <windows.h>

// The font dialog answers WM_GETFONT with, or the GUI font when it has none.
inline HGDIOBJ DialogFontOf(HWND dialog) {
    HFONT font = reinterpret_cast<HFONT>(::SendMessageA(dialog, WM_GETFONT, 0, 0));
    return font ? static_cast<HGDIOBJ>(font) : ::GetStockObject(DEFAULT_GUI_FONT);
}
