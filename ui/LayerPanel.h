// The layer list panel: the dialog of template 23030 in the host's feature
// bar, with its buttons and the list window of the layers.
#pragma once

#include "ui/LayerListWnd.h"

#include <afxwin.h>

class CLayerPanel : public CDialog {
public:
    CLayerPanel() = default;

    // Recomputes the list and repaints the panel.
    void Refresh();

    BOOL OnInitDialog() override;
    // The panel never closes itself: Enter and Escape do nothing.
    void OnOK() override {}
    void OnCancel() override {}
    BOOL OnWndMsg(UINT msg, WPARAM wparam, LPARAM lparam, LRESULT* result) override;

    RECT m_windowRect = {0, 0, 0, 0};  // last known, screen coordinates
    CLayerListWnd m_list;

    DECLARE_MESSAGE_MAP()

private:
    void OnNewLayer();
    void OnDeleteLayer();
    void OnLayerUp();
    void OnLayerDown();
    void OnResized();
};
