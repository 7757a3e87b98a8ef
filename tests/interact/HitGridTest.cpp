// The hit tracker looks only at the records near the pointer; on many
// random drawings and pointers it must answer exactly as the walk over
// every record does: the same record, the same kind, the same handle.
#include "../render/RendererFixture.h"
#include "HitScanReference.h"

#include "interact/HitTracker.h"

#include <algorithm>
#include <random>

namespace {

constexpr double kLat = 35.681, kLon = 139.767;

}  // namespace

class HitGridTest : public RendererTest {
protected:
    std::mt19937 m_random{1};

    int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }

    // Figures with random selection and line widths, some of them wide
    // enough to reach across the view, and some negative.
    void MakeFigures(int count) {
        m_layer->m_shapes.RemoveAll();
        for (int f = 0; f < count; ++f) {
            CDrawShape& shape = AddBox(SK_RECT, kLat, kLon, 0.001, 0.001);
            shape.m_selected = Uniform(0, 1);
            int choice = Uniform(0, 19);
            shape.m_lineFill.lineWidth = choice == 0 ? Uniform(200, 3000) : (choice == 1 ? -Uniform(1, 9) : Uniform(0, 12));
        }
    }

    POINT SomePoint() {
        int spread = Uniform(0, 3) == 0 ? 400 : 40;
        return POINT{Uniform(-spread, m_width + spread), Uniform(-spread, m_height + spread)};
    }

    // Records as the renderer leaves them (vertex runs, boxes, handles,
    // anchors, text bodies), with corners either way round, a few figures
    // that are gone and a few kinds that are never hit.
    void MakeRecords(int figures, int groups, std::vector<POINT>* near) {
        g_hitTracker.ResetRecords();
        g_hitTracker.SetRecordLayer(m_layer);
        g_hitRecords.SetAccepting(1);
        for (int g = 0; g < groups; ++g) {
            int figure = Uniform(0, figures + 1);  // the last two are gone
            int kind = Uniform(0, 9);
            POINT a = SomePoint();
            int big = Uniform(0, 5) == 0 ? 600 : 60;
            POINT b = {a.x + Uniform(-big, big), a.y + Uniform(-big, big)};
            near->push_back(a);
            near->push_back(b);
            near->push_back(POINT{(a.x + b.x) / 2, (a.y + b.y) / 2});
            // Where the edges of a box (and of an ellipse's band) are.
            near->push_back(POINT{a.x, (a.y + b.y) / 2});
            near->push_back(POINT{b.x, (a.y + b.y) / 2});
            near->push_back(POINT{(a.x + b.x) / 2, a.y});
            near->push_back(POINT{(a.x + b.x) / 2, b.y});
            switch (kind) {
                case 0:
                case 1: {
                    int vertexKind = kind == 0 ? HIT_LINE_VERTEX : HIT_POLYGON_VERTEX;
                    int vertices = Uniform(1, 6);
                    POINT previous = a;
                    for (int v = 0; v < vertices; ++v) {
                        POINT p = v == 0 ? a : POINT{previous.x + Uniform(-80, 80), previous.y + Uniform(-80, 80)};
                        if (Uniform(0, 7) == 0) p = previous;  // a segment of no length
                        g_hitRecords.AddRectRecord(p.x, p.y, previous.x, previous.y, vertexKind, figure, v);
                        near->push_back(p);
                        // Beside the segment's ends at its figure's tolerance,
                        // where the foot stands on the edge of its box.
                        const CDrawShape* shape = m_layer->GetShape(figure);
                        int reach = shape ? std::min(shape->m_lineFill.lineWidth, 40) + 4 : 4;
                        for (int side : {-1, 1}) {
                            near->push_back(POINT{p.x + side * (reach + 1), p.y + side});
                            near->push_back(POINT{p.x + side, p.y + side * (reach + 1)});
                        }
                        previous = p;
                    }
                    if (Uniform(0, 1)) {
                        g_hitRecords.AddRectRecord(a.x - 5, a.y - 5, b.x + 5, b.y + 5,
                                                   kind == 0 ? HIT_LINE_HANDLE : HIT_POLYGON_HANDLE, figure, 0);
                    }
                    break;
                }
                case 2:
                    g_hitRecords.AddRectRecord(a.x, a.y, b.x, b.y, HIT_RECT_HANDLE, figure, -1);
                    break;
                case 3:
                    g_hitRecords.AddRectRecord(a.x, a.y, b.x, b.y, HIT_ELLIPSE_HANDLE, figure, -1);
                    break;
                case 4:
                    g_hitRecords.AddPointRecord(a.x, a.y, HIT_ANCHOR, figure);
                    g_hitRecords.AddRectRecord(a.x, a.y, b.x, b.y, HIT_TEXT_BODY, figure, -1);
                    g_hitRecords.AddRectRecord(a.x, a.y, b.x, b.y, HIT_TEXT_HANDLE, figure, -1);
                    break;
                case 5:
                    g_hitRecords.AddRectRecord(a.x, a.y, b.x, b.y, HIT_TEXT_BODY, figure, -1);
                    break;
                case 6:
                    g_hitRecords.AddRectRecord(a.x, a.y, b.x, b.y, Uniform(0, 1) ? HIT_LINE_SEGMENT : HIT_NONE, figure, -1);
                    break;
                default:
                    g_hitRecords.AddRectRecord(a.x, a.y, b.x, b.y, Uniform(7, 9), figure, 0);
                    break;
            }
        }
    }
};

TEST_F(HitGridTest, LookingNearThePointerFindsWhatTheWalkOverEveryRecordFinds) {
    int hits = 0, misses = 0;
    for (int drawing = 0; drawing < 300; ++drawing) {
        int figures = Uniform(1, 25);
        MakeFigures(figures);
        std::vector<POINT> near;
        MakeRecords(figures, Uniform(1, drawing < 200 ? 40 : 400), &near);
        for (int move = 0; move < 300; ++move) {
            POINT p = SomePoint();
            if (move % 2 == 0) {
                POINT n = near[static_cast<size_t>(Uniform(0, static_cast<int>(near.size()) - 1))];
                int jitter = move % 4 == 0 ? 2 : 9;
                p = POINT{n.x + Uniform(-jitter, jitter), n.y + Uniform(-jitter, jitter)};
            }
            CArray<HandleRecord> walked;
            walked.Copy(g_hitRecords.m_records);
            int hit = -1, kind = 0;
            int walkAnswer = ScanHitTest(m_layer, walked, p.x, p.y, &hit, &kind);

            MapMouseData pointer = {p.x, p.y, Position(p.x, p.y)};
            int answer = g_hitTracker.HitTest(m_layer, m_view, pointer);
            ASSERT_EQ(answer, walkAnswer) << "drawing " << drawing << " at " << p.x << "," << p.y;
            ASSERT_EQ(g_hitTracker.m_currentHit, hit) << "drawing " << drawing << " at " << p.x << "," << p.y;
            ASSERT_EQ(g_hitTracker.GetHitKind(), kind) << "drawing " << drawing << " at " << p.x << "," << p.y;
            if (answer) {
                ASSERT_EQ(g_hitRecords.m_records[hit].sub, walked[hit].sub) << "drawing " << drawing;
            }
            (answer ? hits : misses) += 1;
        }
    }
    // Both answers are common, so neither side is vacuous.
    EXPECT_GT(hits, 5000);
    EXPECT_GT(misses, 5000);
}

// Records made after a test are found by the next one: the grid is built
// again for the new list, not kept from the old.
TEST_F(HitGridTest, RecordsAddedAfterATestAreHitByTheNext) {
    MakeFigures(2);
    g_hitTracker.ResetRecords();
    g_hitTracker.SetRecordLayer(m_layer);
    g_hitRecords.SetAccepting(1);
    g_hitRecords.AddRectRecord(100, 100, 140, 130, HIT_TEXT_BODY, 0, -1);
    MapMouseData pointer = {300, 200, Position(300, 200)};
    EXPECT_EQ(g_hitTracker.HitTest(m_layer, m_view, pointer), 0);
    g_hitRecords.AddRectRecord(290, 190, 320, 220, HIT_TEXT_BODY, 1, -1);
    EXPECT_EQ(g_hitTracker.HitTest(m_layer, m_view, pointer), 1);
    EXPECT_EQ(g_hitTracker.m_currentHit, 1);
    g_hitTracker.ResetRecords();
    g_hitTracker.SetRecordLayer(m_layer);
    g_hitRecords.AddRectRecord(100, 100, 140, 130, HIT_TEXT_BODY, 0, -1);
    EXPECT_EQ(g_hitTracker.HitTest(m_layer, m_view, pointer), 0);
}
