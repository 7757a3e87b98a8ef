// A popup menu as a window a person operates.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace vp::impl {

struct PopupMenuEntry {
    UINT m_flags = 0;    // MF_SEPARATOR, MF_GRAYED, MF_DISABLED, MF_CHECKED, MF_POPUP
    UINT m_id = 0;
    std::string m_text;  // code page 932, "&" before the mnemonic, "\t" before a shortcut
    std::vector<PopupMenuEntry> m_children;  // the submenu an MF_POPUP item opens
};

// Shows the items at (x, y), screen coordinates, placed by the TPM_ flags,
// and runs the menu's loop until an item is chosen, of the menu or of a
// submenu, or the menu cancelled. Answers the command chosen, 0 for none.
UINT RunPopupMenuWindow(const std::vector<PopupMenuEntry>& items, int x, int y, UINT flags);

}  // namespace vp::impl
