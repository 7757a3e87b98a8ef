#include "TableName.h"

#include <algorithm>
#include <cctype>
#include <strings.h>

namespace {

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

bool IsAsciiNameCharacter(char32_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// The characters beyond ASCII that XML has always taken in a name:
// hiragana, katakana and the unified ideographs as XML first listed them.
// Ⅰ, ⅰ and the compatibility ideographs (﨑) came later and expat refuses
// them.
bool IsXmlLetter(char32_t c) {
    return (c >= 0x3041 && c <= 0x3094) || (c >= 0x30A1 && c <= 0x30FA) || (c >= 0x4E00 && c <= 0x9FA5) || c == 0x3007;
}

// The marks that XML takes in a name beside the letters (々, ゝ, ー).
bool IsXmlExtender(char32_t c) {
    return c == 0x3005 || (c >= 0x3031 && c <= 0x3035) || (c >= 0x309D && c <= 0x309E) || (c >= 0x30FC && c <= 0x30FE);
}

// The character that begins at text[at] and its length in bytes; a byte
// that begins no UTF-8 character is a character of its own.
char32_t NextCharacter(const std::string& text, size_t at, size_t* length) {
    unsigned char lead = static_cast<unsigned char>(text[at]);
    size_t count = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    if (at + count > text.size()) count = 1;
    char32_t c = count == 1 ? lead : lead & (0x7F >> count);
    for (size_t i = 1; i < count; ++i) c = c << 6 | (static_cast<unsigned char>(text[at + i]) & 0x3F);
    *length = count;
    return c;
}

}  // namespace

TableNameRule TableNameRuleOf(const std::string& driver) {
    if (driver == "GPKG" || driver == "SQLite") return TABLE_NAMES_SQL;
    if (driver == "GML") return TABLE_NAMES_XML;
    return TABLE_NAMES_FREE;
}

std::string PlainTableName(const std::string& name, TableNameRule rule, std::set<std::string>& taken) {
    std::string plain;
    plain.reserve(name.size());
    for (size_t at = 0, length = 1; at < name.size(); at += length) {
        char32_t c = NextCharacter(name, at, &length);
        bool kept = IsAsciiNameCharacter(c) ||
                    (c >= 0x80 && (rule != TABLE_NAMES_XML || IsXmlLetter(c) || IsXmlExtender(c)));
        plain += kept ? name.substr(at, length) : "_";
    }
    bool reserved = rule == TABLE_NAMES_SQL &&
                    (strncasecmp(plain.c_str(), "gpkg", 4) == 0 || strncasecmp(plain.c_str(), "sqlite", 6) == 0);
    if (plain.empty() || (plain[0] >= '0' && plain[0] <= '9') || reserved) plain = "layer_" + plain;
    std::string unique = plain;
    for (int n = 2; taken.count(Lower(unique)); ++n) unique = plain + "_" + std::to_string(n);
    taken.insert(Lower(unique));
    return unique;
}
