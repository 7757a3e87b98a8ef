// Bad input: one line on standard error naming the file (and the feature or
// figure), a failing exit code, and nothing written — an output already
// there stays byte for byte, and no staging folder is left behind.
#include "ConvertFixture.h"

#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <cmath>
#include <limits>
#include <memory>

namespace {

// One row of the table: prepare makes the input and answers the command line, then the test puts a
// file at output, runs the program and looks for said in its message.
struct BadCase {
    // Also becomes the test's name, so it must be unique and made of letters and digits.
    const char* name;
    // Writes the input into the folder; answers the arguments.
    std::vector<std::string> (*prepare)(ConvertTest& test, const std::filesystem::path& folder);
    const char* output;             // a file already there before the run
    std::vector<const char*> said;  // what the one line must hold
};

// The drawing of every kind written to in.gdt; answers its path.
std::string EveryKindDrawingIn(const std::filesystem::path& folder) {
    BuildEveryKindDrawing();
    std::string path = (folder / "in.gdt").string();
    // EXPECT rather than ASSERT, because ASSERT returns without a value and can't stand in a
    // function that answers a string.
    EXPECT_EQ(WriteDrawing(path.c_str()), 1);
    return path;
}

// The drawing has a layer but no figures in it, so a failure comes from the empty layer and not
// from a missing one.
void WriteEmptyDrawing(const std::filesystem::path& path) {
    g_document.ClearDocument();
    g_document.AddLayer()->m_name = "空";
    ASSERT_EQ(WriteDrawing(path.string().c_str()), 1);
}

// A GeoPackage (GeoJSON has no NaN) whose second feature's point has a
// latitude that is not a number.
void WriteNanGeoPackage(const std::filesystem::path& path) {
    // The drivers must be registered before one can be looked up by name.
    GDALAllRegister();
    GDALDriver* driver = GetGDALDriverManager()->GetDriverByName("GPKG");
    // Destroying the dataset at the end of the function closes it, so the file is complete before
    // the program reads it.
    std::unique_ptr<GDALDataset> dataset(driver->Create(path.string().c_str(), 0, 0, 0, GDT_Unknown, nullptr));
    ASSERT_TRUE(dataset);
    OGRLayer* layer = dataset->CreateLayer("points", nullptr, wkbPoint, nullptr);
    ASSERT_NE(layer, nullptr);
    // The first point is good, so the message has to single out the second.
    for (double lat : {35.6, std::numeric_limits<double>::quiet_NaN()}) {
        OGRFeature feature(layer->GetLayerDefn());
        // The feature takes ownership of the point and frees it.
        feature.SetGeometryDirectly(new OGRPoint(139.7, lat));
        ASSERT_EQ(layer->CreateFeature(&feature), OGRERR_NONE);
    }
}

// Each row's output repeats the file name that its prepare gives as OUT; if they differed, the
// untouched-output check would watch the wrong file. The lambdas capture nothing, which lets them
// convert to plain function pointers.
const BadCase BAD_CASES[] = {
    {"MissingFile",
     [](ConvertTest&, const std::filesystem::path& folder) -> std::vector<std::string> {
         return {(folder / "absent.geojson").string(), (folder / "out.gdt").string()};
     },
     "out.gdt", {"absent.geojson"}},
    {"NoVectorFile",
     [](ConvertTest&, const std::filesystem::path& folder) -> std::vector<std::string> {
         WriteBytes(folder / "junk.geojson", "this is { not json");
         return {(folder / "junk.geojson").string(), (folder / "out.gdt").string()};
     },
     "out.gdt", {"junk.geojson", "not a vector file"}},
    {"DamagedDrawing",
     [](ConvertTest&, const std::filesystem::path& folder) -> std::vector<std::string> {
         // The length is given because the bytes contain zeros, at the first of which a plain C
         // string would end.
         WriteBytes(folder / "cut.gdt", std::string("\x64\0\0\0\x05\0\0\0\x64", 9));
         return {(folder / "cut.gdt").string(), (folder / "out.geojson").string()};
     },
     "out.geojson", {"cut.gdt", "damaged"}},
    {"UnknownExtension",
     [](ConvertTest&, const std::filesystem::path& folder) -> std::vector<std::string> {
         // The input is good here; only the output's extension is unknown, and the message must
         // point to the option that settles it.
         return {EveryKindDrawingIn(folder), (folder / "out.nothing").string()};
     },
     "out.nothing", {"out.nothing", "--format"}},
    {"UnknownFormatName",
     [](ConvertTest&, const std::filesystem::path& folder) -> std::vector<std::string> {
         // The extension alone would do, but a format that is named must still be refused when it
         // is unknown.
         return {EveryKindDrawingIn(folder), (folder / "out.geojson").string(), "--format", "NoSuchFormat"};
     },
     "out.geojson", {"unknown format: NoSuchFormat"}},
    {"LatitudeOffTheGlobe",
     [](ConvertTest&, const std::filesystem::path& folder) -> std::vector<std::string> {
         // GeoJSON puts longitude first, so 95.0 is the latitude, beyond the limit of 90. It sits
         // in the second vertex of the second feature, so a check of first features or first
         // points alone would miss it.
         WriteBytes(folder / "far.geojson", R"({"type": "FeatureCollection", "features": [
           {"type": "Feature", "id": 1, "properties": {}, "geometry": {"type": "Point", "coordinates": [139.7, 35.6]}},
           {"type": "Feature", "id": 2, "properties": {}, "geometry": {"type": "LineString", "coordinates": [[139.7, 35.6], [139.8, 95.0]]}}]})");
         return {(folder / "far.geojson").string(), (folder / "out.gdt").string()};
     },
     "out.gdt", {"far.geojson", "feature 2", "95"}},
    {"NotANumberInAGeoPackage",
     [](ConvertTest&, const std::filesystem::path& folder) -> std::vector<std::string> {
         WriteNanGeoPackage(folder / "nan.gpkg");
         return {(folder / "nan.gpkg").string(), (folder / "out.gdt").string()};
     },
     "out.gdt", {"nan.gpkg", "feature 2", "nan"}},
    {"NotANumberInTheDrawing",
     [](ConvertTest&, const std::filesystem::path& folder) -> std::vector<std::string> {
         BuildEveryKindDrawing();
         // Indexes start at 0 and the message counts from 1: layer 0, shape 4 is reported as
         // "layer 1, figure 5".
         g_document.m_layers[0].m_shapes[4].m_points[0].m_lat = std::numeric_limits<double>::quiet_NaN();
         WriteDrawing((folder / "nan.gdt").string().c_str());
         return {(folder / "nan.gdt").string(), (folder / "out.gpkg").string()};
     },
     "out.gpkg", {"nan.gdt", "layer 1, figure 5", "nan"}},
    {"NoFeatures",
     [](ConvertTest&, const std::filesystem::path& folder) -> std::vector<std::string> {
         // Well-formed GeoJSON, so reading succeeds and the refusal has to come from the empty
         // list.
         WriteBytes(folder / "empty.geojson", R"({"type": "FeatureCollection", "features": []})");
         return {(folder / "empty.geojson").string(), (folder / "out.gdt").string()};
     },
     "out.gdt", {"empty.geojson", "no features"}},
    {"EmptyLayerOfADrawing",
     [](ConvertTest&, const std::filesystem::path& folder) -> std::vector<std::string> {
         WriteEmptyDrawing(folder / "empty.gdt");
         return {(folder / "empty.gdt").string(), (folder / "out.kml").string(), "--layer", Utf8(u8"空")};
     },
     "out.kml", {"empty.gdt", "no figures"}},
    {"NoSuchLayer",
     [](ConvertTest&, const std::filesystem::path& folder) -> std::vector<std::string> {
         return {EveryKindDrawingIn(folder), (folder / "out.gpkg").string(), "--layer", Utf8(u8"どこにもない")};
     },
     "out.gpkg", {"in.gdt", "no layer named"}},
    {"OneShapefileForManySorts",
     [](ConvertTest&, const std::filesystem::path& folder) -> std::vector<std::string> {
         // A shapefile holds one sort of geometry, so a drawing of every kind can't go into a
         // single .shp.
         return {EveryKindDrawingIn(folder), (folder / "out.shp").string()};
     },
     "out.shp", {"out.shp", "name a folder"}},
    {"TwoDrawings",
     [](ConvertTest&, const std::filesystem::path& folder) -> std::vector<std::string> {
         return {EveryKindDrawingIn(folder), (folder / "out.gdt").string()};
     },
     "out.gdt", {"one of IN and OUT"}},
};

// Test logs name a case rather than print its bytes.
void PrintTo(const BadCase& bad, std::ostream* out) { *out << bad.name; }

class BadInput : public ConvertTest, public ::testing::WithParamInterface<BadCase> {};

// The row's prepare may rebuild the global drawing, but the program sees only the files and
// arguments it left in the folder.
TEST_P(BadInput, SaysWhatAndWhereAndWritesNothing) {
    const BadCase& bad = GetParam();
    std::vector<std::string> arguments = bad.prepare(*this, m_folder);
    const std::string before = "an output from an earlier run";
    // Written after prepare and just before the run, so any change found afterwards is the
    // program's doing.
    WriteBytes(PathIn(bad.output), before);

    ProgramRun run = RunProgram(arguments);
    EXPECT_NE(run.exitCode, 0);
    ASSERT_FALSE(run.standardError.empty());
    // rfind from position 0 can match only at the start, so this asks whether the message begins
    // with the program's name.
    EXPECT_EQ(run.standardError.rfind("gdtconv: ", 0), 0u) << run.standardError;
    // One newline means one line: a library's own message printed beside the program's would raise
    // the count.
    EXPECT_EQ(std::count(run.standardError.begin(), run.standardError.end(), '\n'), 1) << run.standardError;
    for (const char* said : bad.said) EXPECT_NE(run.standardError.find(said), std::string::npos) << run.standardError;

    EXPECT_EQ(ReadBytes(PathIn(bad.output)), before);
    // A staging folder left behind would show as a name starting with .gdtconv- beside the output.
    for (const auto& entry : std::filesystem::directory_iterator(m_folder))
        EXPECT_EQ(entry.path().filename().string().rfind(".gdtconv-", 0), std::string::npos) << entry.path();
}

INSTANTIATE_TEST_SUITE_P(Cases, BadInput, ::testing::ValuesIn(BAD_CASES),
                         [](const auto& test) { return std::string(test.param.name); });

// The other side of the bad cases: a message or failing exit code on every run would satisfy much
// of what they ask, but not this.
TEST_F(ConvertTest, AGoodRunSaysNothingAndExitsZero) {
    BuildEveryKindDrawing();
    ASSERT_EQ(WriteDrawing(Path("in.gdt").c_str()), 1);
    ProgramRun run = RunProgram({Path("in.gdt"), Path("out.kml")});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.standardError, "");
    // file_size throws when the file doesn't exist, so a missing output fails the test as well as
    // an empty one.
    EXPECT_GT(std::filesystem::file_size(PathIn("out.kml")), 0u);
}

}  // namespace
