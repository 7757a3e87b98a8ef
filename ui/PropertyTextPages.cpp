// The general pages of text areas, text lines, lines and areas, and the
// layout page of texts.
#include "ui/PropertyPages.h"

namespace {

// The box fields a text line has no use for.
constexpr int kBoxFields[] = {IDC_PROP_WIDTH,       IDC_PROP_HEIGHT,        IDC_PROP_MARGIN_LEFT,
                              IDC_PROP_MARGIN_RIGHT, IDC_PROP_MARGIN_BOTTOM, IDC_PROP_MARGIN_TOP};

}  // namespace

// The sheet has filled m_pos beforehand; the base call loads the plain fields, and the loop then
// sets up the coordinate edits.
BOOL CPropertyText::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    for (int i = 0; i < 4; ++i) {
        // Relies on four consecutive control ids in the order of m_pos.
        m_posEdit[i].AttachPlaceholder(IDC_PROP_POS_FIRST + i, this);
        m_posEdit[i].SetValue(m_pos[i]);
    }
    return TRUE;
}

// The coordinates are missing here because they can be invalid; OnApply reads them and can refuse.
void CPropertyText::DoDataExchange(CDataExchange* dx) {
    CPropertyPage::DoDataExchange(dx);
    DDX_Text(dx, IDC_PROP_NAME, m_text);
    DDX_Check(dx, IDC_PROP_SHOW_FRAME, m_showFrame);
    DDX_Check(dx, IDC_PROP_SHOW_LEADER, m_showLeader);
}

// Stops at the first invalid coordinate, which keeps the sheet open. Values read before it are
// already in m_pos, but reach the figure only after the sheet closes with OK.
BOOL CPropertyText::OnApply() {
    for (int i = 0; i < 4; ++i) {
        if (!m_posEdit[i].GetValue(&m_pos[i])) {
            return FALSE;
        }
    }
    return CPropertyPage::OnApply();
}

BOOL CPropertyTextSize::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    // Disabled fields are still exchanged with their members; EditProperties simply does not copy
    // them to a text line.
    if (m_isTextLine) {
        for (int id : kBoxFields) ::EnableWindow(::GetDlgItem(m_hWnd, id), FALSE);
    }
    return TRUE;
}

void CPropertyTextSize::DoDataExchange(CDataExchange* dx) {
    CPropertyPage::DoDataExchange(dx);
    DDX_Text(dx, IDC_PROP_MARGIN_BOTTOM, m_marginBottom);
    DDX_Text(dx, IDC_PROP_HEIGHT, m_height);
    DDX_Text(dx, IDC_PROP_MARGIN_LEFT, m_marginLeft);
    DDX_Text(dx, IDC_PROP_MARGIN_RIGHT, m_marginRight);
    DDX_Text(dx, IDC_PROP_MARGIN_TOP, m_marginTop);
    DDX_Text(dx, IDC_PROP_WIDTH, m_width);
    DDX_Text(dx, IDC_PROP_LINE_SPACING, m_lineSpacing);
    DDX_Text(dx, IDC_PROP_CHAR_SPACING, m_charSpacing);
}

// Several pages reuse this control id. Each looks it up in its own window, so they do not clash.
void CPropertyTextLine::DoDataExchange(CDataExchange* dx) {
    CPropertyPage::DoDataExchange(dx);
    DDX_Text(dx, IDC_PROP_NAME, m_text);
}

void CPropertyName::DoDataExchange(CDataExchange* dx) {
    CPropertyPage::DoDataExchange(dx);
    DDX_Text(dx, IDC_PROP_NAME, m_name);
}
