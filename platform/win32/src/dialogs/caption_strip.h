// The caption the platform's own modal windows draw at the top of their
// client area: windows here have no frame, so no title bar of their own.
#pragma once

#include <windows.h>

#include <string>

namespace vp::impl {

constexpr int kCaptionStripHeight = 20;

// Paints the strip across the window's width in the caption colours, the
// text (code page 932) in the window's font.
void PaintCaptionStrip(HWND window, HDC dc, const std::string& caption);

}  // namespace vp::impl
