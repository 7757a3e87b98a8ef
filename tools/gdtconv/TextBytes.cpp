/*
 * Finds the two-byte codes that a trip through UTF-8 changes, writes them as text, and puts them
 * back later. Cp932Differences makes the list, Cp932Entry and Cp932EntryOf put it into and pick it
 * out of a field shared by several texts, and RestoreCp932 parses it and applies it to a copy. The
 * caller's string is replaced only once the pairs, and then the whole text, are found to read the
 * same.
 */
#include "TextBytes.h"

#include "common/Cp932.h"
#include "model/TextCharacters.h"

#include <charconv>
#include <cstdio>
#include <vector>

namespace {

struct Difference {
    size_t offset = 0;
    unsigned code = 0;  // both bytes, lead first
};

int LengthAt(const std::string& text, size_t at) {
    return CharacterLengthAt(text.data(), static_cast<int>(at), static_cast<int>(text.size()));
}

bool ParseDifferences(const std::string& text, std::vector<Difference>* out) {
    const char* at = text.data();
    const char* end = at + text.size();
    while (at < end) {
        Difference difference;
        auto [colon, offsetError] = std::from_chars(at, end, difference.offset);
        if (offsetError != std::errc() || colon == end || *colon != ':') return false;
        auto [next, codeError] = std::from_chars(colon + 1, end, difference.code, 16);
        // The colon and exactly four hex digits make 5: in "3:ED95" the colon is at 1 and next at
        // 6.
        if (codeError != std::errc() || difference.code > 0xFFFF || next - colon != 5) return false;
        out->push_back(difference);
        at = next;
        // One space parts two pairs; one after the last pair is let through, and empty text gives
        // an empty list.
        if (at < end && *at++ != ' ') return false;
    }
    return true;
}

}  // namespace

std::string Cp932Differences(const std::string& cp932, const std::string& utf8) {
    std::string back;
    // A failed conversion gives "" too, so "" does not prove that the bytes survive.
    if (!Utf8ToCp932(utf8, &back) || back == cp932) return "";
    std::string out;
    // Each character converts to one character, so the two texts walk in step.
    for (size_t i = 0, j = 0; i < cp932.size() && j < back.size();) {
        int length = LengthAt(cp932, i), backLength = LengthAt(back, j);
        // The texts are out of step here, so the pairs found so far are dropped as well.
        if (length != backLength) return "";
        if (cp932.compare(i, static_cast<size_t>(length), back, j, static_cast<size_t>(length)) != 0 && length == 2) {
            char entry[32];
            std::snprintf(entry, sizeof entry, "%s%zu:%02X%02X", out.empty() ? "" : " ", i,
                          static_cast<unsigned char>(cp932[i]), static_cast<unsigned char>(cp932[i + 1]));
            out += entry;
        }
        i += static_cast<size_t>(length);
        j += static_cast<size_t>(backLength);
    }
    return out;
}

bool RestoreCp932(const std::string& differences, std::string* cp932) {
    std::vector<Difference> list;
    if (!ParseDifferences(differences, &list)) return false;
    std::string restored = *cp932;
    for (const Difference& difference : list) {
        if (difference.offset + 1 >= restored.size() || LengthAt(restored, difference.offset) != 2) return false;
        std::string code{static_cast<char>(difference.code >> 8), static_cast<char>(difference.code & 0xFF)};
        std::string meant, there;
        // Both codes must decode to the same character, so a pair whose place now holds another
        // one makes the whole restore fail.
        if (!Cp932ToUtf8Exact(code, &meant) || !Cp932ToUtf8Exact(restored.substr(difference.offset, 2), &there) ||
            meant != there)
            return false;
        restored.replace(difference.offset, 2, code);
    }
    // A character boundary the text no longer has would have been caught by
    // the length above only at the offset itself: read the whole text again.
    std::string before, after;
    if (!Cp932ToUtf8Exact(*cp932, &before) || !Cp932ToUtf8Exact(restored, &after) || before != after) return false;
    *cp932 = restored;
    return true;
}

std::string Cp932Entry(const std::string& fieldName, const std::string& differences) {
    return differences.empty() ? "" : fieldName + " " + differences;
}

std::string Cp932EntryOf(const std::string& field, const std::string& fieldName) {
    size_t start = 0;
    while (start < field.size()) {
        size_t end = field.find(';', start);
        if (end == std::string::npos) end = field.size();
        std::string entry = field.substr(start, end - start);
        // The space must follow the name directly, so "name" does not match an entry for "name2".
        // Asked for "text" in "name 3:ED95;text 0:FAB1", the second entry starts at 12 and
        // "0:FAB1" is returned.
        if (entry.size() > fieldName.size() && entry.compare(0, fieldName.size(), fieldName) == 0 &&
            entry[fieldName.size()] == ' ')
            return entry.substr(fieldName.size() + 1);
        start = end + 1;
    }
    return "";
}
