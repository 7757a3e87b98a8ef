// The visual style for a control's painting. The style is used as a program
// would use it: through "UxTheme.dll" found with LoadLibraryA, so a system
// without the library, or with no style active, paints classic.
#pragma once

#include <uxtheme.h>
#include <windows.h>

#include <string>

namespace vp::impl {

class ControlTheme {
public:
    ControlTheme(HWND control, LPCWSTR classList);
    ~ControlTheme();
    ControlTheme(const ControlTheme&) = delete;
    ControlTheme& operator=(const ControlTheme&) = delete;

    bool IsOpen() const { return m_theme != nullptr; }
    bool DrawBackground(HDC dc, int part, int state, const RECT& rect) const;
    // cp932: the control's text; format: DT_ flags.
    bool DrawText(HDC dc, int part, int state, const std::string& cp932, DWORD format, const RECT& rect) const;

private:
    HMODULE m_module = nullptr;
    HTHEME m_theme = nullptr;
    PFN_CloseThemeData m_close = nullptr;
    PFN_DrawThemeBackground m_background = nullptr;
    PFN_DrawThemeText m_text = nullptr;
};

}  // namespace vp::impl
