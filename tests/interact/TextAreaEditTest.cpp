// Text-area drags in the host's map view: the body moves the box (and the
// anchor without a leader), a handle resizes the box in pixels and keeps
// its position in the middle.
#include "EditFixture.h"

#include <cmath>

namespace {

// Each test puts a text area at index 0 and writes its on-screen box by hand instead of drawing
// it, then drags by calling the layer's edit directly. Sizes are checked in pixels, and the box's
// position, m_auxLat and m_auxLon, apart from the anchor, m_centerLat and m_centerLon.
class TextAreaEditTest : public ViewEditTest {
protected:
    void SetUp() override {
        // The base has to run first, since the view it provides is used below.
        ViewEditTest::SetUp();
        RECT client;
        ASSERT_TRUE(GetClientRect(HPI_GetHwnd(m_view), &client));
        m_cx = client.right / 2;
        m_cy = client.bottom / 2;
    }

    // A text area whose box was last drawn box.right - box.left by
    // box.bottom - box.top pixels around (m_cx, m_cy), anchored on its middle.
    CDrawShape& MakeArea(const RECT& box, int width, int height) {
        tagGEOPOS middle = Position(m_cx, m_cy);
        POINT back = Pixel(middle.lat, middle.lon);
        // Later checks compare pixels exactly, so the middle must survive the way to a position
        // and back. EXPECT is used because ASSERT cannot return from a function with a result.
        EXPECT_EQ(back.x, m_cx);
        EXPECT_EQ(back.y, m_cy);
        int index = Layer().AddTextArea(middle.lat, middle.lon, width, height, 0, 0, 0, 0, 0);
        CDrawShape& area = Layer().m_shapes[index];
        // Resizing measures from this box, not from the width and height given above, so a test
        // can let the two differ.
        area.m_textAttr.m_screenRect = box;
        return area;
    }
    CDrawShape& MakeArea() { return MakeArea(RECT{m_cx - 50, m_cy - 30, m_cx + 50, m_cy + 30}, 100, 60); }

    // Drags a handle of figure 0 to a view pixel.
    void Drag(int handle, int x, int y) {
        // The edit takes the pointer both as a pixel and as a position; both must name the same
        // spot.
        tagGEOPOS pointer = Position(x, y);
        Layer().EditTextAreaByHandle(m_view, 0, handle, x, y, pointer.lat, pointer.lon);
    }

    int m_cx = 0;
    int m_cy = 0;
};

TEST_F(TextAreaEditTest, BodyDragMovesTheAnchorOnlyWithoutALeader) {
    struct Case {
        int showLeader;
        bool anchorFollows;
    };
    const Case cases[] = {{1, false}, {0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.showLeader);
        Layer().m_shapes.RemoveAll();
        CDrawShape& area = MakeArea();
        area.m_textAttr.m_showLeader = c.showLeader;
        double anchorLat = area.m_centerLat;
        double anchorLon = area.m_centerLon;
        int snapshots = SnapshotCount();
        // Cleared after the area is added, so that the flag found set below can only come from the
        // drag.
        SetModified(0);

        Drag(HANDLE_BODY, m_cx + 40, m_cy - 25);

        const CDrawShape& moved = Layer().m_shapes[0];
        tagGEOPOS pointer = Position(m_cx + 40, m_cy - 25);
        // Exact comparison holds because the pointer's position becomes the box's position as it
        // is, with no rounding to pixels.
        EXPECT_EQ(moved.m_auxLat, pointer.lat);
        EXPECT_EQ(moved.m_auxLon, pointer.lon);
        EXPECT_EQ(moved.m_centerLat, c.anchorFollows ? pointer.lat : anchorLat);
        EXPECT_EQ(moved.m_centerLon, c.anchorFollows ? pointer.lon : anchorLon);
        EXPECT_EQ(moved.m_textAttr.m_boxWidth, 100);
        // The edit marks the document modified but takes no snapshot of its own.
        EXPECT_EQ(SnapshotCount(), snapshots);
        EXPECT_EQ(IsModified(), 1);
    }
}

TEST_F(TextAreaEditTest, HandleDragResizesByThePixelDistanceAndKeepsTheBoxCentred) {
    struct Case {
        int handle;
        int x, y;            // the pointer, from the box's middle
        int width, height;   // the box afterwards
        int shiftX, shiftY;  // its middle's move in pixels
    };
    // The box: 100 by 60 pixels, edges at -50, +50 across and -30, +30 down.
    const Case cases[] = {
        {HANDLE_RIGHT, 60, 0, 110, 60, 5, 0},  // 10 pixels east of the right edge
        {HANDLE_LEFT, -60, 0, 110, 60, -5, 0},
        {HANDLE_TOP, 0, -38, 100, 68, 0, -4},
        {HANDLE_BOTTOM, 0, 38, 100, 68, 0, 4},
        {HANDLE_TOPLEFT, -70, -40, 120, 70, -10, -5},
        {HANDLE_TOPRIGHT, 56, -26, 106, 56, 3, 2},
        {HANDLE_BOTTOMLEFT, -40, 50, 90, 80, 5, 10},
        {HANDLE_BOTTOMRIGHT, 30, 20, 80, 50, -10, -5},  // dragged inwards
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "handle " << c.handle);
        Layer().m_shapes.RemoveAll();
        // A copy, because the drag changes the figure in the layer.
        const CDrawShape before = MakeArea();
        SetModified(0);
        int snapshots = SnapshotCount();

        Drag(c.handle, m_cx + c.x, m_cy + c.y);

        const CDrawShape& area = Layer().m_shapes[0];
        EXPECT_EQ(area.m_textAttr.m_boxWidth, c.width);
        EXPECT_EQ(area.m_textAttr.m_boxHeight, c.height);
        POINT middle = Pixel(area.m_auxLat, area.m_auxLon);
        EXPECT_EQ(middle.x, m_cx + c.shiftX);
        EXPECT_EQ(middle.y, m_cy + c.shiftY);
        // An axis the handle does not move keeps its position exactly.
        if (c.shiftX == 0) {
            EXPECT_EQ(area.m_auxLon, before.m_auxLon);
        }
        if (c.shiftY == 0) {
            EXPECT_EQ(area.m_auxLat, before.m_auxLat);
        }
        // Resizing leaves the anchor alone, even when the box's middle moves.
        EXPECT_EQ(area.m_centerLat, before.m_centerLat);
        EXPECT_EQ(area.m_centerLon, before.m_centerLon);
        EXPECT_EQ(SnapshotCount(), snapshots);
        EXPECT_EQ(IsModified(), 1);
    }
}

// The distance is added to the stored size, not to the size on screen: with both vertical edges at
// 0, a pointer at 10 turns the width of 100 into 110. The middle does not take the usual half
// step, here 5 pixels, and stays exactly where it was.
TEST_F(TextAreaEditTest, HandleDragOnAnEmptyScreenRectangleKeepsThePosition) {
    struct Case {
        const char* empty;
        RECT box;
        int handle;
        int x, y;
        int width, height;
    };
    const Case cases[] = {
        {"across", {0, -30, 0, 30}, HANDLE_RIGHT, 10, 0, 110, 60},
        {"down", {-50, 0, 50, 0}, HANDLE_BOTTOM, 0, 8, 100, 68},
        {"both", {0, 0, 0, 0}, HANDLE_TOPLEFT, -6, -4, 106, 64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.empty);
        Layer().m_shapes.RemoveAll();
        // The boxes in the table are relative to the view's middle.
        RECT box = {m_cx + c.box.left, m_cy + c.box.top, m_cx + c.box.right, m_cy + c.box.bottom};
        const CDrawShape before = MakeArea(box, 100, 60);

        Drag(c.handle, m_cx + c.x, m_cy + c.y);

        const CDrawShape& area = Layer().m_shapes[0];
        EXPECT_EQ(area.m_textAttr.m_boxWidth, c.width);
        EXPECT_EQ(area.m_textAttr.m_boxHeight, c.height);
        EXPECT_EQ(area.m_auxLat, before.m_auxLat);
        EXPECT_EQ(area.m_auxLon, before.m_auxLon);
    }
}

TEST_F(TextAreaEditTest, TextAreaEditIgnoresOtherKindsAndUnknownHandles) {
    // For a rectangle these two fields hold its extents, 1 and 2, which a body drag would
    // overwrite with the pointer's position if the kind were not checked.
    AddShape(Layer(), MakeBox(SK_RECT, 35, 135, 1, 2));
    Drag(HANDLE_BODY, m_cx, m_cy);
    EXPECT_EQ(Layer().m_shapes[0].m_auxLat, 1);
    EXPECT_EQ(Layer().m_shapes[0].m_auxLon, 2);

    Layer().m_shapes.RemoveAll();
    const CDrawShape before = MakeArea();
    // The handles are numbered 0 to 7, so 8 is one past the last. The pointer is well away from
    // the box, so a drag that was carried out would show.
    for (int handle : {-2, 8}) Drag(handle, m_cx + 90, m_cy + 90);
    const CDrawShape& area = Layer().m_shapes[0];
    EXPECT_EQ(area.m_textAttr.m_boxWidth, 100);
    EXPECT_EQ(area.m_textAttr.m_boxHeight, 60);
    EXPECT_EQ(area.m_auxLat, before.m_auxLat);
    EXPECT_EQ(area.m_auxLon, before.m_auxLon);
}

}  // namespace
