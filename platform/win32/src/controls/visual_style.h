// The visual style as the controls use it: bound at run time from the
// visual-style library, as a control library of the system would.
#pragma once

#include <uxtheme.h>
#include <windows.h>

namespace vp::impl {

// The theme data of one control for one paint. Inactive (classic drawing)
// when the library is missing or no visual style is active.
class ScopedControlTheme {
public:
    ScopedControlTheme(HWND hwnd, LPCWSTR classList);
    ~ScopedControlTheme();
    ScopedControlTheme(const ScopedControlTheme&) = delete;
    ScopedControlTheme& operator=(const ScopedControlTheme&) = delete;

    bool Active() const { return m_theme != nullptr; }
    void DrawBackground(HDC dc, int part, int state, const RECT& rect) const;

private:
    HMODULE m_library = nullptr;
    HTHEME m_theme = nullptr;
    PFN_CloseThemeData m_close = nullptr;
    PFN_DrawThemeBackground m_drawBackground = nullptr;
};

}  // namespace vp::impl
