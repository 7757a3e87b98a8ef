// Reading a running property sheet, for tests, modal-driver callbacks and
// the host's report. Not part of the Win32 shape.
#pragma once

#include <windows.h>

namespace vp {

struct PropertySheetState {
    int pageCount = 0;
    int currentPage = -1;       // index in the sheet's order
    HWND currentPageWindow = nullptr;
    HWND tabControl = nullptr;  // click its items (TCM_GETITEMRECT) to change pages
    bool applyEnabled = false;  // the apply button, when the sheet has one
};

// False when sheet is not a running property sheet's window.
bool GetPropertySheetState(HWND sheet, PropertySheetState* state);

// The page window of page `index`, or null while that page was never shown.
HWND GetPropertySheetPage(HWND sheet, int index);

}  // namespace vp
