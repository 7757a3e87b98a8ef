// File names as they come: a drawing or GIS file whose name holds Japanese,
// in code page 932 bytes (as a Windows machine's disk or an archive gives
// them) or in UTF-8 (as this system's own file calls make them), is read
// and written under exactly those bytes, in both directions.
#include "ConvertFixture.h"

#include <filesystem>

namespace {

struct NameCase {
    const char* name;
    std::string stem;  // the bytes of the file name without its extension
};

// Plain literals are code page 932 bytes here, u8 literals UTF-8.
const NameCase NAME_CASES[] = {
    {"Cp932Bytes", "東京駅の周り"},
    {"Utf8", Utf8(u8"東京駅の周り")},
};

void PrintTo(const NameCase& c, std::ostream* out) { *out << c.name; }

class FileNames : public ConvertTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(FileNames, GoInAndOutUnderTheirOwnBytes) {
    const std::string& stem = GetParam().stem;
    // The folder is named so too: the whole path goes through as it is.
    std::filesystem::path folder = m_folder / stem;
    std::filesystem::create_directory(folder);
    BuildEveryKindDrawing();
    ASSERT_EQ(WriteDrawing(Path("plain.gdt").c_str()), 1);
    CDrawDocument original = ReadBack(PathIn("plain.gdt"));
    std::filesystem::rename(PathIn("plain.gdt"), folder / (stem + ".gdt"));

    for (const char* extension : {".geojson", ".gpkg", ".kml"}) {
        SCOPED_TRACE(extension);
        std::filesystem::path gis = folder / (stem + extension);
        std::filesystem::path back = folder / (stem + "-back.gdt");
        ProgramRun out = RunProgram({(folder / (stem + ".gdt")).string(), gis.string()});
        EXPECT_EQ(out.exitCode, 0) << out.standardError;
        EXPECT_TRUE(std::filesystem::is_regular_file(gis));

        ProgramRun in = RunProgram({gis.string(), back.string()});
        EXPECT_EQ(in.exitCode, 0) << in.standardError;
        ASSERT_TRUE(std::filesystem::is_regular_file(back));
        std::filesystem::rename(back, PathIn("back.gdt"));
        ExpectSameDrawing(original, ReadBack(PathIn("back.gdt")), 1e-9);
    }
    // Nothing else was made: no other spelling of the names, no staging left.
    std::vector<std::string> made;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) made.push_back(entry.path().filename().string());
    std::sort(made.begin(), made.end());
    EXPECT_EQ(made, (std::vector<std::string>{stem + ".gdt", stem + ".geojson", stem + ".gpkg", stem + ".kml"}));
}

INSTANTIATE_TEST_SUITE_P(Cases, FileNames, ::testing::ValuesIn(NAME_CASES),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
