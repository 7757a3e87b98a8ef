/*
 * Fills the strip, then draws the caption over it in the window's own font and puts back the DC
 * state it changed, so the caller can go on painting with the same DC.
 */
#include "dialogs/caption_strip.h"

namespace vp::impl {

void PaintCaptionStrip(HWND window, HDC dc, const std::string& caption) {
    RECT client{};
    GetClientRect(window, &client);
    RECT strip{0, 0, client.right, kCaptionStripHeight};
    HBRUSH brush = CreateSolidBrush(GetSysColor(COLOR_ACTIVECAPTION));
    FillRect(dc, &strip, brush);
    DeleteObject(brush);
    // A dialog whose template gives no point size answers WM_GETFONT with null; the stock GUI font
    // stands in then.
    auto font = reinterpret_cast<HFONT>(SendMessageA(window, WM_GETFONT, 0, 0));
    HGDIOBJ previous = SelectObject(dc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(DEFAULT_GUI_FONT));
    int mode = SetBkMode(dc, TRANSPARENT);
    COLORREF colour = SetTextColor(dc, GetSysColor(COLOR_CAPTIONTEXT));
    RECT text{6, 0, client.right - 6, kCaptionStripHeight};
    DrawTextA(dc, caption.c_str(), static_cast<int>(caption.size()), &text,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    SetTextColor(dc, colour);
    SetBkMode(dc, mode);
    SelectObject(dc, previous);
}

}  // namespace vp::impl
