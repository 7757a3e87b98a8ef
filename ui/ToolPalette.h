// The tool palette: the docked dialog of template 23000 that chooses the
// tool and holds the line and fill attributes of new figures.
#pragma once

#include "model/Shape.h"

#include <afxwin.h>

class CToolPalette : public CDialog {
public:
    CToolPalette() = default;

    // Makes tool 0..8 current, in the tool state too, and shows its button pressed.
    void SelectTool(int tool);
    // Shows m_attrs in the controls.
    void LoadAttributes();

    LineFillAttr m_attrs;
    int m_currentTool = 0;

    DECLARE_MESSAGE_MAP()

private:
    void OnToolButton(UINT id);
};

extern CToolPalette* g_toolPalette;  // from Load to Release; the shell owns it

// Lets the interaction reach g_toolPalette (interact/PaletteLink.h): the
// attributes of new figures, a selection's attributes, the current tool.
void LinkPaletteToInteraction();
