// The open and save dialogs of the file commands.
#pragma once

#include <afxwin.h>

class CFigureFileDialog {
public:
    CFigureFileDialog(BOOL open, LPCSTR defaultExtension, LPCSTR initialName, DWORD flags, LPCSTR filter,
                      HWND owner);
    virtual ~CFigureFileDialog() = default;

    // IDOK when the user confirmed, IDCANCEL when cancelled.
    INT_PTR DoModal();
    CString GetPathName() const { return CString(m_file); }

    CString m_title;

private:
    BOOL m_open;
    CString m_defaultExtension;
    CString m_initialName;
    DWORD m_flags;
    CString m_filter;
    HWND m_owner;
    char m_file[260];
};

// What every file command offers.
#define FIGURE_FILE_EXTENSION "gdt"
#define FIGURE_FILE_FILTER "図形データ [*.GDT]|*.gdt|すべて|*.*||"
#define FIGURE_FILE_FLAGS (OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT)
