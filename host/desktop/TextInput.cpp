/*
 * Walks the text one UTF-8 sequence at a time and converts each on its own, so a character that
 * fails to convert loses only itself.
 */
#include "TextInput.h"

#include "common/Cp932.h"

namespace {

// The length of the UTF-8 sequence a lead byte starts; 0 for a byte that
// cannot start one.
size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 0;
}

}  // namespace

std::vector<UINT> Cp932CharCodes(const std::string& utf8) {
    std::vector<UINT> codes;
    for (size_t at = 0; at < utf8.size();) {
        size_t length = SequenceLength(static_cast<unsigned char>(utf8[at]));
        // A stray byte, or a sequence cut off by the end of the text, costs one byte and reading
        // resumes at the next.
        if (length == 0 || at + length > utf8.size()) {
            ++at;
            continue;
        }
        std::string cp932;
        if (Utf8ToCp932(utf8.substr(at, length), &cp932)) {
            if (cp932.size() == 1) {
                codes.push_back(static_cast<unsigned char>(cp932[0]));
            } else if (cp932.size() == 2) {
                // The bytes 0x82 0xA0 become the code 0x82A0.
                codes.push_back(static_cast<UINT>(static_cast<unsigned char>(cp932[0])) << 8 |
                                static_cast<unsigned char>(cp932[1]));
            }
        }
        at += length;
    }
    return codes;
}
