#include "ScriptArgs.h"

#include <charconv>
#include <cmath>

bool ParseInt(const std::string& text, int* value) {
    auto result = std::from_chars(text.data(), text.data() + text.size(), *value);
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

bool ParseNumber(const std::string& text, double* value) {
    auto result = std::from_chars(text.data(), text.data() + text.size(), *value);
    return result.ec == std::errc() && result.ptr == text.data() + text.size() && std::isfinite(*value);
}

bool ExpectArgs(const ScriptCommand& command, size_t count, const char* usage, std::string* error) {
    if (command.args.size() == count) return true;
    *error = std::string(command.args.size() < count ? "missing" : "extra") + " argument; usage: " + usage;
    return false;
}
