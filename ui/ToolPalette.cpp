#include "ui/ToolPalette.h"

#include "interact/PaletteLink.h"
#include "interact/ToolState.h"
#include "res/resource.h"

BEGIN_MESSAGE_MAP(CToolPalette, CDialog)
ON_COMMAND_RANGE(IDC_TOOL_FIRST, IDC_TOOL_LAST, OnToolButton)
END_MESSAGE_MAP()

void CToolPalette::SelectTool(int tool) {
    if (tool < 0 || tool >= TOOL_COUNT) {
        return;
    }
    m_currentTool = tool;
    g_toolState.SetTool(tool);
    // The buttons show which tool is current.
    Invalidate(FALSE);
}

// The palette's controls come with its full dialog; until then the
// attributes live in m_attrs alone and a repaint is all there is to show.
void CToolPalette::LoadAttributes() { Invalidate(FALSE); }

void CToolPalette::OnToolButton(UINT id) { SelectTool(static_cast<int>(id) - IDC_TOOL_FIRST); }

void LinkPaletteToInteraction() {
    g_paletteLink.attributes = [] { return g_toolPalette ? g_toolPalette->m_attrs : LineFillAttr(); };
    g_paletteLink.showAttributes = [](const LineFillAttr& attrs) {
        if (g_toolPalette) {
            g_toolPalette->m_attrs = attrs;
            g_toolPalette->LoadAttributes();
        }
    };
    g_paletteLink.showTool = [](int tool) {
        if (g_toolPalette) {
            g_toolPalette->SelectTool(tool);
        }
    };
}
