// The layer list panel's place in the host's feature bar.
#pragma once

class CLayerPanel;

// Creates the panel (hidden) as a child of the feature bar, or shows the
// existing one.
void CreateLayerPanel();
// Creates or shows the panel and activates it in the feature bar.
void ShowLayerPanel();
// Takes the panel out of the feature bar and destroys it.
void RemoveLayerPanel();
// Repaints the layer list after a change of the layers; nothing without a panel.
void RefreshLayerPanel();

CLayerPanel* GetLayerPanel();
