/*
 * Gives the host tests a temporary folder, whole-file text access, a shell run of the built
 * program and PNG decoding into plain RGB bytes. A test owns a TempDir and builds its paths from
 * it. RunAlveron takes that folder as HOME, sends stderr to a file in it and reads the file back
 * once the program has ended, so the TempDir must outlive the call.
 */
#include "HostTestSupport.h"

#include <png.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

TempDir::TempDir() {
    // mkdtemp replaces the six X characters in place, so this string is both the template and the
    // resulting path.
    std::string pattern = (std::filesystem::temp_directory_path() / "alveron-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    m_path = pattern;
}

TempDir::~TempDir() {
    // The error_code overload reports failure without throwing, which a destructor must not do.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

std::string BinDir() {
    const char* bin = std::getenv("VELMORA_BIN");
    return bin ? bin : ".";
}

std::string TestPluginPath() { return BinDir() + "/testplugin.hpl"; }
std::string NoEntryPluginPath() { return BinDir() + "/noentryplugin.hpl"; }

std::string Quote(const std::string& text) {
    std::string quoted = "'";
    // Nothing can be escaped inside single quotes, so a quote closes the string, adds an escaped
    // quote and opens it again: it's becomes 'it'\''s'.
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

RunResult RunAlveron(const TempDir& dir, const std::string& args, const std::string& environment) {
    std::string errors = dir.File("stderr.txt");
    std::string command = environment + "HOME=" + Quote(dir.Path()) + " " + Quote(BinDir() + "/alveron") + " " + args +
                          " </dev/null >/dev/null 2>" + Quote(errors);
    int status = std::system(command.c_str());
    // -1 means that the shell did not end by a normal exit, or that system itself failed.
    int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return RunResult{code, ReadText(errors)};
}

uint32_t PngImage::Pixel(int x, int y) const {
    // Rows follow each other without padding: in an image 320 wide, pixel (20, 30) starts at byte
    // (30 * 320 + 20) * 3 = 28860. The coordinates are not checked.
    const uint8_t* at = &rgb[(static_cast<size_t>(y) * width + x) * 3];
    return at[0] | at[1] << 8 | at[2] << 16;
}

bool ReadPng(const std::string& path, PngImage* image) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) return false;
    png.format = PNG_FORMAT_RGB;
    image->width = static_cast<int>(png.width);
    image->height = static_cast<int>(png.height);
    image->rgb.assign(PNG_IMAGE_SIZE(png), 0);
    if (!png_image_finish_read(&png, nullptr, image->rgb.data(), 0, nullptr)) {
        png_image_free(&png);
        return false;
    }
    return true;
}
