/*
 * Keeps at most one layer panel object and ties its window to the host's feature bar. Showing goes
 * through creation first, while refreshing and removing test both the pointer and the window,
 * since the window can be gone while the object still exists.
 */
#include "ui/FeatureBar.h"

#include "res/resource.h"
#include "ui/LayerPanel.h"

#include <PluginIf.h>

namespace {
CLayerPanel* g_layerPanel = nullptr;
}

CLayerPanel* GetLayerPanel() { return g_layerPanel; }

void CreateLayerPanel() {
    if (g_layerPanel && ::IsWindow(g_layerPanel->GetSafeHwnd())) {
        g_layerPanel->ShowWindow(SW_SHOW);
        return;
    }
    // Reached with no panel or with one whose window is gone; deleting null does nothing.
    delete g_layerPanel;
    g_layerPanel = new CLayerPanel;
    g_layerPanel->Create(IDD_LAYER_PANEL, CWnd::FromHandle(HPI_GetFeatureBar()));
}

void ShowLayerPanel() {
    CreateLayerPanel();
    HPI_ActivateFeatureBar(g_layerPanel->GetSafeHwnd(), "Velmora");
    g_layerPanel->SetActiveWindow();
}

void RemoveLayerPanel() {
    if (!g_layerPanel) {
        return;
    }
    HWND window = g_layerPanel->GetSafeHwnd();
    if (::IsWindow(window)) {
        // The bar is given the handle while the window still exists, so this comes before
        // DestroyWindow.
        HPI_RemoveFeatureBar(window);
        g_layerPanel->DestroyWindow();
    }
    delete g_layerPanel;
    g_layerPanel = nullptr;
}

void RefreshLayerPanel() {
    if (g_layerPanel && ::IsWindow(g_layerPanel->GetSafeHwnd())) {
        g_layerPanel->Refresh();
    }
}
