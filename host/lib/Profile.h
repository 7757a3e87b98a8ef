// A plug-in's profile: one INI file, read at start and written through on
// every change. Keys and values are the code page 932 bytes the plug-in gave.
#pragma once

#include <string>
#include <vector>

class Profile {
public:
    // Reads the file. A missing file is an empty profile; a file that cannot
    // be read or holds a malformed line is an error, described in *error.
    bool Load(const std::string& path, const std::string& section, std::string* error);

    bool Has(const std::string& key) const;
    // Null when the key is absent; valid until the next change.
    const std::string* Find(const std::string& key) const;
    // Stores the value and writes the file; false when the file could not be
    // written (the value is kept in memory all the same).
    bool Write(const std::string& key, const std::string& value);
    bool Remove(const std::string& key);

    // The plug-in's section, in file order.
    std::vector<std::pair<std::string, std::string>> Entries() const;
    const std::string& Path() const { return m_path; }
    const std::string& SectionName() const { return m_section; }

    // The whole file as text, as it would be written.
    std::string Serialize() const;
    // Parses INI text; false with "LINE: why" in *error for a malformed line.
    bool Parse(const std::string& text, std::string* error);

private:
    struct Line {
        bool isEntry = false;
        std::string key;
        std::string value;
        std::string raw;  // comments and blank lines, kept as they were
    };
    struct Section {
        std::string name;  // "" for lines before the first section
        std::vector<Line> lines;
    };

    Section* FindSection(const std::string& name);
    const Section* FindSection(const std::string& name) const;
    bool Save();

    std::string m_path;
    std::string m_section;
    std::vector<Section> m_sections;
};
