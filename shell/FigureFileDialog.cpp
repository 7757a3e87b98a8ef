#include "shell/FigureFileDialog.h"

#include "common/Cp932.h"

#include <cstring>
#include <string>

// The strings are kept as CString copies, so a caller may pass temporaries.
CFigureFileDialog::CFigureFileDialog(BOOL open, LPCSTR defaultExtension, LPCSTR initialName, DWORD flags,
                                     LPCSTR filter, HWND owner)
    : m_open(open),
      m_defaultExtension(defaultExtension),
      m_initialName(initialName),
      m_flags(flags | OFN_EXPLORER),
      m_filter(filter),
      m_owner(owner) {
    m_file[0] = '\0';
}

INT_PTR CFigureFileDialog::DoModal() {
    // The system form of the filter: every bar becomes a NUL, so the two
    // trailing bars end it with a double NUL.
    std::string filter(m_filter.GetString(), static_cast<size_t>(m_filter.GetLength()));
    for (char& c : filter) {
        if (c == '|') {
            c = '\0';
        }
    }
    filter.push_back('\0');

    // A name longer than the buffer is cut after a whole character.
    CopyCp932Text(std::string_view(m_initialName.GetString(), static_cast<size_t>(m_initialName.GetLength())), m_file,
                  sizeof m_file);

    OPENFILENAMEA ofn = {};
    ofn.lStructSize = OPENFILENAME_SIZE_VERSION_400A;
    ofn.hwndOwner = m_owner;
    ofn.lpstrFilter = filter.c_str();
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = m_file;
    ofn.nMaxFile = sizeof m_file;
    ofn.lpstrTitle = m_title.IsEmpty() ? nullptr : m_title.GetString();
    ofn.Flags = m_flags;
    ofn.lpstrDefExt = m_defaultExtension.GetString();
    BOOL confirmed = m_open ? ::GetOpenFileNameA(&ofn) : ::GetSaveFileNameA(&ofn);
    return confirmed ? IDOK : IDCANCEL;
}
