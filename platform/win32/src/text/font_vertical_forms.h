// A face's vertical writing forms: the glyphs that its OpenType vert and
// vrt2 substitutions put in place of the characters that stand upright in
// vertical text (the long vowel mark, brackets, the wave dash, small kana).
#pragma once

#include <map>

struct FT_FaceRec_;
struct hb_font_t;

namespace vp::impl {

class VerticalForms {
public:
    // Reads the face's substitution tables through HarfBuzz; the face must
    // outlive this.
    explicit VerticalForms(FT_FaceRec_* face);
    ~VerticalForms();
    VerticalForms(const VerticalForms&) = delete;
    VerticalForms& operator=(const VerticalForms&) = delete;

    // The vertical form of code, whose horizontal glyph is glyph; glyph
    // itself when the face has none.
    unsigned Glyph(char32_t code, unsigned glyph);

private:
    hb_font_t* m_font;
    std::map<char32_t, unsigned> m_glyphs;  // found so far
};

}  // namespace vp::impl
