// Painting laid-out text into a device context: background cell, glyphs
// along the (possibly turned) baseline, underlines.
#pragma once

#include <windows.h>

#include <vector>

#include "gdi/device_context.h"
#include "text/layout.h"

namespace vp::impl {

struct TextRunOptions {
    const RECT* m_clip = nullptr;  // ETO_CLIPPED: nothing outside it
    bool m_fillCell = false;       // OPAQUE mode: the cell in the background colour first
    // Characters (indexes into the run) underlined on their own: the
    // mnemonic of a DrawTextA prefix.
    std::vector<size_t> m_underlinedChars;
};

// (x, y) is the reference point that align (TA_*) names.
void PaintTextRun(DeviceContext& dc, const Font& font, int x, int y, UINT align, const std::vector<LaidChar>& chars,
                  const TextRunOptions& options);

}  // namespace vp::impl
