// The hover popup: the name of the figure under the pointer in a small box
// just right of it, drawn straight onto the map view and erased by putting
// back the pixels saved from under it.
#pragma once

#include <afxwin.h>
#include <PluginIf.h>

class CDrawLayer;

class CSaveUnder {
public:
    CSaveUnder() = default;
    virtual ~CSaveUnder() { Discard(); }
    CSaveUnder(const CSaveUnder&) = delete;
    CSaveUnder& operator=(const CSaveUnder&) = delete;

    // Keeps a copy of the w x h pixels of dc at (x, y); holds none when the
    // copy cannot be made.
    void Save(HDC dc, int x, int y, int w, int h);
    // Puts the copy back where it came from and drops it.
    void Restore(HDC dc);
    void Discard();

    HBITMAP m_bitmap = nullptr;
    RECT m_rect = {0, 0, 0, 0};
};

extern CSaveUnder g_saveUnder;
extern int g_popupFigure;  // the figure the popup shows, -1 for none

void ShowFigurePopup(UINT view, CDrawLayer* layer, UINT layerId, int x, int y, int figure);
void HideFigurePopup(HWND window);
// The layer is being redrawn over the popup: forget the saved pixels.
void DiscardFigurePopup();
