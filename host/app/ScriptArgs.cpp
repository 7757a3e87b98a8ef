/*
 * Turns the words of script commands into numbers and key codes and checks how many there are. The
 * functions report bad input by returning false and do not throw; ParseInt and ParseNumber may
 * already have changed *value by then, as "12abc" stores 12 before it is refused.
 */
#include "ScriptArgs.h"

#include <charconv>
#include <cmath>

namespace {

struct KeyName {
    const char* name;
    UINT key;
};

const KeyName KEY_NAMES[] = {
    {"ESC", VK_ESCAPE}, {"RETURN", VK_RETURN}, {"DELETE", VK_DELETE}, {"LEFT", VK_LEFT},
    {"RIGHT", VK_RIGHT}, {"UP", VK_UP},        {"DOWN", VK_DOWN},     {"TAB", VK_TAB},
    {"SPACE", VK_SPACE}, {"HOME", VK_HOME},    {"END", VK_END},       {"BACK", VK_BACK},
};

}  // namespace

bool ParseInt(const std::string& text, int* value) {
    // from_chars ignores the locale and takes neither leading blanks nor a plus sign. Comparing
    // the end pointer refuses trailing text, and a number outside the range of int sets ec.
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

// The virtual key of a key name; letters are their upper-case codes, as
// Windows numbers them.
bool KeyFromName(const std::string& name, UINT* key) {
    // Names match in upper case only: "esc" is not found here and then fails the length test
    // below.
    for (const KeyName& entry : KEY_NAMES)
        if (name == entry.name) {
            *key = entry.key;
            return true;
        }
    if (name.size() != 1) return false;
    char c = name[0];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
        *key = static_cast<UINT>(c);
        return true;
    }
    return false;
}
