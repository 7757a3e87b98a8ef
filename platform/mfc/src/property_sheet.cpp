/*
 * Runs Win32 property sheets through objects that stand for the sheet and its pages. A page fills
 * its native record when constructed; DoModal copies those records into one array and hands it to
 * PropertySheetA, which blocks until the sheet closes. During that call, callbacks tie the native
 * windows to their objects, and the sheet's PSN_ notifications reach the page through OnWndMsg,
 * which turns them into calls such as OnApply. The sheet holds its pages as plain pointers, so
 * they have to outlive its run.
 */
#include "afx/property_sheet.h"

#include "afx/app.h"

IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)

namespace {
// The sheet DoModal is running, for the sheet's callback to attach.
CPropertySheet* t_runningSheet = nullptr;
}  // namespace

CPropertyPage::CPropertyPage(UINT templateId, UINT captionId) : CDialog(templateId) {
    m_psp = PROPSHEETPAGEA{};
    m_psp.dwSize = sizeof m_psp;
    m_psp.dwFlags = PSP_USECALLBACK;
    m_psp.hInstance = AfxGetResourceHandle();
    m_psp.pszTemplate = MAKEINTRESOURCEA(templateId);
    m_psp.pfnDlgProc = &CDialog::AfxDlgProc;
    // PageCallback gets back to the object through lParam, so the page must stay at this address
    // while a sheet uses the record.
    m_psp.lParam = reinterpret_cast<LPARAM>(this);
    m_psp.pfnCallback = &CPropertyPage::PageCallback;
    // Caption id 0 leaves PSP_USETITLE off, and the tab then shows the dialog template's own
    // caption. Otherwise the record points at m_caption's text, which has to stay unchanged while
    // the record is in use.
    if (captionId) {
        char text[256] = "";
        ::LoadStringA(AfxGetResourceHandle(), captionId, text, sizeof text);
        m_caption = text;
        m_psp.dwFlags |= PSP_USETITLE;
        m_psp.pszTitle = m_caption;
    }
}

// Just before the sheet makes the page's dialog: its first message attaches it.
UINT CALLBACK CPropertyPage::PageCallback(HWND, UINT msg, PROPSHEETPAGEA* page) {
    if (msg == PSPCB_CREATE && page) {
        reinterpret_cast<CPropertyPage*>(page->lParam)->PrepareToAttach();
    }
    // Nonzero lets the page be created on PSPCB_CREATE; 0 would stop it.
    return 1;
}

BOOL CPropertyPage::OnSetActive() {
    // The first time the controls were just loaded by OnInitDialog.
    if (m_firstSetActive) {
        m_firstSetActive = FALSE;
        return TRUE;
    }
    UpdateData(FALSE);
    return TRUE;
}

// A FALSE from UpdateData becomes TRUE for PSN_KILLACTIVE in OnWndMsg, which keeps the sheet on
// this page.
BOOL CPropertyPage::OnKillActive() { return UpdateData(TRUE); }

BOOL CPropertyPage::OnApply() {
    OnOK();
    return TRUE;
}

void CPropertyPage::OnReset() { OnCancel(); }

void CPropertyPage::SetModified(BOOL changed) {
    HWND sheet = ::GetParent(m_hWnd);
    if (sheet) {
        ::SendMessageA(sheet, changed ? PSM_CHANGED : PSM_UNCHANGED, reinterpret_cast<WPARAM>(m_hWnd), 0);
    }
}

BOOL CPropertyPage::OnWndMsg(UINT msg, WPARAM wparam, LPARAM lparam, LRESULT* result) {
    if (msg == WM_NOTIFY && lparam) {
        const auto* header = reinterpret_cast<const NMHDR*>(lparam);
        switch (header->code) {
            case PSN_SETACTIVE:
                // -1 would ask for the next page; the sheet takes 0 as yes.
                *result = OnSetActive() ? 0 : -1;
                return TRUE;
            case PSN_KILLACTIVE:
                *result = OnKillActive() ? FALSE : TRUE;
                return TRUE;
            case PSN_APPLY:
                *result = OnApply() ? PSNRET_NOERROR : PSNRET_INVALID_NOCHANGEPAGE;
                return TRUE;
            case PSN_RESET:
                OnReset();
                *result = 0;
                return TRUE;
            default:
                break;
        }
    }
    return CDialog::OnWndMsg(msg, wparam, lparam, result);
}

CPropertySheet::CPropertySheet(LPCSTR caption, CWnd* parent, UINT selectPage)
    : m_caption(caption ? caption : ""), m_parent(parent) {
    m_psh = PROPSHEETHEADERA{};
    m_psh.dwSize = sizeof m_psh;
    m_psh.dwFlags = PSH_PROPSHEETPAGE | PSH_USECALLBACK;
    m_psh.nStartPage = selectPage;
    m_psh.pfnCallback = &CPropertySheet::SheetCallback;
}

void CPropertySheet::AddPage(CPropertyPage* page) {
    if (page) {
        m_pages.push_back(page);
    }
}

CPropertyPage* CPropertySheet::GetPage(int index) const {
    return index >= 0 && index < GetPageCount() ? m_pages[static_cast<size_t>(index)] : nullptr;
}

// Before the sheet's window exists this is the start page; afterwards the sheet is asked for its
// current page's window, which is looked up among the pages. -1 means none matched.
int CPropertySheet::GetActiveIndex() const {
    if (!m_hWnd) {
        return static_cast<int>(m_psh.nStartPage);
    }
    HWND current = reinterpret_cast<HWND>(::SendMessageA(m_hWnd, PSM_GETCURRENTPAGEHWND, 0, 0));
    for (int i = 0; i < GetPageCount(); ++i) {
        // A page without a dialog yet has a null m_hWnd, so a null answer from the sheet must not
        // be compared.
        if (current && m_pages[static_cast<size_t>(i)]->m_hWnd == current) {
            return i;
        }
    }
    return -1;
}

CPropertyPage* CPropertySheet::GetActivePage() const { return GetPage(GetActiveIndex()); }

BOOL CPropertySheet::SetActivePage(int index) {
    if (index < 0 || index >= GetPageCount()) {
        return FALSE;
    }
    if (!m_hWnd) {
        m_psh.nStartPage = static_cast<UINT>(index);
        return TRUE;
    }
    return ::SendMessageA(m_hWnd, PSM_SETCURSEL, static_cast<WPARAM>(index), 0) ? TRUE : FALSE;
}

BOOL CPropertySheet::SetActivePage(CPropertyPage* page) {
    for (int i = 0; i < GetPageCount(); ++i) {
        if (m_pages[static_cast<size_t>(i)] == page) {
            return SetActivePage(i);
        }
    }
    return FALSE;
}

// Once the sheet's window exists: this object stands for it while it runs.
int CALLBACK CPropertySheet::SheetCallback(HWND sheet, UINT msg, LPARAM) {
    if (msg == PSCB_INITIALIZED && t_runningSheet && !t_runningSheet->m_hWnd) {
        t_runningSheet->Attach(sheet);
    }
    return 0;
}

INT_PTR CPropertySheet::DoModal() {
    if (m_hWnd || m_pages.empty()) {
        return -1;
    }
    std::vector<PROPSHEETPAGEA> records;
    for (CPropertyPage* page : m_pages) {
        records.push_back(page->m_psp);
        // A page made before the resource module was set takes it now.
        if (!records.back().hInstance) {
            records.back().hInstance = AfxGetResourceHandle();
        }
    }
    m_psh.pszCaption = m_caption;
    m_psh.hwndParent = m_parent ? m_parent->GetSafeHwnd() : ::GetActiveWindow();
    m_psh.hInstance = AfxGetResourceHandle();
    m_psh.nPages = static_cast<UINT>(records.size());
    m_psh.ppsp = records.data();
    // Kept so that a sheet opened from within another one gives the outer its place back when it
    // ends.
    CPropertySheet* outer = t_runningSheet;
    t_runningSheet = this;
    INT_PTR result = ::PropertySheetA(&m_psh);
    t_runningSheet = outer;
    // The sheet's window was attached but not subclassed, so no WM_NCDESTROY reaches AfxWndProc to
    // detach it; with m_hWnd still set, the next DoModal would return -1.
    if (m_hWnd) {
        Detach();
    }
    // The records vector ends with this call, so the header must not keep its address.
    m_psh.ppsp = nullptr;
    return result == IDOK ? IDOK : IDCANCEL;
}
