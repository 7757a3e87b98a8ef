/*
 * Holds the rule for which bytes start a code page 932 pair, and string helpers built on bytes: a
 * bounded copy that steps by whole characters, and comparing and lowering of ASCII letters without
 * regard to locale.
 */
#include "text/encoding.h"


namespace vp::impl {

bool IsCp932LeadByte(unsigned char byte) {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

int CopyTextToBuffer(std::string_view text, char* buffer, int size) {
    if (!buffer || size <= 0) {
        return 0;
    }
    size_t limit = static_cast<size_t>(size - 1);
    size_t count = 0;
    while (count < text.size()) {
        size_t width = IsCp932LeadByte(static_cast<unsigned char>(text[count])) && count + 1 < text.size() ? 2 : 1;
        // With size 3 and the bytes 41 82 A0 the limit is 2: the pair would end at 3, so only the
        // "A" is copied.
        if (count + width > limit) {
            break;
        }
        count += width;
    }
    text.copy(buffer, count);
    buffer[count] = '\0';
    return static_cast<int>(count);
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
