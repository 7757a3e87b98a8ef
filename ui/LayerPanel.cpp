#include "ui/LayerPanel.h"

BEGIN_MESSAGE_MAP(CLayerPanel, CDialog)
END_MESSAGE_MAP()

void CLayerPanel::Refresh() { Invalidate(); }
