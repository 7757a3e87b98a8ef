// Helpers of the host tests: temporary folders, files, the build's bin/.
#pragma once

#include <string>

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& Path() const { return m_path; }
    std::string File(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

std::string ReadText(const std::string& path);
void WriteText(const std::string& path, const std::string& text);
// Where alveron and the test plug-ins are (VELMORA_BIN).
std::string BinDir();
std::string TestPluginPath();
std::string NoEntryPluginPath();
