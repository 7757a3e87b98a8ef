/*
 * Draws themed control parts through UxTheme.dll, loaded at run time, and holds the library and
 * the theme from construction to destruction; without an open theme DrawBackground does nothing.
 */
#include "controls/visual_style.h"

namespace vp::impl {
namespace {

template <class Function>
Function Bind(HMODULE module, const char* name) {
    // Null when the library lacks the function.
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

}  // namespace

ScopedControlTheme::ScopedControlTheme(HWND hwnd, LPCWSTR classList) {
    m_library = LoadLibraryA("UxTheme.dll");
    if (!m_library) {
        return;
    }
    auto open = Bind<PFN_OpenThemeData>(m_library, "OpenThemeData");
    m_close = Bind<PFN_CloseThemeData>(m_library, "CloseThemeData");
    m_drawBackground = Bind<PFN_DrawThemeBackground>(m_library, "DrawThemeBackground");
    // A theme is opened only if it can also be drawn and closed.
    if (open && m_close && m_drawBackground) {
        m_theme = open(hwnd, classList);
    }
}

ScopedControlTheme::~ScopedControlTheme() {
    if (m_theme) {
        // Closed before the library goes, as the function lives in it.
        m_close(m_theme);
    }
    if (m_library) {
        FreeLibrary(m_library);
    }
}

void ScopedControlTheme::DrawBackground(HDC dc, int part, int state, const RECT& rect) const {
    if (m_theme) {
        m_drawBackground(m_theme, dc, part, state, &rect, nullptr);
    }
}

}  // namespace vp::impl
