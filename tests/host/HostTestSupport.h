// Helpers of the host tests: temporary folders, files, the build's bin/.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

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

// A run of the alveron program: its exit code and what it wrote on stderr.
struct RunResult {
    int exitCode;
    std::string errors;
};
// text in single quotes for the shell.
std::string Quote(const std::string& text);
// Runs bin/alveron with args (already quoted) in dir, HOME set to dir.
// environment: "NAME=value " or "env -u NAME " words put before the command.
RunResult RunAlveron(const TempDir& dir, const std::string& args, const std::string& environment = "");

// An 8-bit RGB or RGBA PNG as read back with libpng.
struct PngImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;  // rows top-down, three bytes a pixel
    // The pixel as a COLORREF would hold it: red | green << 8 | blue << 16.
    uint32_t Pixel(int x, int y) const;
};
// False when the file is missing or is not such a PNG.
bool ReadPng(const std::string& path, PngImage* image);
