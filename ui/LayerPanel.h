// The layer list panel: the dialog of template 23030 in the host's feature bar.
#pragma once

#include <afxwin.h>

class CLayerPanel : public CDialog {
public:
    CLayerPanel() = default;

    // Recomputes the list and repaints the panel.
    void Refresh();

    DECLARE_MESSAGE_MAP()
};
