#include "text/font_vertical_forms.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

namespace vp::impl {
namespace {

// Past this the cache starts over, as the face's glyph cache does.
constexpr size_t kMaxForms = 4096;

}  // namespace

VerticalForms::VerticalForms(FT_FaceRec_* face) {
    // HarfBuzz's own OpenType functions on the face's tables: they read no
    // glyph into FreeType's slot, which the face's caches rely on.
    hb_face_t* tables = hb_ft_face_create_referenced(face);
    m_font = hb_font_create(tables);
    hb_face_destroy(tables);
}

VerticalForms::~VerticalForms() { hb_font_destroy(m_font); }

unsigned VerticalForms::Glyph(char32_t code, unsigned glyph) {
    auto it = m_glyphs.find(code);
    if (it != m_glyphs.end()) {
        return it->second;
    }
    if (m_glyphs.size() >= kMaxForms) {
        m_glyphs.clear();
    }
    // One character at a time: the substitutions put one glyph for one,
    // whatever stands beside it.
    hb_buffer_t* buffer = hb_buffer_create();
    hb_buffer_add(buffer, code, 0);
    hb_buffer_set_content_type(buffer, HB_BUFFER_CONTENT_TYPE_UNICODE);
    hb_buffer_set_direction(buffer, HB_DIRECTION_TTB);
    hb_buffer_guess_segment_properties(buffer);
    hb_buffer_set_language(buffer, hb_language_from_string("ja", -1));
    const hb_feature_t features[] = {
        {HB_TAG('v', 'e', 'r', 't'), 1, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
        {HB_TAG('v', 'r', 't', '2'), 1, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
    };
    hb_shape(m_font, buffer, features, 2);
    unsigned count = 0;
    const hb_glyph_info_t* shaped = hb_buffer_get_glyph_infos(buffer, &count);
    unsigned form = count == 1 && shaped[0].codepoint != 0 ? shaped[0].codepoint : glyph;
    hb_buffer_destroy(buffer);
    m_glyphs.emplace(code, form);
    return form;
}

}  // namespace vp::impl
