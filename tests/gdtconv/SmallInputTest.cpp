// Small inputs that would cost gigabytes: each is refused with one line
// naming the file and the feature, within a memory limit far below what it
// would take (so the test itself never allocates much).
#include "ConvertFixture.h"
#include "InputLimits.h"

#include <cpl_vsi.h>

#include <sys/resource.h>

namespace {

// Far more than any of these conversions needs, far less than the faults took.
constexpr unsigned long SMALL_INPUT_MEMORY = 1536ul << 20;

struct SmallInputCase {
    const char* name;
    const char* file;
    std::string content;
    std::vector<const char*> said;
};

// A stored ellipse whose box is not on the globe: its ring would have
// billions of vertices (7.14e10), or a count beyond any int (1e30).
std::string StoredEllipse(const char* auxLon) {
    return std::string(R"({"type": "FeatureCollection", "features": [{"type": "Feature", "id": 1, "properties":
      {"kind": "ellipse", "center_lat": 35.6, "center_lon": 139.7, "aux_lat": 0.001, "aux_lon": )") + auxLon +
           R"(}, "geometry": {"type": "Polygon", "coordinates": [[[139.7, 35.6], [139.8, 35.6], [139.8, 35.7], [139.7, 35.6]]]}}]})";
}

// A KMZ (written by GDAL's zip writer, a block at a time) whose one
// placemark's name is more blanks than a KML document may hold.
void PackedNameOfBlanks(const std::filesystem::path& path) {
    std::string archive = "/vsizip/" + path.string() + "/doc.kml";
    VSILFILE* file = VSIFOpenL(archive.c_str(), "wb");
    EXPECT_NE(file, nullptr);
    if (!file) return;
    std::string head = R"(<?xml version="1.0" encoding="UTF-8"?><kml xmlns="http://www.opengis.net/kml/2.2"><Document><Placemark><name>)";
    VSIFWriteL(head.data(), 1, head.size(), file);
    std::string blanks(1 << 20, ' ');
    for (unsigned long long written = 0; written <= KML_DOCUMENT_LIMIT; written += blanks.size())
        VSIFWriteL(blanks.data(), 1, blanks.size(), file);
    std::string tail = "x</name><Point><coordinates>139.7,35.6</coordinates></Point></Placemark></Document></kml>";
    VSIFWriteL(tail.data(), 1, tail.size(), file);
    VSIFCloseL(file);
}

const SmallInputCase SMALL_INPUT_CASES[] = {
    {"KmzOfANameOfBlanks", "blanks.kmz", "", {"blanks.kmz", "doc.kml", "at most 256 MiB"}},
    {"EllipseWiderThanTheWorld", "wide.geojson", StoredEllipse("7.14e10"), {"wide.geojson", "feature 1", "ellipse"}},
    {"EllipseBeyondAnyCount", "huge.geojson", StoredEllipse("1e30"), {"huge.geojson", "feature 1", "ellipse"}},
};

void PrintTo(const SmallInputCase& c, std::ostream* out) { *out << c.name; }

class SmallInput : public ConvertTest, public ::testing::WithParamInterface<SmallInputCase> {};

TEST_P(SmallInput, IsRefusedWithoutTakingMemory) {
    const SmallInputCase& small = GetParam();
    if (small.content.empty()) {
        PackedNameOfBlanks(PathIn(small.file));
    } else {
        WriteBytes(PathIn(small.file), small.content);
    }
    ProgramRun run = RunProgramWithLimit({Path(small.file), Path("out.gdt")}, RLIMIT_AS, SMALL_INPUT_MEMORY);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.standardError.rfind("gdtconv: ", 0), 0u) << run.standardError;
    EXPECT_EQ(std::count(run.standardError.begin(), run.standardError.end(), '\n'), 1) << run.standardError;
    for (const char* said : small.said) EXPECT_NE(run.standardError.find(said), std::string::npos) << run.standardError;
    EXPECT_FALSE(std::filesystem::exists(PathIn("out.gdt")));
}

INSTANTIATE_TEST_SUITE_P(Cases, SmallInput, ::testing::ValuesIn(SMALL_INPUT_CASES),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
