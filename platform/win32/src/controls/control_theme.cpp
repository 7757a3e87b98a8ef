/*
 * Draws a control's background and text in the active visual style, using functions looked up at
 * run time. The constructor loads the library and opens a theme only when every function was
 * found, so a non-null m_theme is the one sign that drawing is possible. Both drawing methods
 * return false without a theme or when the call fails, letting the caller paint another way. The
 * theme and the library are held until the object is destroyed.
 */
#include "controls/control_theme.h"

#include "common/Cp932.h"

namespace vp::impl {
namespace {

template <class Fn>
Fn Bind(HMODULE module, const char* name) {
    // A name the library does not export gives null, which the constructor tests before using any
    // of them.
    return reinterpret_cast<Fn>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

// Code page 932 as the wide text of the theme calls (one wchar_t a code point).
std::wstring Widen(const std::string& cp932) {
    std::string utf8 = Cp932ToUtf8(cp932);
    std::wstring wide;
    for (size_t i = 0; i < utf8.size();) {
        auto byte = static_cast<unsigned char>(utf8[i]);
        int extra = byte < 0x80 ? 0 : byte < 0xE0 ? 1 : byte < 0xF0 ? 2 : 3;
        // Keeps the lead byte's payload bits; the loop adds six from each following byte. For E3
        // 81 82 the mask is 0x0F, and the value goes 0x3, 0xC1, 0x3042.
        uint32_t code = extra == 0 ? byte : byte & (0x3F >> extra);
        for (int k = 1; k <= extra && i + k < utf8.size(); ++k) {
            code = (code << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        }
        wide += static_cast<wchar_t>(code);
        i += static_cast<size_t>(extra) + 1;
    }
    return wide;
}

}  // namespace

ControlTheme::ControlTheme(HWND control, LPCWSTR classList) {
    m_module = LoadLibraryA("UxTheme.dll");
    if (!m_module) {
        return;
    }
    auto open = Bind<PFN_OpenThemeData>(m_module, "OpenThemeData");
    m_close = Bind<PFN_CloseThemeData>(m_module, "CloseThemeData");
    m_background = Bind<PFN_DrawThemeBackground>(m_module, "DrawThemeBackground");
    m_text = Bind<PFN_DrawThemeText>(m_module, "DrawThemeText");
    // The close function is required as well, since a theme opened without it could not be given
    // back.
    if (open && m_close && m_background && m_text) {
        m_theme = open(control, classList);
    }
}

ControlTheme::~ControlTheme() {
    // The theme is closed before the library is freed, because m_close points into that library.
    if (m_theme) {
        m_close(m_theme);
    }
    if (m_module) {
        FreeLibrary(m_module);
    }
}

bool ControlTheme::DrawBackground(HDC dc, int part, int state, const RECT& rect) const {
    // Zero is S_OK; any other result counts as not drawn.
    return m_theme && m_background(m_theme, dc, part, state, &rect, nullptr) == 0;
}

bool ControlTheme::DrawText(HDC dc, int part, int state, const std::string& cp932, DWORD format,
                            const RECT& rect) const {
    if (!m_theme) {
        return false;
    }
    std::wstring wide = Widen(cp932);
    return m_text(m_theme, dc, part, state, wide.c_str(), static_cast<int>(wide.size()), format, 0, &rect) == 0;
}

}  // namespace vp::impl
