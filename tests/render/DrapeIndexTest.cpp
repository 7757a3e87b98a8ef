// The drape index and the sample colouring, with the terrain grid of a
// host 3D map passed in: blocks of 30" x 45" from an origin at (20, 120),
// cover blocks a quarter of that, the drawing's own datum. With those
// scales V = P / 4, so a sample spacing of 1 puts the four sub-samples one
// V from the sample.
#include "model/Document.h"
#include "render/DrapeIndex.h"
#include "render/DrapeShape.h"
#include "render/TerrainBlocks.h"
#include "render/View3dHook.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>

namespace {

constexpr double kBlockLat = 30.0 / 3600;
constexpr double kBlockLon = 45.0 / 3600;
constexpr double kLatScale = kBlockLat * 0.025;
constexpr double kLonScale = kBlockLon * 0.025;

// Mesh x counts 8 blocks further east than sample x.
BOOL WINAPI TerrainMesh(UINT, tagGEOPOS pos, double* x, double* y) {
    *x = (pos.lon - 120) / kLonScale + 8 * 40;
    *y = (pos.lat - 20) / kLatScale;
    return TRUE;
}

using Colour = std::array<double, 3>;
constexpr Colour kGround = {0.2, 0.4, 0.6};

Colour Of(COLORREF c) { return {GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0}; }
Colour Mix(const Colour& under, COLORREF over, double weight) {
    const Colour o = Of(over);
    return {(1 - weight) * under[0] + weight * o[0], (1 - weight) * under[1] + weight * o[1],
            (1 - weight) * under[2] + weight * o[2]};
}

constexpr COLORREF kLine = RGB(0, 0, 255);
constexpr COLORREF kFill = RGB(255, 128, 0);

class DrapeIndexTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_document.ClearDocument();
        m_layer = g_document.GetCurrentLayer(1);
        SetDrapeScales(m_index, kBlockLat, kBlockLon, kBlockLat / 4, kBlockLon / 4);
        m_index.m_status.originLat = 20;
        m_index.m_status.originLon = 120;
        m_index.m_datum = 0;
        ReadDrapePatterns(m_index);
        m_v = m_index.m_widthScale;
    }
    void TearDown() override { DestroyDrapeIndex(); }

    CDrawShape& Add(CDrawLayer& layer, int kind, double lat, double lon, double auxLat, double auxLon, int width,
                    int fill) {
        CDrawShape figure(lat, lon, auxLat, auxLon);
        figure.m_kind = kind;
        figure.m_lineFill = LineFillAttr{kLine, kFill, 1, width, fill};
        figure.m_index = layer.m_shapes.GetSize();
        return layer.m_shapes[layer.m_shapes.Add(figure)];
    }
    // The scene: the 16 x 16 blocks about (20.05, 120.05), shuffled.
    void Build() {
        std::vector<DWORD> codes;
        for (long long row = 6 - 8; row < 6 + 8; ++row)
            for (long long column = 12 - 8; column < 12 + 8; ++column) codes.push_back(EncodeBlockCode(column, row));
        std::shuffle(codes.begin(), codes.end(), std::mt19937(7));
        FillDrapeIndex(m_index, g_document, codes.data(), static_cast<int>(codes.size()), &TerrainMesh);
    }
    // The colour of the sample at (lat, lon), spacing 1, from the ground colour.
    Colour At(double lat, double lon, int* changed = nullptr) {
        tagSAMPLE3D sample = {};
        sample.x = (lon - 120) / kLonScale;
        sample.y = (lat - 20) / kLatScale;
        sample.spacing = 1;
        Colour colour = kGround;
        const int result = ColourSampleIn(m_index, g_document, sample, colour.data());
        if (changed) *changed = result;
        return colour;
    }

    DrapeIndex m_index;
    CDrawLayer* m_layer = nullptr;
    double m_v = 0;
};

// Coverages come from positions in degrees, so they are near, not exact.
void ExpectColour(const Colour& got, const Colour& want, const char* what) {
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(got[c], want[c], 1e-9) << what << " channel " << c;
}

TEST_F(DrapeIndexTest, CodesAreSortedWithTheirListsAndOnlyTouchedBlocksListFigures) {
    Add(*m_layer, SK_RECT, 20.05, 120.05, 0.004, 0.004, 2, 2);
    Build();
    ASSERT_EQ(m_index.m_codes.size(), 256u);
    EXPECT_TRUE(std::is_sorted(m_index.m_codes.begin(), m_index.m_codes.end()));
    int listed = 0;
    for (size_t i = 0; i < m_index.m_codes.size(); ++i) {
        if (m_index.m_lists[i].m_refs.empty()) continue;
        ++listed;
        long long column = 0, row = 0;
        DecodeBlockCode(m_index.m_codes[i], &column, &row);
        // The box spans mesh columns 11 and 12 and rows 5 and 6 (its centre
        // is a block corner); the range takes one block more on the far
        // sides, and a block [L, L + 1] touches it from one block before.
        EXPECT_TRUE(column >= 10 && column <= 13 && row >= 4 && row <= 7) << column << "," << row;
    }
    EXPECT_EQ(listed, 16);
    int changed = 0;
    ExpectColour(At(20.05, 120.05, &changed), Of(kFill), "centre");
    EXPECT_EQ(changed, 1);
    ExpectColour(At(20.2, 120.05, &changed), kGround, "outside the scene");
    EXPECT_EQ(changed, 0);
}

TEST_F(DrapeIndexTest, SemiTransparentFillAndAHalfCoveredEdgeBlend) {
    Add(*m_layer, SK_RECT, 20.05, 120.05, 0.004, 0.004, 2, 1);
    Build();
    const double north = 20.052;
    ExpectColour(At(20.05, 120.05), Mix(kGround, kFill, 0.5), "well inside");
    // Just inside the north side: the two northern sub-samples lie on the
    // line (half-width V), the southern two 1.5 V from it.
    ExpectColour(At(north - m_v / 2, 120.05), Mix(kGround, kLine, 0.5), "straddling the edge");
    // Further in all four miss the line.
    ExpectColour(At(north - 3 * m_v, 120.05), Mix(kGround, kFill, 0.5), "inside the edge");
}

TEST_F(DrapeIndexTest, DashedSideShowsTheFillInItsGaps) {
    // Style 11, width 2: 6 V on, 4 V off from the north-west corner eastward.
    CDrawShape& rect = Add(*m_layer, SK_RECT, 20.05, 120.05, 0.004, 0.004, 2, 2);
    rect.m_lineFill.lineStyle = 11;
    Build();
    const double north = 20.052, west = 120.048;
    // A line hit decides the figure: no fill under the blended line.
    ExpectColour(At(north - m_v / 2, west + 3 * m_v), Mix(kGround, kLine, 0.5), "in a dash");
    ExpectColour(At(north - m_v / 2, west + 8 * m_v), Of(kFill), "in a gap");
    ExpectColour(At(north - m_v / 2, west + 13 * m_v), Mix(kGround, kLine, 0.5), "the next dash");
}

TEST_F(DrapeIndexTest, FramelessTextAreaShowsOnlyItsLeader) {
    for (int frame : {0, 1}) {
        g_document.ClearDocument();
        m_layer = g_document.GetCurrentLayer(1);
        // Box 40 x 20 pixels about (20.05, 120.05); the anchor 0.004 south-east.
        CDrawShape& text = Add(*m_layer, SK_TEXT, 20.046, 120.054, 20.05, 120.05, 4, 2);
        text.m_textAttr.m_screenRect = RECT{0, 0, 40, 20};
        text.m_textAttr.m_showFrame = frame;
        text.m_textAttr.m_showLeader = 1;
        Build();
        ASSERT_NE(text.m_drape, nullptr);
        EXPECT_DOUBLE_EQ(text.m_minLat, 20.046) << "the extent took in the anchor";
        const double boxSouth = 20.05 - 10 * m_v, boxEast = 120.05 + 20 * m_v;
        ExpectColour(At(20.05, 120.05), frame ? Of(kFill) : kGround, "the box's middle");
        ExpectColour(At(20.05, boxEast), frame ? Of(kLine) : kGround, "the box's east side");
        ExpectColour(At((boxSouth + 20.046) / 2, (boxEast + 120.054) / 2), Of(kLine), "the leader");
        DestroyDrapeShapes(g_document);
    }
}

TEST_F(DrapeIndexTest, FlatEllipsesAndWidthZeroLinesAreNotDraped) {
    CDrawShape& flat = Add(*m_layer, SK_ELLIPSE, 20.05, 120.05, 0.0, 0.004, 2, 2);
    CDrawShape& line = Add(*m_layer, SK_LINE, 0, 0, 0, 0, 0, 2);
    line.m_points.Add(CShapePoint(20.04, 120.03));
    line.m_points.Add(CShapePoint(20.04, 120.07));
    line.ComputePointBounds();
    CDrawShape& area = Add(*m_layer, SK_AREA, 0, 0, 0, 0, 0, 2);
    for (auto p : {std::pair{20.055, 120.03}, {20.055, 120.04}, {20.065, 120.04}}) area.m_points.Add(CShapePoint(p.first, p.second));
    area.ComputePointBounds();
    Build();
    EXPECT_EQ(flat.m_drape, nullptr);
    for (const FigureRefList& list : m_index.m_lists)
        for (const FigureRef& ref : list.m_refs) EXPECT_NE(ref.figure, 0) << "the flat ellipse is in no list";
    ExpectColour(At(20.05, 120.05), kGround, "the flat ellipse's centre");
    ExpectColour(At(20.04, 120.05), kGround, "on the width-0 line");
    ExpectColour(At(20.058, 120.038), Of(kFill), "inside the width-0 area");
    ExpectColour(At(20.055, 120.035), Of(kFill), "on the width-0 area's edge: its fill");
}

TEST_F(DrapeIndexTest, LaterFiguresDecideAndTheBlendComesLast) {
    // Layer order, then figure order: a hidden second layer's figure is
    // draped like any other and comes last.
    Add(*m_layer, SK_RECT, 20.05, 120.05, 0.004, 0.004, 2, 2).m_lineFill.fillColor = RGB(255, 0, 0);
    Add(*m_layer, SK_RECT, 20.05, 120.05, 0.002, 0.002, 2, 1);  // semi-transparent over it
    CDrawLayer* hidden = g_document.AddLayer();
    hidden->m_visible = 0;
    Add(*hidden, SK_RECT, 20.05, 120.054, 0.004, 0.004, 2, 2).m_lineFill.fillColor = RGB(0, 255, 0);
    Build();
    ExpectColour(At(20.05, 120.05), Mix(Of(RGB(255, 0, 0)), kFill, 0.5), "the blend over the opaque red");
    ExpectColour(At(20.05, 120.0538), Of(RGB(0, 255, 0)), "the hidden layer's green over the red");
    ExpectColour(At(20.0515, 120.0505), Of(RGB(255, 0, 0)), "red alone");
}

TEST_F(DrapeIndexTest, PatternFillsCoverByTheirPixels) {
    // Pattern 27 alternates fill and background rows; pattern pixels are
    // V / P = 1/4 of a 3D unit, so a sample at y = j/4 + 1/8 lies half way
    // between two rows.
    Add(*m_layer, SK_RECT, 20.05, 120.05, 0.004, 0.004, 2, 27);
    Add(*m_layer, SK_ELLIPSE, 20.05, 120.06, 0.004, 0.004, 2, 27);
    Build();
    const double y = std::floor((20.05 - 20) / kLatScale) + 0.125;
    const double lat = y * kLatScale + 20;
    ExpectColour(At(lat, 120.05), Mix(kGround, kFill, 0.5), "between a fill and a background row");
    // The ellipse takes the pixel under the sample: row j = floor(4 y), a
    // fill row when j is odd.
    const double fillRow = (std::floor(4 * y) + (static_cast<long long>(std::floor(4 * y)) % 2 ? 0 : 1)) / 4 + 0.01;
    const double backRow = fillRow + 0.25;
    ExpectColour(At(fillRow * kLatScale + 20, 120.06), Of(kFill), "ellipse on a fill row");
    ExpectColour(At(backRow * kLatScale + 20, 120.06), kGround, "ellipse on a background row");
}

TEST_F(DrapeIndexTest, EditsAfterTheIndexWasBuiltWaitForTheNextOne) {
    Add(*m_layer, SK_RECT, 20.05, 120.05, 0.004, 0.004, 2, 2);
    Build();
    m_layer->m_shapes[0].MoveBoxFigure(0.01, 0);
    ExpectColour(At(20.05, 120.05), Of(kFill), "the old place");
    ExpectColour(At(20.06, 120.05), kGround, "the new place");
    DestroyDrapeShapes(g_document);
    Build();
    ExpectColour(At(20.05, 120.05), kGround, "the old place, rebuilt");
    ExpectColour(At(20.06, 120.05), Of(kFill), "the new place, rebuilt");
}

TEST_F(DrapeIndexTest, TheHookAnswersOnlyItsCodesAndDestroyFreesEveryDrape) {
    Add(*m_layer, SK_RECT, 20.05, 120.05, 0.004, 0.004, 2, 2);
    Add(*m_layer, SK_ELLIPSE, 20.05, 120.06, 0.004, 0.004, 2, 2);
    CDrawLayer* second = g_document.AddLayer();
    Add(*second, SK_RECT, 20.06, 120.05, 0.004, 0.004, 2, 2);
    Build();
    for (const CDrawLayer* layer : {m_layer, second}) EXPECT_NE(layer->m_shapes.GetAt(0).m_drape, nullptr);

    // No 3D view with this id: the index is made empty and samples keep their colour.
    EXPECT_EQ(View3dHook(HOOK3D_CREATE, 0x77, 0), 0);
    ASSERT_NE(ActiveDrapeIndex(), nullptr);
    EXPECT_TRUE(ActiveDrapeIndex()->m_codes.empty());
    EXPECT_EQ(m_layer->m_shapes.GetAt(0).m_drape, nullptr) << "a new create starts from no shapes";
    Build();
    tagSAMPLE3D sample = {};
    sample.x = (120.05 - 120) / kLonScale;
    sample.y = (20.05 - 20) / kLatScale;
    sample.spacing = 1;
    Colour colour = kGround;
    EXPECT_EQ(View3dHook(HOOK3D_COLOUR, reinterpret_cast<WPARAM>(colour.data()), reinterpret_cast<LPARAM>(&sample)), 0);
    ExpectColour(colour, kGround, "the empty index");
    EXPECT_EQ(View3dHook(1234, 0, 0), 0);

    EXPECT_EQ(View3dHook(HOOK3D_DESTROY, 0, 0), 0);
    EXPECT_EQ(ActiveDrapeIndex(), nullptr);
    for (const CDrawLayer* layer : {m_layer, second})
        for (int i = 0; i < layer->m_shapes.GetSize(); ++i) EXPECT_EQ(layer->m_shapes.GetAt(i).m_drape, nullptr);
    EXPECT_EQ(View3dHook(HOOK3D_COLOUR, reinterpret_cast<WPARAM>(colour.data()), reinterpret_cast<LPARAM>(&sample)), 0);
}

}  // namespace

namespace {

// A box dragged from its north-west corner keeps a negative latitude extent
// (and from the north-east both negative): it is draped as the same box with
// positive extents, here large enough to cover several blocks.
TEST_F(DrapeIndexTest, BoxesWithSignedExtentsAreDrapedLikeTheirPositiveTwins) {
    const double signs[][2] = {{1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
    for (int kind : {SK_RECT, SK_ELLIPSE}) {
        for (const auto& sign : signs) {
            SCOPED_TRACE(testing::Message() << "kind " << kind << " signs " << sign[0] << "," << sign[1]);
            DestroyDrapeIndex();
            m_index = DrapeIndex();
            SetUp();
            Add(*m_layer, kind, 20.05, 120.05, sign[0] * 0.04, sign[1] * 0.06, 2, 2);
            Build();
            // Well inside, blocks away from the centre's block.
            ExpectColour(At(20.05 + 0.012, 120.05 - 0.018), Of(kFill), "inside");
            ExpectColour(At(20.05 + 0.03, 120.05), kGround, "outside");
        }
    }
}

}  // namespace

namespace {

// The index's answer for a sample (its block's figures, then its cell's)
// is the answer of every figure of the drawing looked at in order, on a
// crowded random scene of every draped kind, sizes and signs.
TEST_F(DrapeIndexTest, TheIndexAnswersAsEveryFigureLookedAtInOrder) {
    std::mt19937 random(5);
    std::uniform_real_distribution<double> lat(20.0, 20.0 + 12 * kBlockLat), lon(120.0 + 4 * kBlockLon, 120.0 + 18 * kBlockLon),
        size(-0.012, 0.012);
    const int kinds[] = {SK_RECT, SK_ELLIPSE, SK_LINE, SK_AREA};
    FigureRefList everyFigure;
    for (int i = 0; i < 300; ++i) {
        const int kind = kinds[i % 4];
        CDrawShape& figure =
            Add(*m_layer, kind, lat(random), lon(random), size(random), size(random), 1 + i % 4, i % 6);
        figure.m_lineFill.lineStyle = i % 3 ? 1 : 11 + i % 5;
        if (kind == SK_LINE || kind == SK_AREA) {
            for (int p = 0; p < 2 + i % 5; ++p)
                figure.m_points.Add(CShapePoint(figure.m_centerLat + size(random), figure.m_centerLon + size(random)));
            figure.ComputePointBounds();
        } else {
            figure.ComputeBoxBounds();
        }
        everyFigure.m_refs.push_back(FigureRef{0, figure.m_index});
    }
    Build();
    std::uniform_real_distribution<double> x(4 * 40 - 320, 18 * 40 - 320), y(0, 12 * 40);
    int coloured = 0;
    for (int i = 0; i < 20000; ++i) {
        tagSAMPLE3D sample = {};
        sample.x = std::floor(x(random)) + (i % 2 ? 0.5 : 0.0);
        sample.y = std::floor(y(random)) + (i % 3 ? 0.25 : 0.0);
        sample.spacing = 1 + i % 2;
        Colour byIndex = kGround, byAll = kGround;
        int changed = ColourSampleIn(m_index, g_document, sample, byIndex.data());
        StartSampleQuery(m_index, sample, byAll.data());
        int all = FinishSampleQuery(m_index, SampleFigures(everyFigure, m_index, g_document));
        ASSERT_EQ(byIndex, byAll) << "sample " << sample.x << "," << sample.y;
        ASSERT_EQ(changed, all);
        coloured += changed;
    }
    EXPECT_GT(coloured, 2000);
}

}  // namespace
