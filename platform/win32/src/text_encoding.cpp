/*
 * Converts CP932 bytes to UTF-8 through iconv, and copies and compares byte strings. The bounded
 * copy relies on the lead-byte test to keep two-byte characters whole when it has to cut. Case
 * folding touches only A to Z, so it does not depend on the locale.
 */
#include "text_encoding.h"

#include <iconv.h>

#include <cerrno>

namespace vp::impl {

std::string Cp932ToUtf8(std::string_view text) {
    iconv_t converter = iconv_open("UTF-8", "CP932");
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        // Without a converter the bytes are returned unconverted.
        return std::string(text);
    }
    std::string out;
    char chunk[256];
    char* in = const_cast<char*>(text.data());
    size_t inLeft = text.size();
    while (inLeft > 0) {
        char* outPtr = chunk;
        size_t outLeft = sizeof chunk;
        size_t done = iconv(converter, &in, &inLeft, &outPtr, &outLeft);
        out.append(chunk, outPtr - chunk);
        if (done == static_cast<size_t>(-1)) {
            if (errno == E2BIG) {
                // Only the chunk is full: iconv has already moved in and inLeft past what it
                // converted, so the next pass resumes there.
                continue;
            }
            // An invalid or truncated sequence: show it and go on.
            out.push_back('?');
            // Skipping one byte guarantees progress, so bad input cannot stall the loop.
            ++in;
            --inLeft;
        }
    }
    iconv_close(converter);
    return out;
}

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
        // A lead byte at the very end counts as one byte, which keeps the count within the text.
        // With size 3, 'A' followed by a two-byte character copies just 'A', since 1 + 2 exceeds
        // the limit of 2.
        size_t width = IsCp932LeadByte(static_cast<unsigned char>(text[count])) && count + 1 < text.size() ? 2 : 1;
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
