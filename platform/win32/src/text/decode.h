// Code page 932 text as the characters glyphs are drawn for.
#pragma once

#include <vector>

namespace vp::impl {

struct TextChar {
    int m_offset = 0;  // first byte in the text
    int m_length = 1;  // 1 or 2 bytes
    // Unicode; 0 when the bytes are no character (the face's default glyph).
    char32_t m_code = 0;
};

// Reads exactly length bytes: a lead byte starts a double-byte character,
// except as the last byte, where it is a character of its own.
std::vector<TextChar> DecodeCp932(const char* text, int length);

}  // namespace vp::impl
