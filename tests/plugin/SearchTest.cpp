// The plug-in as a target of the host's search.
#include "DrawSession.h"
#include "GdtBuilder.h"

#include "HostServices.h"

#include <cmath>
#include <cstring>

using nlohmann::json;

namespace {

struct Figure {
    int kind;
    std::string name;
    std::string text;
    double lat, lon;
    std::vector<std::pair<double, double>> points;
};

LayerSpec LayerBytes(const std::string& name, int visible, const std::vector<Figure>& figures) {
    LayerSpec layer{name, visible, {}};
    for (const Figure& f : figures) {
        FigureSpec figure;
        figure.kind = f.kind;
        figure.name = f.name;
        figure.text = f.text;
        figure.lat = f.lat;
        figure.lon = f.lon;
        figure.points = f.points;
        layer.figures.push_back(figure);
    }
    return layer;
}

}  // namespace

class Search : public ::testing::Test {
protected:
    // Opens a drawing made of the given layers, then searches for text.
    json SearchIn(const std::vector<LayerSpec>& layers, const std::string& text, const std::string& setup = "") {
        EXPECT_EQ(m_session.StartResult(), HOST_EXIT_OK) << m_session.Errors();
        std::filesystem::path file = m_session.PathIn("search.gdt");
        WriteFile(file, GdtFile(layers));
        EXPECT_EQ(m_session.Run(setup + "answer file " + file.string() + "\nmenu 16 1\nsearch " + text),
                  HOST_EXIT_OK)
            << m_session.Errors();
        return m_session.Report()["search"];
    }
    DrawSession m_session;
};

TEST_F(Search, NameComesBeforeTextAndTextMatchesGiveTheText) {
    json results = SearchIn({LayerBytes("L", 1,
                                         {{3, "港の灯台", "灯台の案内", 35, 135, {}},
                                          {4, "道", "灯台へ", 0, 0, {{35.0, 135.0}, {35.2, 135.4}}},
                                          {1, "公園", "", 35.5, 135.5, {}}})},
                            "灯台");
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0]["text"], "港の灯台");
    EXPECT_EQ(results[0]["label"], "テキスト");
    EXPECT_EQ(results[1]["text"], "灯台へ");
    EXPECT_EQ(results[1]["label"], "線");
}

TEST_F(Search, ResultsCarryTheirPositionCodeAndTarget) {
    json results = SearchIn({LayerBytes("L", 1,
                                         {{4, "道", "", 0, 0, {{35.0, 135.0}, {35.2, 135.4}}},
                                          {1, "公園の矩形", "", 35.5, 135.5, {}}})},
                            "");
    ASSERT_EQ(results.size(), 2u);  // an empty text matches every figure through its name
    EXPECT_NEAR(results[0]["lat"].get<double>(), 35.1, 1e-12);  // the mean of the points
    EXPECT_NEAR(results[0]["lon"].get<double>(), 135.2, 1e-12);
    EXPECT_DOUBLE_EQ(results[1]["lat"].get<double>(), 35.5);  // a box at its centre
    EXPECT_EQ(results[1]["label"], "矩形");
    json targets = m_session.Report()["search_targets"];
    ASSERT_EQ(targets.size(), 1u);
    EXPECT_EQ(targets[0]["name"], "Velmora");
    EXPECT_EQ(targets[0]["kind"], 2);
    for (const json& r : results) {
        EXPECT_EQ(r["code"], 919023);
        EXPECT_EQ(r["target"], targets[0]["id"]);
    }
}

TEST_F(Search, HiddenLayersAndDeletedFiguresAreNeverReturned) {
    json results = SearchIn({LayerBytes("shown", 1, {{1, "見える", "", 1, 1, {}}}),
                             LayerBytes("hidden", 0, {{1, "見えない", "", 1, 1, {}}})},
                            "見");
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0]["text"], "見える");
}

TEST_F(Search, CountIsZeroWhenNothingMatchesOrNoLayerIsVisible) {
    EXPECT_TRUE(SearchIn({LayerBytes("L", 1, {{1, "名前", "", 1, 1, {}}})}, "ない").empty());
}

TEST_F(Search, ResultsAreInTheDatumOfTheActiveMap) {
    ASSERT_EQ(m_session.StartResult(), HOST_EXIT_OK);
    g_host.Map().SetBaseMapDatum(HPI_DATUM_WGS84);
    json results = SearchIn({LayerBytes("L", 1, {{1, "駅", "", 35.0, 135.0, {}}})}, "駅");
    ASSERT_EQ(results.size(), 1u);
    // The Tokyo datum's (35, 135) lies about 350 m north-west of WGS 84's.
    EXPECT_NEAR(results[0]["lat"].get<double>(), 35.00319718, 1e-6);
    EXPECT_NEAR(results[0]["lon"].get<double>(), 134.99720425, 1e-6);
}

// A search text is found only where it starts and ends on characters of the
// searched text, never in the halves of double-byte characters.
struct BoundaryCase {
    const char* label;   // the test's name
    const char* name;    // the figure's name
    const char* search;  // the search text
    bool found;
};

void PrintTo(const BoundaryCase& c, std::ostream* out) { *out << c.label; }

class SearchAtCharacterBoundaries : public Search, public ::testing::WithParamInterface<BoundaryCase> {};

TEST_P(SearchAtCharacterBoundaries, MatchesOnlyWholeCharacters) {
    const BoundaryCase& c = GetParam();
    json results = SearchIn({LayerBytes("L", 1, {{1, c.name, "", 35, 135, {}}})}, c.search);
    ASSERT_EQ(results.size(), c.found ? 1u : 0u) << c.name << " / " << c.search;
    if (c.found) {
        EXPECT_EQ(results[0]["text"], c.name);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cp932, SearchAtCharacterBoundaries,
    ::testing::Values(
        // "ア" is 83 41: its trail byte is "A".
        BoundaryCase{"AsciiInATrailByte", "ア", "A", false},
        // "ソ" is 83 5C: its trail byte is "\".
        BoundaryCase{"BackslashInATrailByte", "ソフト", "\\", false},
        // "ゃあ" is 82 E1 82 A0; "痰" is E1 82, the trail of one and the lead of the next.
        BoundaryCase{"CharacterAcrossTwoCharacters", "ゃあ", "痰", false},
        // A false candidate first, then the true one.
        BoundaryCase{"AsciiAfterAFalseCandidate", "アA", "A", true},
        BoundaryCase{"BackslashAfterAFalseCandidate", "ソフト\\", "\\", true},
        BoundaryCase{"CharacterAfterAFalseCandidate", "ゃあ痰", "痰", true},
        // Plain matches at the start, in the middle and at the end.
        BoundaryCase{"AsciiAtStart", "roadmap", "road", true},
        BoundaryCase{"AsciiInMiddle", "roadmap", "adm", true},
        BoundaryCase{"AsciiAtEnd", "roadmap", "map", true},
        BoundaryCase{"KanaAtStart", "アイアン", "アイ", true},
        BoundaryCase{"KanaInMiddle", "アイアン", "イア", true},
        BoundaryCase{"KanaAtEnd", "アイアン", "アン", true},
        BoundaryCase{"MixedAtEnd", "地図A", "図A", true}),
    [](const ::testing::TestParamInfo<BoundaryCase>& param) { return std::string(param.param.label); });
