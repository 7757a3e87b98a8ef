// The colour dialog as the palette and the property pages run it.
#pragma once

#include <afxwin.h>

// Runs the platform's colour dialog (initialised from *colour, fully open,
// owned by owner; the first of its 16 custom colours is *colour, the rest
// black). 1 when the user confirmed: *colour is the chosen colour; 0 leaves
// it as it was.
int ChooseColour(CWnd* owner, COLORREF* colour);
