/*
 * Converts between code page 932 and UTF-8 with one iconv loop, Convert, behind all three public
 * functions. Cp932ToUtf8 is lenient and marks bad bytes. The other two are strict and return
 * false, leaving in the output what was converted before the bad sequence.
 */
#include "common/Cp932.h"

#include <iconv.h>

#include <cerrno>

namespace {

constexpr char REPLACEMENT_UTF8[] = "\xEF\xBF\xBD";

// Converts in chunks; on a bad sequence either substitutes and skips one
// byte (lenient) or gives up.
bool Convert(const char* to, const char* from, const std::string& input, std::string* output, bool lenient) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return false;
    output->clear();
    char* in = const_cast<char*>(input.data());
    size_t inLeft = input.size();
    char buffer[1024];
    bool ok = true;
    while (inLeft > 0) {
        char* out = buffer;
        size_t outLeft = sizeof buffer;
        size_t done = iconv(cd, &in, &inLeft, &out, &outLeft);
        output->append(buffer, static_cast<size_t>(out - buffer));
        if (done != static_cast<size_t>(-1)) continue;
        // Only the buffer is full: iconv has moved in and inLeft on, so the next pass carries on
        // from there.
        if (errno == E2BIG) continue;
        if (!lenient) {
            ok = false;
            break;
        }
        // The mark is UTF-8, so lenient only suits a UTF-8 target. A lone lead byte at the end of
        // the input also lands here.
        output->append(REPLACEMENT_UTF8);
        ++in;
        --inLeft;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    iconv_close(cd);
    return ok;
}

}  // namespace

std::string Cp932ToUtf8(const std::string& cp932) {
    std::string utf8;
    Convert("UTF-8", "CP932", cp932, &utf8, true);
    return utf8;
}

bool Cp932ToUtf8Exact(const std::string& cp932, std::string* utf8) {
    return Convert("UTF-8", "CP932", cp932, utf8, false);
}

bool Utf8ToCp932(const std::string& utf8, std::string* cp932) { return Convert("CP932", "UTF-8", utf8, cp932, false); }
