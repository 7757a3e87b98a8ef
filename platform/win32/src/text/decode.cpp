/*
 * Turns code page 932 bytes into Unicode characters that remember which bytes they came from.
 * DecodeCp932 walks the text character by character, takes ASCII as it is and sends the rest
 * through DecodeOne. That function uses one iconv converter, opened on first use and kept.
 */
#include "text/decode.h"

#include <iconv.h>

#include <cstring>

#include "text/encoding.h"

namespace vp::impl {
namespace {

// One character at a time, so a bad sequence costs only itself.
char32_t DecodeOne(const char* bytes, int length) {
    static iconv_t g_converter = iconv_open("UTF-32LE", "CP932");
    if (g_converter == reinterpret_cast<iconv_t>(-1)) {
        return 0;
    }
    char input[2];
    std::memcpy(input, bytes, static_cast<size_t>(length));
    unsigned char output[8] = {};
    char* in = input;
    size_t inLeft = static_cast<size_t>(length);
    char* out = reinterpret_cast<char*>(output);
    size_t outLeft = sizeof output;
    size_t done = iconv(g_converter, &in, &inLeft, &out, &outLeft);
    iconv(g_converter, nullptr, nullptr, nullptr, nullptr);
    // Success means all input was consumed and exactly one 4-byte code came out, so a lone lead
    // byte or an unmapped pair gives 0.
    if (done == static_cast<size_t>(-1) || inLeft != 0 || outLeft != sizeof output - 4) {
        return 0;
    }
    return static_cast<char32_t>(output[0] | output[1] << 8 | output[2] << 16 | output[3] << 24);
}

}  // namespace

std::vector<TextChar> DecodeCp932(const char* text, int length) {
    std::vector<TextChar> chars;
    if (!text || length <= 0) {
        return chars;
    }
    chars.reserve(static_cast<size_t>(length));
    int offset = 0;
    while (offset < length) {
        auto byte = static_cast<unsigned char>(text[offset]);
        TextChar c;
        c.m_offset = offset;
        // The bytes 41 82 A0 give offset 0 with length 1, then offset 1 with length 2 and code
        // U+3042.
        c.m_length = IsCp932LeadByte(byte) && offset + 1 < length ? 2 : 1;
        c.m_code = byte < 0x80 ? byte : DecodeOne(text + offset, c.m_length);
        chars.push_back(c);
        offset += c.m_length;
    }
    return chars;
}

}  // namespace vp::impl
