// A conversion onto a disk that fills up fails, says so, and moves nothing:
// the output that was there stays byte for byte, and no staging folder is
// left. The full disk is a file size limit in the child (RLIMIT_FSIZE, with
// SIGXFSZ ignored, so that a write past it fails as on a full disk), which
// needs no privilege and no mount.
#include "ConvertFixture.h"

#include <filesystem>
#include <sys/resource.h>

namespace {

// Every output below is larger than this.
constexpr rlim_t FULL_DISK_BYTES = 8192;

struct FullDiskCase {
    const char* name;
    const char* input;                // in.gdt, or in.geojson made from it
    std::vector<std::string> output;  // OUT and its options
};

const FullDiskCase FULL_DISK_CASES[] = {
    {"GeoJson", "in.gdt", {"out.geojson"}},
    {"Gml", "in.gdt", {"out.gml"}},
    {"Csv", "in.gdt", {"out.csv"}},
    {"GeoPackage", "in.gdt", {"out.gpkg"}},
    {"Kml", "in.gdt", {"out.kml"}},
    {"Shapefiles", "in.gdt", {"shapes", "--format", "shapefile"}},
    {"Drawing", "in.geojson", {"out.gdt"}},
};

void PrintTo(const FullDiskCase& c, std::ostream* out) { *out << c.name; }

class FullDisk : public ConvertTest, public ::testing::WithParamInterface<FullDiskCase> {};

TEST_P(FullDisk, FailsAndMovesNothing) {
    const FullDiskCase& full = GetParam();
    BuildEveryKindDrawing();
    CDrawLayer& more = *g_document.AddLayer();
    more.m_name = "more";
    for (int i = 0; i < 200; ++i) AddShape(more, MakeLine(SK_LINE, {{35.0 + i * 1e-4, 139.0}, {35.0, 139.1}}));
    ASSERT_EQ(WriteDrawing(Path("in.gdt").c_str()), 1);
    ASSERT_EQ(RunConvert({Path("in.gdt"), Path("in.geojson")}), "");

    std::vector<std::string> arguments = {Path(full.input)};
    arguments.insert(arguments.end(), full.output.begin(), full.output.end());
    arguments[1] = Path(arguments[1]);
    const bool folder = full.output.size() > 1;
    const std::string before = "an output from an earlier run";
    if (!folder) WriteBytes(arguments[1], before);
    std::vector<std::string> there;
    for (const auto& entry : std::filesystem::directory_iterator(m_folder)) there.push_back(entry.path().filename().string());
    std::sort(there.begin(), there.end());

    ProgramRun run = RunProgramWithLimit(arguments, RLIMIT_FSIZE, FULL_DISK_BYTES);
    EXPECT_EQ(run.exitCode, 1) << run.standardError;
    EXPECT_EQ(run.standardError.rfind("gdtconv: ", 0), 0u) << run.standardError;
    EXPECT_EQ(std::count(run.standardError.begin(), run.standardError.end(), '\n'), 1) << run.standardError;
    EXPECT_NE(run.standardError.find(std::filesystem::path(arguments[1]).filename().string()), std::string::npos)
        << run.standardError;

    if (!folder) {
        EXPECT_EQ(ReadBytes(arguments[1]), before);
    }
    std::vector<std::string> after;
    for (const auto& entry : std::filesystem::directory_iterator(m_folder)) after.push_back(entry.path().filename().string());
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, there);
}

INSTANTIATE_TEST_SUITE_P(Formats, FullDisk, ::testing::ValuesIn(FULL_DISK_CASES),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
