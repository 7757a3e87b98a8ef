/*
 * Fills a CHOOSECOLOR record in the constructor, then runs the common colour dialog on it and maps
 * the outcome to IDOK or IDCANCEL.
 */
#include "afx/colour_dialog.h"

namespace {

constexpr int kCustomColourCount = 16;

}  // namespace

CColorDialog::CColorDialog(COLORREF initial, DWORD flags, CWnd* parent) : m_parent(parent) {
    m_cc.lStructSize = sizeof m_cc;
    m_cc.lpCustColors = GetSavedCustomColors();
    m_cc.Flags = flags;
    m_cc.rgbResult = initial;
    // Zero is black, where the dialog starts anyway without CC_RGBINIT.
    if (initial != 0) {
        m_cc.Flags |= CC_RGBINIT;
    }
}

COLORREF* CColorDialog::GetSavedCustomColors() {
    // Static, so the custom colours outlast each dialog object and are shared between them until
    // the process ends.
    static COLORREF g_saved[kCustomColourCount] = {
        RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
        RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
        RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
        RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
    };
    return g_saved;
}

INT_PTR CColorDialog::DoModal() {
    m_cc.hwndOwner = m_parent ? m_parent->m_hWnd : ::GetActiveWindow();
    return ::ChooseColorA(&m_cc) ? IDOK : IDCANCEL;
}
