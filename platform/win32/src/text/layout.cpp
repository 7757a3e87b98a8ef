/*
 * Decodes code page 932 text into glyphs with pixel advances, and sums those advances into a
 * width.
 */
#include "text/layout.h"

#include "common/Saturate.h"

namespace vp::impl {

std::vector<LaidChar> LayOutText(const Font& font, const char* text, int length, int charExtra) {
    std::vector<TextChar> decoded = DecodeCp932(text, length);
    std::vector<LaidChar> chars;
    std::shared_ptr<FaceInstance> face = font.Face(0);
    if (!face) {
        return chars;
    }
    chars.reserve(decoded.size());
    for (const TextChar& c : decoded) {
        LaidChar laid;
        laid.m_char = c;
        // Single-byte characters stay turned even in a vertical face.
        laid.m_upright = font.Vertical() && c.m_length == 2;
        // What stands upright takes the face's vertical writing form; the
        // rest turns with the text as it is.
        laid.m_glyph = !c.m_code       ? 0
                       : laid.m_upright ? face->VerticalGlyphIndex(c.m_code)
                                        : face->GlyphIndex(c.m_code);
        // Advances come in 64ths of a pixel and round to the nearest: 672 is 10.5 pixels and gives
        // 11.
        int advance = laid.m_upright ? font.Metrics().m_em : static_cast<int>((face->Advance(laid.m_glyph).m_x + 32) >> 6);
        laid.m_advance = SaturateInt(static_cast<long long>(advance) + charExtra);
        chars.push_back(laid);
    }
    return chars;
}

// Sums in 64 bits and saturates once at the end, so negative advances still count after a large
// partial sum.
int TextWidth(const std::vector<LaidChar>& chars) {
    long long width = 0;
    for (const LaidChar& c : chars) {
        width += c.m_advance;
    }
    return SaturateInt(width);
}

}  // namespace vp::impl
