#include "ui/ToolPalette.h"

BEGIN_MESSAGE_MAP(CToolPalette, CDialog)
END_MESSAGE_MAP()

void CToolPalette::SelectTool(int tool) { m_currentTool = tool; }
