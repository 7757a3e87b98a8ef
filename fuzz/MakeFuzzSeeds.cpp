// Writes the seed corpus of a fuzz target, made the way the product makes
// its inputs: profiles by the host's own profile writer, with code page 932
// values; text layout inputs around texts in code page 932 as figures hold
// them.
//   make_fuzz_seeds profile|text_layout FOLDER
#include "TextLayoutInput.h"

#include "Profile.h"
#include "common/Cp932.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

std::string Cp932(const std::string& utf8) {
    std::string bytes;
    if (!Utf8ToCp932(utf8, &bytes)) {
        std::fprintf(stderr, "make_fuzz_seeds: not code page 932 text: %s\n", utf8.c_str());
        std::exit(1);
    }
    return bytes;
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Each profile starts from the text before it (none, or an older file that
// has other sections) and gets its settings from Profile::Write.
void WriteProfile(const std::string& folder, const char* name, const std::string& before,
                  const std::vector<std::pair<std::string, std::string>>& settings) {
    std::string path = folder + "/" + name + ".ini";
    if (!before.empty()) WriteBytes(path, before);
    Profile profile;
    std::string error;
    if (!profile.Load(path, "Draw", &error)) {
        std::fprintf(stderr, "make_fuzz_seeds: %s\n", error.c_str());
        std::exit(1);
    }
    for (const auto& [key, value] : settings) profile.Write(key, value);
}

void Profiles(const std::string& folder) {
    std::string dataFile = Cp932("/home/利用者/地図/東京駅周辺.gdt");
    WriteProfile(folder, "data-file", "", {{"DataFile", dataFile}});
    WriteProfile(folder, "notations", "", {{"DataFile", dataFile}, {"LatLonEditLat", "1"}, {"LatLonEditLon", "2"}});
    WriteProfile(folder, "other-sections",
                 "; " + Cp932("設定") + "\r\n[Other]\r\nKey = value \r\n\r\n[Draw]\r\nLatLonEditLat=0\r\n\r\n[Last]\r\n",
                 {{"DataFile", dataFile}});
    // A value that ends on a lead byte (the first byte of "辺"), and so
    // does the file: the writer's newline is cut off.
    WriteProfile(folder, "lead-byte-at-end", "", {{"DataFile", dataFile.substr(0, dataFile.size() - std::strlen(".gdt") - 1)}});
    std::string cut = folder + "/lead-byte-at-end.ini";
    std::filesystem::resize_file(cut, std::filesystem::file_size(cut) - 1);
    WriteProfile(folder, "long-line", "", {{"DataFile", std::string(70000, 'x') + ".gdt"}});
    WriteProfile(folder, "nul-bytes", "", {{"DataFile", std::string("a\0b.gdt", 7)}, {"LatLonEditLon", "99999999999"}});
}

TextLayoutInput Base(const std::string& utf8) {
    TextLayoutInput in;
    in.mode = 7;
    in.width = 199;
    in.height = 149;
    in.size = 100;
    in.box[2] = 180;
    in.box[3] = 120;
    in.margins[0] = in.margins[1] = in.margins[2] = in.margins[3] = 4;
    in.pointCount = 3;
    const int32_t points[] = {10, 140, 100, 20, 190, 140};
    std::memcpy(in.points, points, sizeof points);
    in.text = Cp932(utf8);
    return in;
}

void TextLayouts(const std::string& folder) {
    auto write = [&](const char* name, const TextLayoutInput& in) {
        WriteBytes(folder + "/" + name + ".bin", in.Write());
    };
    write("horizontal", Base("テキスト\r\n二行目の文字列 ABC"));
    TextLayoutInput vertical = Base("縦書きの文章、「括弧」ー。\n二列目");
    vertical.vertical = 1;
    vertical.faceIndex = 1;
    write("vertical", vertical);
    TextLayoutInput styled = Base("太字・斜体・下線・縁取り");
    styled.bold = styled.italic = styled.underline = styled.outline = 1;
    styled.charSpacing = 3;
    styled.lineSpacing = -5;
    styled.faceIndex = 2;
    write("styled", styled);
    TextLayoutInput spaced = Base("字間の負の値で戻る");
    spaced.charSpacing = -40;
    spaced.lineSpacing = 200;
    spaced.size = 360;
    write("negative-spacing", spaced);
    TextLayoutInput leadAtEnd = Base("末尾に先行バイト");
    leadAtEnd.text.push_back('\x93');
    write("lead-byte-at-end", leadAtEnd);
    TextLayoutInput upsideDown = Base("裏返しの箱");
    upsideDown.box[0] = 180;
    upsideDown.box[2] = 0;
    upsideDown.margins[0] = -20;
    write("inverted-box", upsideDown);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_fuzz_seeds profile|text_layout FOLDER\n");
        return 2;
    }
    std::string target = argv[1];
    std::string folder = argv[2];
    if (target == "profile") {
        Profiles(folder);
    } else if (target == "text_layout") {
        TextLayouts(folder);
    } else {
        std::fprintf(stderr, "make_fuzz_seeds: no seeds for %s\n", target.c_str());
        return 2;
    }
    return 0;
}
