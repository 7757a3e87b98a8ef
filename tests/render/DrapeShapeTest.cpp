// Drape shapes and their point tests, in the storage datum (datum 0 converts
// nothing) with a width scale V of 0.1 degrees per pixel.
#include "model/DrapeShape.h"
#include "render/CoordinateMapping.h"
#include "render/DrapeShape.h"
#include "render/TerrainBlocks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

constexpr double kV = 0.1;

DrapeShape PathShape(std::initializer_list<std::pair<double, double>> points) {
    DrapeShape shape;
    double length = 0.0;
    for (const auto& p : points) {
        const int count = shape.m_vertices.GetSize();
        if (count > 0) {
            const DrapeVertex& last = shape.m_vertices[count - 1];
            length += std::hypot(p.first - last.lat, p.second - last.lon);
        }
        shape.m_vertices.Add(DrapeVertex{p.first, p.second, length});
    }
    return shape;
}

CDrawShape Box(int kind, double lat, double lon, double auxLat, double auxLon, int width) {
    CDrawShape figure(lat, lon, auxLat, auxLon);
    figure.m_kind = kind;
    figure.m_lineFill.lineWidth = width;
    return figure;
}

TEST(DrapeGeometryTest, BlockCodesEncodeAndDecode) {
    EXPECT_EQ(SampleBlockCode(100.0, 50.0), 112u);
    long long column = 0, row = 0;
    SampleBlock(100.0, 50.0, &column, &row);
    EXPECT_EQ(column, 10);
    EXPECT_EQ(row, 1);
    const struct {
        long long column, row;
        DWORD code;
    } cases[] = {{10, 1, 112}, {0, 0, 0}, {7, 7, 77}, {8, 0, 100}, {800, 0, 1000000}, {0, 800, 100000000},
                 {1234, 5678, 701095462}, {801, 809, 101010011}};
    for (const auto& c : cases) {
        EXPECT_EQ(EncodeBlockCode(c.column, c.row), c.code) << c.column << "," << c.row;
        DecodeBlockCode(c.code, &column, &row);
        EXPECT_EQ(column, c.column) << c.code;
        EXPECT_EQ(row, c.row) << c.code;
    }
    // Truncation toward zero: x -39.5 lies in block column 8, as 39.5 does; -40.5 in 7.
    EXPECT_EQ(SampleBlockCode(-39.5, 0.5), 100u);
    EXPECT_EQ(SampleBlockCode(39.5, 0.5), 100u);
    EXPECT_EQ(SampleBlockCode(-40.5, 0.5), 7u);
}

TEST(DrapeGeometryTest, PathHitFindsTheLineTheInsideAndThePathLength) {
    // A closed 2 x 4 box from (0, 0), clockwise from the south-west corner.
    const DrapeShape box = PathShape({{0, 0}, {2, 0}, {2, 4}, {0, 4}, {0, 0}});
    const DrapeShape diagonal = PathShape({{0, 0}, {3, 4}});
    const DrapeShape point = PathShape({{1, 1}, {1, 1}, {1, 3}});
    const struct {
        const DrapeShape* shape;
        double lat, lon, h;
        bool onLine, inside;
        double t;
    } cases[] = {
        {&box, 1.0, 2.0, 0.1, false, true, 0},      // well inside
        {&box, 3.0, 2.0, 0.1, false, false, 0},     // north of it
        {&box, 1.0, 0.05, 0.1, true, false, 1.0},   // on the west side, 1 along
        {&box, 2.08, 1.0, 0.1, true, false, 3.0},   // just north of the north side
        {&box, 2.2, 1.0, 0.1, false, false, 0},     // beyond the half-width
        {&box, 0.0, 5.0, 0.1, false, false, 0},     // on the south side's parallel, east of the box
        {&diagonal, 1.5, 2.0, 0.01, true, false, 2.5},
        {&diagonal, 1.5, 2.1, 0.01, false, true, 0},  // off it, west of the point: one crossing
        {&diagonal, 3.15, 4.2, 0.1, false, false, 0},  // on the line's extension, past its box
        {&point, 1.05, 1.0, 0.1, true, false, 0.0},     // the coincident ends: distance to the point, t at it
    };
    for (const auto& c : cases) {
        const DrapeHit hit = PathHit(*c.shape, c.lat, c.lon, c.h);
        EXPECT_EQ(hit.onLine, c.onLine) << c.lat << "," << c.lon;
        EXPECT_EQ(hit.inside, c.inside) << c.lat << "," << c.lon;
        if (c.onLine) {
            EXPECT_NEAR(hit.pathLength, c.t, 0.1) << c.lat << "," << c.lon;
        }
    }
    // The path length is measured from the segment's start to the point.
    EXPECT_DOUBLE_EQ(PathHit(box, 2.0, 1.5, 0.1).pathLength, 2.0 + 1.5);
}

TEST(DrapeGeometryTest, BuildDrapeShapeLaysOutEachKind) {
    CDrawShape rect = Box(SK_RECT, 10, 20, 2, 4, 1);
    ASSERT_EQ(BuildDrapeShapeInDatum(rect, 0, kV), 1);
    const DrapeShape& r = *rect.m_drape;
    ASSERT_EQ(r.m_vertices.GetSize(), 5);
    const double expected[5][3] = {{11, 18, 0}, {11, 22, 4}, {9, 22, 6}, {9, 18, 10}, {11, 18, 12}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_DOUBLE_EQ(r.m_vertices[i].lat, expected[i][0]);
        EXPECT_DOUBLE_EQ(r.m_vertices[i].lon, expected[i][1]);
        EXPECT_DOUBLE_EQ(r.m_vertices[i].pathLength, expected[i][2]);
    }
    EXPECT_EQ(r.m_north, 11);
    EXPECT_EQ(r.m_south, 9);
    EXPECT_EQ(r.m_east, 22);
    EXPECT_EQ(r.m_west, 18);

    CDrawShape area;
    area.m_kind = SK_AREA;
    area.m_points.Add(CShapePoint(0, 0));
    area.m_points.Add(CShapePoint(5, 5));
    area.m_points[1].m_inUse = 0;
    area.m_points.Add(CShapePoint(0, 3));
    ASSERT_EQ(BuildDrapeShapeInDatum(area, 0, kV), 1);
    ASSERT_EQ(area.m_drape->m_vertices.GetSize(), 3) << "deleted vertex left out, the first repeated";
    EXPECT_EQ(area.m_drape->m_vertices[2].lon, 0);
    EXPECT_EQ(area.m_drape->m_north, 0) << "the deleted vertex does not widen the box";

    CDrawShape textLine;
    textLine.m_kind = SK_TEXTLINE;
    textLine.m_points.Add(CShapePoint(0, 0));
    EXPECT_EQ(BuildDrapeShapeInDatum(textLine, 0, kV), 0);
    EXPECT_EQ(textLine.m_drape, nullptr);
    CDrawShape empty;
    empty.m_kind = SK_LINE;
    EXPECT_EQ(BuildDrapeShapeInDatum(empty, 0, kV), 0);

    // A zero extent leaves an ellipse without shape, and a rebuild drops the old one.
    CDrawShape flat = Box(SK_ELLIPSE, 10, 20, 2, 4, 1);
    ASSERT_EQ(BuildDrapeShapeInDatum(flat, 0, kV), 1);
    flat.m_auxLon = 0;
    EXPECT_EQ(BuildDrapeShapeInDatum(flat, 0, kV), 0);
    EXPECT_EQ(flat.m_drape, nullptr);

    // Into WGS 84 every vertex is converted as StorageToDatum converts it.
    CDrawShape moved = Box(SK_RECT, 35, 135, 0.2, 0.4, 1);
    ASSERT_EQ(BuildDrapeShapeInDatum(moved, 1, kV), 1);
    double lat = 0, lon = 0;
    StorageToDatum(35.1, 134.8, &lat, &lon, 1);
    EXPECT_NE(lat, 35.1);
    EXPECT_DOUBLE_EQ(moved.m_drape->m_vertices[0].lat, lat);
    EXPECT_DOUBLE_EQ(moved.m_drape->m_vertices[0].lon, lon);
}

TEST(DrapeGeometryTest, TextBoxHitTestsTheFrameOnlyWhenShownAndTheLeaderWhenShown) {
    // Box 20 x 10 pixels about (10, 20): 1 x 2 degrees; the anchor south-east.
    CDrawShape text = Box(SK_TEXT, 7, 25, 10, 20, 1);
    text.m_textAttr.m_screenRect = RECT{100, 100, 120, 110};
    ASSERT_EQ(BuildDrapeShapeInDatum(text, 0, kV), 1);
    const DrapeShape& shape = *text.m_drape;
    ASSERT_EQ(shape.m_vertices.GetSize(), 7);
    EXPECT_EQ(shape.m_vertices[5].lat, 7);
    EXPECT_EQ(shape.m_vertices[6].lat, 9.5) << "corner 2, south-east";
    EXPECT_EQ(shape.m_vertices[6].lon, 21);
    EXPECT_EQ(shape.m_south, 7) << "the box takes in the anchor";

    const struct {
        double lat, lon;
        int frame, leader;
        bool onLine, inside;
    } cases[] = {
        {10, 20, 1, 1, false, true},    {10, 20, 0, 1, false, false},   // inside only with a frame
        {10.5, 20, 1, 0, true, false},  {10.5, 20, 0, 1, false, false},  // the north side
        {8.25, 23, 1, 1, true, false},  {8.25, 23, 1, 0, false, false},  // the leader's middle
        {8.25, 23, 0, 1, true, false},
    };
    for (const auto& c : cases) {
        const DrapeHit hit = TextBoxHit(shape, c.lat, c.lon, 0.05, c.frame, c.leader);
        EXPECT_EQ(hit.onLine, c.onLine) << c.lat << "," << c.lon << " frame " << c.frame << " leader " << c.leader;
        EXPECT_EQ(hit.inside, c.inside) << c.lat << "," << c.lon << " frame " << c.frame << " leader " << c.leader;
    }

    // The leader's corner by the anchor's side, and no leader from inside the box.
    const struct {
        double anchorLat, anchorLon;
        int corner;
    } corners[] = {{12, 25, 1}, {10, 25, 1}, {8, 25, 2}, {8, 15, 3}, {12, 15, 0}, {10, 15, 0}};
    for (const auto& c : corners) {
        CDrawShape t = Box(SK_TEXT, c.anchorLat, c.anchorLon, 10, 20, 1);
        t.m_textAttr.m_screenRect = RECT{0, 0, 20, 10};
        ASSERT_EQ(BuildDrapeShapeInDatum(t, 0, kV), 1);
        EXPECT_EQ(t.m_drape->m_vertices[6].lat, t.m_drape->m_vertices[c.corner].lat) << c.anchorLat << "," << c.anchorLon;
        EXPECT_EQ(t.m_drape->m_vertices[6].lon, t.m_drape->m_vertices[c.corner].lon) << c.anchorLat << "," << c.anchorLon;
    }
    CDrawShape within = Box(SK_TEXT, 10.2, 20.5, 10, 20, 1);
    within.m_textAttr.m_screenRect = RECT{0, 0, 20, 10};
    ASSERT_EQ(BuildDrapeShapeInDatum(within, 0, kV), 1);
    EXPECT_EQ(within.m_drape->m_vertices[5].lat, within.m_drape->m_vertices[6].lat);
    EXPECT_EQ(within.m_drape->m_vertices[5].lon, within.m_drape->m_vertices[6].lon);
}

TEST(DrapeGeometryTest, EllipseHitFindsTheRingAndTheInside) {
    // 2 x 4 degrees about (10, 20), line 2 px = 0.2 degrees: the ring runs
    // 0.9 to 1.1 from the centre north-south and 1.9 to 2.1 east-west.
    CDrawShape wide = Box(SK_ELLIPSE, 10, 20, 2, 4, 2);
    ASSERT_EQ(BuildDrapeShapeInDatum(wide, 0, kV), 1);
    EXPECT_EQ(wide.m_drape->m_northSouthMajor, 0);
    EXPECT_DOUBLE_EQ(wide.m_drape->m_north, 11.1);
    EXPECT_DOUBLE_EQ(wide.m_drape->m_west, 17.9);
    CDrawShape tall = Box(SK_ELLIPSE, 10, 20, 4, 2, 2);
    ASSERT_EQ(BuildDrapeShapeInDatum(tall, 0, kV), 1);
    EXPECT_EQ(tall.m_drape->m_northSouthMajor, 1);
    // A line as wide as the smaller extent: all ring.
    CDrawShape thick = Box(SK_ELLIPSE, 10, 20, 2, 4, 20);
    ASSERT_EQ(BuildDrapeShapeInDatum(thick, 0, kV), 1);
    EXPECT_EQ(thick.m_drape->m_hasInner, 0);

    const struct {
        const CDrawShape* figure;
        double lat, lon;
        bool onLine, inside;
    } cases[] = {
        {&wide, 10, 20, false, true},     {&wide, 10, 22.0, true, false},  {&wide, 10, 17.95, true, false},
        {&wide, 10, 22.2, false, false},  {&wide, 11.0, 20, true, false},  {&wide, 10.8, 20, false, true},
        {&wide, 11.2, 20, false, false},  {&wide, 10.9, 21.9, false, false},
        {&tall, 12.0, 20, true, false},   {&tall, 10, 20.8, false, true},  {&tall, 10, 21.0, true, false},
        {&thick, 10, 20, true, false},    {&thick, 10, 23.5, false, false},
    };
    for (const auto& c : cases) {
        const DrapeHit hit = EllipseHit(*c.figure->m_drape, c.lat, c.lon);
        EXPECT_EQ(hit.onLine, c.onLine) << c.lat << "," << c.lon;
        EXPECT_EQ(hit.inside, c.inside) << c.lat << "," << c.lon;
    }
}

TEST(DrapeGeometryTest, DrapeDashOnUsesTheStyleRulesInUnitsOfV) {
    const struct {
        int style, width;
        double t;  // in units of V
        bool on;
    } cases[] = {
        {1, 2, 7.5, true},    {21, 2, 7.5, true},   {99, 2, 7.5, true},  {1, 0, 1.5, false},  {11, 0, 0.5, false},
        {11, 2, 5.5, true},   {11, 2, 6.5, false},  {11, 2, 9.9, false}, {11, 2, 10.2, true}, {12, 1, 4.9, true},
        {12, 1, 5.0, false},  {13, 1, 1.5, false},  {13, 1, 2.5, true},  {14, 1, 1.5, false}, {14, 1, 3.5, true},
        {15, 1, 4.5, false},  {15, 1, 6.5, true},   {15, 1, 11.5, false},
    };
    for (const auto& c : cases) {
        CDrawShape figure;
        figure.m_lineFill.lineStyle = c.style;
        figure.m_lineFill.lineWidth = c.width;
        EXPECT_EQ(DrapeDashOn(figure, c.t * kV, kV), c.on) << c.style << " width " << c.width << " t " << c.t;
    }
}

TEST(DrapeGeometryTest, PatternCoverageInterpolatesBetweenPatternPixels) {
    // Pattern 27: rows alternately 00 (all fill) and FF (all background),
    // top row 00; sample row b reads row 7 - (b mod 8).
    unsigned char rows[16] = {};
    for (int r = 0; r < 8; ++r) rows[r * 2] = r % 2 ? 0xFF : 0x00;
    EXPECT_FALSE(PatternPixelIsFill(rows, 0, 0));  // row 7: FF
    EXPECT_TRUE(PatternPixelIsFill(rows, 0, 1));   // row 6: 00
    EXPECT_TRUE(PatternPixelIsFill(rows, -3, -1)); // -1 mod 8 = 7: row 0
    // One column of fill: bit 0x20 clear is column 2.
    unsigned char column[16];
    for (int r = 0; r < 8; ++r) column[r * 2] = 0xDF;
    const struct {
        const unsigned char* rows;
        double px, py, c;
    } cases[] = {
        {rows, 0.3, 0.5, 0.5}, {rows, 0.3, 1.5, 0.5}, {rows, 4.7, 1.0, 1.0}, {rows, 4.7, 2.0, 0.0},
        {rows, 0.0, 0.25, 0.25}, {column, 1.25, 3.0, 0.25}, {column, 2.0, 3.0, 1.0}, {column, 2.5, 3.7, 0.5},
        {column, -6.0, 0.0, 1.0},
    };
    // px = x P / V: with P = 2 V, x = px / 2.
    for (const auto& c : cases) {
        EXPECT_NEAR(PatternCoverage(c.rows, c.px / 2, c.py / 2, 2 * kV, kV), c.c, 1e-12) << c.px << "," << c.py;
    }
}

}  // namespace
