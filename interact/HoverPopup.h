// The hover popup: the name of the figure under the pointer in a small box
// just right of it, drawn straight onto the map view and erased by putting
// back the pixels saved from under it.
#pragma once

#include "interact/SaveUnder.h"

#include <afxwin.h>
#include <PluginIf.h>

class CDrawLayer;

extern CSaveUnder g_saveUnder;
extern int g_popupFigure;  // the figure the popup shows, -1 for none

void ShowFigurePopup(UINT view, CDrawLayer* layer, UINT layerId, int x, int y, int figure);
void HideFigurePopup(HWND window);
// The layer is being redrawn over the popup: forget the saved pixels.
void DiscardFigurePopup();
