// The layer list: the panel's child window that draws one 24-pixel row per
// layer, the last layer of the drawing on top, and turns clicks into
// current-layer and visibility changes.
#pragma once

#include <afxwin.h>

enum {
    LAYER_ROW_HEIGHT = 24,
};

class CLayerListWnd : public CWnd {
public:
    CLayerListWnd() = default;

    // Creates the list window over rect (client coordinates of parent).
    BOOL CreateList(CWnd* parent, const RECT& rect);
    // Recomputes the scroll range and repaints.
    void Refresh();

    // Row rectangle of layer index (client coordinates), for n layers.
    RECT RowRect(int layer) const;
    // The layer whose row holds point, or -1; *inCheck 1 when the point is
    // in the row's visibility check box.
    int HitTest(POINT point, int* inCheck) const;

    int m_scrollPos = 0;    // pixels
    int m_totalHeight = 0;  // pixels

    LRESULT WindowProc(UINT msg, WPARAM wparam, LPARAM lparam) override;

private:
    // The rows' width: the client width less the scroll bar's.
    int RowsWidth() const;
    int ClientHeight() const;
    int MaxScrollPos() const;
    void SetScrollRange();
    void Paint(HDC dc);
    void DrawRow(HDC dc, int layer);
    void OnLeftDown(POINT point);
    void OnRightDown(POINT point);
    void OnVScroll(int action);
    void OnSize();
    void RenameCurrentLayer();

    HWND m_scrollBar = nullptr;
};

// The visibility check box of a row: the row shrunk to a square.
RECT LayerCheckBox(const RECT& row);
