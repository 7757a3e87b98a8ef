// The attributes page: the palette's line and fill controls for one figure.
#include "ui/PropertyPages.h"

#include "ui/AttributeControls.h"
#include "ui/ColourChoice.h"
#include "ui/DialogFont.h"

BEGIN_MESSAGE_MAP(CPropertyAttr, CPropertyPage)
ON_BN_CLICKED(IDC_LINE_COLOUR, OnLineColour)
ON_BN_CLICKED(IDC_FILL_COLOUR, OnFillColour)
END_MESSAGE_MAP()

BOOL CPropertyAttr::OnInitDialog() {
    // The lists must be filled before the base OnInitDialog runs, because it selects entries by
    // index and an empty list has none to select.
    FillWidthAndPatternLists(m_hWnd);
    m_styleCombo.Attach(::GetDlgItem(m_hWnd, IDC_LINE_STYLE));
    FillStyleList(m_styleCombo);
    // From here until OnApply m_lineStyle holds a position in the style list, not a style code.
    m_lineStyle = StyleListIndex(m_lineStyle);
    // Loads the controls from the members, the style as its list index.
    return CPropertyPage::OnInitDialog();
}

void CPropertyAttr::DoDataExchange(CDataExchange* dx) {
    CPropertyPage::DoDataExchange(dx);
    DDX_CBIndex(dx, IDC_FILL_PATTERN, m_patternIndex);
    DDX_CBIndex(dx, IDC_LINE_WIDTH, m_widthIndex);
    DDX_CBIndex(dx, IDC_LINE_STYLE, m_lineStyle);
}

BOOL CPropertyAttr::OnWndMsg(UINT msg, WPARAM wparam, LPARAM lparam, LRESULT* result) {
    if (msg == WM_MEASUREITEM) {
        auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lparam);
        // The measure request for an owner-drawn combo box can arrive while the dialog is still
        // being created, before OnInitDialog, so this branch relies on nothing set up there.
        if (measure->CtlID == IDC_LINE_STYLE || measure->CtlID == IDC_FILL_PATTERN) {
            measure->itemHeight = AttributeItemHeight(m_hWnd);
            *result = TRUE;
            return TRUE;
        }
    } else if (msg == WM_DRAWITEM) {
        const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lparam);
        // A change of focus alone is not drawn here and goes on to the base class.
        if (item.itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) {
            switch (item.CtlID) {
                case IDC_LINE_COLOUR:
                    DrawColourSwatch(item, lineColor);
                    break;
                case IDC_FILL_COLOUR:
                    DrawColourSwatch(item, fillColor);
                    break;
                case IDC_LINE_STYLE:
                    DrawLineStyleItem(item);
                    break;
                case IDC_FILL_PATTERN:
                    DrawFillPatternItem(item, DialogFontOf(m_hWnd));
                    break;
                default:
                    return CPropertyPage::OnWndMsg(msg, wparam, lparam, result);
            }
            *result = TRUE;
            return TRUE;
        }
    }
    return CPropertyPage::OnWndMsg(msg, wparam, lparam, result);
}

void CPropertyAttr::OnLineColour() {
    // The swatch is drawn from lineColor on each WM_DRAWITEM, so invalidating the button is enough
    // to show a new choice.
    ChooseColour(this, &lineColor);
    ::InvalidateRect(::GetDlgItem(m_hWnd, IDC_LINE_COLOUR), nullptr, FALSE);
}

void CPropertyAttr::OnFillColour() {
    ChooseColour(this, &fillColor);
    ::InvalidateRect(::GetDlgItem(m_hWnd, IDC_FILL_COLOUR), nullptr, FALSE);
}

BOOL CPropertyAttr::OnApply() {
    // Read afresh: an OK refused by another page may come again.
    if (!UpdateData(TRUE)) {
        return FALSE;
    }
    // A combo box with no selection gives -1, which is replaced by the second entry of the width
    // list.
    if (m_widthIndex < 0) {
        m_widthIndex = 1;
    }
    // Turns the list position back into a style code. A second OnApply is correct only because
    // UpdateData puts the position back first; otherwise a code would be converted as if it were a
    // position.
    m_lineStyle = StyleCodeAt(m_lineStyle);
    return CPropertyPage::OnApply();
}
