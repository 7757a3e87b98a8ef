/*
 * Forwards code page 932 questions and copies to the shared helpers, and compares or lowers names
 * by folding only A to Z, independent of the locale.
 */
#include "text/encoding.h"

#include "common/Cp932.h"


namespace vp::impl {

bool IsCp932LeadByte(unsigned char byte) { return ::IsCp932LeadByte(byte); }

int CopyTextToBuffer(std::string_view text, char* buffer, int size) {
    // Sizes of zero or less are caught before the cast, which would turn a negative one into a
    // huge size_t.
    return size <= 0 ? 0 : static_cast<int>(CopyCp932Text(text, buffer, static_cast<size_t>(size)));
}

static char LowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (LowerAscii(a[i]) != LowerAscii(b[i])) {
            return false;
        }
    }
    return true;
}

std::string ToLowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        c = LowerAscii(c);
    }
    return out;
}

}  // namespace vp::impl
