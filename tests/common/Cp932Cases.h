// The cases of common/Cp932 that must hold wherever it is built: the Linux
// test and the program run under Wine both go through this table. Literals are
// byte escapes, so that the table means the same under every execution charset.
#pragma once

#include "common/Cp932.h"
#include "Cp932Table.h"

#include <cstddef>
#include <string>
#include <vector>

namespace cp932cases {

constexpr const char REPLACEMENT[] = "\xEF\xBF\xBD";

// Code page 932 into UTF-8, bad bytes replaced one by one; exact says whether
// the strict conversion accepts the text.
struct ToUtf8Case {
    std::string cp932, utf8;
    bool exact;
};
inline const ToUtf8Case TO_UTF8_CASES[] = {
    {"abc", "abc", true},
    {std::string("a\0b", 3), std::string("a\0b", 3), true},
    {"\x93\x8C\x8B\x9E", "\xE6\x9D\xB1\xE4\xBA\xAC", true},  // two-byte characters
    {"\xB1\xDF", "\xEF\xBD\xB1\xEF\xBE\x9F", true},          // half-width kana
    {"\x81\x5F", "\xEF\xBC\xBC", true},                      // the full-width backslash
    {"\x87\x40", "\xE2\x91\xA0", true},                      // NEC row 13
    {"\xFA\x40", "\xE2\x85\xB0", true},                      // IBM extension
    {"\xED\x40", "\xE7\xBA\x8A", true},                      // NEC-selected IBM extension
    {"a\x81", std::string("a") + REPLACEMENT, false},         // cut short at the end
    {"\x81\x20z", std::string(REPLACEMENT) + " z", false},     // a trail byte out of range
    {"\x81\x7F", std::string(REPLACEMENT) + "\x7F", false},    // 0x7F is never a trail byte
    {"\x85\x40x", std::string(REPLACEMENT) + "@x", false},     // a row code page 932 leaves empty
    {"\x82\xF2", std::string(REPLACEMENT) + REPLACEMENT, false},  // an empty cell of a used row
};

// UTF-8 into code page 932: strictly, and with "?" for what cannot be converted.
struct FromUtf8Case {
    std::string utf8;
    bool exact;
    std::string replaced;  // what the replacing conversion gives
    int count;             // and how many it replaced
};
inline const FromUtf8Case FROM_UTF8_CASES[] = {
    {"abc", true, "abc", 0},
    {"\xE6\x9D\xB1\xE4\xBA\xAC", true, "\x93\x8C\x8B\x9E", 0},
    {"\xEF\xBD\xB1", true, "\xB1", 0},
    {"a\xF0\x9F\x98\x80z", false, "a?z", 1},                // an emoji: one character, one mark
    {"\xED\x95\x9C\xEA\xB8\x80!", false, "?" "?!", 2},          // Hangul
    {"x\xFFy\xC3", false, "x?y?", 2},                       // bytes that are no UTF-8, one cut short
    {"\xE2\x85\xB0", true, "\xFA\x40", 0},                  // a dual code goes to the IBM row
};

// A fixed buffer holds whole characters only.
struct CopyCase {
    std::string text;
    size_t size;
    std::string copied;
};
inline const CopyCase COPY_CASES[] = {
    {"abc", 0, ""},
    {"abc", 1, ""},
    {"abc", 3, "ab"},
    {"abc", 10, "abc"},
    {"a\x93\x8C", 3, "a"},        // the two-byte character does not fit
    {"a\x93\x8C", 4, "a\x93\x8C"},
    {"\xB1\xB2", 2, "\xB1"},      // half-width kana are one byte each
    {"a\x93", 10, "a\x93"},       // a lone lead byte at the end is copied as it is
};

// Each check answers what went wrong, one line a fault; nothing when it holds.
using Faults = std::vector<std::string>;

inline Faults CheckToUtf8() {
    Faults faults;
    for (const ToUtf8Case& c : TO_UTF8_CASES) {
        std::string replaced = Cp932ToUtf8(c.cp932);
        if (replaced != c.utf8)
            faults.push_back(cp932table::Hex(c.cp932) + ": " + cp932table::Hex(replaced) + ", not " +
                             cp932table::Hex(c.utf8));
        std::string exact = "unchanged";
        bool accepted = Cp932ToUtf8Exact(c.cp932, &exact);
        if (accepted != c.exact || (accepted && exact != c.utf8))
            faults.push_back(cp932table::Hex(c.cp932) + ": exactly " + (accepted ? cp932table::Hex(exact) : "refused"));
    }
    return faults;
}

inline Faults CheckFromUtf8() {
    Faults faults;
    for (const FromUtf8Case& c : FROM_UTF8_CASES) {
        std::string exact;
        bool accepted = Utf8ToCp932(c.utf8, &exact);
        if (accepted != c.exact || (accepted && exact != c.replaced))
            faults.push_back(cp932table::Hex(c.utf8) + ": exactly " + (accepted ? cp932table::Hex(exact) : "refused"));
        std::string replaced;
        int count = Utf8ToCp932Replacing(c.utf8, &replaced);
        if (count != c.count || replaced != c.replaced)
            faults.push_back(cp932table::Hex(c.utf8) + ": " + cp932table::Hex(replaced) + " with " +
                             std::to_string(count) + " replaced, not " + cp932table::Hex(c.replaced) + " with " +
                             std::to_string(c.count));
    }
    return faults;
}

inline Faults CheckCopy() {
    Faults faults;
    for (const CopyCase& c : COPY_CASES) {
        char buffer[16];
        std::string(sizeof buffer, '#').copy(buffer, sizeof buffer);
        size_t count = CopyCp932Text(c.text, buffer, c.size);
        std::string copied = c.size ? std::string(buffer) : "";
        bool untouched = c.size > 0 || buffer[0] == '#';
        if (count != c.copied.size() || copied != c.copied || !untouched)
            faults.push_back(cp932table::Hex(c.text) + " into " + std::to_string(c.size) + ": " +
                             cp932table::Hex(copied) + ", " + std::to_string(count) + " bytes");
    }
    return faults;
}

// Every code the strict conversion accepts comes back: as itself, or, for
// the codes that share a character (the NEC and IBM rows), as a code of that
// same character. A lead byte alone is never a character.
inline Faults CheckRoundTrips() {
    Faults faults;
    auto roundTrip = [&](const std::string& code) {
        std::string utf8;
        if (!Cp932ToUtf8Exact(code, &utf8)) return;
        std::string back, again;
        if (!Utf8ToCp932(utf8, &back)) {
            faults.push_back(cp932table::Hex(code) + ": " + cp932table::Hex(utf8) + " does not come back");
        } else if (back != code && (!Cp932ToUtf8Exact(back, &again) || again != utf8)) {
            faults.push_back(cp932table::Hex(code) + ": comes back as " + cp932table::Hex(back));
        }
    };
    for (int byte = 0; byte <= 0xFF; ++byte) {
        std::string code(1, static_cast<char>(byte)), utf8;
        if (IsCp932LeadByte(static_cast<unsigned char>(byte)) && Cp932ToUtf8Exact(code, &utf8))
            faults.push_back(cp932table::Hex(code) + ": a lead byte alone is accepted");
        roundTrip(code);
    }
    for (int lead = 0; lead <= 0xFF; ++lead) {
        if (!IsCp932LeadByte(static_cast<unsigned char>(lead))) continue;
        for (int trail = 0; trail <= 0xFF; ++trail) roundTrip({static_cast<char>(lead), static_cast<char>(trail)});
    }
    return faults;
}

}  // namespace cp932cases
