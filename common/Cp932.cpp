#include "common/Cp932.h"

#ifdef _WIN32
// The system's own conversions: common/ stands below the platform layer.
#include <stringapiset.h>
#else
#include <iconv.h>

#include <cerrno>
#endif

namespace {

constexpr char REPLACEMENT_UTF8[] = "\xEF\xBF\xBD";

// How a conversion meets a sequence it cannot convert: give up, or put the
// replacement in its place and skip the sequence.
struct BadSequence {
    const char* replacement = nullptr;  // null: give up
    // Bytes skipped from the sequence's first byte: one byte of code page 932,
    // one character of UTF-8.
    size_t (*skip)(const char* at, size_t left) = nullptr;
    int* replaced = nullptr;  // counts the replacements, when given
};

size_t SkipByte(const char*, size_t) { return 1; }

size_t SkipUtf8Character(const char* at, size_t left) {
    unsigned char lead = static_cast<unsigned char>(*at);
    size_t length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    size_t skip = 1;
    while (skip < length && skip < left && (static_cast<unsigned char>(at[skip]) & 0xC0) == 0x80) ++skip;
    return skip;
}

#ifdef _WIN32
UINT CodePageOf(const char* name) { return std::string_view(name) == "UTF-8" ? CP_UTF8 : 932; }

// The bytes of the character that starts at `at` in the given code page.
size_t CharacterLength(UINT codePage, const char* at, size_t left) {
    if (codePage == CP_UTF8) return SkipUtf8Character(at, left);
    return IsCp932LeadByte(static_cast<unsigned char>(*at)) && left > 1 ? 2 : 1;
}

// One character through UTF-16, refusing what the target has no exact form for.
bool ConvertCharacter(UINT from, UINT to, const char* at, size_t length, std::string* output) {
    wchar_t wide[2];
    int units = MultiByteToWideChar(from, MB_ERR_INVALID_CHARS, at, static_cast<int>(length), wide, 2);
    if (units <= 0) return false;
    char bytes[8];
    BOOL usedDefault = FALSE;
    int count = WideCharToMultiByte(to, to == CP_UTF8 ? WC_ERR_INVALID_CHARS : WC_NO_BEST_FIT_CHARS, wide, units,
                                    bytes, sizeof bytes, nullptr, to == CP_UTF8 ? nullptr : &usedDefault);
    if (count <= 0 || usedDefault) return false;
    output->append(bytes, static_cast<size_t>(count));
    return true;
}

// Converts character by character, meeting bad sequences as `bad` says.
bool Convert(const char* to, const char* from, const std::string& input, std::string* output, BadSequence bad) {
    UINT toPage = CodePageOf(to);
    UINT fromPage = CodePageOf(from);
    output->clear();
    const char* in = input.data();
    size_t inLeft = input.size();
    while (inLeft > 0) {
        size_t length = CharacterLength(fromPage, in, inLeft);
        if (ConvertCharacter(fromPage, toPage, in, length, output)) {
            in += length;
            inLeft -= length;
            continue;
        }
        if (!bad.replacement) return false;
        output->append(bad.replacement);
        if (bad.replaced) ++*bad.replaced;
        size_t skip = bad.skip(in, inLeft);
        in += skip;
        inLeft -= skip;
    }
    return true;
}
#else
// Converts in chunks, meeting bad sequences as `bad` says.
bool Convert(const char* to, const char* from, const std::string& input, std::string* output, BadSequence bad) {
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
        if (errno == E2BIG) continue;
        if (!bad.replacement) {
            ok = false;
            break;
        }
        output->append(bad.replacement);
        if (bad.replaced) ++*bad.replaced;
        size_t skip = bad.skip(in, inLeft);
        in += skip;
        inLeft -= skip;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    iconv_close(cd);
    return ok;
}

#endif

}  // namespace

std::string Cp932ToUtf8(const std::string& cp932) {
    std::string utf8;
    Convert("UTF-8", "CP932", cp932, &utf8, BadSequence{REPLACEMENT_UTF8, SkipByte});
    return utf8;
}

bool Cp932ToUtf8Exact(const std::string& cp932, std::string* utf8) {
    return Convert("UTF-8", "CP932", cp932, utf8, BadSequence{});
}

bool Utf8ToCp932(const std::string& utf8, std::string* cp932) {
    return Convert("CP932", "UTF-8", utf8, cp932, BadSequence{});
}

int Utf8ToCp932Replacing(const std::string& utf8, std::string* cp932) {
    int replaced = 0;
    Convert("CP932", "UTF-8", utf8, cp932, BadSequence{"?", SkipUtf8Character, &replaced});
    return replaced;
}

bool IsCp932LeadByte(unsigned char byte) { return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC); }

size_t CopyCp932Text(std::string_view text, char* buffer, size_t size) {
    if (!buffer || size == 0) {
        return 0;
    }
    size_t limit = size - 1;
    size_t count = 0;
    while (count < text.size()) {
        size_t width = IsCp932LeadByte(static_cast<unsigned char>(text[count])) && count + 1 < text.size() ? 2 : 1;
        if (count + width > limit) {
            break;
        }
        count += width;
    }
    text.copy(buffer, count);
    buffer[count] = '\0';
    return count;
}

size_t Cp932FileNameStart(std::string_view path) {
    size_t start = 0;
    for (size_t i = 0; i < path.size(); ++i) {
        if (IsCp932LeadByte(static_cast<unsigned char>(path[i])) && i + 1 < path.size()) {
            ++i;
        } else if (path[i] == '\\' || path[i] == '/') {
            start = i + 1;
        }
    }
    return start;
}
