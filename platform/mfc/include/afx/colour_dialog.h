// CColorDialog: the platform's colour dialog (ChooseColorA) through m_cc.
#pragma once

#include "window.h"

class CColorDialog {
public:
    // A non-zero colour opens the dialog on it (CC_RGBINIT is added, as MFC
    // does); the custom colours are the process's saved ones until the
    // caller points m_cc.lpCustColors elsewhere.
    explicit CColorDialog(COLORREF initial = 0, DWORD flags = 0, CWnd* parent = nullptr);
    virtual ~CColorDialog() = default;
    CColorDialog(const CColorDialog&) = delete;
    CColorDialog& operator=(const CColorDialog&) = delete;

    CHOOSECOLORA m_cc{};

    // IDOK with the chosen colour in m_cc.rgbResult, or IDCANCEL.
    virtual INT_PTR DoModal();
    COLORREF GetColor() const { return m_cc.rgbResult; }
    void SetCurrentColor(COLORREF colour) { m_cc.rgbResult = colour; }
    // The 16 custom colours the dialogs share, white until changed.
    static COLORREF* GetSavedCustomColors();

private:
    CWnd* m_parent;
};
