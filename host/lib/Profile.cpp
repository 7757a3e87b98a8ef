#include "Profile.h"

#include "ProfileFile.h"

#include <cstdio>
#include <cstring>

namespace {

// A stray CR at either end is line-end residue, not part of a key or value.
std::string Trim(const std::string& text) {
    // Also strips spaces and tabs. All three bytes lie below 0x40, where second bytes of code page
    // 932 characters begin, so no character is cut in half.
    size_t begin = text.find_first_not_of(" \t\r");
    // Text of blanks alone must leave here, since substr throws when it starts at npos.
    if (begin == std::string::npos) return "";
    size_t end = text.find_last_not_of(" \t\r");
    return text.substr(begin, end - begin + 1);
}

// A value with line breaks (or any entry "key=value" would not give back)
// goes on one line as "=key=value", its CR, LF and '%' written %0D, %0A and
// %25, nothing trimmed. Such a line was no entry before (an empty key), so
// no value stored in the plain form reads differently now.
std::string Escape(const std::string& value) {
    std::string out;
    for (char c : value) {
        if (c == '\r')
            out += "%0D";
        else if (c == '\n')
            out += "%0A";
        else if (c == '%')
            out += "%25";
        else
            out += c;
    }
    return out;
}

// Whether "key=value" is read back as this key and value: no line break,
// no blank at either end of the value (reading trims them), and a key that
// does not start as a comment, a header or an escaped entry does.
bool ReadsBackPlain(const std::string& key, const std::string& value) {
    return value.find_first_of("\r\n") == std::string::npos && Trim(value) == value &&
           (key.empty() || std::string("[;#=").find(key[0]) == std::string::npos);
}

bool Unescape(const std::string& text, std::string* value) {
    value->clear();
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            *value += text[i];
            continue;
        }
        std::string code = text.substr(i + 1, 2);
        if (code == "0D")
            *value += '\r';
        else if (code == "0A")
            *value += '\n';
        else if (code == "25")
            *value += '%';
        else
            return false;
        i += 2;
    }
    return true;
}

}  // namespace

bool Profile::Load(const std::string& path, const std::string& section, std::string* error) {
    m_path = path;
    m_section = section;
    m_sections.clear();
    m_unread.clear();
    std::string text;
    bool missing = false;
    std::string why;
    if (!ReadProfileFile(path, &text, &missing, &why)) {
        *error = "cannot read profile " + path + ": " + why;
        return false;
    }
    if (missing) return true;
    Parse(text);
    return true;
}

void Profile::Parse(const std::string& text) {
    m_sections.clear();
    m_sections.push_back(Section{});
    m_unread.clear();
    size_t start = 0;
    int lineNumber = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        // CR LF and LF lines alike; a run of CRs is what a CR LF file becomes
        // when its line ends are converted once more.
        while (!line.empty() && line.back() == '\r') line.pop_back();
        std::string why = ParseLine(line);
        if (!why.empty()) m_unread.push_back(std::to_string(lineNumber) + ": " + why);
    }
}

std::string Profile::ParseLine(const std::string& line) {
    std::string trimmed = Trim(line);
    // Comments and blank lines, and lines that cannot be read, are kept as
    // they were: written back, never read.
    Line kept;
    kept.raw = line;
    if (trimmed.empty() || trimmed[0] == ';' || trimmed[0] == '#') {
        m_sections.back().lines.push_back(kept);
        return "";
    }
    if (trimmed[0] == '[') {
        Section next;
        next.name = trimmed.size() >= 2 ? Trim(trimmed.substr(1, trimmed.size() - 2)) : "";
        // "[ ]" names no section either. The lines under such a header
        // belong to a section nobody can name: they are kept, not read.
        if (trimmed.back() != ']' || next.name.empty()) {
            next.name.clear();
            next.header = line;
            m_sections.push_back(next);
            return "section header without a name or closing ']'";
        }
        m_sections.push_back(next);
        return "";
    }
    std::string why = ParseEntry(line, trimmed);
    if (!why.empty()) m_sections.back().lines.push_back(kept);
    return why;
}

std::string Profile::ParseEntry(const std::string& line, const std::string& trimmed) {
    Line entry;
    entry.isEntry = true;
    if (trimmed[0] == '=') {
        // "=key=value": an entry the plain form would not give back.
        size_t equals = trimmed.find('=', 1);
        if (equals == std::string::npos) return "expected key=value";
        entry.key = Trim(trimmed.substr(1, equals - 1));
        if (!Unescape(line.substr(line.find('=', line.find('=') + 1) + 1), &entry.value)) {
            return "a '%' in an escaped value that is not %0D, %0A or %25";
        }
    } else {
        size_t equals = trimmed.find('=');
        if (equals == std::string::npos) return "expected key=value";
        entry.key = Trim(trimmed.substr(0, equals));
        entry.value = Trim(trimmed.substr(equals + 1));
    }
    if (entry.key.empty()) return "empty key";
    if (m_sections.size() == 1) return "key outside any section";
    m_sections.back().lines.push_back(entry);
    return "";
}

std::string Profile::Serialize() const {
    std::string out;
    for (const Section& section : m_sections) {
        if (!section.header.empty())
            out += section.header + "\n";
        else if (!section.name.empty())
            out += "[" + section.name + "]\n";
        for (const Line& line : section.lines) {
            if (!line.isEntry)
                out += line.raw + "\n";
            else if (!ReadsBackPlain(line.key, line.value))
                out += "=" + line.key + "=" + Escape(line.value) + "\n";
            else
                out += line.key + "=" + line.value + "\n";
        }
    }
    return out;
}

Profile::Section* Profile::FindSection(const std::string& name) {
    // The first section of a name wins. A repeated header makes a second section, which is saved
    // again but not looked up.
    for (Section& section : m_sections)
        if (section.name == name) return &section;
    return nullptr;
}

const Profile::Section* Profile::FindSection(const std::string& name) const {
    for (const Section& section : m_sections)
        if (section.name == name) return &section;
    return nullptr;
}

bool Profile::Has(const std::string& key) const { return Find(key) != nullptr; }

const std::string* Profile::Find(const std::string& key) const {
    const Section* section = FindSection(m_section);
    if (!section) return nullptr;
    // Keys are compared byte for byte, so case counts, and the first of several equal keys
    // answers.
    for (const Line& line : section->lines)
        if (line.isEntry && line.key == key) return &line.value;
    return nullptr;
}

bool Profile::Write(const std::string& key, const std::string& value) {
    // Without a Load or Parse there is no nameless section yet; adding it keeps the layout that
    // Parse builds.
    if (m_sections.empty()) m_sections.push_back(Section{});
    Section* section = FindSection(m_section);
    if (!section) {
        Section added;
        added.name = m_section;
        m_sections.push_back(added);
        // Taken after push_back, which may move the sections to new memory.
        section = &m_sections.back();
    }
    bool found = false;
    for (Line& line : section->lines) {
        if (line.isEntry && line.key == key) {
            line.value = value;
            found = true;
            // Stopping at the first match changes the same line that Find reads.
            break;
        }
    }
    if (!found) {
        Line entry;
        entry.isEntry = true;
        entry.key = key;
        entry.value = value;
        // New keys go before trailing blank lines, so sections stay apart.
        auto at = section->lines.end();
        while (at != section->lines.begin() && !(at - 1)->isEntry && Trim((at - 1)->raw).empty()) --at;
        // With "a=1" followed by one blank line, at has stepped back over the blank, so the new
        // key lands directly below "a=1".
        section->lines.insert(at, entry);
    }
    return Save();
}

bool Profile::Remove(const std::string& key) {
    Section* section = FindSection(m_section);
    // Nothing to remove counts as success, and the file is not rewritten.
    if (!section) return true;
    for (auto it = section->lines.begin(); it != section->lines.end(); ++it) {
        if (it->isEntry && it->key == key) {
            // The erase invalidates the iterator, so the loop must not go on.
            section->lines.erase(it);
            return Save();
        }
    }
    return true;
}

std::vector<std::pair<std::string, std::string>> Profile::Entries() const {
    std::vector<std::pair<std::string, std::string>> entries;
    const Section* section = FindSection(m_section);
    if (!section) return entries;
    for (const Line& line : section->lines)
        if (line.isEntry) entries.emplace_back(line.key, line.value);
    return entries;
}

bool Profile::Save() {
    if (m_path.empty()) return false;
    return ReplaceProfileFile(m_path, Serialize());
}
