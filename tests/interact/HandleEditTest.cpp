// Handle drags of lines (stretching the vertices) and of boxes (moving
// their edges).
#include "EditFixture.h"

namespace {

using HandleEditTest = EditTest;

struct Bounds {
    double north, south, east, west;
};

void ExpectBounds(const CDrawShape& figure, const Bounds& expected) {
    EXPECT_DOUBLE_EQ(figure.m_maxLat, expected.north);
    EXPECT_DOUBLE_EQ(figure.m_minLat, expected.south);
    EXPECT_DOUBLE_EQ(figure.m_maxLon, expected.east);
    EXPECT_DOUBLE_EQ(figure.m_minLon, expected.west);
}

// Vertices (10, 20), (12, 24), (11, 21): north 12, south 10, east 24, west 20.
CDrawShape SampleLine() { return MakeLine(SK_LINE, {{10, 20}, {12, 24}, {11, 21}}); }

TEST_F(HandleEditTest, ScaleToHandleStretchesAboutTheOppositeSide) {
    struct Case {
        int handle;
        double lat, lon;         // the pointer
        double vertexLat, vertexLon;  // where (11, 21) goes
        Bounds bounds;
    };
    const Case cases[] = {
        {HANDLE_TOPLEFT, 14, 19, 12, 20.25, {14, 10, 24, 19}},
        {HANDLE_TOPRIGHT, 13, 22, 11.5, 20.5, {13, 10, 22, 20}},
        {HANDLE_BOTTOMLEFT, 11, 16, 11.5, 18, {12, 11, 24, 16}},
        {HANDLE_BOTTOMRIGHT, 9, 26, 10.5, 21.5, {12, 9, 26, 20}},
        {HANDLE_LEFT, 99, 16, 11, 18, {12, 10, 24, 16}},
        {HANDLE_TOP, 11, 99, 10.5, 21, {11, 10, 24, 20}},
        {HANDLE_RIGHT, 99, 22, 11, 20.5, {12, 10, 22, 20}},
        {HANDLE_BOTTOM, 8, 99, 10, 21, {12, 8, 24, 20}},
        // Past the opposite edge the factor turns negative: mirrored.
        {HANDLE_LEFT, 0, 28, 11, 27, {12, 10, 28, 24}},
        {HANDLE_TOP, 8, 0, 9, 21, {10, 8, 24, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "handle " << c.handle << " to " << c.lat << ", " << c.lon);
        Layer().m_shapes.RemoveAll();
        AddShape(Layer(), SampleLine());
        SetModified(0);

        Layer().ScaleToHandle(0, c.handle, c.lat, c.lon);

        const CDrawShape& line = Layer().m_shapes[0];
        EXPECT_DOUBLE_EQ(line.m_points[2].m_lat, c.vertexLat);
        EXPECT_DOUBLE_EQ(line.m_points[2].m_lon, c.vertexLon);
        ExpectBounds(line, c.bounds);
        EXPECT_EQ(IsModified(), 1);
    }
    EXPECT_EQ(SnapshotCount(), 0);
}

TEST_F(HandleEditTest, ScaleToHandleRecomputesBoundsLeftWideByVertexDrags) {
    AddShape(Layer(), SampleLine());
    Layer().MoveVertex(0, 1, 11.5, 22);  // the north-east vertex moves in
    ExpectBounds(Layer().m_shapes[0], {12, 10, 24, 20});

    // The pointer on the true north-east corner: nothing stretches, and the
    // bounds close in on the vertices.
    Layer().ScaleToHandle(0, HANDLE_TOPRIGHT, 11.5, 22);

    const CDrawShape& line = Layer().m_shapes[0];
    ExpectBounds(line, {11.5, 10, 22, 20});
    EXPECT_DOUBLE_EQ(line.m_points[2].m_lat, 11);
    EXPECT_DOUBLE_EQ(line.m_points[2].m_lon, 21);
}

TEST_F(HandleEditTest, ScaleToHandleCountsDeletedVerticesInTheBounds) {
    CDrawShape& line = AddShape(Layer(), MakeLine(SK_LINE, {{10, 20}, {14, 28}, {12, 24}}));
    line.m_points[1].m_inUse = 0;
    // North 14, east 28 with the deleted vertex: the pointer on the middle
    // vertex halves both extents about the south-west corner.
    line.ScaleToHandle(HANDLE_TOPRIGHT, 12, 24);
    EXPECT_DOUBLE_EQ(line.m_points[2].m_lat, 11);
    EXPECT_DOUBLE_EQ(line.m_points[2].m_lon, 22);
    ExpectBounds(line, {12, 10, 24, 20});
}

TEST_F(HandleEditTest, ScaleToHandleLeavesAnAxisWithoutExtentUnscaled) {
    struct Case {
        const char* line;
        std::initializer_list<std::pair<double, double>> points;
        double lat, lon;  // the pointer on the north-east handle
        Bounds bounds;
    };
    // Each line ends up from its first vertex to (5, 5): the axis with
    // extent doubles, the other stays.
    const Case cases[] = {
        {"east-west", {{5, 1}, {5, 3}}, 7, 5, {5, 5, 5, 1}},
        {"north-south", {{1, 5}, {3, 5}}, 5, 7, {5, 1, 5, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        CDrawShape line = MakeLine(SK_LINE, c.points);
        line.ScaleToHandle(HANDLE_TOPRIGHT, c.lat, c.lon);
        EXPECT_DOUBLE_EQ(line.m_points[1].m_lat, 5);
        EXPECT_DOUBLE_EQ(line.m_points[1].m_lon, 5);
        ExpectBounds(line, c.bounds);
    }
}

TEST_F(HandleEditTest, ScaleToHandleIgnoresBoxesAndUnknownHandles) {
    CDrawShape box = MakeBox(SK_RECT, 10, 20, 2, 4);
    box.ScaleToHandle(HANDLE_TOPLEFT, 30, 30);
    ExpectBounds(box, {11, 9, 22, 18});

    CDrawShape line = SampleLine();
    for (int handle : {-1, 8, 100}) line.ScaleToHandle(handle, 30, 30);
    ExpectBounds(line, {12, 10, 24, 20});
    EXPECT_EQ(IsModified(), 0);
}

TEST_F(HandleEditTest, ResizeBoxToHandleMovesItsEdgesAndKeepsExtentsSigned) {
    struct Case {
        int handle;
        double lat, lon;
        Bounds edges;
    };
    // The rectangle: centre (10, 20), extents (2, 4): north 11, south 9, east 22, west 18.
    const Case cases[] = {
        {HANDLE_TOPLEFT, 12, 17, {12, 9, 22, 17}},
        {HANDLE_TOPRIGHT, 13, 23, {13, 9, 23, 18}},
        {HANDLE_BOTTOMLEFT, 8, 16, {11, 8, 22, 16}},
        {HANDLE_BOTTOMRIGHT, 7, 25, {11, 7, 25, 18}},
        {HANDLE_LEFT, 99, 19, {11, 9, 22, 19}},
        {HANDLE_TOP, 10.5, 99, {10.5, 9, 22, 18}},
        {HANDLE_RIGHT, 99, 26, {11, 9, 26, 18}},
        {HANDLE_BOTTOM, 6, 99, {11, 6, 22, 18}},
        // Past the opposite edge: west lies east of east.
        {HANDLE_LEFT, 99, 25, {11, 9, 22, 25}},
        {HANDLE_BOTTOMRIGHT, 12, 16, {11, 12, 16, 18}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "handle " << c.handle << " to " << c.lat << ", " << c.lon);
        Layer().m_shapes.RemoveAll();
        AddShape(Layer(), MakeBox(SK_ELLIPSE, 10, 20, 2, 4));

        Layer().ResizeBoxToHandle(0, c.handle, c.lat, c.lon);

        const CDrawShape& box = Layer().m_shapes[0];
        ExpectBounds(box, c.edges);
        EXPECT_DOUBLE_EQ(box.m_centerLat, (c.edges.north + c.edges.south) / 2);
        EXPECT_DOUBLE_EQ(box.m_centerLon, (c.edges.east + c.edges.west) / 2);
        EXPECT_DOUBLE_EQ(box.m_auxLat, c.edges.north - c.edges.south);
        EXPECT_DOUBLE_EQ(box.m_auxLon, c.edges.east - c.edges.west);
    }
    EXPECT_EQ(SnapshotCount(), 0);
    EXPECT_EQ(IsModified(), 1);
}

TEST_F(HandleEditTest, ResizeBoxDraggedWestHandlePastEastEdgeLeavesNegativeExtent) {
    tagGEOPOS northWest = {36, 135};
    tagGEOPOS southEast = {35, 137};
    int index = Layer().AddBoxFigure(northWest, southEast, SK_RECT);
    Layer().ResizeBoxToHandle(index, HANDLE_LEFT, 35.5, 138);
    const CDrawShape& box = Layer().m_shapes[index];
    EXPECT_DOUBLE_EQ(box.m_auxLon, -1);
    EXPECT_DOUBLE_EQ(box.m_centerLon, 137.5);
    EXPECT_DOUBLE_EQ(box.m_auxLat, 1);
    // The drag took no snapshot: undo goes back before the box.
    Undo();
    EXPECT_EQ(Layer().m_shapes.GetSize(), 0);
}

}  // namespace
