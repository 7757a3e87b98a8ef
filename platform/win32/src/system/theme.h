// Theme data opened through the visual-style library, for the drawing code.
#pragma once

#include <windows.h>

#include <string>

namespace vp::impl {

struct ThemeData {
    HWND m_window = nullptr;  // may be null
    std::wstring m_classList;  // as given, e.g. L"BUTTON" or L"TOOLBAR;BUTTON"
};

// Null for a handle that is not open.
const ThemeData* FindTheme(HTHEME theme);
// ETDT_ flags given to EnableThemeDialogTexture for the window; 0 if none.
DWORD DialogTextureOf(HWND hwnd);

}  // namespace vp::impl
