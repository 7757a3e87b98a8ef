// A small JSON writer for the host's report: objects, arrays, strings
// (UTF-8 in, escaped out), numbers, booleans and null.
#pragma once

#include <string>
#include <vector>

class JsonWriter {
public:
    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    // Inside an object: the name of the next value.
    void Key(const std::string& name);

    void String(const std::string& utf8);
    void Number(double value);  // non-finite values are written as null
    void Integer(long long value);
    void Bool(bool value);
    void Null();

    const std::string& Text() const { return m_text; }

private:
    void BeforeValue();
    void Indent();

    std::string m_text;
    // One entry per open container: whether it has a member yet.
    std::vector<bool> m_hasMember;
    bool m_afterKey = false;
};

// The text as a JSON string literal, quotes included. Invalid UTF-8 becomes
// U+FFFD.
std::string JsonQuote(const std::string& utf8);
