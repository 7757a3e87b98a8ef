// The tool palette: the docked dialog of template 23000 that chooses the
// tool, holds the line and fill attributes of new figures, offers undo, redo
// and the edit lock, and shows the layer list.
#pragma once

#include "model/Shape.h"

#include <afxcmn.h>
#include <afxwin.h>

// The message the palette posts to its parent when the user has moved it:
// wparam the dialog-panel id, lparam the cursor in the parent's client
// coordinates (x low, y high).
#define WM_PALETTE_MOVED (WM_USER + 0x95)

class CToolPalette : public CDialog {
public:
    CToolPalette() = default;

    // Makes tool 0..8 current, in the tool state too, and shows its button pressed.
    void SelectTool(int tool);
    // Shows m_attrs in the controls.
    void LoadAttributes();
    // Gives every selected figure of the current layer m_attrs; redraws.
    void ApplyToSelection();

    BOOL OnInitDialog() override;
    // A docked panel: Enter and Escape do nothing.
    void OnOK() override {}
    void OnCancel() override {}
    BOOL OnWndMsg(UINT msg, WPARAM wparam, LPARAM lparam, LRESULT* result) override;
    // Hands the mouse messages of the palette and its controls to the tooltips.
    BOOL PreTranslateMessage(MSG* msg) override;

    CComboBox m_styleCombo;
    int m_widthIndex = 1;
    int m_styleIndex = 0;
    int m_patternIndex = 0;
    int m_locked = 0;
    int m_initialized = 0;
    int m_moving = 0;
    CToolTipCtrl m_toolTip;
    LineFillAttr m_attrs;
    int m_currentTool = 0;

    DECLARE_MESSAGE_MAP()

private:
    void OnToolButton(UINT id);
    void OnUndo();
    void OnRedo();
    void OnEditLock();
    void OnLayerList();
    void OnLineColour();
    void OnFillColour();
    void OnLineWidth();
    void OnLineStyle();
    void OnFillPattern();
    void ReadControls();
    void SetUpToolTips();
    void DrawItem(const DRAWITEMSTRUCT& item);
    void DrawImageButton(const DRAWITEMSTRUCT& item);
};

extern CToolPalette* g_toolPalette;  // from Load to Release; the shell owns it
extern CImageList g_toolImages;      // the palette's button images, from Init

// Lets the interaction reach g_toolPalette (interact/PaletteLink.h): the
// attributes of new figures, a selection's attributes, the current tool.
void LinkPaletteToInteraction();
