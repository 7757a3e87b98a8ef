// The table of every one- and two-byte code of code page 932 as a converter
// sees it, one line a code: the code, its UTF-8 (or "bad") and the code that
// UTF-8 converts back to (or "none"), all in upper-case hex. Two tables, ours
// and the system's, compare line by line.
#pragma once

#include <cstdio>
#include <optional>
#include <string>

namespace cp932table {

inline std::string Hex(const std::string& bytes) {
    std::string text;
    char digits[3];
    for (unsigned char byte : bytes) {
        std::snprintf(digits, sizeof digits, "%02X", byte);
        text += digits;
    }
    return text;
}

// toUtf8(cp932) and fromUtf8(utf8) answer std::nullopt where they refuse.
template <class ToUtf8, class FromUtf8>
void Write(std::FILE* file, ToUtf8 toUtf8, FromUtf8 fromUtf8) {
    auto line = [&](const std::string& code) {
        std::optional<std::string> utf8 = toUtf8(code);
        std::optional<std::string> back = utf8 ? fromUtf8(*utf8) : std::nullopt;
        std::fprintf(file, "%s %s %s\n", Hex(code).c_str(), utf8 ? Hex(*utf8).c_str() : "bad",
                     back ? Hex(*back).c_str() : "none");
    };
    for (int byte = 0; byte <= 0xFF; ++byte) line(std::string(1, static_cast<char>(byte)));
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        if (lead == 0xA0) lead = 0xE0;
        for (int trail = 0; trail <= 0xFF; ++trail) line({static_cast<char>(lead), static_cast<char>(trail)});
    }
}

}  // namespace cp932table
