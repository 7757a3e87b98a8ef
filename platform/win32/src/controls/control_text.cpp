/*
 * Remembers a font for each control in a map keyed by window handle, and prepares a device context
 * for painting with that font and the parent's colours. SetControlFont fills the map and
 * ControlFontScope reads it on each use, falling back to the system font. An entry lasts until it
 * is cleared, so it must be forgotten before its handle can be reused for another window.
 */
#include "controls/control_text.h"

#include <map>

namespace vp::impl {
namespace {

std::map<HWND, HFONT>& Fonts() {
    // Allocated once and not deleted, so it remains usable while other static objects are
    // destroyed at exit.
    static auto* g_controlFonts = new std::map<HWND, HFONT>;
    return *g_controlFonts;
}

}  // namespace

HFONT ControlFont(HWND control) {
    auto it = Fonts().find(control);
    return it == Fonts().end() ? nullptr : it->second;
}

void SetControlFont(HWND control, HFONT font) {
    if (font) {
        Fonts()[control] = font;
    } else {
        Fonts().erase(control);
    }
}

void ForgetControlFont(HWND control) { Fonts().erase(control); }

std::string ControlText(HWND control) {
    int length = GetWindowTextLengthA(control);
    // The extra byte is for the terminator GetWindowTextA writes; the resize then drops it and
    // anything not filled.
    std::string text(static_cast<size_t>(length) + 1, '\0');
    int copied = GetWindowTextA(control, text.data(), length + 1);
    text.resize(static_cast<size_t>(copied < 0 ? 0 : copied));
    return text;
}

HBRUSH ControlBackground(HWND control, HDC dc, UINT message, int textColour, HBRUSH* ownBrush) {
    *ownBrush = nullptr;
    // The defaults are set before the parent is asked, so colours it sets while handling the
    // message replace them.
    SetTextColor(dc, GetSysColor(textColour));
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    HWND parent = GetParent(control);
    if (parent) {
        auto brush = reinterpret_cast<HBRUSH>(
            SendMessageA(parent, message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control)));
        // This brush is the parent's: *ownBrush stays null, which tells the caller to delete
        // nothing.
        if (brush) {
            return brush;
        }
    }
    *ownBrush = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
    return *ownBrush;
}

ControlFontScope::ControlFontScope(HWND control, HDC dc) : m_dc(dc) {
    HFONT font = ControlFont(control);
    m_previous = SelectObject(dc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(SYSTEM_FONT));
}

// The context must still be valid here, so the scope has to end before the context is released.
ControlFontScope::~ControlFontScope() {
    if (m_previous) {
        SelectObject(m_dc, m_previous);
    }
}

}  // namespace vp::impl
