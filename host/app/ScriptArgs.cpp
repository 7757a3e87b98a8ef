/*
 * Turns the words of a script command into numbers, virtual keys and key chords. The parsers
 * accept a word only when all of it fits, and answer false otherwise, leaving the wording of the
 * error to the caller, except for ExpectArgs. KeyChordFromName strips the modifier prefixes and
 * leaves the remainder to KeyFromName, which uses ParseInt for function keys.
 */
#include "ScriptArgs.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include <strings.h>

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

const KeyName MODIFIER_NAMES[] = {{"ctrl+", VK_CONTROL}, {"shift+", VK_SHIFT}, {"alt+", VK_MENU}};

constexpr int FUNCTION_KEYS = 12;

}  // namespace

// from_chars takes no leading blank or plus sign and ignores the locale: "-5" passes, "+5" and "
// 5" fail, as does a value too large for int. *value may be changed even on failure, as "12abc"
// stores 12 first.
bool ParseInt(const std::string& text, int* value) {
    auto result = std::from_chars(text.data(), text.data() + text.size(), *value);
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

bool ParseNumber(const std::string& text, double* value) {
    auto result = std::from_chars(text.data(), text.data() + text.size(), *value);
    // from_chars itself accepts "inf" and "nan", so finiteness needs its own test.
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
    for (const KeyName& entry : KEY_NAMES)
        if (name == entry.name) {
            *key = entry.key;
            return true;
        }
    // F1 .. F12 follow each other from VK_F1.
    int function = 0;
    // A lone "F" is left to the letter case below. "F5" gives VK_F1 + 4; "F01" and "F13" are
    // refused.
    if (name.size() >= 2 && (name[0] == 'F' || name[0] == 'f') && ParseInt(name.substr(1), &function) &&
        name[1] != '0' && function >= 1 && function <= FUNCTION_KEYS) {
        *key = static_cast<UINT>(VK_F1 + function - 1);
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

bool KeyChordFromName(const std::string& name, KeyChord* chord) {
    chord->modifiers.clear();
    size_t at = 0;
    // Another pass runs as long as one found a prefix, since the table order need not match the
    // text: "shift+ctrl+Z" takes shift in the first pass and ctrl in the second.
    for (bool more = true; more;) {
        more = false;
        for (const KeyName& modifier : MODIFIER_NAMES) {
            size_t length = std::strlen(modifier.name);
            if (strncasecmp(name.c_str() + at, modifier.name, length) != 0) continue;
            for (UINT held : chord->modifiers)
                if (held == modifier.key) return false;
            chord->modifiers.push_back(modifier.key);
            at += length;
            more = true;
        }
    }
    // With nothing after the prefixes, as in "ctrl+", the empty name is refused.
    return KeyFromName(name.substr(at), &chord->key);
}
