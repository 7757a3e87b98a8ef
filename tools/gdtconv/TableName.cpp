#include "TableName.h"

#include <algorithm>
#include <cctype>
#include <strings.h>

namespace {

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

}  // namespace

bool WantsPlainTableNames(const std::string& driver) { return driver == "GPKG" || driver == "SQLite"; }

std::string PlainTableName(const std::string& name, std::set<std::string>& taken) {
    std::string plain;
    plain.reserve(name.size());
    for (unsigned char c : name) {
        bool kept = c >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        plain += kept ? static_cast<char>(c) : '_';
    }
    bool reserved = strncasecmp(plain.c_str(), "gpkg", 4) == 0 || strncasecmp(plain.c_str(), "sqlite", 6) == 0;
    if (plain.empty() || (plain[0] >= '0' && plain[0] <= '9') || reserved) plain = "layer_" + plain;
    std::string unique = plain;
    for (int n = 2; taken.count(Lower(unique)); ++n) unique = plain + "_" + std::to_string(n);
    taken.insert(Lower(unique));
    return unique;
}
