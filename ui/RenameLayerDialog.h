// The rename dialog of the layer list (template 23563): one edit holding the
// layer's name.
#pragma once

#include <afxwin.h>

class CRenameLayerDialog : public CDialog {
public:
    explicit CRenameLayerDialog(CWnd* parent);

    BOOL OnInitDialog() override;
    void OnOK() override;

    CString m_name;
};
