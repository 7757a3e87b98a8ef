// CPropertySheet and CPropertyPage: a modal property sheet of the platform
// (PropertySheetA) whose pages are dialogs of the resource module.
//
// A page's CPropertyPage attaches to its window when the sheet makes it
// (the first time its tab is shown), so its message map, OnInitDialog and
// DoDataExchange work as in any CDialog. The sheet's notifications become
// OnSetActive, OnKillActive (which reads the controls back: a failed check
// keeps the page), OnApply (default: OnOK; FALSE keeps the sheet open on
// the page) and OnReset (default: OnCancel).
#pragma once

#include <vector>

#include "cstring.h"
#include "dialog.h"

class CPropertySheet;

class CPropertyPage : public CDialog {
    DECLARE_DYNAMIC(CPropertyPage)

public:
    // captionId: a string resource for the tab; 0 takes the template's caption.
    explicit CPropertyPage(UINT templateId, UINT captionId = 0);

    PROPSHEETPAGEA m_psp;

    virtual BOOL OnSetActive();
    virtual BOOL OnKillActive();
    virtual BOOL OnApply();
    virtual void OnReset();
    // Pages end nothing themselves: the sheet's buttons do.
    void OnOK() override {}
    void OnCancel() override {}
    // Enables the sheet's apply button (TRUE) or lets it go back (FALSE).
    void SetModified(BOOL changed = TRUE);

    BOOL OnWndMsg(UINT msg, WPARAM wparam, LPARAM lparam, LRESULT* result) override;

private:
    static UINT CALLBACK PageCallback(HWND hwnd, UINT msg, PROPSHEETPAGEA* page);

    CString m_caption;
    BOOL m_firstSetActive = TRUE;
};

class CPropertySheet : public CWnd {
public:
    explicit CPropertySheet(LPCSTR caption, CWnd* parent = nullptr, UINT selectPage = 0);

    PROPSHEETHEADERA m_psh;

    // The sheet does not own its pages.
    void AddPage(CPropertyPage* page);
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    CPropertyPage* GetPage(int index) const;
    // The page shown (while the sheet runs), else the one it will start on.
    CPropertyPage* GetActivePage() const;
    int GetActiveIndex() const;
    BOOL SetActivePage(int index);
    BOOL SetActivePage(CPropertyPage* page);
    // IDOK when OK was accepted, IDCANCEL otherwise.
    virtual INT_PTR DoModal();

private:
    static int CALLBACK SheetCallback(HWND sheet, UINT msg, LPARAM lparam);

    std::vector<CPropertyPage*> m_pages;
    CString m_caption;
    CWnd* m_parent;
};
