// The general page of rectangles and ellipses: corners or centre and size.
#include "ui/PropertyPages.h"

namespace {

// The labels and controls each mode enables.
constexpr int kCornerLabels[] = {IDC_PROP_LABEL_TOPLEFT, IDC_PROP_LABEL_BOTTOMRIGHT, IDC_PROP_LABEL_LAT_FIRST + 0,
                                 IDC_PROP_LABEL_LAT_FIRST + 1, IDC_PROP_LABEL_LAT_FIRST + 2,
                                 IDC_PROP_LABEL_LAT_FIRST + 3};
// The two size fields are plain controls and so stand in this table with the labels; the
// coordinate fields are switched through m_posEdit in ApplyMode.
constexpr int kCentreLabels[] = {IDC_PROP_LABEL_CENTRE, IDC_PROP_LABEL_LAT_FIRST + 4, IDC_PROP_LABEL_LAT_FIRST + 5,
                                 IDC_PROP_LABEL_SIZE_H, IDC_PROP_LABEL_SIZE_V, IDC_PROP_SIZE_H, IDC_PROP_SIZE_V};

}  // namespace

BEGIN_MESSAGE_MAP(CPropertyRect, CPropertyPage)
ON_BN_CLICKED(IDC_PROP_MODE_CORNERS, OnModeClicked)
ON_BN_CLICKED(IDC_PROP_MODE_CENTRE, OnModeClicked)
END_MESSAGE_MAP()

CPropertyRect::CPropertyRect(UINT templateId) : CPropertyPage(templateId) {}

BOOL CPropertyRect::OnInitDialog() {
    // Goes first because it loads the members into the controls. ApplyMode reads them back with
    // UpdateData, and would otherwise overwrite the name, sizes and mode with what the unfilled
    // controls hold.
    CPropertyPage::OnInitDialog();
    for (int i = 0; i < 6; ++i) {
        m_posEdit[i].AttachPlaceholder(IDC_PROP_POS_FIRST + i, this);
        m_posEdit[i].SetValue(m_pos[i]);
    }
    ApplyMode();
    return TRUE;
}

void CPropertyRect::DoDataExchange(CDataExchange* dx) {
    CPropertyPage::DoDataExchange(dx);
    DDX_Text(dx, IDC_PROP_NAME, m_name);
    DDX_Text(dx, IDC_PROP_SIZE_V, m_sizeV);
    DDX_Text(dx, IDC_PROP_SIZE_H, m_sizeH);
    DDX_Radio(dx, IDC_PROP_MODE_CORNERS, m_mode);
}

void CPropertyRect::OnModeClicked() { ApplyMode(); }

void CPropertyRect::ApplyMode() {
    UpdateData(TRUE);
    // Mode 0 is the first radio button, corners. It enables coordinate fields 0 to 3 and disables
    // 4 and 5, the centre; any other value does the reverse.
    bool corners = m_mode == 0;
    for (int id : kCornerLabels) ::EnableWindow(::GetDlgItem(m_hWnd, id), corners);
    for (int id : kCentreLabels) ::EnableWindow(::GetDlgItem(m_hWnd, id), !corners);
    for (int i = 0; i < 4; ++i) m_posEdit[i].Enable(corners);
    for (int i = 4; i < 6; ++i) m_posEdit[i].Enable(!corners);
}

BOOL CPropertyRect::OnApply() {
    // All six fields are read, the disabled ones too. The first one out of range has already told
    // the user, and FALSE keeps the sheet open; values read before it stay in m_pos.
    for (int i = 0; i < 6; ++i) {
        if (!m_posEdit[i].GetValue(&m_pos[i])) {
            return FALSE;
        }
    }
    return CPropertyPage::OnApply();
}
