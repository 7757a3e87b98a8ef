// Layers named as no table or file may be: each format gets a name it takes,
// and the drawing's own name comes back from the figures' layer field.
#include "ConvertFixture.h"

namespace {

class LayerNames : public ConvertTest, public ::testing::WithParamInterface<const char*> {};
class UnnamedLayers : public LayerNames {};

// The formats that keep the layers of a drawing, by their extensions.
const char* const FORMATS[] = {"gpkg", "sqlite", "kml", "geojson", "gml"};

TEST_P(LayerNames, ThatLookLikePathsGoOutAndComeBack) {
    g_document.ClearDocument();
    // Among them characters that no XML name may hold (Ⅰ, ⅰ, the extension
    // rows' 﨑), a leading digit and no name at all.
    const char* names[] = {"../../x", "/etc/passwd", "a\\b", "a_b",  "gpkg_contents", "sqlite_master", "1st",
                           "x y",     "X_Y",         "x y",  "",     "Ⅰ",             "ⅰ",             "﨑",
                           "層Ⅰ",     "2層",         "データ", "<a>&amp;"};
    for (const char* name : names) {
        CDrawLayer& layer = *g_document.AddLayer();
        layer.m_name = name;
        AddShape(layer, MakeLine(SK_LINE, {{35.0, 139.0}, {35.1, 139.1}}));
    }
    ASSERT_EQ(WriteDrawing(Path("in.gdt").c_str()), 1);
    CDrawDocument original = ReadBack(PathIn("in.gdt"));
    std::string out = Path(std::string("out.") + GetParam());

    ProgramRun there = RunProgram({Path("in.gdt"), out});
    ASSERT_EQ(there.exitCode, 0) << there.standardError;
    ProgramRun back = RunProgram({out, Path("back.gdt")});
    ASSERT_EQ(back.exitCode, 0) << back.standardError;
    ExpectSameDrawing(original, ReadBack(PathIn("back.gdt")), 1e-9);
    // Nothing was made outside the folder's own files.
    EXPECT_FALSE(std::filesystem::exists(m_folder.parent_path().parent_path() / "x"));
}

// A format may leave an empty text out (GML does): the layers without a
// name still come back without one, each on its own.
TEST_P(UnnamedLayers, ComeBackWithoutANameAndApart) {
    g_document.ClearDocument();
    const char* names[] = {"", "a", "", "layer 4", ""};
    for (const char* name : names) {
        CDrawLayer& layer = *g_document.AddLayer();
        layer.m_name = name;
        AddShape(layer, MakeLine(SK_LINE, {{35.0, 139.0}, {35.1, 139.1}}));
        AddShape(layer, MakeLine(SK_LINE, {{35.2, 139.2}, {35.3, 139.3}}));
    }
    ASSERT_EQ(WriteDrawing(Path("in.gdt").c_str()), 1);
    CDrawDocument original = ReadBack(PathIn("in.gdt"));
    std::string out = Path(std::string("out.") + GetParam());

    ASSERT_EQ(RunConvert({Path("in.gdt"), out}), "");
    ASSERT_EQ(RunConvert({out, Path("back.gdt")}), "");
    ExpectSameDrawing(original, ReadBack(PathIn("back.gdt")), 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Formats, LayerNames, ::testing::ValuesIn(FORMATS));
INSTANTIATE_TEST_SUITE_P(Formats, UnnamedLayers, ::testing::ValuesIn(FORMATS));

}  // namespace
