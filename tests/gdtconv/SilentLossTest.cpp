// What a conversion would lose without a word: a format's missing geometry
// column, the fields of a foreign file that no figure keeps.
#include "ConvertFixture.h"

#include <filesystem>

namespace {

class SilentLoss : public ConvertTest {
protected:
    void SetUp() override {
        ConvertTest::SetUp();
        BuildEveryKindDrawing();
        ASSERT_EQ(WriteDrawing(Path("in.gdt").c_str()), 1);
    }
};

// CSV has no geometry column: the geometry goes as WKT text, and comes back.
TEST_F(SilentLoss, CsvKeepsTheGeometryAsWktAndGivesItBack) {
    ProgramRun out = RunProgram({Path("in.gdt"), Path("out.csv")});
    ASSERT_EQ(out.exitCode, 0) << out.standardError;
    std::string csv = ReadBytes(PathIn("out.csv"));
    EXPECT_EQ(csv.rfind("WKT,", 0), 0u) << csv.substr(0, 80);
    EXPECT_NE(csv.find("POLYGON (("), std::string::npos);
    EXPECT_NE(csv.find("LINESTRING ("), std::string::npos);
    EXPECT_NE(csv.find("POINT ("), std::string::npos);

    ProgramRun in = RunProgram({Path("out.csv"), Path("back.gdt")});
    ASSERT_EQ(in.exitCode, 0) << in.standardError;
    CDrawDocument original = ReadBack(PathIn("in.gdt"));
    CDrawDocument back = ReadBack(PathIn("back.gdt"));
    ASSERT_EQ(back.m_layers.GetSize(), original.m_layers.GetSize());
    for (int l = 0; l < original.m_layers.GetSize(); ++l) {
        const CDrawLayer& a = original.m_layers[l];
        const CDrawLayer& b = back.m_layers[l];
        ASSERT_EQ(a.m_shapes.GetSize(), b.m_shapes.GetSize());
        for (int i = 0; i < a.m_shapes.GetSize(); ++i) {
            SCOPED_TRACE("layer " + std::to_string(l) + ", figure " + std::to_string(i));
            EXPECT_EQ(a.m_shapes[i].m_kind, b.m_shapes[i].m_kind);
            ASSERT_EQ(a.m_shapes[i].m_points.GetSize(), b.m_shapes[i].m_points.GetSize());
            for (int p = 0; p < a.m_shapes[i].m_points.GetSize(); ++p) {
                EXPECT_NEAR(a.m_shapes[i].m_points[p].m_lat, b.m_shapes[i].m_points[p].m_lat, 1e-9);
                EXPECT_NEAR(a.m_shapes[i].m_points[p].m_lon, b.m_shapes[i].m_points[p].m_lon, 1e-9);
            }
        }
    }
}

// Formats that keep no geometry: a spreadsheet says so itself; VDV's layers
// are made without a geometry column. Refused, nothing written.
TEST_F(SilentLoss, AFormatThatKeepsNoGeometryIsRefused) {
    const std::vector<std::vector<std::string>> cases = {
        {"out.xlsx"},
        {"out.x10", "--format", "VDV"},
    };
    for (const std::vector<std::string>& given : cases) {
        SCOPED_TRACE(given[0]);
        std::vector<std::string> arguments = {Path("in.gdt"), Path(given[0])};
        arguments.insert(arguments.end(), given.begin() + 1, given.end());
        ProgramRun run = RunProgram(arguments);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.standardError.rfind("gdtconv: ", 0), 0u) << run.standardError;
        EXPECT_EQ(std::count(run.standardError.begin(), run.standardError.end(), '\n'), 1) << run.standardError;
        EXPECT_NE(run.standardError.find(given[0]), std::string::npos) << run.standardError;
        EXPECT_NE(run.standardError.find("keeps no geometry"), std::string::npos) << run.standardError;
        std::vector<std::string> left;
        for (const auto& entry : std::filesystem::directory_iterator(m_folder))
            left.push_back(entry.path().filename().string());
        EXPECT_EQ(left, std::vector<std::string>{"in.gdt"});
    }
}

// A foreign file's fields that no figure keeps are named, once for the
// file however many features hold them; empty ones are nothing lost.
TEST_F(SilentLoss, FieldsLeftOutAreNamedInOneWarning) {
    WriteBytes(PathIn("towns.geojson"), R"({"type": "FeatureCollection", "features": [
      {"type": "Feature", "properties": {"name": "Chiyoda", "population": 66680, "note": ""},
       "geometry": {"type": "Point", "coordinates": [139.75, 35.69]}},
      {"type": "Feature", "properties": {"name": "Chuo", "population": 169179, "pref": "Tokyo", "note": ""},
       "geometry": {"type": "Point", "coordinates": [139.77, 35.67]}},
      {"type": "Feature", "properties": {"name": "Minato", "population": 260486, "pref": "Tokyo", "note": null},
       "geometry": {"type": "Point", "coordinates": [139.75, 35.65]}}]})");
    ProgramRun run = RunProgram({Path("towns.geojson"), Path("towns.gdt")});
    ASSERT_EQ(run.exitCode, 0) << run.standardError;
    EXPECT_EQ(run.standardError, "gdtconv: warning: " + Path("towns.geojson") +
                                     ": a figure keeps a name and a text; these fields are left out: population, pref\n");
    CDrawDocument back = ReadBack(PathIn("towns.gdt"));
    ASSERT_EQ(back.m_layers.GetSize(), 1);
    EXPECT_EQ(back.m_layers[0].m_shapes.GetSize(), 3);
}

// What gdtconv writes itself comes back with nothing left out, whatever
// fields the driver adds of its own when it reads the file.
TEST_F(SilentLoss, OwnFilesComeBackWithoutAWarning) {
    for (const char* out : {"out.geojson", "out.gpkg", "out.kml", "out.gml", "out.csv"}) {
        SCOPED_TRACE(out);
        ProgramRun there = RunProgram({Path("in.gdt"), Path(out)});
        ASSERT_EQ(there.exitCode, 0) << there.standardError;
        ProgramRun back = RunProgram({Path(out), Path("back.gdt")});
        EXPECT_EQ(back.exitCode, 0);
        EXPECT_EQ(back.standardError, "");
    }
}

}  // namespace
