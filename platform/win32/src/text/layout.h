// Characters of a string with their glyphs and whole-pixel advances: what
// measuring and drawing share. Laying out loads advances, never bitmaps.
#pragma once

#include <vector>

#include "text/decode.h"
#include "text/font_object.h"

namespace vp::impl {

struct LaidChar {
    TextChar m_char;
    unsigned m_glyph = 0;
    // Along the baseline, pixels, the character extra included.
    int m_advance = 0;
    // A double-byte character of a vertical face: drawn standing up in the
    // face's vertical writing form, advancing by the em height.
    bool m_upright = false;
};

std::vector<LaidChar> LayOutText(const Font& font, const char* text, int length, int charExtra);

int TextWidth(const std::vector<LaidChar>& chars);

}  // namespace vp::impl
