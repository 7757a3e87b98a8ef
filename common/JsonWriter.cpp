/*
 * Builds indented JSON text in one string, front to back. Every value first goes through
 * BeforeValue, which adds the comma and line break it needs, unless Key has already done so.
 * m_hasMember works as a stack with one flag per open container, so each End needs its matching
 * Begin, and in an object a Key must come before each value. JsonQuote escapes both names and
 * strings.
 */
#include "common/JsonWriter.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace {

// Length of the UTF-8 sequence starting at s[i], 0 when it is not valid.
size_t Utf8SequenceLength(const std::string& s, size_t i) {
    unsigned char lead = static_cast<unsigned char>(s[i]);
    // The high bits of the first byte give the length: 0xE3 is 1110 0011, so three bytes. A stray
    // continuation byte such as 0x80 matches no case and gives 0.
    size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + length > s.size()) return 0;
    for (size_t k = 1; k < length; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 0;
    if (length == 2 && lead < 0xC2) return 0;  // overlong
    return length;
}

}  // namespace

std::string JsonQuote(const std::string& utf8) {
    std::string out = "\"";
    for (size_t i = 0; i < utf8.size();) {
        unsigned char c = static_cast<unsigned char>(utf8[i]);
        size_t length = Utf8SequenceLength(utf8, i);
        if (length == 0) {
            // Only one byte is skipped, so a good character straight after a broken one is kept.
            out += "\\ufffd";
            ++i;
            continue;
        }
        if (length > 1) {
            out.append(utf8, i, length);
            i += length;
            continue;
        }
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            default:
                if (c < 0x20) {
                    char escape[8];
                    std::snprintf(escape, sizeof escape, "\\u%04x", c);
                    out += escape;
                } else {
                    out += static_cast<char>(c);
                }
        }
        ++i;
    }
    out += "\"";
    return out;
}

void JsonWriter::Indent() {
    m_text += '\n';
    m_text.append(m_hasMember.size() * 2, ' ');
}

void JsonWriter::BeforeValue() {
    // Key has already written the comma, the line break and the name, so the value follows on the
    // same line.
    if (m_afterKey) {
        m_afterKey = false;
        return;
    }
    if (m_hasMember.empty()) return;
    if (m_hasMember.back()) m_text += ',';
    m_hasMember.back() = true;
    Indent();
}

void JsonWriter::Key(const std::string& name) {
    if (!m_hasMember.empty() && m_hasMember.back()) m_text += ',';
    if (!m_hasMember.empty()) m_hasMember.back() = true;
    Indent();
    m_text += JsonQuote(name);
    m_text += ": ";
    m_afterKey = true;
}

void JsonWriter::BeginObject() {
    BeforeValue();
    m_text += '{';
    m_hasMember.push_back(false);
}

void JsonWriter::EndObject() {
    bool had = m_hasMember.back();
    m_hasMember.pop_back();
    // The flag is popped first, so the brace lines up with the line that opened the object; an
    // empty object stays {} on one line.
    if (had) Indent();
    m_text += '}';
    if (m_hasMember.empty()) m_text += '\n';
}

void JsonWriter::BeginArray() {
    BeforeValue();
    m_text += '[';
    m_hasMember.push_back(false);
}

void JsonWriter::EndArray() {
    bool had = m_hasMember.back();
    m_hasMember.pop_back();
    if (had) Indent();
    m_text += ']';
}

void JsonWriter::String(const std::string& utf8) {
    BeforeValue();
    m_text += JsonQuote(utf8);
}

void JsonWriter::Number(double value) {
    BeforeValue();
    if (!std::isfinite(value)) {
        m_text += "null";
        return;
    }
    char buffer[64];
    // to_chars gives the shortest digits that read back as the same double, with a point in any
    // locale: 0.1 is written as 0.1.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    m_text.append(buffer, result.ptr);
}

void JsonWriter::Integer(long long value) {
    BeforeValue();
    m_text += std::to_string(value);
}

void JsonWriter::Bool(bool value) {
    BeforeValue();
    m_text += value ? "true" : "false";
}

void JsonWriter::Null() {
    BeforeValue();
    m_text += "null";
}
