// The eight pages of the figure property sheet. Each page keeps its own
// copies of the figure's values: the sheet fills them before it is shown
// and writes them back after OK (ui/PropertySheet.cpp). A page the user
// never opens keeps the values it was filled with.
#pragma once

#include "model/Shape.h"
#include "res/resource.h"
#include "ui/LatLonEdit.h"

#include <afxdlgs.h>
#include <afxwin.h>

// Rectangle and ellipse: name, corners or centre and size, in the view datum.
class CPropertyRect : public CPropertyPage {
public:
    explicit CPropertyRect(UINT templateId = IDD_PROPERTY_RECT);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    // Reads the six coordinates; the first invalid one refuses the sheet's OK.
    BOOL OnApply() override;

    CString m_name;
    UINT m_sizeV = 0;  // metres
    UINT m_sizeH = 0;
    int m_mode = 0;  // 0 corners, 1 centre and size
    // Top-left, bottom-right and centre: latitude, longitude each.
    CLatLonEdit m_posEdit[6] = {CLatLonEdit(1), CLatLonEdit(0), CLatLonEdit(1),
                                CLatLonEdit(0), CLatLonEdit(1), CLatLonEdit(0)};
    double m_pos[6] = {};

    DECLARE_MESSAGE_MAP()

private:
    void OnModeClicked();
    // Enables the controls of the chosen mode's group, disables the other's.
    void ApplyMode();
};

// The same page with its sizes labelled as diameters.
class CPropertyEllipse : public CPropertyRect {
public:
    CPropertyEllipse() : CPropertyRect(IDD_PROPERTY_ELLIPSE) {}
};

// Text area: the text, frame and leader, the anchor point and the text box.
class CPropertyText : public CPropertyPage {
public:
    CPropertyText() : CPropertyPage(IDD_PROPERTY_TEXT) {}

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnApply() override;

    CString m_text;
    int m_showFrame = 0;
    int m_showLeader = 0;
    // Point latitude, longitude; text-box latitude, longitude.
    CLatLonEdit m_posEdit[4] = {CLatLonEdit(1), CLatLonEdit(0), CLatLonEdit(1), CLatLonEdit(0)};
    double m_pos[4] = {};
};

// The text box's size and margins and the text's spacings; a text line has
// only the spacings.
class CPropertyTextSize : public CPropertyPage {
public:
    CPropertyTextSize() : CPropertyPage(IDD_PROPERTY_TEXTSIZE) {}

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

    int m_marginBottom = 0;
    int m_height = 0;
    int m_marginLeft = 0;
    int m_marginRight = 0;
    int m_marginTop = 0;
    int m_width = 0;
    int m_lineSpacing = 0;
    int m_charSpacing = 0;
    int m_isTextLine = 0;
};

// Face, size, style flags and colours, with a preview of the face.
class CPropertyFont : public CPropertyPage {
public:
    CPropertyFont() : CPropertyPage(IDD_PROPERTY_FONT) {}

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnWndMsg(UINT msg, WPARAM wparam, LPARAM lparam, LRESULT* result) override;

    CComboBox m_sizeList;
    CComboBox m_faceList;
    int m_bold = 0;
    int m_outline = 0;
    CString m_sizeText;
    CString m_face;
    int m_italic = 0;
    int m_underline = 0;
    COLORREF m_textColor = 0;
    COLORREF m_outlineColor = 0;
    int m_vertical = 0;
    int m_trueTypeOnly = 0;

    DECLARE_MESSAGE_MAP()

private:
    void FillFaceList();
    // Reads the controls (pickedFrom: a list whose picked item is taken
    // instead of its edit text) and draws the face in the preview box.
    void RefreshPreview(int pickedFrom = 0);
    void DrawPreview();
    void OnFacePicked();
    void OnSizePicked();
    void OnFieldChanged();
    void OnTextColour();
    void OnOutlineColour();
};

// A text line's text.
class CPropertyTextLine : public CPropertyPage {
public:
    CPropertyTextLine() : CPropertyPage(IDD_PROPERTY_TEXTLINE) {}
    void DoDataExchange(CDataExchange* dx) override;
    CString m_text;
};

// A line's or area's name.
class CPropertyName : public CPropertyPage {
public:
    CPropertyName() : CPropertyPage(IDD_PROPERTY_NAME) {}
    void DoDataExchange(CDataExchange* dx) override;
    CString m_name;
};

// Line colour, width and style; fill colour and pattern.
class CPropertyAttr : public CPropertyPage {
public:
    CPropertyAttr() : CPropertyPage(IDD_PROPERTY_ATTR) {}

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnWndMsg(UINT msg, WPARAM wparam, LPARAM lparam, LRESULT* result) override;
    // Turns the list positions back into the width and the style code.
    BOOL OnApply() override;

    CComboBox m_styleCombo;
    int m_patternIndex = 0;
    int m_widthIndex = 1;
    // The code outside the page's life, the list index while it is open.
    int m_lineStyle = 1;
    COLORREF lineColor = 0;
    COLORREF fillColor = 0;

    DECLARE_MESSAGE_MAP()

private:
    void OnLineColour();
    void OnFillColour();
};
