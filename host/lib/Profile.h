// A plug-in's profile: one INI file, read at start and written through on
// every change. Keys and values are the code page 932 bytes the plug-in gave.
#pragma once

#include <string>
#include <vector>

class Profile {
public:
    // Reads the file. A missing file is an empty profile; a file that cannot
    // be read is an error, described in *error. A line that cannot be read
    // costs that line alone: it is kept in the file and named in UnreadLines.
    bool Load(const std::string& path, const std::string& section, std::string* error);

    bool Has(const std::string& key) const;
    // Null when the key is absent; valid until the next change.
    const std::string* Find(const std::string& key) const;
    // Stores the value and writes the file; false when the file could not be
    // written (the value is kept in memory all the same). A value holding
    // line breaks is written escaped on one line and reads back as it was.
    bool Write(const std::string& key, const std::string& value);
    bool Remove(const std::string& key);

    // The plug-in's section, in file order.
    std::vector<std::pair<std::string, std::string>> Entries() const;
    const std::string& Path() const { return m_path; }
    const std::string& SectionName() const { return m_section; }

    // The whole file as text, as it would be written.
    std::string Serialize() const;
    // Parses INI text; each line it cannot read is noted as "LINE: why".
    void Parse(const std::string& text);
    const std::vector<std::string>& UnreadLines() const { return m_unread; }

private:
    struct Line {
        bool isEntry = false;
        std::string key;
        std::string value;
        std::string raw;  // comments and blank lines, kept as they were
    };
    struct Section {
        std::string name;    // "" for lines before the first section
        std::string header;  // a header that names no section, kept as it was
        std::vector<Line> lines;
    };

    Section* FindSection(const std::string& name);
    const Section* FindSection(const std::string& name) const;
    bool Save();
    // Adds the line to the sections; "" or why it cannot be read.
    std::string ParseLine(const std::string& line);
    std::string ParseEntry(const std::string& line, const std::string& trimmed);

    std::string m_path;
    std::string m_section;
    std::vector<Section> m_sections;
    std::vector<std::string> m_unread;
};
