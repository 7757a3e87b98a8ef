// What every control keeps and asks alike: the font it writes in
// (WM_SETFONT / WM_GETFONT), its text, and the colours its parent gives it.
#pragma once

#include <windows.h>

#include <string>

namespace vp::impl {

// Null: the system font (nothing was set).
HFONT ControlFont(HWND control);
void SetControlFont(HWND control, HFONT font);
// At WM_NCDESTROY; the font is the sender's and is not deleted.
void ForgetControlFont(HWND control);

// The window text, code page 932.
std::string ControlText(HWND control);

// Sends `message` (WM_CTLCOLORBTN or WM_CTLCOLORSTATIC) to the parent, which
// may set the context's colours and answer a brush for the background. When
// it answers none, the text colour is `textColour` (a COLOR_ index) and the
// background the button face; *ownBrush then holds a brush to delete.
HBRUSH ControlBackground(HWND control, HDC dc, UINT message, int textColour, HBRUSH* ownBrush);

// Selects the control's font into dc and puts the previous one back when
// it goes out of scope.
class ControlFontScope {
public:
    ControlFontScope(HWND control, HDC dc);
    ~ControlFontScope();
    ControlFontScope(const ControlFontScope&) = delete;
    ControlFontScope& operator=(const ControlFontScope&) = delete;

private:
    HDC m_dc;
    HGDIOBJ m_previous;
};

}  // namespace vp::impl
